#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy holds the checks) over every source file of a configured build tree
# that lives in the program's folders, the tests' and the benchmarks', one job a processor;
# headers are checked where they are included. Any finding fails.
# Usage: scripts/tidy.sh [build dir]   (default build, the default preset's; it must be configured,
# since its compile_commands.json gives each file's flags)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
[ -f "$build/compile_commands.json" ] ||
  { echo "tidy.sh: $build has no compile_commands.json" >&2; exit 1; }
command -v run-clang-tidy >/dev/null ||
  { echo "tidy.sh: run-clang-tidy is missing (scripts/setup.sh test installs clang-tidy)" >&2; exit 1; }
# The files generated into the build tree (the embedded resources) are not ours to tidy.
folders="app|bench|fuzz|imaging|platform|res|sound|tests|tunes|view"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# The build's -Werror is lifted so that .clang-tidy's WarningsAsErrors alone says what fails.
if ! run-clang-tidy -quiet -p "$build" -j "$(nproc)" -extra-arg=-Wno-error "^$root/($folders)/" \
     >"$log" 2>&1; then
  # Only the findings and what clang said of them, not the list of commands run.
  noise='^(clang-tidy|Running clang-tidy)|warnings? generated\.$|^Suppressed [0-9]+ warnings|'
  noise+='^Use -header-filter|treated as errors?$'
  sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -v -E "$noise" >&2 || true
  echo "tidy.sh: clang-tidy found the above" >&2
  exit 1
fi
echo "tidy.sh: clang-tidy finds nothing"
