# Shared settings for the project's scripts (sourced, not run).
QUADRELLE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
QUADRELLE_CACHE=${QUADRELLE_CACHE:-$HOME/.cache/quadrelle}
QUADRELLE_DEPS_PREFIX=${QUADRELLE_DEPS_PREFIX:-$QUADRELLE_CACHE/mingw-deps}
export QUADRELLE_ROOT QUADRELLE_CACHE QUADRELLE_DEPS_PREFIX

export WINEPREFIX=${QUADRELLE_WINEPREFIX:-$QUADRELLE_CACHE/wineprefix}
export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko download prompts: the program needs neither.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

wine_binary() {
  if [ -x /usr/lib/wine/wine64 ]; then echo /usr/lib/wine/wine64; else command -v wine64 || command -v wine; fi
}

# Creates the Wine prefix once; concurrent callers wait for the first.
ensure_wine_prefix() {
  [ -f "$WINEPREFIX/.quadrelle-ready" ] && return 0
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    if [ ! -f "$WINEPREFIX/.quadrelle-ready" ]; then
      printf '[setup] creating the Wine prefix %s\n' "$WINEPREFIX" >&2
      "$(wine_binary)" wineboot --init >/dev/null 2>&1 || true
      wineserver -w 2>/dev/null || "$(dirname "$(wine_binary)")/wineserver" -w || true
      [ -f "$WINEPREFIX/system.reg" ] && touch "$WINEPREFIX/.quadrelle-ready"
    fi
  ) 9>"$QUADRELLE_CACHE/wineprefix.lock"
  [ -f "$WINEPREFIX/.quadrelle-ready" ]
}

# Makes sure a 24-bit X display exists. With DISPLAY unset, the project's own
# Xvfb display is used, started when it is not running yet.
QUADRELLE_XVFB_DISPLAY=${QUADRELLE_XVFB_DISPLAY:-:97}
ensure_display() {
  [ -n "${DISPLAY:-}" ] && return 0
  local n=${QUADRELLE_XVFB_DISPLAY#:}
  export DISPLAY=$QUADRELLE_XVFB_DISPLAY
  [ -S "/tmp/.X11-unix/X$n" ] && return 0
  mkdir -p "$QUADRELLE_CACHE"
  (
    flock 9
    if [ ! -S "/tmp/.X11-unix/X$n" ]; then
      rm -f "/tmp/.X$n-lock"
      nohup Xvfb ":$n" -screen 0 1600x1200x24 -nolisten tcp >"$QUADRELLE_CACHE/xvfb.log" 2>&1 &
      echo $! >"$QUADRELLE_CACHE/xvfb.pid"
      for _ in $(seq 100); do [ -S "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
    fi
  ) 9>"$QUADRELLE_CACHE/xvfb.lock"
  [ -S "/tmp/.X11-unix/X$n" ]
}

wineserver_binary() {
  local dir
  dir=$(dirname "$(wine_binary)")
  if [ -x "$dir/wineserver" ]; then echo "$dir/wineserver"; else command -v wineserver; fi
}

# Starts the Wine server and its system processes (desktop, services) detached
# from the caller's output: a test runner waits for every holder of its pipes,
# and the system processes outlive the program that would otherwise start them.
# The server stays for $1 seconds after the last program (default 60).
ensure_wine_services() {
  local persist=${1:-60}
  pgrep -u "$(id -u)" -f 'explorer.exe /desktop' >/dev/null 2>&1 && return 0
  (
    flock 9
    if ! pgrep -u "$(id -u)" -f 'explorer.exe /desktop' >/dev/null 2>&1; then
      "$(wineserver_binary)" "-p$persist" </dev/null >/dev/null 2>&1 || true
      "$(wine_binary)" wineboot </dev/null >/dev/null 2>&1 || true
    fi
  ) 9>"$QUADRELLE_CACHE/wineservices.lock"
}
