#!/usr/bin/env bash
# Makes the program's sounds and tunes into media/Sounds and media/Tunes with the generators of
# tools/media. The output is the same on every run with the same espeak-ng and sox; it is
# committed, so building never needs this. Usage: scripts/make-media.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

missing=()
command -v espeak-ng >/dev/null || missing+=(espeak-ng)
command -v sox >/dev/null || missing+=(sox)
command -v python3 >/dev/null || missing+=(python3)
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
fi

# Made aside first, so an interrupted run leaves the committed media as they were.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The listening sheet goes beside the artwork's contact sheet, for a person to look over.
python3 -B "$root/tools/media/make_media.py" "$work" "$root/build-tools/media"
rm -rf "$root/media/Sounds" "$root/media/Tunes"
cp -r "$work/Sounds" "$work/Tunes" "$root/media/"
