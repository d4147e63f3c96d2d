#!/usr/bin/env bash
# Sets everything up, builds, and starts the program.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/env.sh"
"$here/build.sh"
echo "[run] the build is ready in build/"
