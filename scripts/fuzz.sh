#!/usr/bin/env bash
# Builds every fuzz target with clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer in
# its own build tree, and runs each one on a copy of its corpus. Fails on any finding.
# Usage: scripts/fuzz.sh [seconds per target] [jobs per target]
# or the same through KELUMI_FUZZ_SECONDS and KELUMI_FUZZ_JOBS; by default 60 s and one job, the
# test command's short run. Several jobs fuzz the same target side by side on a shared scratch
# corpus, each for the whole time; the number of inputs tried is the sum over the jobs.
# KELUMI_FUZZ_TARGETS="wave_reader ..." runs only the targets it names.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-${KELUMI_FUZZ_SECONDS:-60}}
jobs=${2:-${KELUMI_FUZZ_JOBS:-1}}
# The fuzz preset's tree (CMakePresets.json), or KELUMI_FUZZ_BUILD's.
dir="${KELUMI_FUZZ_BUILD:-$root/build-fuzz}"
targets=()
for source in "$root"/fuzz/fuzz_*.cpp; do
  [ -e "$source" ] || continue  # no target at all is refused below
  target=$(basename "$source" .cpp)
  # KELUMI_FUZZ_TARGETS, if set, names the targets to run (without fuzz_), separated by spaces.
  if [ -n "${KELUMI_FUZZ_TARGETS:-}" ] && [[ " $KELUMI_FUZZ_TARGETS " != *" ${target#fuzz_} "* ]]; then
    continue
  fi
  targets+=("$target")
done
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz.sh: no fuzz target fuzz/fuzz_*.cpp${KELUMI_FUZZ_TARGETS:+ named by KELUMI_FUZZ_TARGETS}" >&2
  exit 1
fi
bash "$root/scripts/build.sh" fuzz -B "$dir" -- --target "${targets[@]}"
dir=$(cd "$dir" && pwd)  # the jobs run in a folder of their own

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
  logs="$dir/logs-$name"
  rm -rf "$logs"
  mkdir -p "$logs"
  echo "== fuzzing $name for ${seconds}s with $jobs job(s)"
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
    -artifact_prefix="$dir/findings-$name/")
  # With several jobs libFuzzer writes each job's output to fuzz-<job>.log in the current folder.
  [ "$jobs" -gt 1 ] && options+=(-jobs="$jobs" -workers="$jobs")
  if ! (cd "$logs" && "$dir/fuzz/$target" "${options[@]}" "$work" 2>"$logs/main.log"); then
    echo "!! $name: finding, see $logs/ and $dir/findings-$name/"
    tail -40 "$logs"/*.log
    status=1
  fi
  # The jobs' own logs when there are several (the main log repeats them), else the main log.
  job_logs=("$logs"/fuzz-*.log)
  [ -e "${job_logs[0]}" ] || job_logs=("$logs/main.log")
  cat "${job_logs[@]}" | awk -v name="$name" '
    /stat::number_of_executed_units/ {units += $2}
    /stat::new_units_added/ {added += $2}
    /^#[0-9]+.*cov:/ {for (i = 1; i < NF; i++) if ($i == "cov:" && $(i + 1) + 0 > cov) cov = $(i + 1) + 0}
    END {printf "%s: %d inputs, %d new units, coverage %d\n", name, units, added, cov}'
done
exit $status
