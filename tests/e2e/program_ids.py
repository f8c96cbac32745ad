"""The program's resource ids, read from the headers that own them, so that the session never
keeps numbers of its own: the named constants of res/Resource.h (IDB_SPLASH, ...) and the
picture tables of imaging/NoteTables.h (KeyboardBitmapIds, StaffBitmapIds, ...)."""
import os
import re


def read_ids(source):
    """A dict of every `constexpr ... NAME = number;` of res/Resource.h and every
    `constexpr ... Name[n] = {numbers};` table of imaging/NoteTables.h (a list)."""
    ids = {}
    with open(os.path.join(source, "res", "Resource.h")) as header:
        for name, value in re.findall(r"constexpr\s+unsigned\s+(\w+)\s*=\s*(\d+)\s*;", header.read()):
            ids[name] = int(value)
    with open(os.path.join(source, "imaging", "NoteTables.h")) as header:
        text = header.read()
    # A table's size may be a constant of its own, and its items names of res/Resource.h.
    for name, body in re.findall(r"constexpr\s+std::int32_t\s+(\w+)\[[^\]]*\]\s*=\s*\{([^}]*)\}", text):
        ids[name] = [int(item) if item.isdigit() else ids[item] for item in re.findall(r"\w+", body)]
    return ids
