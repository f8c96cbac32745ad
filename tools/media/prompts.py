"""The spoken prompts: short, friendly sentences in a bright, lively voice, slower than espeak-ng's
default so a young child can follow, rounded off with a little warmth and room."""

import math
import os

import analysis
import dsp
from voice import Voice
from wavio import write_wav

RATE = 22050
PROMPTS = [("PlayNotes", "Let's play some notes!"),
           ("GuessNotes", "Can you guess the note?"),
           ("PlayTunes", "Listen to this tune!"),
           ("LearnTunes", "Let's learn a tune!"),
           ("Wow", "Wow!")]
TARGET_RMS_DB = -17.5

VARIANT = ["gender female",
           "pitch 190 330",           # a wide, sing-song range sounds friendly rather than flat
           # A child-sized voice; the upper formants softened and widened so it rings less.
           "formant 0 108 100 120",
           "formant 1 114 100 120",
           "formant 2 112 70 140",
           "formant 3 110 62 140",
           "formant 4 108 50 130",
           "formant 5 108 45 120",
           "formant 6 108 40 110",
           "formant 7 108 35 110",
           "formant 8 108 35 110",
           "breath 0 1 1 1 1 1 1 1",
           "consonants 85 85",
           "intonation 2"]


def make_prompt(voice, text):
    samples, rate = voice.speak("prompt", text, 125)
    assert rate == RATE
    samples = dsp.soften_cuts(samples, rate)
    processed = dsp.sox_process(samples, rate, ["highpass", "90", "lowpass", "7000", "treble", "-4", "2800",
                                                "reverb", "18", "50", "40", "100", "0", "-4",
                                                "silence", "1", "0.01", "-55d", "reverse",
                                                "silence", "1", "0.01", "-55d", "reverse", "pad", "0", "0.08"])
    # The trim leaves the first word starting on a sample well above silence, which clicks: a
    # short raised-cosine fade-in takes it up from zero; the ending dies away over a tenth of a second.
    fade_in = int(0.01 * RATE)
    for i in range(fade_in):
        processed[i] *= 0.5 - 0.5 * math.cos(math.pi * i / fade_in)
    fade = int(0.1 * RATE)
    for i in range(fade):
        processed[len(processed) - fade + i] *= 1.0 - (i + 1) / fade
    return processed


def main(out_dir):
    voice = Voice()
    voice.add_variant("prompt", VARIANT)
    prompts = [(name, make_prompt(voice, text)) for name, text in PROMPTS]
    voice.close()
    ceiling = 10 ** (-1.5 / 20)
    folder = os.path.join(out_dir, "Sounds")
    os.makedirs(folder, exist_ok=True)
    for name, x in prompts:
        gain = 10 ** (TARGET_RMS_DB / 20) / analysis.sung_rms(x, RATE)
        gain = min(gain, ceiling / analysis.peak(x))
        x = [s * gain for s in x]
        write_wav(os.path.join(folder, name + ".wav"), x, RATE)
        print("%-10s %.2f s, peak %.1f dBFS, rms %.1f dBFS" % (name, len(x) / RATE, analysis.db(analysis.peak(x)),
                                                             analysis.db(analysis.sung_rms(x, RATE))))


if __name__ == "__main__":
    import sys
    main(sys.argv[1])
