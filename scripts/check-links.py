#!/usr/bin/env python3
"""Holds each library to what it links: a library of ours whose headers a library's files include
is among its links, and every library of ours it links is one whose headers it includes. The
libraries, their folders and their links come from the build tree (library-links.txt, written
by cmake/LibraryLinks.cmake when the tree is configured). Prints each mismatch and fails.

Usage: scripts/check-links.py <build dir>
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
SOURCE_SUFFIXES = {".cpp", ".h", ".S"}


def read_libraries(build):
    """{target: (folder, set of linked targets)} as the configured tree has them."""
    libraries = {}
    for line in (build / "library-links.txt").read_text().splitlines():
        target, folder, *links = line.split()
        libraries[target] = (folder, set(links))
    return libraries


def owner(path, folders):
    """The library whose folder is the longest one holding path, or None."""
    best = None
    for target, folder in folders.items():
        if path.startswith(folder + "/") and (best is None or len(folder) > len(folders[best])):
            best = target
    return best


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip().splitlines()[-1])
    libraries = read_libraries(pathlib.Path(sys.argv[1]))
    folders = {target: folder for target, (folder, _) in libraries.items()}
    included = {target: set() for target in libraries}
    problems = []
    for target, folder in folders.items():
        for path in sorted((ROOT / folder).rglob("*")):
            relative = path.relative_to(ROOT).as_posix()
            if path.suffix not in SOURCE_SUFFIXES or owner(relative, folders) != target:
                continue
            for header in INCLUDE.findall(path.read_text(errors="replace")):
                used = owner(header, folders)
                if used is None or used == target:
                    continue
                included[target].add(used)
                if used not in libraries[target][1]:
                    problems.append(
                        f"{relative} includes {header}, but {target} does not link {used}")
    for target, (_, links) in libraries.items():
        for unused in sorted(links - included[target]):
            problems.append(f"{target} links {unused}, but none of its files includes its headers")
    if problems:
        print("check-links: each library links the libraries it includes from, and no others:",
              file=sys.stderr)
        print("\n".join(problems), file=sys.stderr)
        sys.exit(1)
    print(f"check-links: the {len(libraries)} libraries link exactly what they include from")


if __name__ == "__main__":
    main()
