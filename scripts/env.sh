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

# Wine names Unix files in the character set of the locale it runs under:
# outside a UTF-8 locale it cannot create a file whose name holds Chinese
# characters (the alone board's grid file, for one). So every script runs
# Wine with a UTF-8 character set, whatever the caller's environment; a
# caller's UTF-8 locale is kept as it is, with its language.
use_utf8_locale() {
  [ "$(locale charmap 2>/dev/null)" = UTF-8 ] && return 0
  unset LC_ALL
  export LC_CTYPE=C.UTF-8
}
use_utf8_locale

# Fails, saying why, unless Wine gets a UTF-8 character set.
require_utf8_locale() {
  local charmap
  charmap=$(locale charmap 2>/dev/null) || charmap=
  [ "$charmap" = UTF-8 ] && return 0
  echo "[locale] Wine would run with the character set '${charmap:-unknown}', not UTF-8: the C.UTF-8 locale is missing" >&2
  return 1
}

wine_binary() {
  if [ -x /usr/lib/wine/wine64 ]; then echo /usr/lib/wine/wine64; else command -v wine64 || command -v wine; fi
}

# Creates the Wine prefix once; concurrent callers wait for the first.
# Daemons started here must not inherit the lock's fd.
QUADRELLE_PREFIX_STAMP=.quadrelle-ready-2
ensure_wine_prefix() {
  [ -f "$WINEPREFIX/$QUADRELLE_PREFIX_STAMP" ] && { ensure_prefix_settings; return 0; }
  mkdir -p "$QUADRELLE_CACHE"
  (
    flock 9
    if [ ! -f "$WINEPREFIX/$QUADRELLE_PREFIX_STAMP" ]; then
      printf '[setup] preparing the Wine prefix %s\n' "$WINEPREFIX" >&2
      local server_was_running=
      [ -d "$WINEPREFIX" ] && wineserver_running && server_was_running=yes
      if "$(wine_binary)" wineboot --init </dev/null >/dev/null 2>&1 9>&- 8>&-; then
        # A server of our own writes the registry out when it ends; one that
        # other programs are using keeps the change and writes it later.
        [ -n "$server_was_running" ] || "$(wineserver_binary)" -w 9>&- 8>&- || true
        touch "$WINEPREFIX/$QUADRELLE_PREFIX_STAMP"
      fi
    fi
  ) 9>"$QUADRELLE_CACHE/wineprefix.lock"
  [ -f "$WINEPREFIX/$QUADRELLE_PREFIX_STAMP" ] && ensure_prefix_settings
}

# The settings every prepared prefix gets, including ones prepared before a
# setting existed.
ensure_prefix_settings() {
  ensure_no_debugger
  ensure_cjk_font
  ensure_wine_fonts
}

# A crashing program must end at once rather than wait in a debugger (a test
# run would wait for its time-out). Without a Debugger value under AeDebug
# this Wine starts "winedbg --auto", which never ends on a display nobody
# watches; an empty value names no program, so no debugger starts and the
# program ends with the exception's code. Set once in every prefix,
# including ones prepared before the setting existed.
QUADRELLE_NO_DEBUGGER_STAMP=.quadrelle-no-debugger-1
ensure_no_debugger() {
  [ -f "$WINEPREFIX/$QUADRELLE_NO_DEBUGGER_STAMP" ] && return 0
  (
    flock 9
    [ -f "$WINEPREFIX/$QUADRELLE_NO_DEBUGGER_STAMP" ] && exit 0
    local server_was_running=
    wineserver_running && server_was_running=yes
    if "$(wine_binary)" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /d '' /f \
      </dev/null >/dev/null 2>&1 9>&- 8>&-; then
      [ -n "$server_was_running" ] || "$(wineserver_binary)" -w 9>&- 8>&- || true
      touch "$WINEPREFIX/$QUADRELLE_NO_DEBUGGER_STAMP"
    fi
  ) 9>"$QUADRELLE_CACHE/wineprefix.lock"
  return 0
}

# Wine draws its glyphs (close buttons, scroll and menu arrows) with Marlett:
# Debian's fonts-wine holds it in /usr/share/wine/fonts, where this Wine does
# not look, so without a copy in the prefix's Fonts folder every Marlett glyph
# shows as a letter. Only Marlett: the text fonts the windows and the tests
# measure stay as they are. Copied once to every prefix, including ones
# prepared before the copy existed.
QUADRELLE_WINE_FONTS_STAMP=.quadrelle-marlett-1
ensure_wine_fonts() {
  [ -f "$WINEPREFIX/$QUADRELLE_WINE_FONTS_STAMP" ] && return 0
  local marlett=/usr/share/wine/fonts/marlett.ttf
  [ -f "$marlett" ] || return 0
  (
    flock 9
    [ -f "$WINEPREFIX/$QUADRELLE_WINE_FONTS_STAMP" ] && exit 0
    mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
    cp "$marlett" "$WINEPREFIX/drive_c/windows/Fonts/" && touch "$WINEPREFIX/$QUADRELLE_WINE_FONTS_STAMP"
  ) 9>"$QUADRELLE_CACHE/wineprefix.lock"
  return 0
}

