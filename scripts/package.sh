#!/usr/bin/env bash
# Builds the Debian package of Kelumi: a Release build tree of its own (no tests, no benchmarks),
# cpack, then lintian's judgement of the package. Installs what is missing first.
# Usage: scripts/package.sh [build dir], by default build-package/. Prints where the .deb is.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh package

dir=${1:-build-package}
echo "== build"
bash scripts/build.sh package -B "$dir"
dir=$(cd "$dir" && pwd)
echo "== package"
rm -f "$dir"/kelumi_*.deb
(cd "$dir" && cpack)
deb=$(ls "$dir"/kelumi_*_*.deb)
echo "== lintian"
lintian --info --display-info "$deb"
echo "The package: $deb"
echo "Install it with: sudo apt install $deb"
