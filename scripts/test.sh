#!/usr/bin/env bash
# Sets everything up, builds, and runs every test program under Wine.
# Extra arguments go to CTest (for example: -L device).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/env.sh"
"$here/build.sh"

started_xvfb=
if [ -z "${DISPLAY:-}" ]; then
  x_display_alive "${QUADRELLE_XVFB_DISPLAY#:}" || started_xvfb=yes
  ensure_display
fi
cleanup() {
  "$(wineserver_binary)" -k 2>/dev/null || true
  if [ -n "$started_xvfb" ] && [ -f "$QUADRELLE_CACHE/xvfb.pid" ]; then
    kill "$(cat "$QUADRELLE_CACHE/xvfb.pid")" 2>/dev/null || true
    rm -f "$QUADRELLE_CACHE/xvfb.pid"
  fi
}
trap cleanup EXIT
# One Wine server for the whole run saves a start per test program.
"$(wineserver_binary)" -k 2>/dev/null || true
ensure_wine_services 3600

cd "$QUADRELLE_ROOT/build"
ctest --output-on-failure -j "$(nproc)" "$@"
