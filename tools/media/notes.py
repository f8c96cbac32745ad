"""Sings the twelve note names, each on its own pitch, C4 to B4 in equal temperament (A4 = 440 Hz),
in English, Spanish and French.

Each note is espeak-ng speech in a monotone variant placed close to the note, tuned exactly by
resampling, its last vowel held by pitch-synchronous overlap-add so that the name is sung rather
than said, and a soft tone of the same pitch underneath so the pitch is plain even in the
consonants. All notes of a language are levelled to the same loudness over their sung part."""

import collections
import math
import random

import analysis
import dsp
import voicefolder
from synth import NOTE_FILES, RATE, note_frequency
from voice import Voice

# How one language sings the names: espeak-ng's language, the names as espeak-ng phonemes, and
# for plain notes and sharps the length of the whole file (name, held vowel and the die-away) and
# the speaking rate. A sharp's longer name is spoken a little quicker and given a little longer,
# so that its held vowel is about as long as a plain note's.
Singer = collections.namedtuple("Singer", "folder language phonemes lengths_s rates_wpm")
SINGERS = [
    # "sharp" as one word after the letter.
    Singer("English", "en-us",
           ["s'i:", "s'i: S'A@p", "d'i:", "d'i: S'A@p", "'i:", "'Ef", "'Ef S'A@p",
            "dZ'i:", "dZ'i: S'A@p", "'eI", "'eI S'A@p", "b'i:"],
           (1.3, 1.5), (80, 100)),
    # do, do sostenido, re, ... la sostenido, si; the sharps' four syllables are said briskly.
    Singer("Spanish", "es",
           ["d'o", "d'o s,osten'iDo", "R2'e", "R2'e s,osten'iDo", "m'i", "f'a", "f'a s,osten'iDo",
            "s'ol", "s'ol s,osten'iDo", "l'a", "l'a s,osten'iDo", "s'i"],
           (1.3, 1.5), (80, 150)),
    # do, do dièse, ré, ré dièse, ... la dièse, si.
    Singer("French", "fr",
           ["d'o", "d'o dj'Ez", "r'e", "r'e dj'Ez", "m'i", "f'a", "f'a dj'Ez",
            "s'Ol", "s'Ol dj'Ez", "l'a", "l'a dj'Ez", "s'i"],
           (1.3, 1.5), (80, 110)),
]
TONE_LEVEL = 0.2             # the soft tone under the voice, relative to the voice's peak
SEED = 6


def variant_lines(pitch_hz):
    # A light, bright child-like voice: raised formants, little breath, flat pitch.
    return ["gender female",
            "pitch %d %d" % (pitch_hz, pitch_hz),
            # Raised formants for a child's size; the upper ones lowered and widened, which keeps
            # the vowels clear but takes away the synthetic ring.
            "formant 0 110 100 120",
            "formant 1 118 100 120",
            "formant 2 116 62 150",
            "formant 3 112 55 150",
            "formant 4 110 45 140",
            "formant 5 110 40 130",
            "formant 6 110 35 120",
            "formant 7 110 30 110",
            "formant 8 110 30 110",
            "breath 0 1 1 1 1 1 1 1",
            "voicing 100",
            "consonants 90 90"]


