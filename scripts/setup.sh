#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing), then
# configures and builds incrementally: the named targets, or everything.
# Usage: scripts/setup.sh BUILD_DIR [--target TARGET]... [extra packages...] [-- cmake options...]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=$1; shift
# What the game itself needs; the tests, the picture generator and the
# benchmarks name their own packages.
packages=(cmake ninja-build g++ qt6-base-dev fonts-dejavu-core)
targets=()
cmake_options=()
while [ $# -gt 0 ]; do
  case "$1" in
    --) shift; cmake_options=("$@"); break ;;
    --target) targets+=(--target "$2"); shift 2 ;;
    *) packages+=("$1"); shift ;;
  esac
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
cmake --build "$root/$build_dir" --parallel "$(nproc)" "${targets[@]}"
