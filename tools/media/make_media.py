"""Makes every sound and tune of the program into the given folder (normally media/)."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import ambience  # noqa: E402
import notes  # noqa: E402
import prompts  # noqa: E402
import tunes  # noqa: E402

if __name__ == "__main__":
    out_dir = sys.argv[1]
    for part in (notes, prompts, ambience, tunes):
        part.main(out_dir)
