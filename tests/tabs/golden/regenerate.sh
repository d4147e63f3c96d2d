#!/usr/bin/env bash
# Draws the tab looks' golden images anew (golden/look_NN.png, one per look:
# the strip at the top, left, bottom and right). Run from the worktree root
# after a build; look at the images before committing them.
#
#   tests/tabs/golden/regenerate.sh
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../../.."
cmake --build build --target tabs_tests
QUADRELLE_TABS_GOLDEN_WRITE=1 ./scripts/wine-run build/tests/tabs/tabs_tests.exe \
  --gtest_filter='TabGolden.*'
ls -l tests/tabs/golden/*.png
