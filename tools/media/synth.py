"""Building blocks of the instrument voices (pure Python, deterministic): the scale, filters,
noise and the fades every note starts and ends with."""

import math
import random

import dsp

RATE = 22050
NOTE_FILES = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]


def note_frequency(index):
    """C4 (index 0) to B4 (index 11) in equal temperament, A4 = 440 Hz."""
    return 440.0 * 2.0 ** ((index - 9) / 12.0)


def seconds(n):
    return int(round(n * RATE))


def noise(n, seed):
    rng = random.Random(seed)
    return [rng.uniform(-1.0, 1.0) for _ in range(n)]


def biquad(x, b0, b1, b2, a1, a2):
    out = [0.0] * len(x)
    x1 = x2 = y1 = y2 = 0.0
    for i, v in enumerate(x):
        y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, y
        out[i] = y
    return out


def bandpass(x, centre_hz, q):
    """Constant 0 dB peak gain band-pass (the audio cookbook's form)."""
    w = 2 * math.pi * centre_hz / RATE
    alpha = math.sin(w) / (2 * q)
    a0 = 1 + alpha
    return biquad(x, alpha / a0, 0.0, -alpha / a0, -2 * math.cos(w) / a0, (1 - alpha) / a0)


def peaking(x, centre_hz, q, gain_db):
    """A bell that raises (or lowers) the band around centre_hz by gain_db."""
    a = 10 ** (gain_db / 40)
    w = 2 * math.pi * centre_hz / RATE
    alpha = math.sin(w) / (2 * q)
    a0 = 1 + alpha / a
    return biquad(x, (1 + alpha * a) / a0, -2 * math.cos(w) / a0, (1 - alpha * a) / a0,
                  -2 * math.cos(w) / a0, (1 - alpha / a) / a0)


def lowpass(x, cutoff_hz, q=0.707):
    w = 2 * math.pi * cutoff_hz / RATE
    alpha = math.sin(w) / (2 * q)
    c = math.cos(w)
    a0 = 1 + alpha
    return biquad(x, (1 - c) / 2 / a0, (1 - c) / a0, (1 - c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0)


def highpass(x, cutoff_hz, q=0.707):
    w = 2 * math.pi * cutoff_hz / RATE
    alpha = math.sin(w) / (2 * q)
    c = math.cos(w)
    a0 = 1 + alpha
    return biquad(x, (1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0)


def mix(*parts):
    """Sum of signals of any lengths, each given as (level, samples)."""
    out = [0.0] * max(len(p) for _, p in parts)
    for level, p in parts:
        for i, v in enumerate(p):
            out[i] += level * v
    return out


def room(x, wet_db=-8):
    """A little of a small room around an instrument (sox's reverb, float in and out), so that it
    sounds played in a place rather than straight into the ear; the length stays the same."""
    return dsp.sox_process(x, RATE, ["reverb", "20", "50", "35", "100", "0", str(wet_db)])[:len(x)]


def fade_ends(x, fade_in_s=0.004, fade_out_s=0.06):
    """Raised-cosine fades at both ends: a buffer that starts or stops on a non-zero sample clicks."""
    out = list(x)
    n_in, n_out = seconds(fade_in_s), seconds(fade_out_s)
    for i in range(min(n_in, len(out))):
        out[i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_in)
    for i in range(min(n_out, len(out))):
        out[len(out) - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_out)
    return out