# The Chinese templates and texts ask for SimSun (宋体), which Wine does not
# ship: WenQuanYi Micro Hei (fonts-wqy-microhei) stands in under both names,
# so the texts show as glyphs rather than boxes. Chinese text and full-width
# punctuation drawn in the English windows' fonts (the dialog font, Tahoma
# under Wine, the system fonts, and Times New Roman, the tip window's font)
# fall back to it through font links, as Windows links its own Chinese font.
# Added once to every prefix, including ones prepared before the mapping
# existed.
QUADRELLE_FONT_STAMP=.quadrelle-cjk-font-3
ensure_cjk_font() {
  [ -f "$WINEPREFIX/$QUADRELLE_FONT_STAMP" ] && return 0
  (
    flock 9
    [ -f "$WINEPREFIX/$QUADRELLE_FONT_STAMP" ] && exit 0
    local server_was_running= reg
    wineserver_running && server_was_running=yes
    reg=$(mktemp --suffix=.reg "${TMPDIR:-/tmp}/quadrelle-font.XXXXXX")
    { printf '\xef\xbb\xbf'; printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
      '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]' \
      '"SimSun"="WenQuanYi Micro Hei"' '"宋体"="WenQuanYi Micro Hei"'; } |
      iconv -f UTF-8 -t UTF-16LE >"$reg"
    local linked=yes face
    "$(wine_binary)" regedit /S "$(winepath_of "$reg")" </dev/null >/dev/null 2>&1 9>&- 8>&- || linked=
    for face in 'Times New Roman' Tahoma 'MS Shell Dlg' 'MS Shell Dlg 2' 'Microsoft Sans Serif' Arial; do
      [ -n "$linked" ] || break
      "$(wine_binary)" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
        /v "$face" /t REG_MULTI_SZ /d 'wqy-microhei.ttc,WenQuanYi Micro Hei' /f \
        </dev/null >/dev/null 2>&1 9>&- 8>&- || linked=
    done
    if [ -n "$linked" ]; then
      [ -n "$server_was_running" ] || "$(wineserver_binary)" -w 9>&- 8>&- || true
      touch "$WINEPREFIX/$QUADRELLE_FONT_STAMP"
    fi
    rm -f "$reg"
  ) 9>"$QUADRELLE_CACHE/wineprefix.lock"
  return 0
}

# The tests' display has no window manager. Wine waits two seconds for one
# to withdraw every managed window it hides or destroys; unmanaged windows
# skip that wait. The tests' prefix takes this for good, whatever the
# display; other prefixes choose for each run (choose_window_management).
QUADRELLE_UNMANAGED_STAMP=.quadrelle-unmanaged-1
ensure_unmanaged_windows() {
  [ -f "$WINEPREFIX/$QUADRELLE_UNMANAGED_STAMP" ] && return 0
  (
    flock 9
    [ -f "$WINEPREFIX/$QUADRELLE_UNMANAGED_STAMP" ] && exit 0
    local server_was_running=
    wineserver_running && server_was_running=yes
    if "$(wine_binary)" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f \
      </dev/null >/dev/null 2>&1 9>&- 8>&-; then
      [ -n "$server_was_running" ] || "$(wineserver_binary)" -w 9>&- 8>&- || true
      touch "$WINEPREFIX/$QUADRELLE_UNMANAGED_STAMP"
    fi
  ) 9>"$QUADRELLE_CACHE/wineprefix.lock"
  return 0
}

