#!/usr/bin/env bash
# Regenerates every picture of res/bmp and res/icon with the generators of tools/ (the two line
# drawings too) and the desktop icon's sizes in res/icon/hicolor, and puts them all on one contact
# sheet, build-tools/artwork/contact-sheet.png; beside it,
# desktop-icons.png shows the desktop icon on a light and a dark panel. Same pictures on every
# run; they are committed, so building the program never needs this. Usage: scripts/make-artwork.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tools="$root/build-tools"
tool=$(bash "$root/scripts/build-tool.sh" artwork)

# The drawings come from their own script; if it fails, the other pictures and the sheet are still
# made, and this script fails at the end.
drawings=0
bash "$root/scripts/make-drawings.sh" || drawings=$?

# Drawn aside first, so an interrupted run leaves the committed pictures as they were.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$tool/kelumi_artwork" pictures "$work/first"
# Drawn twice: the committed pictures must not depend on anything but the code.
"$tool/kelumi_artwork" pictures "$work/again"
if ! diff -r -q "$work/first" "$work/again" >&2; then
  echo "make-artwork: two runs drew different pictures" >&2
  exit 1
fi
mkdir -p "$root/res/bmp" "$root/res/icon"
cp "$work"/first/bmp/*.bmp "$root/res/bmp/"
cp "$work"/first/icon/*.bmp "$root/res/icon/"
# The theme folder is wholly generated: a size the generator no longer draws must not linger.
rm -rf "$root/res/icon/hicolor"
cp -R "$work/first/icon/hicolor" "$root/res/icon/"

mkdir -p "$tools/artwork"
# Two screens as the child sees them: the dark notes over the sea, the warm ones on the moon.
"$tool/kelumi_artwork" screen "$root/res" 148 2 "$tools/artwork/screen-seascape-D.png"
"$tool/kelumi_artwork" screen "$root/res" 163 0 "$tools/artwork/screen-moonscape-C.png"
"$tool/kelumi_artwork" icon-panels "$root/res/icon/hicolor" "$tools/artwork/desktop-icons.png"
sheet=("$root"/res/bmp/*.bmp "$root"/res/icon/*.bmp)
mapfile -t -O "${#sheet[@]}" sheet < <(printf '%s\n' "$root"/res/icon/hicolor/*/apps/kelumi.png | sort -V)
sheet+=("$tools/artwork/desktop-icons.png")
# The finished paintings, when make-drawings.sh drew them.
if [ "$drawings" -eq 0 ]; then
  sheet+=("$tools/artwork/184_spring_finished.png" "$tools/artwork/194_beetle_finished.png")
fi
sheet+=("$tools/artwork/screen-seascape-D.png" "$tools/artwork/screen-moonscape-C.png")
"$tool/kelumi_artwork" contact-sheet "$tools/artwork/contact-sheet.png" "${sheet[@]}"
echo "pictures: res/bmp, res/icon, res/icon/hicolor; contact sheet: build-tools/artwork/contact-sheet.png"
if [ "$drawings" -ne 0 ]; then
  echo "make-artwork: scripts/make-drawings.sh failed; the line drawings were not remade" >&2
  exit "$drawings"
fi
