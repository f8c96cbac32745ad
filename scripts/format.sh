#!/usr/bin/env bash
# Formats every C++ file of the tree with clang-format (.clang-format holds the style), or with
# --check lists the files it would change and fails if there are any. Only files git knows are
# touched; files written by the generators of tools/ keep the layout their generator gives them.
# Usage: scripts/format.sh [--check] [file...]   (by default every tracked .cpp and .h file)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
check=0
if [ "${1:-}" = --check ]; then check=1; shift; fi
command -v clang-format >/dev/null ||
  { echo "format.sh: clang-format is missing (scripts/setup.sh test installs it)" >&2; exit 1; }

# Written by tools/drawings (scripts/make-drawings.sh).
generated='^view/BuiltInPaintings\.cpp$'
if [ $# -gt 0 ]; then
  files=("$@")  # as the caller names them, from the caller's folder
else
  mapfile -t files < <(cd "$root" && git ls-files '*.cpp' '*.h' | grep -vE "$generated" |
                         sed "s|^|$root/|")
fi
[ ${#files[@]} -gt 0 ] || { echo "format.sh: no files to format" >&2; exit 1; }

if [ $check = 0 ]; then
  clang-format -i --style=file "${files[@]}"
  exit 0
fi
unformatted=()
for file in "${files[@]}"; do
  clang-format --style=file --dry-run -Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done
if [ ${#unformatted[@]} -gt 0 ]; then
  echo "format.sh: these files are not as clang-format would write them (bash scripts/format.sh):" >&2
  printf '  %s\n' "${unformatted[@]#"$root/"}" >&2
  exit 1
fi
echo "format.sh: ${#files[@]} files are formatted"
