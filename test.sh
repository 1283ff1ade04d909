#!/usr/bin/env bash
# Installs what is missing, builds and runs every test headless.
# VQ_PRESET=asan ./test.sh runs the same suites under AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")"
Tools/install-deps.sh
preset=${VQ_PRESET:-release}
jobs=$(nproc)
# Warnings fail the build here, so that none lands.
Tools/configure.sh "$preset" -DVQ_WERROR=ON
cmake --build --preset "$preset" -j "$jobs"
QT_QPA_PLATFORM=offscreen ctest --preset "$preset" -j "$jobs"
