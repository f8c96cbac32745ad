"""espeak-ng with voice variants of our own, written into a private data folder for each run."""

import os
import subprocess
import tempfile

from wavio import read_wav

_SYSTEM_DATA_FILES = ("phontab", "phonindex", "phondata", "intonations", "en_dict", "es_dict", "fr_dict", "lang")


def _system_data_dir():
    out = subprocess.run(["espeak-ng", "--version"], check=True, capture_output=True, text=True).stdout
    return out.split("Data at:")[1].strip()


class Voice:
    """A private espeak-ng data folder holding the system's English data and our own variants."""

    def __init__(self):
        self._tmp = tempfile.TemporaryDirectory()
        self.root = self._tmp.name
        data = os.path.join(self.root, "espeak-ng-data")
        os.makedirs(os.path.join(data, "voices", "!v"))
        system = _system_data_dir()
        for name in _SYSTEM_DATA_FILES:
            os.symlink(os.path.join(system, name), os.path.join(data, name))
        self._variants = os.path.join(data, "voices", "!v")

    def add_variant(self, name, lines):
        with open(os.path.join(self._variants, name), "w") as f:
            f.write("language variant\nname %s\n" % name)
            f.write("\n".join(lines) + "\n")

    def speak(self, variant, text, rate_wpm, language="en-us", phonemes=False, extra=()):
        """Speaks text (or [[phonemes]]) and returns (samples, rate)."""
        wav = os.path.join(self.root, "speech.wav")
        spoken = "[[%s]]" % text if phonemes else text
        subprocess.run(["espeak-ng", "--path=" + self.root, "-v", "%s+%s" % (language, variant),
                        "-s", str(rate_wpm), "-w", wav] + list(extra) + [spoken], check=True)
        return read_wav(wav)

    def close(self):
        self._tmp.cleanup()
