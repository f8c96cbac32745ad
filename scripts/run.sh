#!/usr/bin/env bash
# Builds Kelumi and starts it from its own folder. Without a display it starts the program on a
# virtual one with a silent sound device and saves a screenshot a few seconds after start-up.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh run
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELUMI_TESTS=OFF -DKELUMI_BENCH=OFF
cd build
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec ./kelumi "$@"
fi

echo "No display found: starting Kelumi on a virtual display (Xvfb) with a silent sound device."
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
sleep 1
export DISPLAY=$display
command -v openbox >/dev/null && { openbox >/dev/null 2>&1 & }
ALSOFT_DRIVERS=null ./kelumi "$@" &
program=$!
sleep 5
shot="$root/build/kelumi-screenshot.png"
if command -v import >/dev/null; then
  import -window root "$shot" && echo "Screenshot of the screen saved to $shot"
fi
echo "Kelumi is running on $display (pid $program); press Ctrl+C to end it."
wait $program
