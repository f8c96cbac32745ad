"""A listening sheet for a person's eye: for each voice, its twelve notes' spectrograms in a row
(C4 to B4, left to right), drawn by sox into one picture per voice. Not committed."""

import os
import tempfile

import dsp
from synth import NOTE_FILES
from wavio import read_wav

GAP_S = 0.12                 # silence between the notes, so each stands apart
VOICES = ["English", "Spanish", "French", "Flute", "Dogs", "Drums", "Strings"]


def draw(sounds_dir, sheet_dir):
    os.makedirs(sheet_dir, exist_ok=True)
    for voice in VOICES:
        row, rate = [], None
        for name in NOTE_FILES:
            samples, rate = read_wav(os.path.join(sounds_dir, voice, name + ".wav"))
            row += samples + [0.0] * int(GAP_S * rate)
        with tempfile.TemporaryDirectory() as tmp:
            wav = os.path.join(tmp, "row.wav")
            dsp.float_file(row, rate, wav)
            png = os.path.join(sheet_dir, voice + ".png")
            dsp.run_sox([wav, "-n", "remix", "1", "rate", "22050", "spectrogram", "-x", "1800", "-y", "257",
                         "-z", "75", "-t", "%s: C4 to B4" % voice, "-o", png])
        print("listening sheet", png)


if __name__ == "__main__":
    import sys
    draw(sys.argv[1], sys.argv[2])
