#!/usr/bin/env bash
# Measures Kelumi beside an empty Qt main window (bench/empty_window.cpp) on a virtual display of
# its own: the start-up to a visible main window, the peak memory after start-up, and the idle
# cost at the main window (CPU and wake-ups per second) with background sound off and on. Prints
# each figure and its ratio to the peer's. See bench/README.md.
#
# Usage: scripts/measure.sh [build dir]   (default build-measure, made as a Release build)
# RUNS (default 5) start-ups of each program; IDLE_SECONDS (default 10) of each idle measurement;
# JOBS (default: every core) builds at once, for a machine shared with other builds.
# Sound goes to PulseAudio when a server answers, to OpenAL Soft's silent output otherwise;
# ALSOFT_DRIVERS chooses another.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build-measure}
runs=${RUNS:-5}
idle_seconds=${IDLE_SECONDS:-10}
jobs=${JOBS:-$(nproc)}
cd "$root"

if [ -f "$build/CMakeCache.txt" ]; then
  cmake --build "$build" --parallel "$jobs" --target kelumi empty_window
else
  bash scripts/build.sh "$build" -DCMAKE_BUILD_TYPE=Release -DKELUMI_TESTS=OFF
fi
build=$(cd "$build" && pwd)
program=$build/kelumi
peer=$build/bench/empty_window
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "measure.sh: $tool is needed (bash scripts/setup.sh test)" >&2; exit 1; }
done
[ -x "$peer" ] || { echo "measure.sh: $peer was not built (it needs libbenchmark-dev, like bench/)" >&2; exit 1; }

if [ -z "${ALSOFT_DRIVERS:-}" ]; then
  if command -v pactl >/dev/null && pactl info >/dev/null 2>&1; then
    export ALSOFT_DRIVERS=pulse
  else
    export ALSOFT_DRIVERS=null
  fi
fi

# Both programs draw through the X server, whatever platform the calling shell chose for Qt.
export QT_QPA_PLATFORM=xcb

# A display of its own (Xvfb picks a free number), with a window manager as a desktop has.
number_file=$(mktemp)
screen_width=1280
screen_height=1024
setsid Xvfb -displayfd 3 -screen 0 "${screen_width}x${screen_height}x24" -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
xvfb=$!
window_manager=
running=
finish() {
  [ -n "$running" ] && kill "$running" 2>/dev/null && wait "$running" 2>/dev/null
  [ -n "$window_manager" ] && kill "$window_manager" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  rm -f "$number_file" "${picture_log:-}"
}
trap finish EXIT
for _ in $(seq 50); do
  [ -s "$number_file" ] && break
  sleep 0.1
done
[ -s "$number_file" ] || { echo "measure.sh: the virtual display did not start" >&2; exit 1; }
export DISPLAY=:$(head -n1 "$number_file")
if command -v openbox >/dev/null; then
  setsid openbox >/dev/null 2>&1 &
  window_manager=$!
  sleep 1
fi

now_ns() { date +%s%N; }

# A small library loaded into both programs notes when each first sends the X server a picture
# of at least half the screen: its main window's first paint (bench/keys/first_picture.c).
picture_shim=$build/first_picture.so
cc -O2 -Wall -shared -fPIC -o "$picture_shim" "$root/bench/keys/first_picture.c" -ldl -lpthread
picture_log=$(mktemp)
export FIRST_PICTURE_PIXELS=$((screen_width * screen_height / 2))

# Starts a program (its pid in running) and waits for its window with this title to show; the
# milliseconds that took go into elapsed_ms, and those to its main window's first paint into
# painted_ms.
start_until_visible() {
  local title=$1; shift
  local started
  : >"$picture_log"
  started=$(now_ns)
  (cd "$(dirname "$1")" && LD_PRELOAD="$picture_shim" FIRST_PICTURE_LOG="$picture_log" exec "$@") >/dev/null 2>&1 &
  running=$!
  for _ in $(seq 2000); do
    if xdotool search --onlyvisible --name "^${title}\$" >/dev/null 2>&1; then
      elapsed_ms=$(( ($(now_ns) - started) / 1000000 ))
      wait_for_first_paint "$started"
      return
    fi
    kill -0 "$running" 2>/dev/null || { echo "measure.sh: $1 ended during start-up" >&2; exit 1; }
    sleep 0.005
  done
  echo "measure.sh: no window \"$title\" within 10 s" >&2
  exit 1
}

# The milliseconds from started to the first paint the library noted, into painted_ms.
wait_for_first_paint() {
  for _ in $(seq 1000); do
    if [ -s "$picture_log" ]; then
      painted_ms=$(( ($(head -n1 "$picture_log") - $1) / 1000000 ))
      return
    fi
    sleep 0.01
  done
  echo "measure.sh: no first paint within 10 s of the window showing" >&2
  exit 1
}

stop_running() {
  kill "$running" 2>/dev/null || true
  wait "$running" 2>/dev/null || true
  running=
}

peak_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }

