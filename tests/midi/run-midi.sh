#!/usr/bin/env bash
# MIDI keyboards played into the running program: a JACK server of its own on the dummy backend
# (no sound card, no session bus), small MIDI senders made for the test (tests/midi/MidiSender.cpp)
# and the built program in a real X server with a window manager, its sound recorded by OpenAL
# Soft's wave-file device. Usage: run-midi.sh <build dir>. On failure the recording and the logs
# are kept in <build dir>/midi-output.
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
out="$build/midi-output"
rm -rf "$out"
mkdir -p "$out"

for tool in jackd jack_wait Xvfb openbox xdotool xprop; do
  command -v "$tool" >/dev/null || { echo "midi: $tool is missing (scripts/setup.sh test installs it)"; exit 1; }
done

# A server name of its own, so that no other JACK server or client is touched, and no session
# bus for jackd to look for.
export JACK_DEFAULT_SERVER="kelumi-midi-test-$$-$RANDOM"
export JACK_NO_START_SERVER=1
unset DBUS_SESSION_BUS_ADDRESS
pids=()
source "$here/../support/x-session.sh"
cleanup() {
  stop_x_session
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT

# Non-realtime: a test machine may give no realtime priority; 256 frames at 48 kHz keep the
# MIDI ports' periods short.
jackd --no-realtime --name "$JACK_DEFAULT_SERVER" -d dummy -r 48000 -p 256 >"$out/jackd.log" 2>&1 &
pids+=($!)
# A loaded machine may take a while to start it; the keyboards need it from the first moment.
if ! jack_wait --server "$JACK_DEFAULT_SERVER" --wait --timeout 20 >/dev/null 2>&1; then
  echo "midi: the JACK server did not start"; cat "$out/jackd.log"; exit 1
fi

start_x_session "$out"

if /usr/bin/python3 "$here/midi_session.py" "$build" "$source_dir" "$out"; then
  echo "midi: every check passed"
  exit 0
fi
echo "midi: the session failed; its recording and logs are kept in $out"
exit 1
