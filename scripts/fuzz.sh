#!/usr/bin/env bash
# Builds every fuzz target with clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer in
# its own build tree, and runs each one briefly on a copy of its corpus. Fails on any finding.
# Usage: scripts/fuzz.sh [seconds per target, default 60]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
dir="${KELUMI_FUZZ_BUILD:-$root/build-fuzz}"
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link" \
    -DKELUMI_FUZZ=ON -DKELUMI_SANITIZE=ON -DKELUMI_TESTS=OFF -DKELUMI_BENCH=OFF >/dev/null
fi
targets=()
for source in "$root"/fuzz/fuzz_*.cpp; do
  [ -e "$source" ] || continue
  targets+=("$(basename "$source" .cpp)")
done
[ ${#targets[@]} -gt 0 ] || { echo "no fuzz targets"; exit 0; }
cmake --build "$dir" --parallel "$(nproc)" --target "${targets[@]}"

export ALSOFT_DRIVERS=null ALSOFT_LOGLEVEL=0 QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
status=0
for target in "${targets[@]}"; do
  name=${target#fuzz_}
  work="$dir/corpus-$name"
  mkdir -p "$work" "$dir/findings-$name"
  # New inputs go to a scratch copy; the committed corpus holds only the chosen seeds and findings.
  if [ -d "$root/fuzz/corpus/$name" ]; then
    cp -n "$root/fuzz/corpus/$name"/* "$work"/ 2>/dev/null || true
  fi
  echo "== fuzzing $name for ${seconds}s"
  if ! "$dir/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$dir/findings-$name/" "$work" 2>"$dir/fuzz-$name.log"; then
    echo "!! $name: finding, see $dir/fuzz-$name.log and $dir/findings-$name/"
    tail -40 "$dir/fuzz-$name.log"
    status=1
  fi
  grep -E "stat::number_of_executed_units|stat::new_units_added|cov:" "$dir/fuzz-$name.log" | tail -3 || true
done
exit $status
