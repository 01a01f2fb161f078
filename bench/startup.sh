#!/usr/bin/env bash
# Start-up time (process start to window mapped) and peak resident memory of the
# game against a bare Qt window, alternating run by run under one Xvfb server.
# Usage: bench/startup.sh [PAIRS]   (builds in build/ first)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
pairs=${1:-15}
[ -n "${GAME:-}" ] || "$root/scripts/setup.sh" build xvfb xdotool time >/dev/null
game=${GAME:-$root/build/bin/orvane-peg}  # GAME and FLOOR name other builds to compare
floor=${FLOOR:-$root/build/bin/floor_window}

work=$(mktemp -d)
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=$display
export XDG_CONFIG_HOME=$work/config
sleep 1

# One run: prints "milliseconds kilobytes".
measure() {
  local program=$1 title=$2 report=$work/time.txt
  local start end pid
  start=$(date +%s%N)
  /usr/bin/time -v -o "$report" "$program" >/dev/null 2>&1 &
  pid=$!
  # xdotool's own --sync waits half a second between looks; asking again at
  # once keeps the measurement to a few milliseconds.
  until xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; do :; done
  end=$(date +%s%N)
  sleep 0.3  # let the first paint finish before memory is read
  pkill -TERM -P "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo "$(( (end - start) / 1000000 )) $(awk -F': ' '/Maximum resident/ {print $2}' "$report")"
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

: > "$work/game" ; : > "$work/floor"
measure "$game" "Orvane Peg" >/dev/null   # warm the file cache for both
measure "$floor" "Floor Window" >/dev/null
for _ in $(seq "$pairs"); do
  measure "$game" "Orvane Peg" >> "$work/game"
  measure "$floor" "Floor Window" >> "$work/floor"
done

game_ms=$(cut -d' ' -f1 "$work/game" | median); floor_ms=$(cut -d' ' -f1 "$work/floor" | median)
game_kb=$(cut -d' ' -f2 "$work/game" | median); floor_kb=$(cut -d' ' -f2 "$work/floor" | median)
echo "pairs: $pairs  machine: $(nproc) cores, $(awk '/MemTotal/ {printf "%.0f GiB", $2/1048576}' /proc/meminfo), $(uname -r)"
awk -v g="$game_ms" -v f="$floor_ms" 'BEGIN {printf "start-up  game %s ms  floor %s ms  ratio %.3f\n", g, f, g / f}'
awk -v g="$game_kb" -v f="$floor_kb" 'BEGIN {printf "peak RSS  game %s KiB  floor %s KiB  ratio %.3f\n", g, f, g / f}'
