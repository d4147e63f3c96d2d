#!/usr/bin/env bash
# Sets everything up, builds, starts the display-processor simulator on
# 127.0.0.1 (TCP and UDP port 62452) in the background, then runs the program
# from its folder (it opens TZQ71X.ini and tzq71x.db there). The simulator
# stops when the program ends.
#
#   --vnc  also serves the program's display over VNC on 127.0.0.1 only (for
#          a machine without a desktop: reach it through an SSH tunnel).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
vnc=
for argument in "$@"; do
  case $argument in
    --vnc) vnc=yes ;;
    *) echo "usage: $0 [--vnc]" >&2; exit 2 ;;
  esac
done
. "$here/env.sh"
"$here/build.sh"
echo "[run] the build is ready in build/"

simulator="$QUADRELLE_ROOT/build/simulator/processor_simulator.exe"
simulator_log="$QUADRELLE_ROOT/build/processor_simulator.log"
"$here/wine-run" "$simulator" 127.0.0.1 >"$simulator_log" 2>&1 &
simulator_pid=$!

# Points the program at the simulator (TCP, connect at start-up) unless the
# settings file already holds connection settings, which stay as they are.
# Other sections (the wall layout page's) are kept; the program reads the
# connection keys in this order and stops at the first missing one.
write_simulator_settings() {
  local ini=$1 section
  for section in LASTIP LASTPORT LASTCONNECT USEUDP HISTORYIP CONNECT; do
    grep -q "^\[$section\]" "$ini" 2>/dev/null && return 0
  done
  [ ! -s "$ini" ] || [ -z "$(tail -c 1 "$ini")" ] || echo >>"$ini"
  cat >>"$ini" <<'INI'
[LASTIP]
ip=127.0.0.1
[LASTPORT]
com=COM1
[LASTCONNECT]
con=2
[USEUDP]
use=0
[HISTORYIP]
ip=:127.0.0.1
[CONNECT]
has_con=1
INI
  echo "[run] $ini now connects to the simulator at 127.0.0.1 over TCP"
}

# x11vnc on the display the program will use, listening on loopback only;
# it stops with this script.
vnc_pid=
start_vnc() {
  ensure_display
  local log="$QUADRELLE_CACHE/x11vnc.log" port=
  x11vnc -display "$DISPLAY" -localhost -autoport 5900 -forever -shared -nopw \
    -noxdamage -quiet </dev/null >"$log" 2>&1 &
  vnc_pid=$!
  for _ in $(seq 100); do
    port=$(sed -n 's/^PORT=\([0-9]*\)$/\1/p' "$log" | head -n 1)
    [ -n "$port" ] && break
    kill -0 "$vnc_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$port" ]; then
    echo "[run] x11vnc did not start; see $log" >&2
    exit 1
  fi
  local display_number=${DISPLAY#:}
  display_number=${display_number%%.*}
  cat <<TEXT
[run] VNC: the program's display $DISPLAY is served on 127.0.0.1:$port (this machine only).
[run]   From your own machine: ssh -N -L $port:127.0.0.1:$port $(id -un)@$(hostname -f 2>/dev/null || hostname)
[run]   then point a VNC viewer at 127.0.0.1:$port (for example: vncviewer 127.0.0.1::$port).
[run]   A screenshot over VNC: vncsnapshot 127.0.0.1::$port shot.jpg
TEXT
  local screen="$QUADRELLE_CACHE/xvfb-$display_number/Xvfb_screen0"
  [ ! -f "$screen" ] || echo "[run]   or of the display itself: convert xwd:$screen shot.png"
}

stop_vnc() {
  [ -n "$vnc_pid" ] || return 0
  kill "$vnc_pid" 2>/dev/null || true
}

stop_simulator() {
  kill -INT "$simulator_pid" 2>/dev/null || return 0
  for _ in $(seq 30); do
    kill -0 "$simulator_pid" 2>/dev/null || return 0
    sleep 0.1
  done
  kill -TERM "$simulator_pid" 2>/dev/null || true
}
trap 'stop_simulator; stop_vnc' EXIT
trap 'exit 130' INT TERM

# The first Wine start of a session can take a while.
for _ in $(seq 600); do
  grep -q listening "$simulator_log" 2>/dev/null && break
  if ! kill -0 "$simulator_pid" 2>/dev/null; then
    echo "[run] the processor simulator did not start:" >&2
    cat "$simulator_log" >&2
    exit 1
  fi
  sleep 0.1
done
echo "[run] $(grep listening "$simulator_log")"

[ -z "$vnc" ] || start_vnc

program_dir="$QUADRELLE_ROOT/build/bin"
write_simulator_settings "$program_dir/TZQ71X.ini"
echo "[run] starting QUADRELLE.exe"
(cd "$program_dir" && "$here/wine-run" ./QUADRELLE.exe)
