#!/usr/bin/env bash
# The installed program tried as a parent's machine runs it: the build tree installed into a
# fresh prefix that is then made read-only, started from its desktop entry in a real X server with
# a small window manager, by a user with a fresh home folder. installed_session.py drives and
# checks it. Usage: run-installed.sh <build dir>. On failure the screenshots, recordings and
# logs are kept in <build dir>/installed-output and the log says so.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/x-session.sh"
session_folders "$1" installed-output
require_tools installed Xvfb openbox xdotool xprop xwininfo import convert

work=$(mktemp -d)
cleanup() {
  stop_x_session
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$out/install.log"
chmod -R a-w "$prefix"

start_x_session "$out"

if /usr/bin/python3 "$here/installed_session.py" "$prefix" "$source_dir" "$out"; then
  echo "installed: every check passed"
  exit 0
fi
echo "installed: the session failed; its screenshots, recordings and logs are kept in $out"
exit 1
