#!/usr/bin/env bash
# Sets up and runs the whole test suite twice: a normal build, then a build
# with AddressSanitizer and UndefinedBehaviorSanitizer that fails on any report
# (the build gives its tests the sanitizers' settings).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
test_packages=(libpng-dev binutils-mingw-w64-x86-64 xvfb)

"$root/scripts/setup.sh" build "${test_packages[@]}" -- -DORVANE_WERROR=ON
(cd "$root/build" && ctest --output-on-failure --parallel "$(nproc)")

"$root/scripts/setup.sh" build-asan "${test_packages[@]}" -- -DORVANE_WERROR=ON -DORVANE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
(cd "$root/build-asan" && ctest --output-on-failure --parallel "$(nproc)")
