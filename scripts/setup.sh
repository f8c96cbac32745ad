#!/usr/bin/env bash
# Installs what building, running and testing Kelumi needs on a Debian machine, only what is
# missing. Run as root or with sudo available. Usage: scripts/setup.sh [build|run|test|package]
set -euo pipefail

purpose=${1:-test}
packages=(build-essential cmake ninja-build pkg-config qt6-base-dev libfontconfig-dev libopenal-dev libopenal1 libsmf-dev
          librtmidi-dev)
case "$purpose" in
  run) packages+=(xvfb xauth x11-apps imagemagick openbox) ;;
  package) packages+=(dpkg-dev lintian) ;;
  test) packages+=(libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev clang-tidy
                   clang-format xvfb xauth xdotool x11-apps x11-utils openbox imagemagick
                   poppler-utils python3-numpy desktop-file-utils appstream lintian dpkg-dev
                   pulseaudio pulseaudio-utils jackd2) ;;
esac

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null; then sudo_cmd=(sudo); else
    echo "Please install as root: apt-get install ${missing[*]}" >&2; exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
# Another install that is running (an update at login, a second terminal) holds the package
# manager's lock: wait for it, as apt-get allows, rather than failing.
wait_for_lock=(-o DPkg::Lock::Timeout=600)
"${sudo_cmd[@]}" apt-get "${wait_for_lock[@]}" update -qq
"${sudo_cmd[@]}" apt-get "${wait_for_lock[@]}" install -y -qq --no-install-recommends "${missing[@]}" </dev/null
