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
echo "[run] starting QUADRELLE.exe"
(cd "$program_dir" && "$here/wine-run" ./QUADRELLE.exe)
