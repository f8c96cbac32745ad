# Sourced by the scripts that run the whole program in an X server of its own.
#
# start_x_session <log folder> starts Xvfb with a 1024 x 768 screen on a display it picks itself,
# so that a server already running is never attached to and sessions side by side never meet,
# then openbox on it, and waits until openbox manages the screen. It exports DISPLAY and keeps the
# two processes in x_session_pids; stop_x_session ends them, for the caller's clean-up.
#
# session_folders <build dir> <output name> sets build and source_dir (both absolute) and out,
# the folder <build dir>/<output name>, made anew for this run's screenshots, recordings and logs.
# require_tools <who> <tool>... ends the script with a message naming the first tool missing.
x_session_pids=()

session_folders() {
  build=$(cd "$1" && pwd)
  source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
  out="$build/$2"
  rm -rf "$out"
  mkdir -p "$out"
}

require_tools() {
  local who=$1 tool
  shift
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "$who: $tool is missing (scripts/setup.sh test installs it)"; exit 1; }
  done
}

start_x_session() {
  local logs=$1 number
  number=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$number" >"$logs/xvfb.log" 2>&1 &
  x_session_pids+=($!)
  for _ in $(seq 100); do
    [ -s "$number" ] && break
    sleep 0.1
  done
  if [ ! -s "$number" ]; then
    echo "x-session: Xvfb did not start" >&2
    cat "$logs/xvfb.log" >&2
    rm -f "$number"
    return 1
  fi
  export DISPLAY=:$(head -n1 "$number")
  rm -f "$number"
  openbox --sm-disable >"$logs/openbox.log" 2>&1 &
  x_session_pids+=($!)
  # A window manager names itself on the root window once it manages the screen.
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
    sleep 0.1
  done
  echo "x-session: openbox did not take the screen" >&2
  return 1
}

stop_x_session() {
  local pid
  for pid in "${x_session_pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  x_session_pids=()
}
