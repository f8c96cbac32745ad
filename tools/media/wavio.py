"""Reading and writing mono 16-bit PCM WAV files as lists of floats in -1..1."""

import struct
import wave


def read_wav(path):
    """Returns (samples, rate) of a 16-bit PCM file, mixing channels to mono."""
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2:
            raise ValueError(path + ": not 16-bit")
        channels = w.getnchannels()
        rate = w.getframerate()
        raw = w.readframes(w.getnframes())
    values = struct.unpack("<%dh" % (len(raw) // 2), raw)
    if channels == 1:
        return [v / 32768.0 for v in values], rate
    return [sum(values[i:i + channels]) / (32768.0 * channels)
            for i in range(0, len(values), channels)], rate


def write_wav(path, samples, rate):
    """Writes a plain 44-byte-header PCM file; values beyond full scale are a bug upstream."""
    ints = []
    for s in samples:
        v = int(round(s * 32767.0))
        if v > 32767 or v < -32768:
            raise ValueError(path + ": sample beyond full scale")
        ints.append(v)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(struct.pack("<%dh" % len(ints), *ints))
