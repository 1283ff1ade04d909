#!/usr/bin/env bash
# Installs what is missing, builds and starts the application with the given arguments.
set -euo pipefail
cd "$(dirname "$0")"
Tools/install-deps.sh
preset=${VQ_PRESET:-release}
cmake --preset "$preset"
cmake --build --preset "$preset" -j "$(nproc)"
app="build/$preset/VelzaQuornVantor"
if [ ! -x "$app" ]; then
  echo "Built the libraries and tests, but there is no application window yet:" >&2
  echo "the program entry has not been written. Run ./test.sh for the test suites." >&2
  exit 1
fi
exec "$app" "$@"
