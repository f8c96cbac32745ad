"""The tunes that come with the program, written as bare 8-byte events (note, milliseconds to the
next note; the last note's gap is 0), each timed as children sing it."""

import os
import struct

NOTE = {name: i for i, name in enumerate(["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"])}

# (title, milliseconds per beat, [(note, beats), ...])
TUNES = [
    ("Twinkle Twinkle", 600,
     "C1 C1 G1 G1 A1 A1 G2 F1 F1 E1 E1 D1 D1 C2 "
     "G1 G1 F1 F1 E1 E1 D2 G1 G1 F1 F1 E1 E1 D2 "
     "C1 C1 G1 G1 A1 A1 G2 F1 F1 E1 E1 D1 D1 C2"),
    ("Mary Had a Little Lamb", 550,
     "E1 D1 C1 D1 E1 E1 E2 D1 D1 D2 E1 G1 G2 "
     "E1 D1 C1 D1 E1 E1 E1 E1 D1 D1 E1 D1 C2"),
    ("London Bridge", 500,
     "G.75 A.25 G.5 F.5 E.5 F.5 G1 D.5 E.5 F1 E.5 F.5 G1 "
     "G.75 A.25 G.5 F.5 E.5 F.5 G1 D1 G1 E.5 C1.5"),
]


def events(beat_ms, score):
    notes = []
    for token in score.split():
        name = token[:2] if len(token) > 1 and token[1] == "#" else token[:1]
        notes.append((NOTE[name], round(float(token[len(name):]) * beat_ms)))
    # The file holds the time to the next note, so the last one waits for nothing.
    return notes[:-1] + [(notes[-1][0], 0)]


def main(out_dir):
    folder = os.path.join(out_dir, "Tunes")
    os.makedirs(folder, exist_ok=True)
    for title, beat_ms, score in TUNES:
        with open(os.path.join(folder, title + ".tun"), "wb") as f:
            for note, delay in events(beat_ms, score):
                f.write(struct.pack("<ii", note, delay))


if __name__ == "__main__":
    import sys
    main(sys.argv[1])
