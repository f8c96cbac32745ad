"""The instrument voices: Sounds/Flute, Strings, Drums and Dogs, twelve notes each."""

import barks
import drums
import flute
import strings
import voicefolder

INSTRUMENTS = [("Flute", flute), ("Dogs", barks), ("Drums", drums), ("Strings", strings)]


def main(out_dir):
    for folder, instrument in INSTRUMENTS:
        voicefolder.write_voice(out_dir, folder, [instrument.make_note(i) for i in range(12)])


if __name__ == "__main__":
    import sys
    main(sys.argv[1])
