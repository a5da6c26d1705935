#!/usr/bin/env bash
# Runs a command with the native forum site on a free port of 127.0.0.1 and
# its address in FW_TEST_SITE: the Windows tests under Wine reach it there.
#   with_native_site.sh FORUM_SITE COMMAND...
set -euo pipefail
site=$1
shift
work=$(mktemp -d)
"$site" --port 0 --no-topics --post-interval 0 >"$work/port" 2>"$work/errors" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 200); do
  if [ -s "$work/port" ] || ! kill -0 "$pid" 2>/dev/null; then break; fi
  sleep 0.05
done
port=$(head -n 1 "$work/port")
if [ -z "$port" ]; then
  echo "with_native_site: $site did not start:" >&2
  cat "$work/errors" >&2
  exit 1
fi
FW_TEST_SITE="http://127.0.0.1:$port" "$@"
