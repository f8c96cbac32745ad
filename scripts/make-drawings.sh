#!/usr/bin/env bash
# Draws the two colouring drawings from code and writes res/bmp/184_spring.bmp,
# res/bmp/194_beetle.bmp and their built-in paintings (view/BuiltInPaintings.cpp), and both
# finished pictures as PNG files into build-tools/artwork/ to look at. The same drawings every run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tool=$(bash "$root/scripts/build-tool.sh" drawings -DCMAKE_BUILD_TYPE=Release)
QT_QPA_PLATFORM=offscreen "$tool/kelumi_drawings" "$root" "$root/build-tools/artwork"
