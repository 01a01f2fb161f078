#!/usr/bin/env bash
# Starts the sanitizer build of the game many times on a loaded machine, under
# an X server of its own and without a session bus (as on a build machine),
# and counts the starts whose window never appears: a search for start-ups
# that hang or die only now and then, which the test suite, starting the game
# a few times, would miss. Too long for the suite; run it by hand after
# changing the start-up:
#   bash tests/app/startup_stress.sh [STARTS] [SECONDS_PER_START]
# It installs what it needs (Xvfb, xdotool, gdb) and builds the game in the
# sanitizer build as the test command does; GAME names another game to start
# instead. It keeps every core busy while it runs. The first stuck start's
# threads are written to stuck-threads.txt in the current folder, and what a
# start that ended without a window wrote to ended-N.txt.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
starts=${1:-300}
limit=${2:-60}
"$root/scripts/setup.sh" build-asan --target orvane-peg --target game_pictures xvfb xdotool gdb \
  -- -DORVANE_WERROR=ON -DORVANE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
game=${GAME:-$root/build-asan/bin/orvane-peg}

work=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null; rm -rf "$work"' EXIT

exec 3>"$work/display"
# -noreset: a server that resets as each game leaves turns the next one away.
Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1280x1024x24 2>/dev/null &
pids+=($!)
for _ in $(seq 150); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 2; }
export DISPLAY=:$(cat "$work/display")
unset DBUS_SESSION_BUS_ADDRESS
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=xcb
mkdir -m 700 "$XDG_RUNTIME_DIR"
export ASAN_OPTIONS=detect_leaks=0

for _ in $(seq "$(nproc)"); do
  (while :; do :; done) &
  pids+=($!)
done

# Still running: neither gone nor a zombie waiting to be reaped.
alive() {
  local state
  state=$(ps -o stat= -p "$1" 2>/dev/null) && [[ $state != Z* ]]
}

# xdotool can fail on a window that goes away while it looks, so it asks again
# until the deadline rather than once.
shown() {
  local deadline=$((SECONDS + limit))
  until xdotool search --onlyvisible --pid "$1" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] && alive "$1" || return 1
    sleep 0.1
  done
}

hangs=0
crashes=0
for run in $(seq "$starts"); do
  "$game" >/dev/null 2>"$work/errors" &
  game_pid=$!
  if shown "$game_pid"; then
    kill -TERM "$game_pid" || true
  elif ! alive "$game_pid"; then
    crashes=$((crashes + 1))
    echo "start $run: ended without a window" >&2
    cp "$work/errors" "ended-$run.txt"
  else
    hangs=$((hangs + 1))
    echo "start $run: no window after $limit s" >&2
    if [ ! -e stuck-threads.txt ]; then
      gdb -p "$game_pid" -batch -ex "thread apply all bt" >stuck-threads.txt 2>&1 || true
    fi
    pkill -KILL -P "$game_pid" || true  # the forked child that is stuck with it
    kill -KILL "$game_pid" || true
  fi
  wait "$game_pid" 2>/dev/null || true
done
echo "starts: $starts  stuck: $hangs  ended without a window: $crashes  (under load on $(nproc) cores, no session bus)"
