#!/usr/bin/env bash
# Sets up everything the build needs: Debian packages, a Wine prefix, and the
# MinGW-w64 builds of the third-party libraries that Debian does not package.
# Idempotent: packages already present are not reinstalled, and libraries whose
# stamp matches are reused.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=scripts/env.sh
. "$here/env.sh"

say() { printf '[setup] %s\n' "$*" >&2; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

packages=(
  cmake ninja-build
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  wine64 fonts-wine xvfb xauth fonts-wqy-microhei
  libz-mingw-w64-dev libboost1.81-dev libboost1.81-tools-dev
  tcl sqlite3 socat iproute2 x11vnc
  chromium
  dpkg-dev xz-utils ca-certificates
)

install_packages() {
  local missing=()
  local p
  for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    say "Debian packages: all present"
    return
  fi
  say "installing Debian packages: ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# apt-get with a private deb-src list and private state, so the machine's own
# package lists are left alone.
private_apt() {
  local apt_dir="$QUADRELLE_CACHE/apt"
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  if [ ! -f "$apt_dir/sources.list" ]; then
    local keyring=/usr/share/keyrings/debian-archive-keyring.gpg
    echo "deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm main" > "$apt_dir/sources.list"
  fi
  apt-get -q \
    -o Dir::Etc::SourceList="$apt_dir/sources.list" \
    -o Dir::Etc::SourceParts=/dev/null \
    -o Dir::State::Lists="$apt_dir/lists" \
    -o Dir::Cache="$apt_dir/cache" \
    -o APT::Sandbox::User="$(id -un)" \
    "$@"
}

fetch_source() {
  local package=$1 dest=$2
  rm -rf "$dest"
  mkdir -p "$dest"
  say "fetching the source of $package"
  # Libraries build side by side; their downloads share apt's state, one at a time.
  (cd "$dest" && { flock 8 && private_apt source "$package"; } 8>"$QUADRELLE_CACHE/apt.lock" >/dev/null 2>&1) ||
    { say "apt-get source $package failed"; exit 1; }
  find "$dest" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

# A library is rebuilt when the recipe below changes.
recipe_hash() {
  sed -n "/^build_$1()/,/^}/p" "$here/setup.sh" | sha256sum | cut -c1-16
}

built() {
  local stamp="$QUADRELLE_DEPS_PREFIX/.stamp-$1"
  [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$(recipe_hash "$1")" ]
}

mark_built() {
  recipe_hash "$1" > "$QUADRELLE_DEPS_PREFIX/.stamp-$1"
}

jobs=$(nproc)
toolchain="$QUADRELLE_ROOT/cmake/mingw-w64-x86_64.cmake"

cmake_install() {
  local src=$1; shift
  local bld="$src/_mingw_build"
  cmake -S "$src" -B "$bld" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$QUADRELLE_DEPS_PREFIX" \
    "$@" >/dev/null
  cmake --build "$bld" -j "$jobs" >/dev/null
  cmake --install "$bld" >/dev/null
}

build_googletest() {
  local src
  src=$(fetch_source googletest "$QUADRELLE_CACHE/src/googletest")
  say "building GoogleTest and GoogleMock"
  cmake_install "$src" -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON -Dgtest_disable_pthreads=ON
}

build_sqlite3() {
  local src
  src=$(fetch_source sqlite3 "$QUADRELLE_CACHE/src/sqlite3")
  say "making the SQLite amalgamation"
  local bld="$src/_amalgamation"
  mkdir -p "$bld"
  (cd "$bld" && ../configure --disable-shared >/dev/null && make -j "$jobs" sqlite3.c >/dev/null)
  say "building SQLite"
  local obj="$bld/sqlite3-mingw.o"
  x86_64-w64-mingw32-gcc-posix -O2 -DSQLITE_THREADSAFE=1 -DSQLITE_DEFAULT_FOREIGN_KEYS=0 \
    -c "$bld/sqlite3.c" -o "$obj"
  mkdir -p "$QUADRELLE_DEPS_PREFIX/lib" "$QUADRELLE_DEPS_PREFIX/include"
  rm -f "$QUADRELLE_DEPS_PREFIX/lib/libsqlite3.a"
  x86_64-w64-mingw32-gcc-ar-posix rcs "$QUADRELLE_DEPS_PREFIX/lib/libsqlite3.a" "$obj"
  cp "$bld/sqlite3.h" "$src/src/sqlite3ext.h" "$QUADRELLE_DEPS_PREFIX/include/" 2>/dev/null ||
    cp "$bld/sqlite3.h" "$bld/sqlite3ext.h" "$QUADRELLE_DEPS_PREFIX/include/"
}

build_libpng() {
  local src
  src=$(fetch_source libpng1.6 "$QUADRELLE_CACHE/src/libpng")
  say "building libpng"
  cmake_install "$src" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_FILES=ON
}

build_boost() {
  local src
  src=$(fetch_source boost1.81 "$QUADRELLE_CACHE/src/boost")
  say "building Boost serialization, filesystem and locale (this takes a few minutes)"
  local cfg="$src/_mingw-user-config.jam"
  cat > "$cfg" <<'JAM'
using gcc : mingw : x86_64-w64-mingw32-g++-posix :
  <archiver>x86_64-w64-mingw32-gcc-ar-posix
  <ranlib>x86_64-w64-mingw32-gcc-ranlib-posix
  <rc>x86_64-w64-mingw32-windres ;
JAM
  (cd "$src" && b2 -q -j "$jobs" --user-config="$cfg" \
      toolset=gcc-mingw target-os=windows address-model=64 architecture=x86 \
      link=static runtime-link=static threading=multi variant=release \
      --layout=system --build-dir="$src/_mingw_build" --stagedir="$QUADRELLE_DEPS_PREFIX" \
      --with-serialization --with-filesystem --with-locale \
      boost.locale.icu=off boost.locale.iconv=off boost.locale.posix=off boost.locale.std=on boost.locale.winapi=on \
      stage >"$src/_b2.log" 2>&1) || { tail -n 40 "$src/_b2.log"; exit 1; }
  # Headers come from Debian's libboost1.81-dev, the same version.
  mkdir -p "$QUADRELLE_DEPS_PREFIX/include"
  ln -sfn /usr/include/boost "$QUADRELLE_DEPS_PREFIX/include/boost"
}

# The libraries are independent of each other: those missing are built side
# by side (each logs to its own file, shown when it fails).
build_deps() {
  mkdir -p "$QUADRELLE_DEPS_PREFIX" "$QUADRELLE_CACHE/src"
  local lib missing=() pids=() failed=
  for lib in googletest sqlite3 libpng boost; do
    if built "$lib"; then
      say "$lib: reusing the build in $QUADRELLE_DEPS_PREFIX"
    else
      missing+=("$lib")
    fi
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  say "reading Debian's source package lists"
  private_apt update >/dev/null
  for lib in "${missing[@]}"; do
    (
      start=$SECONDS
      "build_$lib"
      mark_built "$lib"
      say "$lib: built in $((SECONDS - start)) s"
    ) >"$QUADRELLE_CACHE/src/$lib.log" 2>&1 &
    pids+=($!)
  done
  for i in "${!missing[@]}"; do
    if wait "${pids[$i]}"; then
      grep '^\[setup\]' "$QUADRELLE_CACHE/src/${missing[$i]}.log" >&2 || true
    else
      say "${missing[$i]} failed:"
      tail -n 40 "$QUADRELLE_CACHE/src/${missing[$i]}.log" >&2
      failed=yes
    fi
  done
  [ -z "$failed" ] || exit 1
}

install_packages
# The Wine prefix is made while the libraries build.
ensure_wine_prefix &
prefix_pid=$!
build_deps
wait "$prefix_pid" || true
say "ready"