# CPU time of the whole process in clock ticks (every thread, ended ones too).
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# Context switches of every thread alive now: each is a wake-up or a preemption.
switches() {
  cat /proc/"$1"/task/*/status 2>/dev/null |
    awk '/^(voluntary|nonvoluntary)_ctxt_switches:/ { total += $2 } END { print total + 0 }'
}

# Prints "<cpu percent of one core> <wake-ups per second>" over IDLE_SECONDS.
idle_cost() {
  local pid=$1 ticks0 switches0 start
  ticks0=$(cpu_ticks "$pid"); switches0=$(switches "$pid"); start=$(now_ns)
  sleep "$idle_seconds"
  local ticks1 switches1 end hz
  ticks1=$(cpu_ticks "$pid"); switches1=$(switches "$pid"); end=$(now_ns)
  hz=$(getconf CLK_TCK)
  awk -v t=$((ticks1 - ticks0)) -v s=$((switches1 - switches0)) -v ns=$((end - start)) -v hz="$hz" \
    'BEGIN { secs = ns / 1e9; printf "%.2f %.1f\n", 100 * t / hz / secs, s / secs }'
}

# Median, then min-max, of the numbers given.
summary() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { printf "%s (%s-%s)", v[int((NR + 1) / 2)], v[1], v[NR] }'; }
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Start-ups and peak memory: the program's title window is closed with a key, as a child does,
# and the peak is read once the main window has settled.
kelumi_times=(); kelumi_peaks=(); peer_times=(); peer_peaks=(); kelumi_paints=(); peer_paints=()
for _ in $(seq "$runs"); do
  start_until_visible Zanfora "$program"
  kelumi_times+=("$elapsed_ms")
  kelumi_paints+=("$painted_ms")
  sleep 1.5
  xdotool key Escape
  sleep 1.5
  kelumi_peaks+=("$(peak_kb "$running")")
  stop_running
  start_until_visible "Empty Qt main window" "$peer"
  peer_times+=("$elapsed_ms")
  peer_paints+=("$painted_ms")
  sleep 3
  peer_peaks+=("$(peak_kb "$running")")
  stop_running
done

# Idle at the main window: the ambient loop plays at start-up; Options > Background Sound turns
# it off. Each measurement begins once the sound output has had time to pause.
start_until_visible Zanfora "$program"
sleep 1.5
xdotool key Escape
sleep 5
read -r on_cpu on_wakeups < <(idle_cost "$running")
xdotool key alt+o
sleep 0.4
xdotool key Down Down Return
sleep 5
read -r off_cpu off_wakeups < <(idle_cost "$running")
stop_running
start_until_visible "Empty Qt main window" "$peer"
sleep 5
read -r peer_cpu peer_wakeups < <(idle_cost "$running")
stop_running

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }
mb() { awk -v kb="$1" 'BEGIN { printf "%.1f", kb / 1024 }'; }

kelumi_time=$(median "${kelumi_times[@]}"); peer_time=$(median "${peer_times[@]}")
kelumi_paint=$(median "${kelumi_paints[@]}"); peer_paint=$(median "${peer_paints[@]}")
kelumi_peak=$(median "${kelumi_peaks[@]}"); peer_peak=$(median "${peer_peaks[@]}")
kelumi_peaks_mb=(); for kb in "${kelumi_peaks[@]}"; do kelumi_peaks_mb+=("$(mb "$kb")"); done
peer_peaks_mb=(); for kb in "${peer_peaks[@]}"; do peer_peaks_mb+=("$(mb "$kb")"); done

echo "Kelumi beside an empty Qt main window; display $DISPLAY with openbox, sound: $ALSOFT_DRIVERS"
echo "start-ups: $runs each (median, then min-max); idle: $idle_seconds s at the main window"
printf '%-44s %-24s %-24s %s\n' "" "Kelumi" "empty Qt window" "ratio"
printf '%-44s %-24s %-24s %s\n' "start-up to a visible window (ms)" \
  "$(summary "${kelumi_times[@]}")" "$(summary "${peer_times[@]}")" "$(ratio "$kelumi_time" "$peer_time")"
printf '%-44s %-24s %-24s %s\n' "start-up to the main window's picture (ms)" \
  "$(summary "${kelumi_paints[@]}")" "$(summary "${peer_paints[@]}")" "$(ratio "$kelumi_paint" "$peer_paint")"
printf '%-44s %-24s %-24s %s\n' "peak memory after start-up, VmHWM (MB)" \
  "$(summary "${kelumi_peaks_mb[@]}")" "$(summary "${peer_peaks_mb[@]}")" "$(ratio "$kelumi_peak" "$peer_peak")"
printf '%-44s %-24s %-24s %s\n' "idle CPU, background sound off (%)" "$off_cpu" "$peer_cpu" "$(ratio "$off_cpu" "$peer_cpu")"
printf '%-44s %-24s %-24s %s\n' "wake-ups/s, background sound off" "$off_wakeups" "$peer_wakeups" "$(ratio "$off_wakeups" "$peer_wakeups")"
printf '%-44s %-24s %-24s %s\n' "idle CPU, background sound on (%)" "$on_cpu" "$peer_cpu" "$(ratio "$on_cpu" "$peer_cpu")"
printf '%-44s %-24s %-24s %s\n' "wake-ups/s, background sound on" "$on_wakeups" "$peer_wakeups" "$(ratio "$on_wakeups" "$peer_wakeups")"
