"""The flute: a breathy tone of a few harmonics with a gentle attack, a light vibrato that grows
in after the attack, and breath noise filtered around the tone and above it."""

import math

import synth
from synth import RATE

LENGTH_S = 1.3
# Harmonic levels of a soft flute: a strong fundamental, the upper ones quickly weaker.
HARMONICS = [(1, 1.0), (2, 0.32), (3, 0.12), (4, 0.05), (5, 0.02)]
ATTACK_S = 0.07
RELEASE_S = 0.35
VIBRATO_HZ = 5.0
VIBRATO_CENTS = 9.0          # each way; grown in over the first half second
BREATH_LEVEL = 0.14          # the breath under the held tone, relative to the tone
CHIFF_LEVEL = 0.25           # the puff of breath that starts the note
SEED = 11


def envelope(t, length_s):
    """Rises softly, holds with a slight swell, and lets go over the release."""
    rise = 0.5 - 0.5 * math.cos(math.pi * min(1.0, t / ATTACK_S))
    release_at = length_s - RELEASE_S
    fall = 1.0 if t < release_at else 0.5 + 0.5 * math.cos(math.pi * min(1.0, (t - release_at) / RELEASE_S))
    return rise * fall * (1.0 - 0.12 * t / length_s)


def make_note(index):
    f0 = synth.note_frequency(index)
    n = synth.seconds(LENGTH_S)
    tone = [0.0] * n
    envelopes = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = i / RATE
        depth = VIBRATO_CENTS * min(1.0, max(0.0, (t - 0.15) / 0.35))
        f = f0 * 2 ** (depth * math.sin(2 * math.pi * VIBRATO_HZ * t) / 1200.0)
        phase += 2 * math.pi * f / RATE
        e = envelope(t, LENGTH_S)
        envelopes[i] = e
        # The tone brightens a little as the breath pushes harder in the vibrato's crest.
        v = 0.0
        for h, a in HARMONICS:
            v += a * math.sin(h * phase)
        tone[i] = e * v
    hiss = synth.noise(n, SEED + index)
    # Breath: noise ringing around the fundamental and a softer airy band high above it.
    around = synth.bandpass(synth.bandpass(hiss, f0, 6.0), f0, 6.0)
    airy = synth.bandpass(hiss, 2800.0, 0.8)
    chiff = [math.exp(-(i / RATE) / 0.03) for i in range(n)]
    breath = [envelopes[i] * (BREATH_LEVEL * (2.5 * around[i] + 0.5 * airy[i]))
              + CHIFF_LEVEL * chiff[i] * airy[i] * min(1.0, i / synth.seconds(0.01))
              for i in range(n)]
    return synth.fade_ends(synth.room(synth.mix((1.0, tone), (1.0, breath))))
