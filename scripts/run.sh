#!/usr/bin/env bash
# Builds Kelumi and starts it. Without a display it starts the program on a virtual one with a
# silent sound device and saves a screenshot a few seconds after start-up. Arguments are passed to the program.
# KELUMI_BUILD_DIR chooses the build folder (default: build, the run preset's).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build=${KELUMI_BUILD_DIR:-build}
bash scripts/setup.sh run
bash scripts/build.sh run -B "$build"
cd "$build"
build=$(pwd)
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec ./kelumi "$@"
fi

echo "No display found: starting Kelumi on a virtual display (Xvfb) with a silent sound device."
# Xvfb picks a free display number itself and writes it to the file, so a display that is
# already in use is never taken over.
number_file=$(mktemp)
# The display and its window manager run in sessions of their own, so that Ctrl+C in this
# terminal reaches only this script, which then ends the program first and its display last.
setsid Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
xvfb=$!
window_manager=
program=
stop_all() {
  if [ -n "$program" ] && kill -0 "$program" 2>/dev/null; then
    kill -TERM "$program" 2>/dev/null || true
    wait "$program" 2>/dev/null || true
  fi
  kill $window_manager $xvfb 2>/dev/null || true
  rm -f "$number_file"
}
trap stop_all EXIT
trap 'exit 130' INT TERM
for _ in $(seq 50); do
  [ -s "$number_file" ] && break
  sleep 0.1
done
if [ ! -s "$number_file" ]; then
  echo "The virtual display (Xvfb) did not start." >&2
  exit 1
fi
display=:$(head -n1 "$number_file")
export DISPLAY=$display
if command -v openbox >/dev/null; then
  setsid openbox >/dev/null 2>&1 &
  window_manager=$!
fi
ALSOFT_DRIVERS=null ./kelumi "$@" &
program=$!
sleep 5
shot="$build/kelumi-screenshot.png"
if ! kill -0 "$program" 2>/dev/null; then
  echo "Kelumi ended during start-up." >&2
  wait "$program" || true
  exit 1
fi
if command -v import >/dev/null && import -window root "$shot"; then
  echo "Screenshot of the screen saved to $shot"
fi
echo "Kelumi is running on $display (pid $program); press Ctrl+C to end it."
wait "$program" || true
