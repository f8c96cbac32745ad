"""Levels one voice's twelve notes to the same loudness and writes them into Sounds/<voice>/."""

import os

import analysis
from synth import NOTE_FILES, RATE
from wavio import write_wav

# Loudness of every note of every voice over its audible part. Quick tunes overlap three or four
# notes, and their sum must stay clear of full scale.
TARGET_RMS_DB = -19.5
CEILING_DB = -1.5


def write_voice(out_dir, voice_name, notes):
    levelled = []
    for x in notes:
        gain = 10 ** (TARGET_RMS_DB / 20) / analysis.sung_rms(x, RATE)
        levelled.append([s * gain for s in x])
    loudest = max(analysis.peak(x) for x in levelled)
    ceiling = 10 ** (CEILING_DB / 20)
    if loudest > ceiling:            # one gain for all keeps them equally loud
        levelled = [[s * ceiling / loudest for s in x] for x in levelled]
    folder = os.path.join(out_dir, "Sounds", voice_name)
    os.makedirs(folder, exist_ok=True)
    for name, x in zip(NOTE_FILES, levelled):
        write_wav(os.path.join(folder, name + ".wav"), x, RATE)
        print("%-7s %-3s %.2f s, peak %.1f dBFS, rms %.1f dBFS" % (
            voice_name, name, len(x) / RATE, analysis.db(analysis.peak(x)), analysis.db(analysis.sung_rms(x, RATE))))
    return levelled
