#!/usr/bin/env bash
# A long random session with the real program: a child pressing note keys, clicking the drawing
# and the toolbar, choosing activities from the menus and pressing Escape at whatever opened, in a
# virtual X server with a small window manager and OpenAL Soft's silent device. Every few seconds
# the program's resident memory and open descriptors are sampled, and every so often a note key
# must mark its key on the keyboard picture within 5 s.
#
# The first minute visits every activity, dialog and menu once, so that what each of them loads
# for good is counted in the level that the rest of the run is held to.
#
# Fails on a crash, a hang (a note key not shown in time, a dialog that Escape does not close), a
# sanitizer report, or, for runs of at least three minutes, resident memory rising more than
# 10 MB above its level at the end of the first minute (or of the tour, if that takes longer). Prints the curve (time, RSS, descriptors).
#
# Usage: scripts/soak.sh <build dir> <seconds> [seed]
# The program is run from a copy of the build's program folder with a home folder of its own, so
# no tune it saves or deletes and no PDF its print dialog offers touches the build or the user;
# its print system is a server that does not exist, so no real printer can ever be chosen.
# The logs and the whole curve go to <build dir>/soak-output, with a screenshot on failure.
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 <build dir> <seconds> [seed]"; exit 2; }
build=$(cd "$1" && pwd)
seconds=$2
seed=${3:-$((RANDOM * 32768 + RANDOM))}
RANDOM=$seed
out="$build/soak-output"
rm -rf "$out"
mkdir -p "$out"

for tool in Xvfb openbox xdotool xprop import md5sum; do
  command -v "$tool" >/dev/null || { echo "soak: $tool is missing (scripts/setup.sh test installs it)"; exit 1; }
done
[ -x "$build/kelumi" ] || { echo "soak: no program in $build"; exit 1; }

work=$(mktemp -d)
program_pid=""
source "$(cd "$(dirname "$0")/.." && pwd)/tests/support/x-session.sh"
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  stop_x_session
  rm -rf "$work"
}
trap cleanup EXIT

# ---------------------------------------------------------------- the display

start_x_session "$out"

# ---------------------------------------------------------------- the program

mkdir -p "$work/program" "$work/home"
cp "$build/kelumi" "$work/program/"
cp -r "$build/Sounds" "$build/Tunes" "$work/program/"
[ -f "$build/alsoft.conf" ] && cp "$build/alsoft.conf" "$work/program/"
tune_count=$(find "$work/program/Tunes" -name '*.tun' | wc -l)

# The sanitizers' options as the test command sets them, except strict_string_checks: in a real
# X window the system keyboard library (libxkbcommon-x11) copies the names of the X server's
# keymap out of its reply with strndup, bounded by their length but with no NUL after them,
# which the strict checks take for a read past the end, and the program aborts before its window
# opens. The headless sanitizer unit tests keep checking the program's own strings strictly.
asan_options="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
asan_options=$(echo "$asan_options" | sed -E 's/(^|:)strict_string_checks=[^:]*//g; s/^://')
sanitized=0
if nm -D "$build/kelumi" 2>/dev/null | grep -q __asan_init || ldd "$build/kelumi" | grep -q libasan; then
  sanitized=1
fi

(
  cd "$work/program"
  HOME="$work/home" CUPS_SERVER="$work/no-print-server" ALSOFT_DRIVERS=null ALSOFT_LOGLEVEL=0 \
    ASAN_OPTIONS="$asan_options:strict_string_checks=0" exec ./kelumi
) >"$out/kelumi.log" 2>&1 &
program_pid=$!
started=$(date +%s)

fail() {
  echo "soak: FAIL (seed $seed, after $(( $(date +%s) - started )) s): $*"
  import -window root "$out/failure.png" 2>/dev/null || true
  print_curve
  echo "soak: the program's output, its curve, its actions and a screenshot are kept in $out"
  echo "soak: the last actions (time in s):"
  tail -25 "$actions_log" 2>/dev/null | sed 's/^/  /'
  tail -40 "$out/kelumi.log"
  exit 1
}

alive() {
  [ -r "/proc/$program_pid/stat" ] && ! grep -q '^[0-9]* ([^)]*) Z' "/proc/$program_pid/stat"
}

sanitizer_report() {
  grep -qE "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: (Address|Undefined|Leak)" "$out/kelumi.log"
}

check_alive() {
  sanitizer_report && fail "a sanitizer report"
  if ! alive; then
    local status=0
    wait "$program_pid" || status=$?
    program_pid=""
    fail "the program ended with status $status"
  fi
}

# ---------------------------------------------------------------- the curve

