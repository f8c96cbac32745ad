#!/usr/bin/env bash
# Configures and builds one build tree from a preset of CMakePresets.json (cmake --list-presets
# names them). Usage:
#   scripts/build.sh <preset> [cmake options...] [-- build options...]     e.g. scripts/build.sh asan
#   scripts/build.sh <build dir> [cmake options...] [-- build options...]  the default preset there
# The cmake options go to the configure step, after the preset's own (-B <dir> builds the preset
# into another folder); what follows -- goes to cmake --build (e.g. --target kelumi).
# CMAKE_BUILD_PARALLEL_LEVEL limits the jobs (by default one a processor).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
usage="usage: scripts/build.sh <preset>|<build dir> [cmake options...] [-- build options...]"
[ $# -ge 1 ] || { echo "$usage" >&2; exit 2; }
target=$1; shift
configure=()
presets=$(cmake --list-presets=configure)
if grep -q "^  \"$target\"" <<<"$presets"; then
  preset=$target
else
  preset=default
  configure=(-B "$target")
fi
while [ $# -gt 0 ] && [ "$1" != -- ]; do configure+=("$1"); shift; done
[ $# -gt 0 ] && shift
# The folder the options name with -B, else the preset's own, which cmake --build is given.
build=(--preset "$preset")
for ((i = 0; i < ${#configure[@]}; i++)); do
  case ${configure[i]} in
    -B) build=("${configure[i + 1]:-}") ;;
    -B?*) build=("${configure[i]#-B}") ;;
  esac
done

# Configuring is quiet when it goes well; when it fails, what cmake said is shown.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! cmake --preset "$preset" "${configure[@]}" >"$log" 2>&1; then
  cat "$log" >&2
  echo "build.sh: configuring the $preset preset failed" >&2
  exit 1
fi
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
cmake --build "${build[@]}" "$@"
