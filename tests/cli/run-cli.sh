#!/usr/bin/env bash
# The program's command line and its one copy at a time, tried on the built program: --help and
# --version without a display, the exit status of a file that cannot be opened and of a start
# without a sound device (their messages answered through the X server), a second start while
# the program runs (it brings the minimised window back and ends), and a start after the running
# copy was killed (its lock is left behind).
# Usage: run-cli.sh <build dir> <project version>
set -uo pipefail
build=$(cd "$1" && pwd)
version=$2
program="$build/kelumi"
work=$(mktemp -d)
failures=0

for tool in Xvfb openbox xdotool xprop xwininfo timeout; do
  command -v "$tool" >/dev/null || { echo "cli: $tool is missing (scripts/setup.sh test installs it)"; exit 1; }
done

check() {  # check <message> <command...>: runs the command, reports and counts its failure
  local message=$1; shift
  if "$@"; then echo "ok   $message"; else echo "FAIL $message"; failures=$((failures + 1)); fi
}

# The user's runtime folder, where the lock and the socket go, is the test's own.
runtime="$work/runtime"
mkdir -m 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime ALSOFT_DRIVERS=null ALSOFT_LOGLEVEL=0 HOME="$work"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

# ---- --help and --version: standard output only, exit 0, no display, no lock
env -u DISPLAY "$program" --help >"$work/help.out" 2>"$work/help.err"
check "--help ends with status 0 without a display" [ $? -eq 0 ]
check "--help names the file argument and every switch" \
  bash -c 'for word in "Usage: kelumi" "[file]" /Embedding /Automation "/p <file>" \
      "/pt <file> <printer> <driver> <port>" /dde /Register /Unregister --help --version; do
    grep -qF -- "$word" "$1" || { echo "  missing: $word"; exit 1; }; done' _ "$work/help.out"
check "--help says nothing on standard error" [ ! -s "$work/help.err" ]
env -u DISPLAY "$program" --version >"$work/version.out" 2>"$work/version.err"
check "--version ends with status 0 without a display" [ $? -eq 0 ]
check "--version prints the project's version" [ "$(cat "$work/version.out")" = "Kelumi $version" ]
check "--version says nothing on standard error" [ ! -s "$work/version.err" ]
check "--help and --version leave no lock" [ -z "$(ls -A "$runtime")" ]

# ---- a display of our own, with a window manager
source "$(dirname "$0")/../support/x-session.sh"
cleanup() {
  [ -n "${first:-}" ] && kill -9 "$first" 2>/dev/null && wait "$first" 2>/dev/null
  stop_x_session
  rm -rf "$work"
}
trap cleanup EXIT
start_x_session "$work"

# Waits until a visible window is captioned exactly $1; prints its id.
visible_window() {
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 | grep . && return 0
    sleep 0.1
  done
  return 1
}
has_visible_window() { visible_window "$1" >/dev/null; }
map_state() { xwininfo -id "$1" | sed -n 's/.*Map State: //p'; }
# Waits until the window's map state is $2.
wait_map_state() {
  for _ in $(seq 50); do
    [ "$(map_state "$1")" = "$2" ] && return 0
    sleep 0.1
  done
  return 1
}
# Answers $1 message boxes captioned "Kelumi" in turn with Return; fails when one does not come.
answer_messages() {
  local count=$1 box
  for _ in $(seq "$count"); do
    box=$(visible_window Kelumi) || return 1
    xdotool windowactivate --sync "$box" key Return
    for _ in $(seq 50); do
      xdotool search --onlyvisible --name '^Kelumi$' 2>/dev/null | grep -qx "$box" || break
      sleep 0.1
    done
  done
}
# Waits for process $1 and prints its exit status; one still running after 20 s is killed.
exit_status() {
  for _ in $(seq 200); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.1
  done
  kill -9 "$1" 2>/dev/null
  wait "$1" 2>/dev/null
  echo $?
}

# ---- a file that cannot be opened: the message, then a failure status
(cd "$build" && exec "$program" "$work/no such file.tun") >"$work/missing.log" 2>&1 &
missing=$!
check "a file that cannot be opened is reported" answer_messages 1
status=$(exit_status $missing)
check "a file that cannot be opened ends with a failure status ($status)" [ "$status" -ne 0 ]

# ---- no sound device (OpenAL Soft offered no backend): two messages, then a failure status
(cd "$build" && ALSOFT_DRIVERS=no-such-device exec "$program") >"$work/nosound.log" 2>&1 &
nosound=$!
check "a start without a sound device says so twice" answer_messages 2
status=$(exit_status $nosound)
check "a start without a sound device ends with a failure status ($status)" [ "$status" -ne 0 ]

# ---- one copy at a time
(cd "$build" && exec "$program") >"$work/first.log" 2>&1 &
first=$!
window=$(visible_window Zanfora)
check "the first copy opens its window" [ -n "$window" ]
if [ -n "$window" ]; then
  # The window manager minimises only a window it has taken on and shown.
  wait_map_state "$window" IsViewable
  xdotool windowminimize --sync "$window"
  check "the window is minimised" wait_map_state "$window" IsUnMapped
  # The second start would stop at its sound device if it went so far: it has none.
  (cd "$build" && ALSOFT_DRIVERS=no-such-device exec timeout 10 "$program") >"$work/second.log" 2>&1
  status=$?
  check "a second start ends at once with status 0 ($status)" [ "$status" -eq 0 ]
  check "the second start brought the window back on screen" wait_map_state "$window" IsViewable
  check "and made it the active window" [ "$(xdotool getactivewindow)" = "$window" ]
  check "the first copy's window is still the one window" [ "$(xdotool search --name '^Zanfora$')" = "$window" ]
  check "the first copy runs on" kill -0 "$first"
fi

# ---- a copy killed outright leaves its lock; the next start still runs
kill -9 "$first"
wait "$first" 2>/dev/null
first=
lock=$(ls "$runtime"/*.lock 2>/dev/null | head -n 1)
check "the killed copy left its lock behind" [ -n "$lock" ]
(cd "$build" && exec "$program") >"$work/after.log" 2>&1 &
first=$!
check "a start after the killed copy opens its window" has_visible_window Zanfora
(cd "$build" && exec timeout 10 "$program") >"$work/third.log" 2>&1
status=$?
check "and it is the running copy a later start defers to ($status)" [ "$status" -eq 0 ]

if [ "$failures" -ne 0 ]; then
  echo "cli: $failures checks failed; what the program printed:"
  tail -n 5 "$work"/*.log
  exit 1
fi
echo "cli: every check passed"
