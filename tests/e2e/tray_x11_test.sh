#!/usr/bin/env bash
# The tray icon on a real X desktop: Xvfb, openbox as the window manager and
# trayer as the notification area, with the main window in tray_probe.
# Checks that the icon is embedded in the tray, that minimising hides the
# window and its taskbar entry, that a double-click on the icon and the menu's
# "Восстановить" bring it back, and that the menu's "Выход из программы" ends
# the program after the last check time was stored.
#   tray_x11_test.sh TRAY_PROBE [SCREENSHOT_FOLDER]
# With a screenshot folder it also saves tray-new.png, tray-idle.png and
# tray-menu.png there. Exits 77 (skipped) when no X server can be started
# (fails instead with CI=true).
set -uo pipefail

probe=$1
shots=${2:-}
. "$(dirname "$0")/probe_test.sh"

probe_desktop 800x600
start_probe "$probe"
answered '^tray available=1$' || fail "the tray host is not seen: $(last_answer tray)"
title="^Следилка за форумом Probe$"
wait_for "the main window" xdotool search --onlyvisible --name "$title"
window=$(xdotool search --onlyvisible --name "$title" | head -n1)
wait_for "the activation to create Property.ini" test -s "$work/Property.ini"

wait_for "the icon in the tray" icon_in_panel
wait_for "the icon's place on the screen" icon_placed
read -r _ icon_x icon_y icon_w icon_h <<<"$(last_answer geometry)"
icon_cx=$((icon_x + icon_w / 2))
icon_cy=$((icon_y + icon_h / 2))

unmapped() { xwininfo -id "$window" | grep -q 'Map State: IsUnMapped'; }
withdrawn() { ! xprop -id "$window" WM_STATE | grep -q 'window state'; }
shown() {
  xwininfo -id "$window" | grep -q 'Map State: IsViewable' &&
    xprop -id "$window" WM_STATE | grep -q 'window state: Normal'
}
in_front() { [ "$(xdotool getactivewindow)" = "$window" ]; }
minimise_to_tray() {
  xdotool windowminimize "$window"
  wait_for "the window to leave the screen" unmapped
  wait_for "the taskbar entry to go" withdrawn
}
menu_is() {
  send menu
  sleep 0.1
  [ "$(last_answer menu)" = "menu visible=$1" ]
}
open_tray_menu() {
  wait_for "the tray menu to be closed" menu_is 0
  xdotool mousemove "$icon_cx" "$icon_cy" click 3
  wait_for "the tray menu" menu_is 1
  sleep 0.3  # let the menu draw before keys or screenshots
}
screenshot() { [ -z "$shots" ] || import -window root "$shots/$1"; }

echo "minimise hides the window"
minimise_to_tray

echo "a double-click on the icon brings it back"
xdotool mousemove "$icon_cx" "$icon_cy" click --repeat 2 --delay 100 1
wait_for "the window to come back" shown
wait_for "the window in front" in_front

echo "the icon's two images"
send poll
send still
sleep 0.5
screenshot tray-new.png
send reset
sleep 0.5
screenshot tray-idle.png
if [ -n "$shots" ]; then
  # The tooltip needs the pointer to come in and move over the icon.
  xdotool mousemove 400 300 sleep 0.2 mousemove "$icon_cx" "$icon_cy" sleep 0.2 \
    mousemove_relative 1 1
  sleep 2
  screenshot tray-tooltip.png
fi

echo "the menu's Восстановить brings the window back"
minimise_to_tray
open_tray_menu
screenshot tray-menu.png
xdotool key Down Return
wait_for "the window to come back" shown

echo "the menu's Выход из программы stores the last check time and ends the program"
minimise_to_tray
send "last-check 07.06.2021 8:09:10"
open_tray_menu
xdotool key Up Return
start=$SECONDS
while kill -0 "$probe_pid" 2>/dev/null; do
  ((SECONDS - start < step_timeout)) || fail "the program did not end"
  sleep 0.1
done
wait "$probe_pid"
code=$?
[ "$code" -eq 0 ] || fail "the program ended with code $code"
answered '^closed$' || fail "the message loop did not end normally"
grep -q '^Time=07\.06\.2021 8:09:10' "$work/Property.ini" ||
  fail "the last check time was not stored: $(cat "$work/Property.ini")"
! answered '^error ' || fail "an error was shown"

echo "PASS"
