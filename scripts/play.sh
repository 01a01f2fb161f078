#!/usr/bin/env bash
# Sets up, builds and starts the game: only the game and its pictures, none of
# the tests, tools or benchmarks.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh" build --target orvane-peg --target game_pictures fonts-noto-color-emoji
exec "$root/build/bin/orvane-peg" "$@"