# The program's windows are managed only where a window manager can take
# them: on the project's own Xvfb display nothing manages windows, and Wine
# would wait two seconds for a window manager on every managed window it
# hides or destroys; on a user's display (DISPLAY given) the desktop's window
# manager keeps them. Chosen for each run after ensure_display, in the
# prefix's registry, which a program reads when it starts; written only when
# the choice differs from the prefix's last one. A prefix made unmanaged for
# good (the tests') stays so.
QUADRELLE_WINDOW_MODE_FILE=.window-mode
choose_window_management() {
  [ -f "$WINEPREFIX/$QUADRELLE_UNMANAGED_STAMP" ] && return 0
  local wanted=Y shown=${DISPLAY#:} own=${QUADRELLE_XVFB_DISPLAY#:}
  [[ ${DISPLAY:-} == :* ]] && [ "${shown%%.*}" = "${own%%.*}" ] && wanted=N
  [ "$(cat "$WINEPREFIX/$QUADRELLE_WINDOW_MODE_FILE" 2>/dev/null)" = "$wanted" ] && return 0
  (
    flock 9
    [ "$(cat "$WINEPREFIX/$QUADRELLE_WINDOW_MODE_FILE" 2>/dev/null)" = "$wanted" ] && exit 0
    local server_was_running=
    wineserver_running && server_was_running=yes
    if "$(wine_binary)" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d "$wanted" /f \
      </dev/null >/dev/null 2>&1 9>&- 8>&-; then
      [ -n "$server_was_running" ] || "$(wineserver_binary)" -w 9>&- 8>&- || true
      echo "$wanted" >"$WINEPREFIX/$QUADRELLE_WINDOW_MODE_FILE"
    fi
  ) 9>"$QUADRELLE_CACHE/wineprefix.lock"
  return 0
}

# The Windows path of a Unix file (drive Z: maps the root folder).
winepath_of() {
  printf 'Z:%s' "$(realpath "$1" | tr / '\\')"
}

# Whether process $1 runs under a name matching the pattern $2. A killed
# process whose parent never reaps it stays as a zombie under its name.
process_running_as() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat#*(}
  [[ ${stat%%)*} == $2 ]] || return 1
  stat=${stat##*) }
  [ "${stat%% *}" != Z ]
}

# Whether the X server of display number $1 is alive. A killed server leaves
# its socket and lock file behind, so the socket alone proves nothing: the
# lock file names the server's process, which must still be an X server.
x_display_alive() {
  local n=$1 pid
  [ -S "/tmp/.X11-unix/X$n" ] || return 1
  pid=$(tr -d ' \n' <"/tmp/.X$n-lock" 2>/dev/null) || return 1
  [ -n "$pid" ] && process_running_as "$pid" 'X*'
}

# Makes sure a 24-bit X display exists. Its screen is also kept as an XWD
# file in $QUADRELLE_CACHE/xvfb-N/Xvfb_screen0: Xvfb's answer to an image
# request on the root window shows a window lying wholly over another of the
# same program as black, while the screen itself holds the window's pixels. With DISPLAY unset, or naming a local
# display that has no socket, the project's own Xvfb display is used, started
# when it is not running yet (a dead one's leftovers are cleared first).
QUADRELLE_XVFB_DISPLAY=${QUADRELLE_XVFB_DISPLAY:-:97}
ensure_display() {
  if [ -n "${DISPLAY:-}" ]; then
    local given=${DISPLAY#:}
    case $DISPLAY in
      :[0-9]*) [ -S "/tmp/.X11-unix/X${given%%.*}" ] && return 0 ;;
      *) return 0 ;;
    esac
    echo "[display] $DISPLAY has no X server; using $QUADRELLE_XVFB_DISPLAY" >&2
  fi
  local n=${QUADRELLE_XVFB_DISPLAY#:}
  export DISPLAY=$QUADRELLE_XVFB_DISPLAY
  x_display_alive "$n" && return 0
  mkdir -p "$QUADRELLE_CACHE"
  (
    flock 9
    if ! x_display_alive "$n"; then
      rm -f "/tmp/.X$n-lock" "/tmp/.X11-unix/X$n"
      mkdir -p "$QUADRELLE_CACHE/xvfb-$n"
      nohup Xvfb ":$n" -screen 0 1600x1200x24 -nolisten tcp -fbdir "$QUADRELLE_CACHE/xvfb-$n" \
        </dev/null >"$QUADRELLE_CACHE/xvfb.log" 2>&1 9>&- 8>&- &
      echo $! >"$QUADRELLE_CACHE/xvfb.pid"
      for _ in $(seq 100); do x_display_alive "$n" && break; sleep 0.1; done
    fi
  ) 9>"$QUADRELLE_CACHE/xvfb.lock"
  x_display_alive "$n" || { echo "[display] Xvfb $DISPLAY did not start; see $QUADRELLE_CACHE/xvfb.log" >&2; return 1; }
}

