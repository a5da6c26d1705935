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
. "$(dirname "$0")/probe_test.sh"

for tool in dbus-daemon dbus-send; do
  command -v "$tool" >/dev/null || { x11_cannot_run "$tool is not installed"; exit; }
done
probe_desktop 800x600

# A session bus of this test's own, so that no desktop's tray answers.
setpriv --pdeathsig TERM dbus-daemon --session --nofork --nopidfile --print-address=3 \
  3>"$work/bus" >"$work/dbus.out" 2>&1 &
pids+=($!)
wait_for "the session bus" test -s "$work/bus"
export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")

"$watcher" >"$work/watcher.out" 2>"$work/watcher.err" &
pids+=($!)
wait_for "the watcher" grep -q '^ready$' "$work/watcher.out"

start_probe "$probe"
state_is() { answer_is state "$1"; }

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