curve="$out/curve.txt"
: >"$curve"
last_sample=0
sample() {
  local now rss fds
  now=$(( $(date +%s) - started ))
  rss=$(awk '/^VmRSS:/ {print int($2 / 1024)}' "/proc/$program_pid/status" 2>/dev/null || echo 0)
  fds=$(ls "/proc/$program_pid/fd" 2>/dev/null | wc -l || true)
  echo "$now $rss $fds" >>"$curve"
  last_sample=$now
}
sample_now_and_then() {
  [ $(( $(date +%s) - started - last_sample )) -ge 5 ] && sample
  return 0
}
print_curve() {
  echo "soak: time (s), RSS (MB), open descriptors, every ~30 s:"
  awk 'BEGIN {next_at = 0} $1 >= next_at {printf "  %5d %5d %4d\n", $1, $2, $3; next_at = $1 + 30}' "$curve"
  tail -1 "$curve" | awk '{printf "  %5d %5d %4d (last)\n", $1, $2, $3}'
}

# ---------------------------------------------------------------- driving it

# Every key and click is written to actions.txt, so that a failure shows what led to it.
actions_log="$out/actions.txt"
key() {
  echo "$(( $(date +%s) - started )) key $*" >>"$actions_log"
  xdotool key --delay 60 "$@"
}
click() {
  echo "$(( $(date +%s) - started )) click $1 $2" >>"$actions_log"
  xdotool mousemove "$1" "$2" click 1
}

main_window=""
for _ in $(seq 300); do
  main_window=$(xdotool search --onlyvisible --name '^Zanfora$' 2>/dev/null | head -1 || true)
  [ -n "$main_window" ] && break
  check_alive
  sleep 0.2
done
[ -n "$main_window" ] || fail "no main window within 60 s"
sleep 2

# The program's visible windows besides its main window: open menus, message boxes, dialogs.
others() {
  xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | grep -vx "$main_window" || true
}

# Escape until nothing but the main window shows; a dialog that stays is a hang.
close_all() {
  local tries=0
  while [ -n "$(others)" ]; do
    tries=$((tries + 1))
    [ $tries -gt 40 ] && fail "a window that Escape does not close: $(others | head -1 | xargs -r xdotool getwindowname)"
    local window
    window=$(others | tail -1)
    timeout 3 xdotool windowactivate --sync "$window" 2>/dev/null || true
    key Escape
    sleep 0.3
    check_alive
  done
  return 0
}

# Opens a top-level menu by its mnemonic and walks it: each argument is a number of Down
# presses followed by R (open a sub-menu) or C (choose).
# A walk starts with nothing open and only once its menu shows: keys meant for one menu that
# reached another (still open, or not yet shown) could choose any of its items, File > Exit too.
open_menu() {
  close_all
  key "alt+$1"
  for _ in $(seq 50); do
    [ -n "$(others)" ] && return 0
    check_alive
    sleep 0.1
  done
  return 1
}

menu() {
  local mnemonic=$1; shift
  open_menu "$mnemonic" || return 0
  sleep 0.2
  local step
  for step in "$@"; do
    local downs=${step%?} action=${step: -1}
    for _ in $(seq "$downs"); do key Down; done
    if [ "$action" = R ]; then key Right; else key Return; fi
    sleep 0.3
  done
}

# Opens a top-level menu by its mnemonic and chooses an item by its own: the File menu's items
# are found by letter, wherever they stand.
menu_item() {
  open_menu "$1" || return 0
  sleep 0.2
  key "$2"
  sleep 0.3
}

# One of the menus' activities by number (0 to 17).
menu_activity() {
  case $1 in
    0) menu n 0C ;;                                     # Notes > Play
    1) menu n 1C ;;                                     # Notes > Guess
    2) menu t 0R "$((RANDOM % tune_count))C" ;;         # Tunes > Play > a tune
    3) menu t 1R "$((RANDOM % tune_count))C" ;;         # Tunes > Learn > a tune
    4) menu t 2R 0C ;;                                  # Tunes > Compose > Record
    5) menu t 2R 1C ;;                                  # Tunes > Compose > Save...
    6) menu t 2R 2C ;;                                  # Tunes > Compose > Delete...
    7) menu w 0C ;;                                     # Words > Make Up
    8) menu p 0R "$((RANDOM % 2))C" ;;                  # Picture > Show > a picture
    9) menu p 1R "$((RANDOM % 2))C" ;;                  # Picture > Paint By Music > a picture
    10) menu p 2R "$((RANDOM % 2))C" ;;                 # Picture > Paint By Color > a picture
    11) menu o 0R "$((RANDOM % 7))C" ;;                 # Options > Voice > a voice
    12) menu o 1R "$((RANDOM % 2))C" ;;                 # Options > Background > a scene
    13) menu o 2C ;;                                    # Options > Background Sound
    14) print_to_file ;;                                # File > Print... or Ctrl+P
    15) if [ $((RANDOM % 2)) = 0 ]; then menu_item f r; else menu h 0C; fi ;;   # Print Setup, About
    16) menu_item f u ;;                                # File > Save Picture...
    17) menu t 2R "$((3 + RANDOM % 2))C" ;;             # Tunes > Compose > Export as MIDI..., Import MIDI...
  esac
}
random_menu_activity() { menu_activity $((RANDOM % 18)); }

