#!/usr/bin/env bash
# The tray icon through the StatusNotifierItem protocol, as most Linux
# desktops host it today: a private session bus with a minimal watcher
# (sni_watcher), the main window in tray_probe on a virtual X desktop.
# Checks that the program registers its item, that minimising hides the
# window in the tray, and that the item's Activate (a click on such a
# desktop, which sends no double-click) brings it back.
#   sni_tray_test.sh TRAY_PROBE SNI_WATCHER [late|kinds|embedded-first]
# With "late" the desktop has no XEmbed tray and the watcher starts after the
# program (a panel that comes up after autostart): the item registers then;
# killing the watcher while the window is in the tray brings the window back,
# and a new watcher gets the item again.
# With "kinds" an XEmbed tray (trayer) and the watcher are both there, and
# leave one at a time: the icon is an item, so trayer leaving changes nothing;
# the watcher leaving moves the icon into a new trayer, where a click brings
# the window back, and a new watcher takes it back as an item.
# With "embedded-first" the icon is made for trayer before the watcher
# starts; the watcher takes it as an item, and its leaving puts the icon back
# into trayer while the window stays in the tray.
# Exits 77 (skipped) when the desktop or the bus cannot be started (fails
# instead with CI=true).
set -uo pipefail

probe=$1
watcher=$2
mode=${3:-}
. "$(dirname "$0")/probe_test.sh"

for tool in dbus-daemon dbus-send; do
  command -v "$tool" >/dev/null || { x11_cannot_run "$tool is not installed"; exit; }
done
if [ "$mode" = late ]; then X11_TRAY=0 probe_desktop 800x600; else probe_desktop 800x600; fi

# A session bus of this test's own, so that no desktop's tray answers.
setpriv --pdeathsig TERM dbus-daemon --session --nofork --nopidfile --print-address=3 \
  3>"$work/bus" >"$work/dbus.out" 2>&1 &
pids+=($!)
wait_for "the session bus" test -s "$work/bus"
export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")

# Starts a watcher whose lines go to $work/NAME.out; its pid in watcher_pid.
start_watcher() {
  "$watcher" >"$work/$1.out" 2>"$work/$1.err" &
  watcher_pid=$!
  pids+=("$watcher_pid")
  wait_for "the watcher" grep -q '^ready$' "$work/$1.out"
}
# The bus name of the item that registered with the watcher NAME.
registered_item() {
  wait_for "the item to register with $1" grep -q '^item ' "$work/$1.out"
  item=$(grep '^item ' "$work/$1.out" | head -n1 | cut -d' ' -f2)
}
state_is() { answer_is state "$1"; }
in_tray() {
  xdotool windowminimize "$window"
  wait_for "the window in the tray" state_is "visible=0 minimized=1 intray=1"
}
back() { wait_for "the window to come back" state_is "visible=1 minimized=0 intray=0"; }
activate() {
  dbus-send --session --type=method_call --dest="$item" /StatusNotifierItem \
    org.kde.StatusNotifierItem.Activate int32:0 int32:0 ||
    fail "Activate could not be sent to $item"
}

case "$mode" in late | embedded-first) ;; *) start_watcher watcher ;; esac
start_probe "$probe"
title="^Следилка за форумом Probe$"
wait_for "the main window" xdotool search --onlyvisible --name "$title"
window=$(xdotool search --onlyvisible --name "$title" | head -n1)

kind_is() { answer_is kind "$1"; }
# The window stays in the tray while the icon moves to the other kind of host.
stays_in_tray() {
  wait_for "the icon in $1" kind_is "$2"
  state_is "visible=0 minimized=1 intray=1" || fail "the window left the tray as the icon moved"
}

if [ "$mode" = embedded-first ]; then
  wait_for "the icon in trayer" kind_is embedded
  wait_for "the icon in the panel" icon_in_panel
  echo "a watcher that starts after the icon was made for trayer takes it as an item"
  start_watcher watcher
  registered_item watcher
  wait_for "the icon to move to the watcher" kind_is standard
  wait_for "the icon to leave the panel" eval '! icon_in_panel'
  in_tray
  echo "the watcher going puts the icon back into trayer; the window stays in the tray"
  kill "$watcher_pid"
  stays_in_tray trayer embedded
  wait_for "the icon in the panel" icon_in_panel
  click_icon
  back
  echo "trayer going too brings the window back"
  in_tray
  kill "$x11_tray_pid"
  back
  answer_is icon "shown=0" || fail "the icon is still taken for shown"
  echo "PASS"
  exit 0
fi

if [ "$mode" = late ]; then
  answer_is icon "shown=0" || fail "an icon without a tray host"
  echo "a watcher that starts after the program gets the item"
  start_watcher watcher
fi
echo "the program registers its item with the watcher"
registered_item watcher
wait_for "the icon to be shown" answer_is icon "shown=1"

echo "minimising hides the window in the tray"
in_tray

echo "the item's Activate brings it back"
activate
back

if [ "$mode" = kinds ]; then
  echo "trayer going leaves the item, which the icon speaks to"
  in_tray
  kill "$x11_tray_pid"
  sleep 1
  state_is "visible=0 minimized=1 intray=1" || fail "the window left the tray with trayer"
  answer_is icon "shown=1" || fail "the item is no longer taken for shown"
  activate
  back
  echo "the watcher going moves the icon into a new trayer; a click there brings the window back"
  x11_start_tray "$work" || fail "trayer did not start again"
  in_tray
  kill "$watcher_pid"
  stays_in_tray trayer embedded
  wait_for "the icon in the panel" icon_in_panel
  click_icon
  back
  echo "a new watcher takes the icon back as an item"
  start_watcher watcher-again
  registered_item watcher-again
  wait_for "the icon to move to the watcher" kind_is standard
  wait_for "the icon to leave the panel" eval '! icon_in_panel'
  echo "PASS"
  exit 0
elif [ "$mode" = late ]; then
  echo "the window comes back when the watcher goes away"
  in_tray
else
  echo "PASS"
  exit 0
fi
kill "$watcher_pid"
back
answer_is icon "shown=0" || fail "the icon is still taken for shown"

echo "a restarted watcher gets the item again"
start_watcher watcher-again
registered_item watcher-again
wait_for "the icon to be shown again" answer_is icon "shown=1"

echo "PASS"
