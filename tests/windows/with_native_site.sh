#!/usr/bin/env bash
# Runs a command with the native forum site on a free port of 127.0.0.1 and
# its address in FW_TEST_SITE: the Windows tests under Wine reach it there.
#   with_native_site.sh FORUM_SITE COMMAND...
set -euo pipefail
site=$1
shift
port_file=$(mktemp)
"$site" --port 0 --no-topics --post-interval 0 >"$port_file" 2>/dev/null &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -f "$port_file"' EXIT
for _ in $(seq 200); do
  [ -s "$port_file" ] && break
  sleep 0.05
done
port=$(head -n 1 "$port_file")
if [ -z "$port" ]; then
  echo "with_native_site: $site did not start" >&2
  exit 1
fi
FW_TEST_SITE="http://127.0.0.1:$port" "$@"
