#!/bin/bash
# Installs the Debian packages Brindlemoor needs to build, run and test,
# but only when one of them is missing. Safe to run again and again.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config git
  libsdl1.2-dev libopenal-dev libopenal1 liblzo2-dev
  libfluidsynth-dev timgm6mb-soundfont zlib1g-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang libclang-rt-dev clang-format
  xvfb xauth xdg-utils
  desktop-file-utils appstream
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
