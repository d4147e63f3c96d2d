#!/usr/bin/env bash
# Sets everything up, builds, starts the display-processor simulator on
# 127.0.0.1 (TCP and UDP port 62452) in the background, then runs the program
# from its folder (it opens TZQ71X.ini and tzq71x.db there). The simulator
# stops when the program ends.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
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

stop_simulator() {
  kill -INT "$simulator_pid" 2>/dev/null || return 0
  for _ in $(seq 30); do
    kill -0 "$simulator_pid" 2>/dev/null || return 0
    sleep 0.1
  done
  kill -TERM "$simulator_pid" 2>/dev/null || true
}
trap stop_simulator EXIT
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

program_dir="$QUADRELLE_ROOT/build/bin"
write_simulator_settings "$program_dir/TZQ71X.ini"
echo "[run] starting QUADRELLE.exe"
(cd "$program_dir" && "$here/wine-run" ./QUADRELLE.exe)
