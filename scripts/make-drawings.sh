#!/usr/bin/env bash
# Draws the two colouring drawings from code and writes res/bmp/184_spring.bmp,
# res/bmp/194_beetle.bmp and their built-in paintings (view/BuiltInPaintings.cpp), and both
# finished pictures as PNG files into build-tools/artwork/ to look at. The same drawings every run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-tools/drawings
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root/tools/drawings" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --parallel "$(nproc)" >/dev/null
QT_QPA_PLATFORM=offscreen "$build/kelumi_drawings" "$root" "$root/build-tools/artwork"
