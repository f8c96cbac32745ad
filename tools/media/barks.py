"""Dog barkings: a small, friendly cartoon dog's "woof" on the note. A voiced source whose pitch
springs up onto the note and holds it, sounding through mouth resonances that open from "w" to
"o" and close again, a breath of "f" at the end, and a soft tone of the note underneath that
rings on after the bark, so the tune carries."""

import math

import synth
from synth import RATE

LENGTH_S = 1.1
BARK_S = 0.30
# Mouth resonances over the bark: (time s, [(Hz, bandwidth Hz, level)...]) from a rounded "w"
# through an open "o" back to a rounded "u".
FORMANTS = [(0.00, [(450, 130, 1.0), (1000, 160, 0.5), (2500, 260, 0.15)]),
            (0.07, [(820, 150, 1.0), (1400, 180, 0.8), (2900, 300, 0.3)]),
            (0.20, [(720, 150, 1.0), (1250, 170, 0.7), (2800, 300, 0.25)]),
            (0.30, [(450, 130, 1.0), (950, 160, 0.4), (2400, 260, 0.12)])]
START_RATIO = 0.80           # the pitch springs up from here onto the note
SPRING_S = 0.025
FALL_CENTS = -150.0          # and drops this far as the bark closes
TONE_LEVEL = 0.22
BREATH_LEVEL = 0.05
SEED = 41


def pitch_at(f0, t):
    rise = START_RATIO + (1 - START_RATIO) * (1 - math.exp(-t / SPRING_S))
    fall = 0.0 if t < 0.78 * BARK_S else FALL_CENTS * ((t - 0.78 * BARK_S) / (0.22 * BARK_S)) ** 2
    return f0 * rise * 2 ** (fall / 1200.0)


def formants_at(t):
    for (t0, a), (t1, b) in zip(FORMANTS, FORMANTS[1:]):
        if t <= t1:
            u = max(0.0, (t - t0) / (t1 - t0))
            u = 0.5 - 0.5 * math.cos(math.pi * u)
            return [tuple(p + u * (q - p) for p, q in zip(fa, fb)) for fa, fb in zip(a, b)]
    return FORMANTS[-1][1]


def loudness_at(t):
    """A quick onset, a round body, and a close that lets the "f" through."""
    if t >= BARK_S:
        return 0.0
    onset = min(1.0, t / 0.018)
    return onset * math.sin(math.pi * (t / BARK_S) ** 0.8) ** 0.6


def voiced_source(f0, n):
    """A glottal-like buzz: harmonics falling off at 9 dB an octave, all below Nyquist."""
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = pitch_at(f0, t)
        phase += 2 * math.pi * f / RATE
        v = 0.0
        k = 1
        while k * f < 0.45 * RATE and k <= 30:
            v += math.sin(k * phase) / k ** 1.5
            k += 1
        out[i] = loudness_at(t) * v
    return out


def through_mouth(source, noise):
    """Parallel resonators whose centres and widths follow FORMANTS, coefficients per sample."""
    n = len(source)
    out = [0.0] * n
    states = [[0.0, 0.0] for _ in FORMANTS[0][1]]
    for i in range(n):
        t = i / RATE
        excitation = source[i] + noise[i]
        acc = 0.0
        for state, (hz, bandwidth, level) in zip(states, formants_at(t)):
            r = math.exp(-math.pi * bandwidth / RATE)
            c = 2 * r * math.cos(2 * math.pi * hz / RATE)
            y = (1 - r) * excitation + c * state[0] - r * r * state[1]
            state[1], state[0] = state[0], y
            acc += level * y
        out[i] = acc
    return out


def make_note(index):
    f0 = synth.note_frequency(index)
    n = synth.seconds(LENGTH_S)
    hiss = synth.noise(n, SEED + index)
    breath = [BREATH_LEVEL * loudness_at(i / RATE) * v for i, v in enumerate(hiss)]
    bark = through_mouth(voiced_source(f0, n), breath)
    peak = max(abs(v) for v in bark)
    # The closing "f": a soft puff of high noise as the mouth shuts.
    puff = synth.lowpass(synth.bandpass(hiss, 3000.0, 1.2), 5000.0)
    f_at, f_len = BARK_S - 0.06, 0.09
    for i in range(n):
        t = i / RATE - f_at
        if 0.0 <= t < f_len:
            bark[i] += 0.12 * peak * math.sin(math.pi * t / f_len) ** 2 * puff[i]
    tone = [0.0] * n
    for i in range(n):
        t = i / RATE
        tone[i] = (min(1.0, t / 0.02) * math.exp(-t / 0.28)
                   * (math.sin(2 * math.pi * f0 * t) + 0.25 * math.sin(4 * math.pi * f0 * t)))
    return synth.fade_ends(synth.room(synth.mix((1.0, bark), (TONE_LEVEL * peak, tone)), -10), 0.003, 0.1)
