"""Makes every sound and tune of the program into the given folder (normally media/)."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import ambience  # noqa: E402
import instruments  # noqa: E402
import listening_sheet  # noqa: E402
import notes  # noqa: E402
import prompts  # noqa: E402
import tunes  # noqa: E402

if __name__ == "__main__":
    # make_media.py <media folder> [<folder for the listening sheet>]
    out_dir = sys.argv[1]
    for part in (notes, instruments, prompts, ambience, tunes):
        part.main(out_dir)
    if len(sys.argv) > 2:
        listening_sheet.draw(os.path.join(out_dir, "Sounds"), sys.argv[2])
