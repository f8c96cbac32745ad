"""Pizzicato strings: a plucked string as a sum of its harmonic modes, each ringing down at its
own rate (the higher ones sooner), weighted by where the finger plucks, sounding through a small
wooden body whose resonances colour it and whose knock starts it."""

import math

import synth
from synth import RATE

LENGTH_S = 1.3
PLUCK_AT = 0.18              # along the string from the bridge
MODES = 14
DECAY_S = 0.32               # the fundamental's ring time (to 1/e): a pizzicato is short
# The body's resonances: (Hz, Q, gain dB), an air mode and the wood modes above it.
BODY = [(275.0, 6.0, 6.0), (460.0, 5.0, 5.0), (560.0, 6.0, 4.0), (1100.0, 3.0, 2.0), (2600.0, 1.5, -3.0)]
KNOCK_LEVEL = 0.15
SEED = 21


def string_modes(f0, n):
    out = [0.0] * n
    for k in range(1, MODES + 1):
        fk = k * f0
        if fk > 0.45 * RATE:
            break
        amplitude = abs(math.sin(math.pi * k * PLUCK_AT)) / k ** 1.1
        decay = DECAY_S / (1.0 + 0.45 * (k - 1)) * (330.0 / f0) ** 0.3
        w = 2 * math.pi * fk / RATE
        step = math.exp(-1.0 / (decay * RATE))
        # A damped sinusoid by its two-term recurrence: cheap and exact.
        c = 2 * step * math.cos(w)
        # Each mode from its own starting phase (Schroeder's spread), so that their crests do not
        # all line up at the pluck: the same sound, with a lower peak for the tunes' overlapping notes.
        phase = math.pi * k * (k - 1) / MODES
        y2, y1 = amplitude * math.sin(phase - w) / step, amplitude * math.sin(phase)
        out[0] += y1
        for i in range(1, n):
            y = c * y1 - step * step * y2
            out[i] += y
            y2, y1 = y1, y
    return out


def make_note(index):
    f0 = synth.note_frequency(index)
    n = synth.seconds(LENGTH_S)
    string = string_modes(f0, n)
    # The finger's release: a short thump of noise that the body rings with.
    knock = [v * math.exp(-(i / RATE) / 0.006) for i, v in enumerate(synth.noise(n, SEED + index))]
    sound = synth.mix((1.0, string), (KNOCK_LEVEL, synth.lowpass(knock, 1800.0)))
    for hz, q, gain in BODY:
        sound = synth.peaking(sound, hz, q, gain)
    return synth.fade_ends(synth.room(sound), 0.005, 0.08)
