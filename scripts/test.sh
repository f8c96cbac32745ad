#!/usr/bin/env bash
# Runs every test: the normal build, the same suite built with AddressSanitizer and
# UndefinedBehaviorSanitizer, and a short fuzzing run. Installs what is missing first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh test

jobs=$(nproc)
echo "== layers"
bash scripts/check-layers.sh
echo "== build"
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
echo "== tests"
(cd build && ctest --output-on-failure --timeout 900 -j "$jobs" -LE e2e)
# The whole program in a real X server, alone, so that the recording of its sound keeps time.
echo "== the program tried as a child would"
(cd build && ctest --output-on-failure --timeout 900 -L e2e)

echo "== sanitizer build"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$root/tests/support/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
bash scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DKELUMI_SANITIZE=ON -DKELUMI_BENCH=OFF
echo "== sanitizer tests"
(cd build-asan && ctest --output-on-failure --timeout 900 -j "$jobs" -LE "e2e|soak")
echo "== the sanitized program in two minutes of random play"
(cd build-asan && ctest --output-on-failure --timeout 900 -L soak)

if [ -x scripts/fuzz.sh ]; then
  echo "== fuzzing"
  bash scripts/fuzz.sh
fi
