#!/usr/bin/env bash
# Runs every test: the normal build, the same suite built with AddressSanitizer and
# UndefinedBehaviorSanitizer, and a short fuzzing run. Installs what is missing first. Each build
# and each group of tests is a preset of CMakePresets.json, and every build treats warnings as
# errors.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh test

jobs=$(nproc)
echo "== layers"
bash scripts/check-layers.sh
echo "== format"
bash scripts/format.sh --check
echo "== build"
bash scripts/build.sh default
echo "== clang-tidy"
if command -v run-clang-tidy >/dev/null; then
  bash scripts/tidy.sh build
else
  echo "clang-tidy is not installed: the tree is not tidied"
fi
echo "== tests"
ctest --preset default -j "$jobs"
# The whole program in a real X server, alone, so that the recording of its sound keeps time.
echo "== the program tried as a child would"
ctest --preset e2e

# The sanitizers' options are the asan preset's, for its build and its tests alike.
echo "== sanitizer build"
bash scripts/build.sh asan
echo "== sanitizer tests"
ctest --preset asan -j "$jobs"
echo "== the sanitized program in two minutes of random play"
ctest --preset soak

echo "== fuzzing"
bash scripts/fuzz.sh
