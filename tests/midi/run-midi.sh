#!/usr/bin/env bash
# MIDI keyboards played into the running program: a JACK server of its own on the dummy backend
# (no sound card, no session bus), small MIDI senders made for the test (tests/midi/MidiSender.cpp)
# and the built program in a real X server with a window manager, its sound recorded by OpenAL
# Soft's wave-file device. Usage: run-midi.sh <build dir>. On failure the recording and the logs
# are kept in <build dir>/midi-output.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/x-session.sh"
session_folders "$1" midi-output
require_tools midi jackd jack_wait Xvfb openbox xdotool xprop

# A server of the test's own name (below), so that no other JACK server or client is touched,
# and no session bus for jackd to look for.
export JACK_NO_START_SERVER=1
unset DBUS_SESSION_BUS_ADDRESS
pids=()
jack_pid=
cleanup() {
  stop_x_session
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  # A server that ends in its own time gives its entry of JACK's table back.
  if [ -n "$jack_pid" ]; then
    kill "$jack_pid" 2>/dev/null || true
    wait "$jack_pid" 2>/dev/null || true
  fi
}
trap cleanup EXIT

# JACK keeps one table of at most eight servers for a user, and a server that did not end
# cleanly keeps its entry until a server of the same name starts. The session therefore takes
# the first of a few names of its own that no running server has, taking back what an earlier
# run left, rather than a new name each time that would fill the table.
# Non-realtime: a test machine may give no realtime priority; 256 frames at 48 kHz keep the
# MIDI ports' periods short.
start_jack() {
  local slot
  for slot in 0 1 2 3 4 5 6 7; do
    export JACK_DEFAULT_SERVER="kelumi-midi-test-$slot"
    if [ "$(jack_wait --server "$JACK_DEFAULT_SERVER" --check 2>/dev/null)" = running ]; then
      continue
    fi
    jackd --no-realtime --name "$JACK_DEFAULT_SERVER" -d dummy -r 48000 -p 256 >"$out/jackd.log" 2>&1 &
    jack_pid=$!
    # A loaded machine may take a while to start it; the keyboards need it from the first moment.
    if jack_wait --server "$JACK_DEFAULT_SERVER" --wait --timeout 20 >/dev/null 2>&1 \
        && kill -0 "$jack_pid" 2>/dev/null; then
      return 0
    fi
    kill "$jack_pid" 2>/dev/null || true
    wait "$jack_pid" 2>/dev/null || true
    jack_pid=
  done
  return 1
}
if ! start_jack; then
  echo "midi: the JACK server did not start"; cat "$out/jackd.log"; exit 1
fi

start_x_session "$out"

if /usr/bin/python3 "$here/midi_session.py" "$build" "$source_dir" "$out"; then
  echo "midi: every check passed"
  exit 0
fi
echo "midi: the session failed; its recording and logs are kept in $out"
exit 1
