#!/usr/bin/env bash
# Makes sure every Debian package the build needs is installed. As root it installs what is
# missing; otherwise it prints the one command that would.
set -euo pipefail

packages=(
  g++ cmake ninja-build ccache lld pkg-config locales
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-l10n-tools poppler-utils
  libgtest-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format
  libfluidsynth-dev libmp3lame-dev libtiff-dev libexpat1-dev cimg-dev librtmidi-dev
  python3-fonttools fonts-liberation2 breeze-icon-theme
  qt6-translations-l10n qt6-image-formats-plugins
)
# The notation face is derived from an npm package at configure time; any npm will do.
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing packages. Run as root:" >&2
  echo "  apt-get install --no-install-recommends ${missing[*]}" >&2
  exit 1
fi
