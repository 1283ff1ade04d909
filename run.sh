#!/usr/bin/env bash
# Installs what is missing, builds and starts the application with the given arguments.
set -euo pipefail
# File arguments are relative to where the user stands, not to the build tree.
args=()
for arg in "$@"; do
  if [[ "$arg" != -* && -e "$arg" ]]; then
    args+=("$(realpath -- "$arg")")
  else
    args+=("$arg")
  fi
done
cd "$(dirname "$0")"
Tools/install-deps.sh
preset=${VQ_PRESET:-release}
Tools/configure.sh "$preset"
cmake --build --preset "$preset" -j "$(nproc)" --target VelzaQuornVantor
exec "build/$preset/VelzaQuornVantor" "${args[@]}"
