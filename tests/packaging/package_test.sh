#!/usr/bin/env bash
# The desktop entry and the AppStream metainfo pass their validators, and
# the Debian package builds with its dependencies from dpkg-shlibdeps and
# holds every installed file.
#   package_test.sh SOURCE_DIR BUILD_DIR
# Exits 77 (skipped) when a tool is missing, except with CI=true.
set -uo pipefail
source_dir=$1
build_dir=$2
app_id=net.sledilka.ForumWatcher

for tool in desktop-file-validate appstreamcli cpack dpkg-deb dpkg-shlibdeps; do
  if ! command -v "$tool" >/dev/null; then
    [ "${CI:-}" = true ] && { echo "FAIL: $tool is not installed (CI=true)"; exit 1; }
    echo "SKIP: $tool is not installed"
    exit 77
  fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

desktop-file-validate "$source_dir/packaging/$app_id.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$source_dir/packaging/$app_id.metainfo.xml" || fail "metainfo"

cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/forum-watcher_*.deb) || fail "no package in $work"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libqt6widgets6 libqt6network6 libcurl4 libsodium23 qt6-translations-l10n; do
  grep -q "\b$library\b" <<<"$depends" || fail "$library missing from Depends: $depends"
done
contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
expected=(
  ./usr/bin/forum-watcher ./usr/bin/forum-site ./usr/share/forum-watcher/Forums.txt
  "./usr/share/applications/$app_id.desktop" "./usr/share/metainfo/$app_id.metainfo.xml"
  ./usr/share/man/man1/forum-watcher.1 ./usr/share/doc/forum-watcher/copyright
)
for size in 16 32 48 64 128 256; do
  expected+=("./usr/share/icons/hicolor/${size}x$size/apps/$app_id.png")
done
for file in "${expected[@]}"; do
  grep -qx "$file" <<<"$contents" || fail "$file missing from the package"
done
# The licence the metainfo names is the one the package's copyright states.
grep -q '<project_license>GPL-3.0-or-later</project_license>' \
  "$source_dir/packaging/$app_id.metainfo.xml" || fail "metainfo licence"
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/forum-watcher/copyright |
  grep -q '^License: GPL-3+$' || fail "copyright licence"
echo "PASS: $(basename "$deb"), Depends: $depends"
