#!/usr/bin/env bash
# The tray icon through the StatusNotifierItem protocol, as most Linux
# desktops host it today: a private session bus with a minimal watcher
# (sni_watcher), the main window in tray_probe on a virtual X desktop. Checks
# that the program registers its item, that minimising hides the window in
# the tray, and that the item's Activate (a click on such a desktop, which
# sends no double-click) brings it back.
#   sni_tray_test.sh TRAY_PROBE SNI_WATCHER
# Exits 77 (skipped) when the desktop or the bus cannot be started (fails
# instead with CI=true).
set -uo pipefail

probe=$1
watcher=$2
step_timeout=15

work=$(mktemp -d)
pids=()
# shellcheck source=x11_session.sh
. "$(dirname "$0")/x11_session.sh"
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
  x11_stop
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  for log in "$work"/*.out "$work"/*.err; do
    [ -s "$log" ] && { echo "--- $(basename "$log")"; cat "$log"; }
  done
  exit 1
}

wait_for() {
  local what=$1 start=$SECONDS
  shift
  until "$@" >/dev/null 2>&1; do
    ((SECONDS - start < step_timeout)) || fail "timed out waiting for $what"
    sleep 0.1
  done
}

for tool in dbus-daemon dbus-send; do
  command -v "$tool" >/dev/null || { x11_cannot_run "$tool is not installed"; exit; }
done
x11_start "$work" 800x600
started=$?
[ "$started" -eq 0 ] || { [ "$started" -eq 77 ] && exit 77; fail "the X desktop did not start"; }

# A session bus of this test's own, so that no desktop's tray answers.
setpriv --pdeathsig TERM dbus-daemon --session --nofork --nopidfile --print-address=3 \
  3>"$work/bus" >"$work/dbus.out" 2>&1 &
pids+=($!)
wait_for "the session bus" test -s "$work/bus"
export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")

"$watcher" >"$work/watcher.out" 2>"$work/watcher.err" &
pids+=($!)
wait_for "the watcher" grep -q '^ready$' "$work/watcher.out"

: >"$work/Forums.txt"
mkfifo "$work/commands"
exec 4<>"$work/commands"
"$probe" "$work/" <"$work/commands" >"$work/probe.out" 2>"$work/probe.err" &
pids+=($!)
send() { echo "$*" >&4; }
state_is() {
  send state
  sleep 0.1
  [ "$(grep '^state ' "$work/probe.out" | tail -n1)" = "state $1" ]
}

wait_for "the probe to start" grep -q '^tray available=' "$work/probe.out"
grep -q '^tray available=1$' "$work/probe.out" || fail "the watcher is not taken for a tray"
echo "the program registers its item with the watcher"
wait_for "the item to register" grep -q '^item ' "$work/watcher.out"
item=$(grep '^item ' "$work/watcher.out" | head -n1 | cut -d' ' -f2)

title="^Следилка за форумом Probe$"
wait_for "the main window" xdotool search --onlyvisible --name "$title"
window=$(xdotool search --onlyvisible --name "$title" | head -n1)

echo "minimising hides the window in the tray"
xdotool windowminimize "$window"
wait_for "the window in the tray" state_is "visible=0 minimized=1 intray=1"

echo "the item's Activate brings it back"
dbus-send --session --type=method_call --dest="$item" /StatusNotifierItem \
  org.kde.StatusNotifierItem.Activate int32:0 int32:0 ||
  fail "Activate could not be sent to $item"
wait_for "the window to come back" state_is "visible=1 minimized=0 intray=0"

echo "PASS"
