#!/usr/bin/env bash
# Sets everything up, builds, and runs every test program under Wine.
# Extra arguments go to CTest (for example: -L device).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/env.sh"
"$here/build.sh"

# A display this run starts is stopped at its end; one found running stays.
xvfb_before=$(cat "$QUADRELLE_CACHE/xvfb.pid" 2>/dev/null || true)
ensure_display
xvfb_started=$(cat "$QUADRELLE_CACHE/xvfb.pid" 2>/dev/null || true)
[ "$xvfb_started" != "$xvfb_before" ] || xvfb_started=
cleanup() {
  "$(wineserver_binary)" -k 2>/dev/null || true
  if [ -n "$xvfb_started" ]; then
    kill "$xvfb_started" 2>/dev/null || true
    rm -f "$QUADRELLE_CACHE/xvfb.pid"
  fi
}
trap cleanup EXIT
# One Wine server for the whole run saves a start per test program.
"$(wineserver_binary)" -k 2>/dev/null || true
ensure_wine_services 3600

cd "$QUADRELLE_ROOT/build"
ctest --output-on-failure -j "$(nproc)" "$@"