# The print dialog, answered with Print (into the PDF file in the home folder) one time in two.
print_to_file() {
  if [ $((RANDOM % 2)) = 0 ]; then menu_item f p; else key ctrl+p; fi
  sleep 1.5
  if [ -n "$(others)" ] && [ $((RANDOM % 2)) = 0 ]; then
    key Return
    sleep 2
  fi
}

# Every activity once, each window closed before the next.
tour() {
  local activity
  for activity in $(seq 0 17) 14; do
    menu_activity "$activity"
    sleep 1
    check_alive
    close_all
    sample_now_and_then
  done
}

# The toolbar's buttons: Record, Play, Stop, Save, Make Up, Print, the twelve notes, About.
toolbar_x=(27 61 96 130 168 207 244 279 314 349 384 419 454 489 524 559 594 629 667)
toolbar_y=53

random_action() {
  local pick=$((RANDOM % 100))
  if [ $pick -lt 45 ]; then
    key "F$((RANDOM % 12 + 1))"
  elif [ $pick -lt 62 ]; then
    click $((20 + RANDOM % 980)) $((80 + RANDOM % 510))     # the drawing, above the keyboard
  elif [ $pick -lt 74 ]; then
    click "${toolbar_x[$((RANDOM % ${#toolbar_x[@]}))]}" "$toolbar_y"
  elif [ $pick -lt 94 ]; then
    random_menu_activity
  else
    key Escape
  fi
}

# The keyboard picture at the bottom of the view, as it stands on a 1024 x 768 screen.
keyboard_crop=160x134+432+598
keyboard_picture() {
  import -window root -crop "$keyboard_crop" -depth 8 rgb:- 2>/dev/null | md5sum || true
}

# In free play a note key marks its key on the keyboard picture: another note than the one
# shown must change the picture within 5 s, or the program is taken for hung.
last_checked_note=0
check_responsive() {
  close_all
  menu n 0C
  sleep 1.5
  close_all
  local note=$((RANDOM % 12 + 1))
  [ $note = $last_checked_note ] && note=$((note % 12 + 1))
  last_checked_note=$note
  local before
  before=$(keyboard_picture)
  local pressed
  pressed=$(date +%s%N)
  key "F$note"
  while [ "$(keyboard_picture)" = "$before" ]; do
    if [ $(( ($(date +%s%N) - pressed) / 1000000 )) -gt 5000 ]; then
      check_alive
      fail "F$note did not mark its key on the keyboard within 5 s"
    fi
    sleep 0.1
  done
  echo "$(( $(date +%s) - started )) F$note $(( ($(date +%s%N) - pressed) / 1000000 ))" >>"$out/responses.txt"
}

echo "soak: ${seconds} s of random play, seed $seed, program pid $program_pid"
sample
key F1   # the first key closes the title picture
sleep 1
tour
# The level is taken after the first minute, or after the tour if that took longer.
level_from=$(( $(date +%s) - started ))
[ $level_from -lt 60 ] && level_from=60
last_check=$(date +%s)
actions=0
while [ $(( $(date +%s) - started )) -lt "$seconds" ]; do
  random_action
  actions=$((actions + 1))
  sleep "0.$((2 + RANDOM % 8))"
  check_alive
  if [ -n "$(others)" ] && [ $((RANDOM % 3)) = 0 ]; then close_all; fi
  if [ $(( $(date +%s) - last_check )) -ge 20 ]; then
    check_responsive
    last_check=$(date +%s)
  fi
  sample_now_and_then
done
close_all
check_responsive
sample

# The end: File > Exit, so that the leak check runs as the program ends.
menu_item f x
for _ in $(seq 100); do
  alive || break
  sleep 0.2
done
alive && fail "File > Exit did not end the program within 20 s"
status=0
wait "$program_pid" || status=$?
program_pid=""
sanitizer_report && fail "a sanitizer report"
[ $status = 0 ] || fail "the program ended with status $status"

echo "soak: $actions actions, $(wc -l <"$out/responses.txt") note checks (slowest $(sort -k3 -n "$out/responses.txt" | tail -1 | cut -d' ' -f3) ms)"
print_curve
if [ "$seconds" -ge 180 ]; then
  # The level at the end of the first minute (and the tour), and the highest sample after it.
  read -r level highest < <(awk -v from="$level_from" '$1 >= from && !seen {level = $2; seen = 1}
                                seen && $2 > top {top = $2} END {print level, top}' "$curve")
  echo "soak: RSS ${level} MB at ${level_from} s, at most ${highest} MB after it"
  if [ $sanitized = 1 ]; then
    echo "soak: (a sanitized program: its allocator keeps freed memory in quarantine, so the bound is not applied)"
  elif [ $((highest - level)) -gt 10 ]; then
    fail "RSS rose by $((highest - level)) MB after the first minute (bound 10 MB)"
  fi
fi
echo "soak: passed (seed $seed); the whole curve is in $curve"
