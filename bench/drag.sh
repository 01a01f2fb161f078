#!/usr/bin/env bash
# The cost of dragging a peg, two ways:
# - in one process on the offscreen platform (bench/drag.cpp): one drag step's
#   repaint against one full repaint of a bare widget;
# - end to end on a private Xvfb (bench/drag_burst.cpp): the game starts, the
#   left button goes down on the peg of cell (2, 0), 2,000 XTest motion events
#   cross the board at 1000 Hz with the button held, then it goes up; the
#   figure is the game's CPU time (user + system, all threads) over the burst
#   per motion event. The floor (bench/floor_window.cpp --drag), a bare widget
#   window of the game's size, gets the same burst with the button held and
#   follows it as the game does: one immediate repaint per motion event of the
#   area a 38 x 38 picture left and entered under the pointer. They run in
#   turn, each a fresh process in a fresh home, after one untimed warm-up run
#   each. The damage the X server reports on each window during the burst
#   shows that both drew what the pointer did.
# Usage: bench/drag.sh [PAIRS]   (default 11)
# GAME and FLOOR name other builds to compare.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/bench/xvfb.sh"

pairs=${1:-11}
if ! [[ $pairs =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: $0 [PAIRS]" >&2
  exit 1
fi
build_game_and_floor
burst=$root/build/bin/drag_burst
options=("" --drag)  # each program's own arguments: the floor's drag mode
events=2000

make_work
in_fresh_home "$root/build/bin/drag_benchmark"
start_xvfb
started="$(machine)"

# The peg of cell (2, 0) has its centre at (225, 240) on the canvas, which sits
# at (20, 70) of the content area under the menu bar.
run() {
  local i=$1 label=$2
  # shellcheck disable=SC2086
  if in_fresh_home "$burst" --events "$events" --rate 1000 --press 245,310 -- "${commands[$i]}" ${options[$i]} \
    >>"$work/${names[$i]}.$label" 2>"$work/stderr"; then
    return
  fi
  echo "${names[$i]} ($label): $(tail -n 1 "$work/stderr")" >&2
}

for i in "${!names[@]}"; do
  : >"$work/${names[$i]}.timed"
  run "$i" warm-up
done
for _ in $(seq "$pairs"); do
  for i in "${!names[@]}"; do
    run "$i" timed
  done
done

stats() {  # min median max of one column of a program's runs (1: CPU microseconds per motion event)
  cut -d' ' -f"${2:-1}" "$work/$1.timed" | sort -g |
    awk '{a[NR] = $1} END {if (NR) printf "%s %s %s", a[1], (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2, a[NR]}'
}
echo "drag on Xvfb 1280x1024x24, end to end: $events XTest motion events at 1000 Hz with the left button held;"
echo "$pairs pairs of game and floor in turn after one untimed warm-up each; CPU time of the program per motion event."
echo "The floor: a bare widget window of the game's size repainting a 38x38 picture under the pointer once per motion event."
echo "Machine (shared, loaded by other work): $started at the start, $(cut -d' ' -f1 /proc/loadavg) at the end."
printf '  %-14s %9s %9s %9s   (us per motion event)\n' "" min median max
for name in "${names[@]}"; do
  printf '  %-14s' "$name"
  # shellcheck disable=SC2046
  [ -z "$(stats "$name")" ] || printf ' %9.1f' $(stats "$name")
  printf '\n'
done
awk -v a="$(stats game)" -v b="$(stats floor)" 'BEGIN {
  split(a, x, " "); split(b, y, " ")
  if (x[2] != "" && y[2] > 0) printf "  %-14s %9.2f %9.2f %9.2f\n", "game / floor", x[1] / y[1], x[2] / y[2], x[3] / y[3]
}'
printf '  %s' "damage reports on the window per motion event (median):"
for name in "${names[@]}"; do
  median=$(stats "$name" 4 | cut -d' ' -f2)
  [ -z "$median" ] || printf ' %s %.2f' "$name" "$(awk -v n="$median" -v e="$events" 'BEGIN {print n / e}')"
done
printf '\n'
status=0
for name in "${names[@]}"; do
  runs=$(wc -l <"$work/$name.timed")
  [ "$runs" -eq "$pairs" ] || echo "$name: $runs of $pairs runs measured; the others were not (see above)"
  [ "$runs" -gt 0 ] || status=1
  # A program that drew nothing did not follow the pointer, and its CPU time is not a drag's.
  idle=$(awk '$4 == 0' "$work/$name.timed" | wc -l)
  [ "$idle" -eq 0 ] || echo "$name: $idle of $runs runs drew nothing on the screen during the burst"
done
exit "$status"
