#!/usr/bin/env bash
# Measures the real program's path from a key to its sound and to its picture: F1 to F12 pressed
# in turn on a virtual display of its own, each timed from the moment the X connection hands the
# press to the program to the start of its sound source, and to the last picture the program
# sends the X server before the next key (bench/keys/key_to_sound.c, loaded with LD_PRELOAD).
# Prints the median, 90th and 99th percentiles and the longest, over every press and over the
# presses after each note's first (which reads its files). See bench/README.md.
#
# Usage: scripts/measure-keys.sh [build dir]   (default build-measure, made as a Release build)
# PRESSES (default 240) key presses, GAP (default 0.15) seconds apart.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build-measure}
presses=${PRESSES:-240}
gap=${GAP:-0.15}
cd "$root"

if [ -f "$build/CMakeCache.txt" ]; then
  cmake --build "$build" --parallel "$(nproc)" --target kelumi
else
  bash scripts/build.sh "$build" -DCMAKE_BUILD_TYPE=Release -DKELUMI_TESTS=OFF
fi
build=$(cd "$build" && pwd)
for tool in Xvfb xdotool cc; do
  command -v "$tool" >/dev/null || { echo "measure-keys.sh: $tool is needed (bash scripts/setup.sh test)" >&2; exit 1; }
done
shim=$build/key_to_sound.so
cc -O2 -Wall -shared -fPIC -o "$shim" bench/keys/key_to_sound.c -ldl -lpthread

work=$(mktemp -d)
number_file=$work/display
log=$work/presses
xvfb= window_manager= program=
finish() {
  for pid in $program $window_manager $xvfb; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT
setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -s "$number_file" ] && break; sleep 0.1; done
[ -s "$number_file" ] || { echo "measure-keys.sh: the virtual display did not start" >&2; exit 1; }
export DISPLAY=:$(head -n1 "$number_file")
if command -v openbox >/dev/null; then
  setsid openbox >/dev/null 2>&1 &
  window_manager=$!
fi

# A home of its own, and the silent output, so that nothing of the user's and no sound card counts.
mkdir -p "$work/home"
export HOME=$work/home XDG_RUNTIME_DIR=$work/home ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
export KEYS_LOG=$log
(cd "$build" && LD_PRELOAD=$shim exec ./kelumi) >/dev/null 2>&1 &
program=$!
window=
for _ in $(seq 400); do
  window=$(xdotool search --onlyvisible --name '^Zanfora$' 2>/dev/null | head -1) && [ -n "$window" ] && break
  sleep 0.05
done
[ -n "$window" ] || { echo "measure-keys.sh: the main window did not appear" >&2; exit 1; }
xdotool windowactivate --sync "$window" 2>/dev/null || true
sleep 1
xdotool key F1   # closes the title picture and plays nothing
sleep 1
rm -f "$log"
keys=(F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 F11 F12)
for i in $(seq 0 $((presses - 1))); do
  xdotool key "${keys[$((i % 12))]}"
  sleep "$gap"
done
sleep 0.5

python3 - "$log" <<'PY'
import sys
times = {"sound": [], "picture": []}
for line in open(sys.argv[1]):
    what, us = line.split()
    times[what].append(float(us))
def show(name, values):
    values = sorted(values)
    if not values:
        print(f"{name}: no presses timed")
        return
    def at(q):
        return values[min(len(values) - 1, int(q * len(values)))]
    print(f"{name} ({len(values)} presses): median {at(0.5):.0f} us, p90 {at(0.9):.0f} us, "
          f"p99 {at(0.99):.0f} us, longest {values[-1]:.0f} us")
for what in ("sound", "picture"):
    show(f"key to {what}, every press", times[what])
    show(f"key to {what}, after each note's first press", times[what][12:])
PY
