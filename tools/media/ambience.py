"""The two ambient loops, quiet beds under the notes that repeat without a seam.

Space.wav is made only of partials and slow swells that complete a whole number of cycles in the
loop, so its end runs into its start exactly. Wave.wav is filtered noise: its last moments are
crossfaded into its first, and the swell of each wave is laid over the loop with wrap-around."""

import math
import os
import random

import analysis
from wavio import write_wav

RATE = 22050
LOOP_S = 24
SEED = 6


def space_drone():
    """A soft open chord on C and G, its voices breathing in and out, drifting slowly against a
    twin a few cycles apart and slowly turning brighter and darker, so the drone always moves."""
    n = RATE * LOOP_S
    # (frequency Hz, level, swell cycles per loop, phase, drift cycles per loop, brightness cycles)
    voices = [(65.41, 0.22, 1, 0.0, 2, 1), (130.81, 0.42, 1, 2.6, 1, 2), (196.00, 0.30, 2, 1.3, 3, 1),
              (261.63, 0.20, 3, 0.7, 2, 3), (392.00, 0.12, 2, 4.0, 3, 2), (587.33, 0.05, 1, 5.1, 1, 3),
              (783.99, 0.025, 3, 3.3, 2, 1)]
    out = [0.0] * n
    # Partials that all start in step would line their steepest slopes up at the join.
    rng = random.Random(SEED)
    for freq, level, swell, phase, drift, bright in voices:
        start = rng.uniform(0.0, 2 * math.pi)
        # Every frequency and every slow change completes a whole number of cycles in the loop.
        cycles = round(freq * LOOP_S)
        w1 = 2 * math.pi * cycles / n
        w2 = 2 * math.pi * (cycles + drift) / n
        ws = 2 * math.pi * swell / n
        wb = 2 * math.pi * bright / n
        for i in range(n):
            amp = level * (0.55 + 0.45 * math.sin(ws * i + phase))
            brightness = 0.5 + 0.5 * math.sin(wb * i + 2 * phase)
            a1 = w1 * i + start
            a2 = w2 * i + phase + start
            tone = (0.55 * math.sin(a1) + 0.45 * math.sin(a2)
                    + brightness * (0.22 * math.sin(2 * a1 + 0.5) + 0.08 * math.sin(3 * a2 + 1.0)))
            out[i] += amp * tone
    return out


def looped_noise(rng, n, fade, lowpasses, highpass=None):
    """White noise through one-pole filters, made periodic by crossfading its run-on into its start."""
    warm = RATE
    total = warm + n + fade
    x = [rng.gauss(0.0, 1.0) for _ in range(total)]

    def lowpass(sig, hz):
        a = math.exp(-2 * math.pi * hz / RATE)
        y = 0.0
        out = [0.0] * len(sig)
        for i, v in enumerate(sig):
            y = (1 - a) * v + a * y
            out[i] = y
        return out

    if highpass:
        low = lowpass(x, highpass)
        x = [a - b for a, b in zip(x, low)]
    for hz in lowpasses:
        x = lowpass(x, hz)
    x = x[warm:]
    rms = math.sqrt(sum(v * v for v in x) / len(x))
    x = [v / rms for v in x]
    out = x[:n]
    for i in range(fade):
        theta = 0.5 * math.pi * i / fade
        out[i] = x[i] * math.sin(theta) + x[n + i] * math.cos(theta)
    return out


def wave_envelopes(n):
    """Swell, crash and foam of three waves of different lengths, wrapped around the loop."""
    starts = [0.8, 8.6, 16.9]
    swell = [0.0] * n
    crash = [0.0] * n
    foam = [0.0] * n
    for start in starts:
        for i in range(n):
            t = i / RATE - start
            t -= LOOP_S * math.floor(t / LOOP_S + 0.25)     # nearest wrap, a little before the start
            if -2.8 < t < 0:                                  # the wave rises
                swell[i] += 0.5 - 0.5 * math.cos(math.pi * (t + 2.8) / 2.8)
            elif 0 <= t < 8:                                  # and falls back
                swell[i] += math.exp(-t / 1.8)
            if -1.2 < t < 0:                                  # breaking gently, not slapping
                crash[i] += (0.5 - 0.5 * math.cos(math.pi * (t + 1.2) / 1.2))
            elif 0 <= t < 8:
                crash[i] += math.exp(-t / 0.9)
            if -0.2 < t < 0:
                foam[i] += 0.5 - 0.5 * math.cos(math.pi * (t + 0.2) / 0.2)
            elif 0 <= t < 12:
                foam[i] += math.exp(-t / 2.6) * (1.0 - math.exp(-(t + 0.2) / 0.4))
    return swell, crash, foam


def sea_waves():
    rng = random.Random(SEED)
    n = RATE * LOOP_S
    fade = RATE * 2
    rumble = looped_noise(rng, n, fade, [220, 260])
    surf = looped_noise(rng, n, fade, [1800, 2400], highpass=300)
    fizz = looped_noise(rng, n, fade, [5000], highpass=1500)
    swell, crash, foam = wave_envelopes(n)
    return [r * (0.30 + 0.70 * s) + 0.45 * s_ * c + 0.20 * f_ * f
            for r, s, s_, c, f_, f in zip(rumble, swell, surf, crash, fizz, foam)]


def levelled(x, rms_db):
    rms = math.sqrt(sum(v * v for v in x) / len(x))
    gain = 10 ** (rms_db / 20) / rms
    return [v * gain for v in x]


def main(out_dir):
    folder = os.path.join(out_dir, "Sounds")
    os.makedirs(folder, exist_ok=True)
    for name, x in (("Wave", levelled(sea_waves(), -32.0)), ("Space", levelled(space_drone(), -33.0))):
        write_wav(os.path.join(folder, name + ".wav"), x, RATE)
        print("%-6s %d s, peak %.1f dBFS, rms %.1f dBFS" % (name, LOOP_S, analysis.db(analysis.peak(x)),
                                                           analysis.db(math.sqrt(sum(v * v for v in x) / len(x)))))


if __name__ == "__main__":
    import sys
    main(sys.argv[1])
