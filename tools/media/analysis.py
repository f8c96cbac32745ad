"""Measurements used to level and check the generated sounds: loudness and pitch."""

import math


def db(x):
    return 20.0 * math.log10(max(x, 1e-12))


def peak(samples):
    return max(abs(s) for s in samples)


def frame_rms(samples, rate, frame_ms=20):
    n = max(1, int(rate * frame_ms / 1000))
    out = []
    for start in range(0, len(samples) - n + 1, n):
        chunk = samples[start:start + n]
        out.append(math.sqrt(sum(s * s for s in chunk) / n))
    return out


def sung_rms(samples, rate, floor_db=20.0):
    """RMS over the frames within floor_db of the loudest frame: the part a listener hears as the sound."""
    frames = frame_rms(samples, rate)
    top = max(frames)
    kept = [f for f in frames if f > 0 and db(f) >= db(top) - floor_db]
    return math.sqrt(sum(f * f for f in kept) / len(kept))


def yin_pitch(samples, rate, start, size, fmin, fmax, threshold=0.15):
    """Fundamental frequency of samples[start:start+size] by the YIN difference function, or None."""
    min_lag = int(rate / fmax)
    max_lag = int(rate / fmin) + 1
    x = samples[start:start + size + max_lag + 1]
    if len(x) < size + max_lag + 1:
        return None
    d = [0.0] * (max_lag + 2)
    for lag in range(1, max_lag + 2):
        acc = 0.0
        for i in range(size):
            diff = x[i] - x[i + lag]
            acc += diff * diff
        d[lag] = acc
    cmnd = [1.0] * (max_lag + 2)
    running = 0.0
    for lag in range(1, max_lag + 2):
        running += d[lag]
        cmnd[lag] = d[lag] * lag / running if running > 0 else 1.0
    best = None
    for lag in range(max(min_lag, 2), max_lag + 1):
        if cmnd[lag] < threshold:
            while lag + 1 <= max_lag and cmnd[lag + 1] < cmnd[lag]:
                lag += 1
            best = lag
            break
    if best is None:
        return None
    a, b, c = cmnd[best - 1], cmnd[best], cmnd[best + 1]
    denom = a - 2 * b + c
    shift = 0.5 * (a - c) / denom if denom != 0 else 0.0
    return rate / (best + shift)


def pitch_track(samples, rate, fmin=70.0, fmax=800.0, hop_ms=10, size_ms=30):
    hop = int(rate * hop_ms / 1000)
    size = int(rate * size_ms / 1000)
    return [(start / rate, yin_pitch(samples, rate, start, size, fmin, fmax))
            for start in range(0, len(samples) - size, hop)]


def cents(f, ref):
    return 1200.0 * math.log2(f / ref)
