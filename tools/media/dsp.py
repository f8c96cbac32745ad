"""Small signal-processing helpers shared by the media generators (pure Python, deterministic)."""

import array
import math
import os
import subprocess
import tempfile


def cubic_at(x, t):
    """Value of x at fractional index t by Catmull-Rom interpolation; zero outside."""
    i = math.floor(t)
    f = t - i
    n = len(x)

    def at(k):
        return x[k] if 0 <= k < n else 0.0

    p0, p1, p2, p3 = at(i - 1), at(i), at(i + 1), at(i + 2)
    return p1 + 0.5 * f * (p2 - p0 + f * (2 * p0 - 5 * p1 + 4 * p2 - p3 + f * (3 * (p1 - p2) + p3 - p0)))


def resample(x, ratio, half_width=16):
    """Reads x at steps of `ratio` (ratio > 1 raises pitch and shortens) with a windowed sinc."""
    cutoff = min(1.0, 1.0 / ratio) * 0.95
    out_len = int(len(x) / ratio)
    out = [0.0] * out_len
    n = len(x)
    for j in range(out_len):
        t = j * ratio
        centre = math.floor(t)
        acc = 0.0
        for k in range(centre - half_width + 1, centre + half_width + 1):
            if 0 <= k < n:
                d = t - k
                arg = math.pi * d * cutoff
                sinc = cutoff if d == 0 else math.sin(arg) / (math.pi * d)
                window = 0.5 + 0.5 * math.cos(math.pi * d / half_width)
                acc += x[k] * sinc * window
        out[j] = acc
    return out


def one_pole_lowpass(x, rate, cutoff_hz, state=0.0):
    a = math.exp(-2.0 * math.pi * cutoff_hz / rate)
    out = [0.0] * len(x)
    y = state
    for i, v in enumerate(x):
        y = (1.0 - a) * v + a * y
        out[i] = y
    return out


def sox_float(input_path, effects, rate):
    """Runs sox effects on a file and returns the result as mono floats (no dither: float output)."""
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, "out.f32")
        subprocess.run(["sox", "-R", "-V1", input_path, "-t", "f32", "-r", str(rate), "-c", "1", raw] + effects,
                       check=True)
        data = array.array("f")
        with open(raw, "rb") as f:
            data.frombytes(f.read())
    return list(data)


def run_sox(arguments):
    subprocess.run(["sox", "-R", "-V1"] + arguments, check=True)


def float_file(samples, rate, path):
    """Writes floats as a 32-bit float WAV for sox to read without loss."""
    import struct
    data = struct.pack("<%df" % len(samples), *samples)
    header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
    header += b"fmt " + struct.pack("<IHHIIHH", 16, 3, 1, rate, rate * 4, 4, 32)
    header += b"data" + struct.pack("<I", len(data))
    with open(path, "wb") as f:
        f.write(header + data)


def sox_process(samples, rate, effects):
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "in.wav")
        float_file(samples, rate, src)
        return sox_float(src, effects, rate)


def soften_cuts(x, rate, fade_out_s=0.02, fade_in_s=0.002, min_gap_s=0.002):
    """espeak-ng ends some phonemes by dropping straight to digital silence, which clicks; this
    rounds off every sound that stops dead before a silent gap, and every start after one."""
    out = list(x)
    n = len(out)
    min_gap = int(min_gap_s * rate)
    fade_out = int(fade_out_s * rate)
    fade_in = int(fade_in_s * rate)
    i = 0
    while i < n:
        if out[i] == 0.0:
            j = i
            while j < n and out[j] == 0.0:
                j += 1
            if j - i >= min_gap:
                for k in range(max(0, i - fade_out), i):
                    out[k] *= 0.5 - 0.5 * math.cos(math.pi * (i - k) / fade_out)
                for k in range(j, min(n, j + fade_in)):
                    out[k] *= (k - j + 1) / fade_in
            i = j
        else:
            i += 1
    return out
