# shellcheck shell=bash
# Sourced by the benchmarks that run programs on a real X server: a private
# Xvfb, cleaned up on exit, and a fresh home for each run.

# Builds the game, the floor window and the X tools (installing what they need),
# and names the two programs every X benchmark compares: $names and $commands.
# GAME and FLOOR point at other builds.
build_game_and_floor() {
  local target targets=()
  for target in orvane-peg game_pictures floor_window startup_watch drag_burst drag_benchmark; do
    targets+=(--target "$target")
  done
  "$root/scripts/setup.sh" build "${targets[@]}" xvfb libxcb1-dev libxcb-damage0-dev libxcb-xtest0-dev >/dev/null
  names=(game floor)
  commands=("${GAME:-$root/build/bin/orvane-peg}" "${FLOOR:-$root/build/bin/floor_window}")
}

# Makes the scratch folder $work and removes it, and the Xvfb started here, on exit.
make_work() {
  work=$(mktemp -d)
  xvfb_pid=""
  trap 'clean_up' EXIT
  trap 'exit 130' INT TERM
}

clean_up() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}

# Starts Xvfb on a display it picks itself: -displayfd writes the number once
# the server accepts connections. Exports DISPLAY.
start_xvfb() {
  local number=""
  mkfifo "$work/displayfd"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/displayfd" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  read -r -t 15 number <"$work/displayfd" || true
  if ! [[ $number =~ ^[0-9]+$ ]] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "$0: Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
  fi
  export DISPLAY=:$number
}

# Runs a command with a new, empty home and XDG folders, as on a first start.
in_fresh_home() {
  local home status=0
  home=$(mktemp -d "$work/home.XXXXXX")
  mkdir -m 700 "$home/runtime"
  HOME=$home XDG_CONFIG_HOME=$home/.config XDG_CACHE_HOME=$home/.cache XDG_DATA_HOME=$home/.local/share \
    XDG_STATE_HOME=$home/.local/state XDG_RUNTIME_DIR=$home/runtime "$@" || status=$?
  rm -rf "$home"
  return "$status"
}

machine() {
  echo "$(nproc) cores, $(awk '/MemTotal/ {printf "%.0f GiB", $2/1048576}' /proc/meminfo), Linux $(uname -r)," \
    "load average $(cut -d' ' -f1 /proc/loadavg)"
}