# Test programs whose windows react to the mouse pointer must not share it
# with one that moves it. CTest runs at most one of them per pointer slot
# (QUADRELLE_POINTER_SLOT, set by the test): slot 0 is the run's own display
# and Wine prefix; slot N > 0 has an Xvfb display and a copy of the prefix
# of its own, under $QUADRELLE_CACHE/pointer-slot-N, so its Wine server
# (which keeps the pointer) and X server serve no other program.
use_pointer_slot() {
  local slot=$1 base_prefix=$WINEPREFIX n
  [ "$slot" -gt 0 ] || return 0
  n=${QUADRELLE_XVFB_DISPLAY#:}
  n=${n%%.*}
  QUADRELLE_CACHE=$QUADRELLE_CACHE/pointer-slot-$slot
  export WINEPREFIX=$QUADRELLE_CACHE/${base_prefix##*/}
  export QUADRELLE_XVFB_DISPLAY=:$((1000 + n * 10 + slot))
  unset DISPLAY
  mkdir -p "$QUADRELLE_CACHE"
  copy_wine_prefix "$base_prefix" "$WINEPREFIX"
}

# Whether prefix $2 holds every stamp of the prepared prefix $1.
prefix_copy_current() {
  local stamp
  for stamp in "$1"/.quadrelle-*; do
    [ -f "$2/${stamp##*/}" ] || return 1
  done
}

# Copies the prepared prefix $1 to $2, again whenever $1 gained a stamp the
# copy lacks (an unprepared $1 is not copied: $2 is then prepared itself).
copy_wine_prefix() {
  local from=$1 to=$2
  [ -f "$from/$QUADRELLE_PREFIX_STAMP" ] || return 0
  prefix_copy_current "$from" "$to" && return 0
  (
    flock 9
    prefix_copy_current "$from" "$to" && exit 0
    if [ -d "$to" ] && wineserver_running; then
      "$(wineserver_binary)" -k 9>&- 8>&- || true
    fi
    rm -rf "$to" "$to.partial"
    # Temporary files of programs running meanwhile may vanish while they
    # are copied; they are not wanted anyway.
    cp -a "$from" "$to.partial" 2>/dev/null || true
    rm -rf "$to.partial"/drive_c/users/*/Temp/*
    if [ -f "$to.partial/$QUADRELLE_PREFIX_STAMP" ] && [ -f "$to.partial/system.reg" ] &&
      [ -f "$to.partial/user.reg" ]; then
      mv "$to.partial" "$to"
    else
      rm -rf "$to.partial"
    fi
  ) 9>"$QUADRELLE_CACHE/wineprefix-copy.lock" 8>&-
}

# Copies the prepared prefix for pointer slots 1 to $1 - 1 side by side,
# before the programs that use them start.
prepare_pointer_slots() {
  local slot pids=()
  for ((slot = 1; slot < $1; slot++)); do
    ( use_pointer_slot "$slot" ) &
    pids+=($!)
  done
  for slot in "${pids[@]}"; do wait "$slot" || true; done
}

wineserver_binary() {
  local dir
  dir=$(dirname "$(wine_binary)")
  if [ -x "$dir/wineserver" ]; then echo "$dir/wineserver"; else command -v wineserver; fi
}

# Whether a Wine server runs for this prefix: its socket lives in a folder
# named after the prefix folder's device and inode numbers (under
# /tmp/.wine-UID, or a /tmp/wine-XXXXXX folder in Debian's build), and the
# server works in that folder. A killed server leaves the socket behind.
wineserver_running() {
  local name socket dir cwd
  name=$(printf 'server-%x-%x' "$(stat -c %d "$WINEPREFIX")" "$(stat -c %i "$WINEPREFIX")")
  for socket in "/tmp/.wine-$(id -u)/$name/socket" /tmp/wine-*/"$name"/socket; do
    [ -S "$socket" ] || continue
    dir=$(cd "$(dirname "$socket")" && pwd -P)
    for cwd in /proc/[0-9]*/cwd; do
      [ "$(readlink "$cwd" 2>/dev/null)" = "$dir" ] || continue
      cwd=${cwd%/cwd}
      process_running_as "${cwd#/proc/}" 'wineserver*' && return 0
    done
  done
  return 1
}

# Starts the Wine server and its system processes (desktop, services) before
# the first program, detached from the caller's output, so each program does
# not pay for them. The server stays for $1 seconds after the last program
# (default 60). wineserver_started is yes when this call started the server:
# a script stops only a server of its own, never one that serves programs
# someone else started.
ensure_wine_services() {
  local persist=${1:-60}
  wineserver_started=
  wineserver_running && return 0
  mkdir -p "$QUADRELLE_CACHE"
  if (
    flock 9
    wineserver_running && exit 1
    "$(wineserver_binary)" "-p$persist" </dev/null >/dev/null 2>&1 9>&- 8>&- || true
    "$(wine_binary)" wineboot </dev/null >/dev/null 2>&1 9>&- 8>&- || true
  ) 9>"$QUADRELLE_CACHE/wineservices.lock"; then
    wineserver_started=yes
  fi
}
