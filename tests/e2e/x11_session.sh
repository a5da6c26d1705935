#!/usr/bin/env bash
# A virtual X desktop for the whole-program tests and the scripts: Xvfb on a
# free display, openbox as the window manager (Qt ignores a minimise request
# without one) and trayer as the notification area.
#
# Sourced:
#   x11_start WORKDIR [WIDTHxHEIGHT]  starts the three (trayer not when
#                                     X11_TRAY=0), exports DISPLAY and
#                                     QT_QPA_PLATFORM=xcb; returns 77 when a
#                                     tool is missing or no X server starts
#                                     (1 with CI=true: CI must run them)
#   x11_stop                          ends them
#   x11_wait_for SECONDS COMMAND...   runs COMMAND until it succeeds; 1 when
#                                     it did not within SECONDS
# Run as a program:
#   x11_session.sh COMMAND [ARGS...]  runs COMMAND on such a desktop and
#                                     returns its exit code (77: skipped)
# Each process started here gets SIGTERM when the shell that started it
# ends, so nothing is left behind even when that shell is killed.

x11_pids=()

# What cannot run here: skipped (77), except in CI, where the whole-program
# suite must run and a missing piece fails the test.
x11_cannot_run() {
  if [ "${CI:-}" = true ]; then
    echo "FAIL: $* (CI=true: the whole-program suite must not be skipped)" >&2
    return 1
  fi
  echo "SKIP: $*" >&2
  return 77
}

x11_wait_for() {
  local seconds=$1 start=$SECONDS
  shift
  until "$@" >/dev/null 2>&1; do
    ((SECONDS - start < seconds)) || return 1
    sleep 0.1
  done
}

x11_spawn() {
  setpriv --pdeathsig TERM "$@" &
  x11_pids+=($!)
}

x11_tray_panel() { xwininfo -root -tree | awk '/\("panel" "trayer"\)/ { print $1; exit }'; }
x11_has_tray_panel() { [ -n "$(x11_tray_panel)" ]; }
x11_has_window_manager() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }

# Starts a client of the desktop and waits until ready succeeds; a client
# that ends before that is started again, up to three times.
x11_start_client() {
  local log=$1 ready=$2 try start
  shift 2
  for try in 1 2 3; do
    x11_spawn "$@" >"$log" 2>&1
    start=$SECONDS
    while ((SECONDS - start < 30)); do
      "$ready" >/dev/null 2>&1 && return 0
      kill -0 "${x11_pids[-1]}" 2>/dev/null || break
      sleep 0.1
    done
  done
  echo "$1 did not start:" >&2
  cat "$log" >&2
  return 1
}

x11_start() {
  local work=$1 size=${2:-1024x768} tool
  for tool in Xvfb openbox trayer xdotool xwininfo xprop setpriv; do
    command -v "$tool" >/dev/null || { x11_cannot_run "$tool is not installed"; return; }
  done
  # Xvfb picks a free display number itself and writes it to fd 3. No reset
  # when the last client leaves, so a client starting then is not refused.
  x11_spawn Xvfb -displayfd 3 -noreset -screen 0 "${size}x24" -nolisten tcp \
    3>"$work/x11-display" >"$work/xvfb.log" 2>&1
  local xvfb=$! start=$SECONDS
  until [ -s "$work/x11-display" ] && DISPLAY=":$(head -n1 "$work/x11-display")" xprop -root \
    >/dev/null 2>&1; do
    if ! kill -0 "$xvfb" 2>/dev/null || ((SECONDS - start > 30)); then
      cat "$work/xvfb.log" >&2
      x11_cannot_run "no X server could be started"
      return
    fi
    sleep 0.1
  done
  export DISPLAY=":$(head -n1 "$work/x11-display")"
  export QT_QPA_PLATFORM=xcb
  unset WAYLAND_DISPLAY

  x11_start_client "$work/openbox.log" x11_has_window_manager openbox --sm-disable || return 1
  [ "${X11_TRAY:-1}" = 0 ] || x11_start_tray "$work"
}

# The notification area; its pid in x11_tray_pid.
x11_start_tray() {
  x11_start_client "$1/trayer.log" x11_has_tray_panel \
    trayer --edge top --align right --widthtype request --height 24 || return 1
  x11_tray_pid=${x11_pids[-1]}
}

# Safe under set -e: the ended processes' statuses are not failures.
x11_stop() {
  local pid
  for pid in "${x11_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${x11_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  x11_pids=()
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -uo pipefail
  [ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARGS...]" >&2; exit 2; }
  x11_work=$(mktemp -d)
  trap 'x11_stop; rm -rf "$x11_work"' EXIT
  trap 'exit 143' TERM INT
  x11_start "$x11_work" || exit $?
  setpriv --pdeathsig TERM "$@" &
  x11_command=$!
  trap 'kill "$x11_command" 2>/dev/null; wait "$x11_command"; exit 143' TERM INT
  wait "$x11_command"
  exit $?
fi
