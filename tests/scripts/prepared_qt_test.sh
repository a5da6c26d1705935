#!/usr/bin/env bash
# scripts/build-windows-qt takes a prepared Qt only when the archive carries
# the key it computes and the checksum beside it holds; its stdout is the
# folder alone. apt and dpkg are stood in for, so nothing is fetched or built:
# a refused archive is seen through --cached, which fails where it would build.
#   prepared_qt_test.sh ROOT
set -euo pipefail
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
printf '#!/bin/sh\necho "Package: qt6-base"; echo "Version: 6.4.2+dfsg-10"\n' >"$work/bin/apt-cache"
printf '#!/bin/sh\nprintf 6.4.2+dfsg-10\n' >"$work/bin/dpkg-query"
chmod +x "$work/bin/"*

# The key the script computes, read off its refusal; the stand-in apt-get
# then fails at once, so nothing is fetched or built.
printf '#!/bin/sh\nexit 1\n' >"$work/bin/apt-get"
chmod +x "$work/bin/apt-get"
key=$(PATH="$work/bin:$PATH" XDG_CACHE_HOME="$work/none" FW_PREPARED_DIR="$work/none" \
  "$root/scripts/build-windows-qt" x86_64 2>&1 >/dev/null |
  sed -n 's/.*no prepared build for key \([0-9a-f]*\).*/\1/p' || true)
[ -n "$key" ] || { echo "FAIL: no key in the script's refusal" >&2; exit 1; }

# Makes an archive of a Qt folder named for KEY; its checksum right or wrong.
pack() {  # KEY CHECKSUM(good|bad) FOLDER
  local name="qt6-base-6.4.2_dfsg-10-$1" dir="$work/$3"
  mkdir -p "$dir/src/$name/lib/cmake/Qt6"
  touch "$dir/src/$name/lib/cmake/Qt6/Qt6Config.cmake"
  tar -cJf "$dir/$name-x86_64.tar.xz" -C "$dir/src" "$name"
  if [ "$2" = good ]; then
    (cd "$dir" && sha256sum "$name-x86_64.tar.xz") >"$dir/$name-x86_64.tar.xz.sha256"
  else
    echo "0000  $name-x86_64.tar.xz" >"$dir/$name-x86_64.tar.xz.sha256"
  fi
}
pack "$key" good taken
pack "$key" bad damaged
pack 000000000000 good other-key

failures=0
for case in taken:0 damaged:1 other-key:1; do
  folder=${case%:*} want=${case#*:}
  cache="$work/cache-$folder"
  got=0
  out=$(PATH="$work/bin:$PATH" XDG_CACHE_HOME="$cache" FW_PREPARED_DIR="$work/$folder" \
    "$root/scripts/build-windows-qt" --cached x86_64 2>"$work/err") || got=$?
  [ "$got" = 0 ] || got=1
  expected_out="$cache/forum-watcher/windows/x86_64/qt6-base-6.4.2_dfsg-10-$key"
  if [ "$got" != "$want" ]; then
    echo "FAIL: $folder: exit $got, wanted $want" >&2; failures=1
  elif [ "$want" = 0 ] && { [ "$out" != "$expected_out" ] || ! grep -q 'taken from the prepared build' "$work/err"; }; then
    echo "FAIL: $folder: stdout '$out', stderr '$(cat "$work/err")'" >&2; failures=1
  elif [ "$want" = 1 ] && [ -e "$expected_out" ]; then
    echo "FAIL: $folder: a refused archive was unpacked" >&2; failures=1
  fi
done
exit "$failures"
