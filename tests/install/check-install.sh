#!/usr/bin/env bash
# What `cmake --install` and `cpack` make of a build tree, checked as a desktop and Debian would:
# the layout under a fresh prefix (the program's folder with its media linked in, every link
# relative), the desktop entry, the software centre's description, the icons, and the Debian
# package as lintian judges it. Usage: check-install.sh <build dir>
set -uo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
app_id=org.kelumi.Kelumi

for tool in desktop-file-validate appstreamcli lintian dpkg-deb dpkg-shlibdeps cpack identify; do
  command -v "$tool" >/dev/null || { echo "install: $tool is missing (scripts/setup.sh test installs it)"; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
check() {  # check <message> <command...>: runs the command, reports ok or FAIL
  local message=$1; shift
  if "$@"; then echo "ok   $message"; else echo "FAIL $message"; failures=$((failures + 1)); fi
}

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; exit 1; }

# ---------------------------------------------------------------- the layout
# Whether a path is a symbolic link with a relative target that leads to an existing file.
relative_link_to() {
  local link=$1 expected=$2
  [ -L "$link" ] || { echo "     $link is no link"; return 1; }
  case "$(readlink "$link")" in /*) echo "     $link -> $(readlink "$link") is absolute"; return 1 ;; esac
  [ "$(readlink -f "$link")" = "$(readlink -f "$expected")" ] \
    || { echo "     $link leads to $(readlink -f "$link"), not $expected"; return 1; }
}
program=$(readlink -f "$prefix/bin/kelumi")
program_dir=$(dirname "$program")
check "bin/kelumi is a relative link to <libdir>/kelumi/kelumi" \
  relative_link_to "$prefix/bin/kelumi" "$program_dir/kelumi"
check "the program's real folder is <prefix>/lib.../kelumi" \
  bash -c '[[ "$1" == "$2"/lib*/kelumi && -x "$1/kelumi" && ! -L "$1/kelumi" ]]' _ "$program_dir" "$prefix"
for media in Sounds Tunes alsoft.conf; do
  check "$media beside the program is a relative link to share/kelumi/$media" \
    relative_link_to "$program_dir/$media" "$prefix/share/kelumi/$media"
done
check "share/kelumi holds the media the build puts beside the program" \
  bash -c 'diff -r "$1/media/Sounds" "$2/Sounds" && diff -r "$1/media/Tunes" "$2/Tunes" &&
           cmp "$1/media/alsoft.conf" "$2/alsoft.conf"' _ "$source_dir" "$prefix/share/kelumi"
check "nothing is installed outside bin, lib and share" \
  bash -c '[ -z "$(ls "$1" | grep -vx -e bin -e "lib.*" -e share)" ]' _ "$prefix"

# ---------------------------------------------------------------- the desktop entry
desktop="$prefix/share/applications/$app_id.desktop"
# Hints are advice; errors and warnings mean a desktop may refuse or mislist the entry.
desktop_entry_valid() {
  local report
  report=$(desktop-file-validate "$desktop" 2>&1) || { echo "$report"; return 1; }
  [ -n "$report" ] && echo "$report" | sed 's/^/     /'
  ! echo "$report" | grep -Eq ': (error|warning):'
}
check "desktop-file-validate accepts the desktop entry" desktop_entry_valid
entry() { sed -n "s/^$1=//p" "$desktop"; }
check "the entry is named Kelumi, with a generic name and a comment" \
  bash -c '[ "$1" = Kelumi ] && [ -n "$2" ] && [ -n "$3" ]' _ "$(entry Name)" "$(entry GenericName)" "$(entry Comment)"
check "the entry lists it under Education, Music and the children's games" \
  bash -c 'for c in Education Music KidsGame; do [[ ";$1" == *";$c;"* ]] || exit 1; done' _ "$(entry Categories)"
exec_command=$(entry Exec | awk '{print $1}')
check "the entry's command ($exec_command) is the installed bin/kelumi" \
  test -L "$prefix/bin/$exec_command"

