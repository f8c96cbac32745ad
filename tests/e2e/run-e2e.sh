#!/usr/bin/env bash
# The whole program tried as a child would: the built program in a real X server with a small
# window manager, driven only through the X server (keys and clicks), checked by what it shows
# (screenshots) and what it plays (OpenAL Soft's wave-file device records the mix).
# Usage: run-e2e.sh <build dir>. On failure the screenshots and the recording are kept in
# <build dir>/e2e-output and the log says so.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/x-session.sh"
session_folders "$1" e2e-output
require_tools e2e Xvfb openbox xdotool xprop xwininfo import convert pdftoppm

trap stop_x_session EXIT
start_x_session "$out"

if /usr/bin/python3 "$here/child_session.py" "$build" "$source_dir" "$out"; then
  echo "e2e: every check passed"
  exit 0
fi
echo "e2e: the session failed; its screenshots, recording and logs are kept in $out"
exit 1
