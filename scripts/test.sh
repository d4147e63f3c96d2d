#!/usr/bin/env bash
# Sets everything up, builds, and runs every test program under Wine.
# Extra arguments go to CTest (for example: -L device).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# The tests run in a Wine prefix of their own: programs started from the
# usual prefix (run.sh, wine-run) never share the tests' Wine server, so
# stopping it cannot end them. QUADRELLE_TEST_WINEPREFIX chooses another one.
export QUADRELLE_WINEPREFIX=${QUADRELLE_TEST_WINEPREFIX:-${QUADRELLE_CACHE:-$HOME/.cache/quadrelle}/wineprefix-tests}
. "$here/env.sh"
# The tests name files in Chinese: a run whose Wine lacks a UTF-8 character
# set would fail them for the machine's sake, not the program's.
require_utf8_locale
"$here/build.sh"

ensure_wine_prefix
ensure_unmanaged_windows
# The pointer slots' copies of the prefix, made while no test writes to it.
slots_file=$QUADRELLE_ROOT/build/pointer-slots.json
prepare_pointer_slots "$(($(grep -o '"id"' "$slots_file" | wc -l) + 1))"

# A display this run starts is stopped at its end; one found running stays.
xvfb_before=$(cat "$QUADRELLE_CACHE/xvfb.pid" 2>/dev/null || true)
ensure_display
xvfb_started=$(cat "$QUADRELLE_CACHE/xvfb.pid" 2>/dev/null || true)
[ "$xvfb_started" != "$xvfb_before" ] || xvfb_started=
# One Wine server for the whole run saves a start per test program. Like the
# display, it is stopped at the end only when this run started it; one found
# running (another test run's) stays.
server_started=
# The pointer slots' displays (wine-run starts them, each with a Wine server
# of the slot's own): those this run started are stopped with their servers.
slot_displays_before=$(cat "$QUADRELLE_CACHE"/pointer-slot-*/xvfb.pid 2>/dev/null || true)
stop_slot_displays() {
  local dir pid
  for dir in "$QUADRELLE_CACHE"/pointer-slot-*; do
    pid=$(cat "$dir/xvfb.pid" 2>/dev/null) || continue
    grep -qx "$pid" <<<"$slot_displays_before" && continue
    if [ -d "$dir/${WINEPREFIX##*/}" ] && WINEPREFIX=$dir/${WINEPREFIX##*/} wineserver_running; then
      WINEPREFIX=$dir/${WINEPREFIX##*/} "$(wineserver_binary)" -k 2>/dev/null || true
    fi
    kill "$pid" 2>/dev/null || true
    rm -f "$dir/xvfb.pid"
  done
}
cleanup() {
  stop_slot_displays
  if [ -n "$server_started" ]; then
    "$(wineserver_binary)" -k 2>/dev/null || true
  fi
  if [ -n "$xvfb_started" ]; then
    kill "$xvfb_started" 2>/dev/null || true
    rm -f "$QUADRELLE_CACHE/xvfb.pid"
  fi
}
trap cleanup EXIT
ensure_wine_services 3600
server_started=$wineserver_started

cd "$QUADRELLE_ROOT/build"
# A failing program prints only its failures and the summary, so the
# failure stands near the top of what CTest shows.
export GTEST_BRIEF=${GTEST_BRIEF:-1}
# A program that fails is run once more: on a two-core machine every program
# shares one Wine server and a display, and a rare stall there must not
# hide the run's result. A real fault fails both times and is reported.
# The retry must not hide a test that depends on timing: every program that
# passed only on its retry is listed near the end, with the tests that failed
# the first time, and in build/flaky-tests.txt (empty when none was retried).
rc=0
ctest --output-on-failure --repeat until-pass:2 -j "$(nproc)" --resource-spec-file "$slots_file" "$@" || rc=$?
retried=$("$here/retried-tests" Testing/Temporary/LastTest.log 2>/dev/null || true)
printf '%s' "${retried:+$retried$'\n'}" >flaky-tests.txt
echo
if [ -n "$retried" ]; then
  echo "These test programs passed only on their retry (flaky; listed in build/flaky-tests.txt):"
  sed 's/^/  /; s/\t/: /' flaky-tests.txt
  echo "This run needed a retry for $(grep -c '' flaky-tests.txt) test program(s)."
else
  echo "No test program needed a retry."
fi
exit "$rc"
