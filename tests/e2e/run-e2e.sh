#!/usr/bin/env bash
# The whole program tried as a child would: the built program in a real X server with a small
# window manager, driven only through the X server (keys and clicks), checked by what it shows
# (screenshots) and what it plays (OpenAL Soft's wave-file device records the mix).
# Usage: run-e2e.sh <build dir>. On failure the screenshots and the recording are kept in
# <build dir>/e2e-output and the log says so.
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
out="$build/e2e-output"
rm -rf "$out"
mkdir -p "$out"

for tool in Xvfb openbox xdotool xprop xwininfo import convert pdftoppm; do
  command -v "$tool" >/dev/null || { echo "e2e: $tool is missing (scripts/setup.sh test installs it)"; exit 1; }
done

source "$here/../support/x-session.sh"
trap stop_x_session EXIT
start_x_session "$out"

if /usr/bin/python3 "$here/child_session.py" "$build" "$source_dir" "$out"; then
  echo "e2e: every check passed"
  exit 0
fi
echo "e2e: the session failed; its screenshots, recording and logs are kept in $out"
exit 1
