#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing), then
# configures and builds the game incrementally.
# Usage: scripts/setup.sh BUILD_DIR [extra packages...] [-- cmake options...]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=$1; shift
packages=(cmake ninja-build g++ qt6-base-dev libpng-dev fonts-dejavu-core)
cmake_options=()
while [ $# -gt 0 ]; do
  if [ "$1" = "--" ]; then shift; cmake_options=("$@"); break; fi
  packages+=("$1"); shift
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

cmake -S "$root" -B "$root/$build_dir" -G Ninja "${cmake_options[@]}" >/dev/null
cmake --build "$root/$build_dir" --parallel "$(nproc)"
