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
. "$(dirname "$0")/probe_test.sh"

X11_TRAY=0 probe_desktop 800x600
start_probe "$probe"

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
