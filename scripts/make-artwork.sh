#!/usr/bin/env bash
# Regenerates every picture of res/bmp and res/icon with the generators of tools/ (the two line
# drawings too, when their script is there) and puts them all on one contact sheet,
# build-tools/artwork/contact-sheet.png. Same pictures on every run; they are committed, so
# building the program never needs this. Usage: scripts/make-artwork.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tools="$root/build-tools"
tool="$tools/artwork-tool"

# The generator is configured on its own: it needs only Qt, not the rest of the tree.
generator=()
if [ ! -f "$tool/CMakeCache.txt" ] && command -v ninja >/dev/null; then generator=(-G Ninja); fi
cmake -S "$root/tools/artwork" -B "$tool" "${generator[@]}" >/dev/null
cmake --build "$tool" --parallel "$(nproc)" >/dev/null

if [ -f "$root/scripts/make-drawings.sh" ]; then bash "$root/scripts/make-drawings.sh"; fi

# Drawn aside first, so an interrupted run leaves the committed pictures as they were.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$tool/kelumi_artwork" pictures "$work" 2>/dev/null
mkdir -p "$root/res/bmp" "$root/res/icon"
cp "$work"/bmp/*.bmp "$root/res/bmp/"
cp "$work"/icon/*.bmp "$root/res/icon/"

mkdir -p "$tools/artwork"
sheet=("$root"/res/bmp/*.bmp "$root"/res/icon/*.bmp)
for finished in 184_spring_finished.png 194_beetle_finished.png; do
  if [ -f "$tools/artwork/$finished" ]; then sheet+=("$tools/artwork/$finished"); fi
done
"$tool/kelumi_artwork" contact-sheet "$tools/artwork/contact-sheet.png" "${sheet[@]}" 2>/dev/null
echo "pictures: res/bmp, res/icon; contact sheet: build-tools/artwork/contact-sheet.png"
