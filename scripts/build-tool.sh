#!/usr/bin/env bash
# Configures and builds one generator of tools/ on its own, into build-tools/<tool>-tool/: a
# generator needs only Qt, not the rest of the tree, so that pictures can be made while the
# program is mid-change. Quiet when it goes well; when it fails, what cmake said is shown.
# Usage: scripts/build-tool.sh <tool> [cmake options...]; prints the folder of the built tool.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
[ $# -ge 1 ] || { echo "usage: scripts/build-tool.sh <tool> [cmake options...]" >&2; exit 2; }
tool=$1; shift
[ -f "$root/tools/$tool/CMakeLists.txt" ] || { echo "build-tool.sh: no tool tools/$tool" >&2; exit 1; }
dir=$root/build-tools/$tool-tool
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# Ninja, as the presets of the whole tree use (scripts/setup.sh installs it); a tree already
# configured keeps its generator.
generator=(-G Ninja)
[ -f "$dir/CMakeCache.txt" ] && generator=()
if ! cmake -S "$root/tools/$tool" -B "$dir" "${generator[@]}" "$@" >"$log" 2>&1 ||
   ! cmake --build "$dir" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" >"$log" 2>&1; then
  cat "$log" >&2
  echo "build-tool.sh: building tools/$tool failed" >&2
  exit 1
fi
echo "$dir"
