#!/usr/bin/env bash
# A tray host that comes after the program and goes away, on a real X
# desktop: the main window in tray_probe starts with no notification area;
# trayer started later gets the icon; minimising hides the window in it;
# killing trayer brings the window back; a new trayer gets the icon again.
#   tray_host_test.sh TRAY_PROBE
# Exits 77 (skipped) when no X server can be started (fails instead with
# CI=true).
set -uo pipefail

probe=$1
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
    sleep 0.2
  done
}

X11_TRAY=0 x11_start "$work" 800x600
started=$?
[ "$started" -eq 0 ] || { [ "$started" -eq 77 ] && exit 77; fail "the X desktop did not start"; }

: >"$work/Forums.txt"
mkfifo "$work/commands"
exec 4<>"$work/commands"
"$probe" "$work/" <"$work/commands" >"$work/probe.out" 2>"$work/probe.err" &
pids+=($!)
send() { echo "$*" >&4; }
answer_is() {
  send "$1"
  sleep 0.1
  [ "$(grep "^$1 " "$work/probe.out" | tail -n1)" = "$1 $2" ]
}
icon_in_panel() { xwininfo -tree -id "$(x11_tray_panel)" | grep -q '("tray_probe"'; }

wait_for "the probe to start" grep -q '^tray available=' "$work/probe.out"
grep -q '^tray available=0$' "$work/probe.out" || fail "a tray host before trayer started"
title="^Следилка за форумом Probe$"
wait_for "the main window" xdotool search --onlyvisible --name "$title"
window=$(xdotool search --onlyvisible --name "$title" | head -n1)
answer_is icon "shown=0" || fail "an icon without a tray host"

echo "a tray host that starts after the program gets the icon"
x11_start_tray "$work" || fail "trayer did not start"
wait_for "the icon to be shown" answer_is icon "shown=1"
wait_for "the icon in the panel" icon_in_panel

echo "minimising hides the window in the tray"
xdotool windowminimize "$window"
wait_for "the window in the tray" answer_is state "visible=0 minimized=1 intray=1"

echo "the window comes back when the tray host goes away"
kill "$x11_tray_pid"
wait_for "the window to come back" answer_is state "visible=1 minimized=0 intray=0"
answer_is icon "shown=0" || fail "the icon is still taken for shown"

echo "a restarted tray host gets the icon again"
x11_start_tray "$work" || fail "trayer did not start again"
wait_for "the icon to be shown again" answer_is icon "shown=1"
wait_for "the icon in the new panel" icon_in_panel

echo "PASS"
