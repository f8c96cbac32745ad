"""Tuned drums, like a tabla's treble drum: the loaded skin rings in harmonic modes on the note,
so the tune is plain, with the skin's own inharmonic modes and the finger's slap at the stroke.
The pitch starts a little high and settles as the struck skin relaxes."""

import math

import synth
from synth import RATE

LENGTH_S = 1.2
# (ratio to the note, level, ring time s): harmonic modes of the loaded skin, then the unloaded
# membrane modes that only sound at the stroke.
MODES = [(1.0, 1.0, 0.42), (2.0, 0.45, 0.22), (3.0, 0.22, 0.14), (4.0, 0.10, 0.09), (5.0, 0.05, 0.07),
         (1.59, 0.20, 0.05), (2.14, 0.14, 0.04), (2.65, 0.10, 0.03), (3.16, 0.07, 0.025)]
GLIDE_CENTS = 35.0           # how far above the note the stroke starts
GLIDE_S = 0.03               # how soon it settles (to 1/e)
SLAP_LEVEL = 0.5
THUMP_LEVEL = 0.35           # the palm's low thump, gone before the note is heard for its pitch
SEED = 31


def make_note(index):
    f0 = synth.note_frequency(index)
    n = synth.seconds(LENGTH_S)
    out = [0.0] * n
    for ratio, level, ring in MODES:
        phase = 0.0
        for i in range(n):
            t = i / RATE
            f = ratio * f0 * 2 ** (GLIDE_CENTS * math.exp(-t / GLIDE_S) / 1200.0)
            phase += 2 * math.pi * f / RATE
            out[i] += level * math.exp(-t / ring) * math.sin(phase)
    hiss = synth.noise(n, SEED + index)
    slap = synth.bandpass([v * math.exp(-(i / RATE) / 0.006) for i, v in enumerate(hiss)], 2200.0, 1.2)
    thump = synth.lowpass([v * math.exp(-(i / RATE) / 0.015) for i, v in enumerate(hiss)], 220.0)
    sound = synth.mix((1.0, out), (SLAP_LEVEL, slap), (THUMP_LEVEL * 4.0, thump))
    return synth.fade_ends(synth.room(synth.lowpass(sound, 6000.0)), 0.005, 0.08)
