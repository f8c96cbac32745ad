#!/usr/bin/env bash
# Configures and builds one build tree. Usage: scripts/build.sh <build dir> [cmake options...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; shift
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
# Configuring is quiet when it goes well; when it fails, what cmake said is shown.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
[ -f "$dir/CMakeCache.txt" ] && generator=()
if ! cmake -S "$root" -B "$dir" "${generator[@]}" "$@" >"$log" 2>&1; then
  cat "$log" >&2
  echo "build.sh: configuring $dir failed" >&2
  exit 1
fi
cmake --build "$dir" --parallel "$(nproc)"
