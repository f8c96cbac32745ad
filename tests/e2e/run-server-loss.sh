#!/usr/bin/env bash
# The program playing through a real PulseAudio server that crashes and comes back: the built
# program in its own X server with a small window manager, its sound recorded from the server's
# null sink (see server_loss_session.py). Usage: run-server-loss.sh <build dir>. On failure the
# screenshots, recordings and logs are kept in <build dir>/e2e-server-loss-output.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/x-session.sh"
session_folders "$1" e2e-server-loss-output
require_tools e2e Xvfb openbox xdotool xprop import convert pulseaudio pactl parecord

trap stop_x_session EXIT
start_x_session "$out"

if /usr/bin/python3 "$here/server_loss_session.py" "$build" "$source_dir" "$out"; then
  echo "e2e: every check passed"
  exit 0
fi
echo "e2e: the session failed; its screenshots, recordings and logs are kept in $out"
exit 1
