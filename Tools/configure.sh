#!/usr/bin/env bash
# Configures the build of a preset only when it needs it: when it has never been configured, when
# the presets changed since, or when one of the given -DNAME=VALUE options differs from the cache.
# Ninja runs CMake again by itself when a CMakeLists.txt or a globbed folder changes, so a build
# that is configured and asked for nothing new goes straight to ninja.
#   Tools/configure.sh <preset> [-DNAME[:TYPE]=VALUE ...]
set -euo pipefail
cd "$(dirname "$0")/.."
preset=$1
shift
dir="build/$preset"
stamp="$dir/.configured-presets"
# The presets decide the generator, the build folder and cache values no -D option shows.
files=(CMakePresets.json)
[ -f CMakeUserPresets.json ] && files+=(CMakeUserPresets.json)
presets=$(cat "${files[@]}" | sha256sum)

needed() {
  [ -f "$dir/build.ninja" ] && [ -f "$dir/CMakeCache.txt" ] && [ -f "$stamp" ] || return 0
  [ "$(cat "$stamp")" = "$presets" ] || return 0
  local option name value
  for option in "$@"; do
    # Anything but a plain cache value is left to CMake.
    [[ "$option" =~ ^-D([A-Za-z0-9_]+)(:[A-Z]+)?=(.*)$ ]] || return 0
    name=${BASH_REMATCH[1]}
    value=${BASH_REMATCH[3]}
    grep -qxF -- "$value" <(sed -n "s/^$name:[A-Z]*=//p" "$dir/CMakeCache.txt") || return 0
  done
  return 1
}

needed "$@" || exit 0
rm -f "$stamp"
cmake --preset "$preset" "$@"
echo "$presets" >"$stamp"
