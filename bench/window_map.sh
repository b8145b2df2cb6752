#!/usr/bin/env bash
# From exec to the first map of the window: the game beside a bare SDL window of its
# size (bench/bare_window.cpp, software renderer, which draws as the game does), both
# under one Xvfb at 1920 x 1080, started in turn STARTS times each so that a change of
# load touches both alike. A watcher of the display's root (twofold-x-map-timer) starts
# each program and takes the time of its window's first MapNotify. Prints the median
# and range of each, and the game's median as a ratio of the bare window's.
#
#   bench/window_map.sh [--starts N] [--compare NAME=GAME]... [BUILD_DIR]
#
# --starts    how many starts of each (15)
# --compare   another build of the game to start in the same turns (an older commit's,
#             say), reported beside the others
# BUILD_DIR defaults to build/ beside this script's directory.
set -euo pipefail

starts=15
build=""
names=(game)
declare -A programs=()
while (($#)); do
  case $1 in
    --starts) starts=$2; shift ;;
    --compare) names+=("${2%%=*}"); programs[${2%%=*}]=${2#*=}; shift ;;
    -*) echo "usage: $0 [--starts N] [--compare NAME=GAME]... [BUILD_DIR]" >&2; exit 2 ;;
    *) build=$1 ;;
  esac
  shift
done
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${build:-$top/build}" && pwd)
programs[game]=$build/twofold
names+=(bare)
programs[bare]=$build/twofold-bare-window
timer=$build/twofold-x-map-timer
for name in "${names[@]}"; do
  [[ -x ${programs[$name]} ]] || { echo "window_map: ${programs[$name]} is not built" >&2; exit 1; }
done
[[ -x $timer ]] || { echo "window_map: $timer is not built" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "window_map: Xvfb is missing" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/twofold-window-map.XXXXXX")
xvfb_pid=""
cleanup() {
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 1 500); do
  [[ -s $work/display ]] && break
  sleep 0.01
done
[[ -s $work/display ]] || { echo "window_map: Xvfb did not start" >&2; exit 1; }
display=":$(head -n 1 "$work/display")"

# One start: the milliseconds to the map, added to the program's list. A game starts in
# a play directory laid out fresh, as a first start finds it, its own files (the record,
# the window's settings) in the run's directory.
start() {
  local name=$1 round=$2 dir=$work/$1-$2 program=${programs[$1]} figure
  mkdir -p "$dir"
  if [[ $name != bare ]]; then
    cp "$build"/data/* "$dir"/
    printf '"(OFF)"\r\n' >"$dir/instr.dat"
  fi
  figure=$(cd "$dir" && env -u WAYLAND_DISPLAY DISPLAY="$display" SDL_VIDEODRIVER=x11 \
    XDG_DATA_HOME="$dir/data" XDG_CONFIG_HOME="$dir/config" "$timer" "$program" 2>"$dir/log") ||
    { echo "window_map: $name: $(cat "$dir/log")" >&2; exit 1; }
  echo "${figure% *}" >>"$work/$name"
  echo "${figure#* }" >>"$work/$name.cpu"
  rm -rf "$dir"
}

for round in $(seq 1 "$starts"); do
  for name in "${names[@]}"; do start "$name" "$round"; done
done

median() { sort -g "$work/$1" | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
range() { sort -g "$work/$1" | awk 'NR == 1 { a = $1 } { b = $1 } END { printf "%.1f-%.1f", a, b }'; }

echo "From exec to the window's first map: $starts starts of each, in turn; load average $(cut -d' ' -f1-3 /proc/loadavg)"
ratio() { awk -v a="$(median "$1")" -v b="$(median "$2")" 'BEGIN { printf "%.2f", a / b }'; }
printf '%-10s %-28s %-28s %s\n' program "to the map, ms" "CPU by then, ms" "ratios to the bare window"
for name in "${names[@]}"; do
  printf '%-10s %-28s %-28s %s\n' "$name" "$(median "$name") ($(range "$name"))" \
    "$(median "$name.cpu") ($(range "$name.cpu"))" "$(ratio "$name" bare), CPU $(ratio "$name.cpu" bare.cpu)"
done
