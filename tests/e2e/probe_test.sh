# Sourced by the probe-driven tray tests: a scratch folder ($work), the
# processes started ($pids) and the desktop ended at exit, fail, wait_for,
# the probe started on a command pipe, and its answers.
#   step_timeout  seconds a wait_for may take (default 15)

# shellcheck source=x11_session.sh
. "$(dirname "${BASH_SOURCE[0]}")/x11_session.sh"

step_timeout=${step_timeout:-15}
work=$(mktemp -d)
pids=()
probe_cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
  x11_stop
  rm -rf "$work"
}
trap probe_cleanup EXIT

# Ends the test as failed, with the logs of what it started.
fail() {
  local log
  echo "FAIL: $*"
  for log in "$work"/*.out "$work"/*.err; do
    [ -s "$log" ] && { echo "--- $(basename "$log")"; cat "$log"; }
  done
  exit 1
}

# Runs the command given until it succeeds, or fails the test after a while.
wait_for() {
  local what=$1 start=$SECONDS
  shift
  until "$@" >/dev/null 2>&1; do
    ((SECONDS - start < step_timeout)) || fail "timed out waiting for $what"
    sleep 0.1
  done
}

# Starts the virtual desktop; exits 77 when it cannot (1 with CI=true).
probe_desktop() {
  x11_start "$work" "$@"
  local started=$?
  [ "$started" -eq 0 ] || { [ "$started" -eq 77 ] && exit 77; fail "the X desktop did not start"; }
}

# Starts PROBE on the folder $work/ with an empty forum list, reading its
# commands from a pipe held open here; $probe_pid is its pid.
start_probe() {
  : >"$work/Forums.txt"
  mkfifo "$work/commands"
  exec 4<>"$work/commands"
  "$1" "$work/" <"$work/commands" >"$work/probe.out" 2>"$work/probe.err" &
  probe_pid=$!
  pids+=("$probe_pid")
  wait_for "the probe to start" grep -q '^tray available=' "$work/probe.out"
}
send() { echo "$*" >&4; }
answered() { grep -q "$1" "$work/probe.out"; }
last_answer() { grep "^$1 " "$work/probe.out" | tail -n1; }
# Asks the probe and compares its answer: answer_is state "visible=1 ...".
answer_is() {
  send "$1"
  sleep 0.1
  [ "$(last_answer "$1")" = "$1 $2" ]
}

# The icon is a window of the probe's inside the tray panel.
icon_in_panel() { xwininfo -tree -id "$(x11_tray_panel)" | grep -q '("tray_probe"'; }
# The probe knows where its icon is on the screen.
icon_placed() {
  send geometry
  sleep 0.1
  last_answer geometry | awk '$4 > 0 && $5 > 0 { ok = 1 } END { exit !ok }'
}
# Clicks the icon with the button given (1 by default) once it has a place.
click_icon() {
  local x y w h
  wait_for "the icon's place on the screen" icon_placed
  read -r _ x y w h <<<"$(last_answer geometry)"
  xdotool mousemove $((x + w / 2)) $((y + h / 2)) click "${1:-1}"
}
