#!/usr/bin/env bash
# Start-up of the game against a bare Qt window (bench/floor_window.cpp) under a
# private Xvfb, timed from the X server's own events by bench/startup_watch.cpp:
# from just before exec to the top-level window mapped, and to its first full
# paint (the damage since the map covers the whole window); then peak resident
# memory. The programs run in turn, each in a fresh home, after one untimed
# warm-up run each; every run has a timeout.
# Usage: bench/startup.sh [--competitors] [ROUNDS]   (default 15 rounds)
#   --competitors also installs the peg-solitaire games packaged in Debian the
#   way a user would (with their recommended packages) and runs them in turn.
#   peg-solitaire shows an untitled splash window before its main window: its
#   main window ("Solitari") is timed, and the splash on its own line.
# GAME and FLOOR name other builds to compare.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/bench/xvfb.sh"

competitors=false
if [ "${1:-}" = --competitors ]; then
  competitors=true
  shift
fi
rounds=${1:-15}
if ! [[ $rounds =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: $0 [--competitors] [ROUNDS]" >&2
  exit 1
fi

build_game_and_floor
options=("" "")  # startup_watch's options for each program
if $competitors; then
  games=(peg-e peg-solitaire pegsolitaire)
  missing=()
  for p in "${games[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    $sudo apt-get update -q >/dev/null
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}" >/dev/null
  fi
  names+=(peg-e peg-solitaire "peg-solitaire-splash" pegsolitaire)
  commands+=(/usr/games/peg-e /usr/games/peg-solitaire /usr/games/peg-solitaire /usr/games/pegsolitaire)
  options+=("" "--title Solitari" "" "")
fi
watch=$root/build/bin/startup_watch

make_work
start_xvfb
started="$(machine)"

# One run; a run that dies or times out is reported and not timed.
run() {
  local i=$1 label=$2
  # shellcheck disable=SC2086
  if in_fresh_home "$watch" --timeout 20000 ${options[$i]} -- "${commands[$i]}" >>"$work/${names[$i]}.$label" \
    2>"$work/stderr"; then
    return
  fi
  echo "${names[$i]} ($label): $(tail -n 1 "$work/stderr")" | tee -a "$work/failures" >&2
}

for i in "${!names[@]}"; do
  : >"$work/${names[$i]}.timed"
  run "$i" warm-up
done
for _ in $(seq "$rounds"); do
  for i in "${!names[@]}"; do
    run "$i" timed
  done
done

# min median max of one column of a program's runs
stats() {
  cut -d' ' -f"$2" "$work/$1.timed" | sort -g |
    awk '{a[NR] = $1} END {if (NR) printf "%s %s %s", a[1], (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2, a[NR]}'
}
row() {
  printf '  %-28s' "$1"
  shift
  [ $# -gt 0 ] && printf ' %9.1f' "$@"
  printf '\n'
}
ratio() {  # label, then two "min median max" triples
  awk -v label="$1" -v a="$2" -v b="$3" 'BEGIN {
    split(a, x, " "); split(b, y, " ")
    if (x[2] != "" && y[2] > 0) printf "  %-28s %9.2f %9.2f %9.2f\n", label, x[1] / y[1], x[2] / y[2], x[3] / y[3]
  }'
}
section() {  # title, column
  echo "$1"
  for name in "${names[@]}"; do
    # shellcheck disable=SC2046
    row "$name" $(stats "$name" "$2")
  done
  ratio "game / floor" "$(stats game "$2")" "$(stats floor "$2")"
  for name in "${names[@]:2}"; do
    ratio "$name / game" "$(stats "$name" "$2")" "$(stats game "$2")"
  done
}

echo "Start-up under Xvfb 1280x1024x24: $rounds rounds of ${names[*]} in turn, after one untimed warm-up run each;"
echo "every run in a fresh home and timed from just before exec, by the X server's events."
echo "Machine (shared, loaded by other work): $started at the start, $(cut -d' ' -f1 /proc/loadavg) at the end."
printf '  %-28s %9s %9s %9s\n' "" min median max
section "window mapped (ms)" 1
section "first full paint (ms)" 3
echo "peak resident memory (median, KiB)"
memory() { stats "$1" 4 | cut -d' ' -f2; }
for name in "${names[@]}"; do
  printf '  %-28s %9s\n' "$name" "$(memory "$name")"
done
memory_ratio() { awk -v n="$1" -v a="$2" -v b="$3" 'BEGIN {if (a != "" && b > 0) printf "  %-28s %9.2f\n", n, a / b}'; }
memory_ratio "game / floor" "$(memory game)" "$(memory floor)"
for name in "${names[@]:2}"; do
  memory_ratio "$name / game" "$(memory "$name")" "$(memory game)"
done
whole=$(cat "$work"/*.timed | awk '$2 == $3' | wc -l)
echo "the first damage after the map covered the whole window in $whole of $(cat "$work"/*.timed | wc -l) runs"
status=0
for name in "${names[@]}"; do
  runs=$(wc -l <"$work/$name.timed")
  [ "$runs" -eq "$rounds" ] || echo "$name: $runs of $rounds runs timed; the others were not (see above)"
  [ "$runs" -gt 0 ] || status=1
  extra=$(awk '$5 > 1' "$work/$name.timed" | wc -l)
  [ "$extra" -eq 0 ] || echo "$name: $extra of $runs runs mapped more than one top-level window"
done
exit "$status"
