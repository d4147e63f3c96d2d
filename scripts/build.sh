#!/usr/bin/env bash
# Configures and builds the project into build/ (after setting everything up).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/env.sh"
"$here/setup.sh"
cmake -S "$QUADRELLE_ROOT" -B "$QUADRELLE_ROOT/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$QUADRELLE_ROOT/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$QUADRELLE_ROOT/build"
