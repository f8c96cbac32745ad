#!/usr/bin/env bash
# Holds the one rule of the architecture: only platform/ includes the headers of Qt, OpenAL, the
# MIDI libraries or the operating system. The build already refuses Qt above platform/ (the
# platform libraries take it privately); OpenAL's and the system's headers are on every compiler's
# search path, so this check refuses them too. Prints each offending line and fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
system='Q[A-Za-z]|AL/|rtmidi|RtMidi|smf\.h|allegro|portsmf|pulse/|jack/|alsa/|X11/|xcb/|sys/|unistd\.h|fcntl\.h|dirent\.h|pthread\.h|signal\.h|csignal|dlfcn\.h|fontconfig/'
found=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*<(${system})" \
  app catalog view tunes sound imaging res --include='*.cpp' --include='*.h' || true)
if [ -n "$found" ]; then
  echo "check-layers: only platform/ may include these headers:" >&2
  echo "$found" >&2
  exit 1
fi
echo "check-layers: app, catalog, view, tunes, sound, imaging and res include no platform headers"