# ---------------------------------------------------------------- the icons
check "the entry's icon is kelumi" test "$(entry Icon)" = kelumi
icon_sizes_match() {
  local icon size installed
  for icon in "$source_dir"/res/icon/hicolor/*/apps/*.png; do
    [ -e "$icon" ] || continue
    size=$(basename "$(dirname "$(dirname "$icon")")")
    installed="$prefix/share/icons/hicolor/$size/apps/$(basename "$icon")"
    cmp -s "$icon" "$installed" || { echo "     $installed is missing"; return 1; }
    [ "$(identify -format '%wx%h' "$installed")" = "$size" ] \
      || { echo "     $installed is not $size pixels"; return 1; }
  done
}
check "every icon of res/icon/hicolor is installed, in the folder of its size" icon_sizes_match
if compgen -G "$source_dir/res/icon/hicolor/*/apps/kelumi.png" >/dev/null; then
  for size in 16 24 32 48 64 128 256; do
    check "the hicolor theme has kelumi at ${size}x${size}" \
      test -f "$prefix/share/icons/hicolor/${size}x${size}/apps/kelumi.png"
  done
else
  echo "note the program's icons are not drawn yet (res/icon/hicolor is empty)"
fi

# ---------------------------------------------------------------- the software centre
metainfo="$prefix/share/metainfo/$app_id.metainfo.xml"
metainfo_valid() {
  local report
  report=$(appstreamcli validate --no-net "$metainfo" 2>&1)
  local status=$?
  echo "$report" | sed 's/^/     /'
  return $status
}
check "appstreamcli validate --no-net accepts the description" metainfo_valid
check "the description launches the installed desktop entry" \
  grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo"
check "the description rates the content for young children (OARS)" \
  grep -q '<content_rating type="oars-1.1"' "$metainfo"
# ---------------------------------------------------------------- the manual page
check "the manual page is installed compressed in section 1" \
  bash -c 'gzip -t "$1" && zcat "$1" | grep -q "^\.TH KELUMI 1"' _ "$prefix/share/man/man1/kelumi.1.gz"

# ---------------------------------------------------------------- the Debian package
# Made from this build tree with cpack's own strip, into a folder of its own.
if ! cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAIL cpack makes the Debian package"
  exit 1
fi
deb=$(ls "$work"/package/kelumi_*_*.deb)
echo "     $(basename "$deb"): $(stat -c %s "$deb") bytes"
echo "     Depends: $(dpkg-deb -f "$deb" Depends)"
lintian_clean() {
  local report
  report=$(lintian --info --display-info --pedantic "$deb" 2>&1)
  echo "$report" | grep -v '^N:' | sed 's/^/     /'
  ! echo "$report" | grep -Eq '^(E|W): '
}
check "lintian finds no error and no warning in the package" lintian_clean
check "the package depends on the libraries the program links" \
  bash -c 'for lib in libopenal1 libqt6widgets6 libqt6printsupport6 libc6; do
             [[ "$1" == *"$lib ("* ]] || exit 1; done' _ "$(dpkg-deb -f "$deb" Depends)"
check "the package installs the program under /usr with its documentation" \
  bash -c 'contents=$(dpkg-deb -c "$1")
           for path in " \./usr/bin/kelumi -> \.\./lib[^ ]*/kelumi/kelumi$" " \./usr/lib[^ ]*/kelumi/kelumi$" \
                       " \./usr/share/doc/kelumi/copyright$" " \./usr/share/doc/kelumi/changelog\.gz$" \
                       " \./usr/share/applications/'"$app_id"'\.desktop$" " \./usr/share/man/man1/kelumi\.1\.gz$"; do
             grep -qE -- "$path" <<<"$contents" || { echo "     $path is not in the package"; exit 1; }
           done' _ "$deb"
check "the description's release is the package's version" \
  grep -q "<release version=\"$(dpkg-deb -f "$deb" Version)\" date=" "$metainfo"

echo "$failures checks failed"
[ "$failures" -eq 0 ]