def median(values):
    v = sorted(values)
    return v[len(v) // 2]


def voiced_runs(track, hop_s):
    runs = []
    start = None
    for i, (t, f) in enumerate(track):
        if f and start is None:
            start = i
        if not f and start is not None:
            runs.append((track[start][0], track[i - 1][0] + hop_s))
            start = None
    if start is not None:
        runs.append((track[start][0], track[-1][0] + hop_s))
    return [r for r in runs if r[1] - r[0] >= 0.08]


def trim_silence(x, floor_db=-50.0, lead_s=0.005):
    """Drops espeak-ng's silence around the word, so the note sounds the moment a key is pressed."""
    limit = analysis.peak(x) * 10 ** (floor_db / 20)
    first = next(i for i, v in enumerate(x) if abs(v) > limit)
    last = max(i for i, v in enumerate(x) if abs(v) > limit)
    lead = int(lead_s * RATE)
    out = x[max(0, first - lead):last + 1]
    for i in range(min(lead, len(out))):
        out[i] *= i / lead
    return out


def speak_on_pitch(voice, singer, index):
    """The note's name spoken monotone, resampled so its median fundamental is the note exactly."""
    target = note_frequency(index)
    name = "n%d" % index
    # espeak-ng sounds a little under the variant's pitch; one measurement corrects for it.
    voice.add_variant(name, variant_lines(round(target + 9)))
    sharp = "#" in NOTE_FILES[index]
    samples, rate = voice.speak(name, singer.phonemes[index], singer.rates_wpm[sharp],
                                language=singer.language, phonemes=True)
    assert rate == RATE
    samples = dsp.soften_cuts(samples, rate)
    track = analysis.pitch_track(samples, rate, target * 0.8, target * 1.25)
    measured = median([f for _, f in track if f])
    return trim_silence(dsp.resample(samples, target / measured))


def hold_last_vowel(x, frequency, length):
    """Stretches the last vowel by overlap-adding grains taken whole periods apart, so the held
    part keeps the voice's own timbre and stays exactly on pitch."""
    track = analysis.pitch_track(x, RATE, frequency * 0.8, frequency * 1.25)
    start, end = voiced_runs(track, 0.01)[-1]
    period = RATE / frequency
    hop = period * max(1, round(0.008 * frequency))
    hold_at = (start + 0.55 * (end - start)) * RATE
    hold = max(0.0, length - len(x))
    hold = round(hold / hop) * hop           # a whole number of hops, hence of periods
    rng = random.Random(SEED)
    # Source positions wander slowly over the steady vowel, whole periods at a time, so the held
    # sound breathes instead of freezing on one grain.
    spread = max(1, int(0.2 * (end - start) * RATE / period / 2))
    out_len = int(len(x) + hold)
    out = [0.0] * (out_len + int(2 * hop) + 2)
    offset_periods = 0
    j = 0
    while True:
        centre = j * hop
        if centre - hop > out_len:
            break
        if centre < hold_at:
            source = centre
        elif centre < hold_at + hold:
            offset_periods = max(-spread, min(spread, offset_periods + rng.choice((-1, 0, 1))))
            source = hold_at + offset_periods * period + ((centre - hold_at) % period)
        else:
            source = centre - hold
        first = math.ceil(centre - hop)
        for n in range(max(0, first), min(len(out), int(centre + hop) + 1)):
            u = (n - centre) / hop
            if -1.0 < u < 1.0:
                w = 0.5 + 0.5 * math.cos(math.pi * u)
                out[n] += w * dsp.cubic_at(x, source + (n - centre))
        j += 1
    out = out[:out_len]
    # A singer lets a held note die away: a gentle decay from the start of the hold.
    for n in range(out_len):
        if n > hold_at:
            t = (n - hold_at) / RATE
            out[n] *= math.exp(-t / 0.9)
    # espeak-ng stops a vowel dead where the closing consonant begins; round that edge off.
    vowel_end = end * RATE + hold
    close = 0.03 * RATE
    for n in range(max(0, int(vowel_end - close)), min(out_len, int(vowel_end) + 1)):
        out[n] *= 0.5 + 0.5 * math.cos(math.pi * (n - (vowel_end - close)) / close)
    return out


def soft_tone(frequency, length):
    """A warm, quickly rounded tone of a few harmonics, each dying away a little faster than the last."""
    out = [0.0] * length
    harmonics = [(1, 1.0), (2, 0.30), (3, 0.10), (4, 0.04)]
    for n in range(length):
        t = n / RATE
        attack = min(1.0, t / 0.012)
        v = 0.0
        for h, a in harmonics:
            v += a * math.exp(-t * (1.4 + 0.6 * h)) * math.sin(2 * math.pi * frequency * h * t)
        out[n] = attack * v
    return out


def fade_tail(x, seconds):
    n = int(seconds * RATE)
    for i in range(n):
        x[len(x) - n + i] *= 0.5 + 0.5 * math.cos(math.pi * (i + 1) / n)
    return x


def make_note(voice, singer, index):
    frequency = note_frequency(index)
    length = int(singer.lengths_s["#" in NOTE_FILES[index]] * RATE)
    sung = hold_last_vowel(speak_on_pitch(voice, singer, index), frequency, length)
    sung = sung[:length] + [0.0] * max(0, length - len(sung))
    # Soften the synthetic buzz, keep the words clear, and give a little room around the voice.
    sung = dsp.sox_process(sung, RATE, ["highpass", "90", "lowpass", "6500", "treble", "-5", "2800",
                                        "reverb", "22", "50", "40", "100", "0", "-4"])[:length]
    voice_peak = analysis.peak(sung)
    tone = soft_tone(frequency, length)
    mixed = [s + TONE_LEVEL * voice_peak * t for s, t in zip(sung, tone)]
    return fade_tail(mixed, 0.25)


def main(out_dir):
    voice = Voice()
    for singer in SINGERS:
        voicefolder.write_voice(out_dir, singer.folder, [make_note(voice, singer, i) for i in range(12)])
    voice.close()


if __name__ == "__main__":
    import sys
    main(sys.argv[1])
