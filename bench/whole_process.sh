#!/usr/bin/env bash
# The whole-process figures of the real game, side by side with a bare SDL window of
# the game's size (bench/bare_window.cpp), all under one Xvfb at 1920 x 1080:
#
#   first frame   from exec to the first frame on the screen (the trace's "frame 1")
#   picture       from exec to the title animation's first picture ("picture 1")
#   max RSS       the largest resident set, from /usr/bin/time
#   idle CPU      the share of one core used over IDLE seconds, from /proc: the game
#                 waiting in its game menu and at the table (once more at the table
#                 with SDL's dummy audio driver standing in for a sound device), the
#                 bare windows blocking on events or re-presenting every 10 ms
#
# and the headless figure: a scripted game of 200 clicks (the first 200 clicks of
# tests/replays/engine_whole_game.script) run by twofold-replay, wall time.
#
# Every program runs RUNS times, in turn, so that a change of load on the machine
# touches them all alike; figures are medians with the range in brackets.
#
#   bench/whole_process.sh [--quick] [--runs N] [--idle-seconds S] [--keep DIR] [BUILD_DIR]
#
# --quick   one run of everything with 1 s idle windows: checks that the harness and
#           the programs still work (the test suite's smoke mode); figures mean little
# --keep    keeps the traces, logs and screenshots of the runs in DIR
# BUILD_DIR defaults to build/ beside this script's directory.
#
# Fails, naming it, when Xvfb, xdotool, xwd or /usr/bin/time is missing (scripts/install-deps
# installs them all).
set -euo pipefail

runs=5
idle_seconds=20
# Before an idle window: long enough for the game to close its audio device after the
# last sound (3 s of silence).
settle_seconds=4
keep=""
build=""
while (($#)); do
  case $1 in
    --quick) runs=1 idle_seconds=1 settle_seconds=0.3 ;;
    --runs) runs=$2; shift ;;
    --idle-seconds) idle_seconds=$2; shift ;;
    --keep) keep=$2; shift ;;
    -*) echo "usage: $0 [--quick] [--runs N] [--idle-seconds S] [--keep DIR] [BUILD_DIR]" >&2; exit 2 ;;
    *) build=$1 ;;
  esac
  shift
done
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${build:-$top/build}" && pwd)
game=$build/twofold
bare=$build/twofold-bare-window
replay=$build/twofold-replay
for file in "$game" "$bare" "$replay"; do
  [[ -x $file ]] || { echo "whole_process: $file is not built" >&2; exit 1; }
done
for tool in Xvfb xdotool xwd /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "whole_process: $tool is missing" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/twofold-bench.XXXXXX")
xvfb_pid=""
running=()  # /usr/bin/time processes still to be stopped, by id
cleanup() {
  for pid in "${running[@]}"; do
    [[ -n $pid ]] && kill "$pid" 2>/dev/null || true
  done
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  if [[ -n $keep ]]; then
    mkdir -p "$keep" && cp -r "$work"/. "$keep"/
  fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "whole_process: $*" >&2
  exit 1
}

now_us() { echo "${EPOCHREALTIME/./}"; }

# The microseconds of the Nth line of a kind in a trace, waiting at most S seconds.
trace_time() {
  local file=$1 kind=$2 n=$3 deadline=$(($(now_us) + $4 * 1000000)) at
  while (($(now_us) < deadline)); do
    at=$(awk -v k="$kind" -v n="$n" '$1 == k && $2 == n { print $3; exit }' "$file" 2>/dev/null)
    [[ -n $at ]] && { echo "$at"; return 0; }
    sleep 0.02
  done
  return 1
}

# CPU time of every thread of a process, in nanoseconds, to the nanosecond; followed
# by the list of its threads.
cpu_ns() {
  local total=0 ns rest file
  for file in /proc/"$1"/task/*/schedstat; do
    read -r ns rest <"$file" 2>/dev/null && total=$((total + ns))
  done
  echo "$total $(ls /proc/"$1"/task | tr '\n' ,)"
}

# CPU time of a process, threads that have ended included, in nanoseconds, to the
# clock tick.
cpu_ticks_ns() {
  local fields
  fields=$(sed 's/^.*) //' "/proc/$1/stat")
  awk -v t="$(getconf CLK_TCK)" '{ printf "%.0f", ($12 + $13) * 1e9 / t }' <<<"$fields"
}

# The share of one core a process uses over the idle window, in per cent. When a thread
# ended or began in the window (the audio device closing, say), the coarser count that
# keeps ended threads is used.
idle_cpu() {
  local pid=$1 start end start_ticks end_ticks start_us end_us used
  sleep "$settle_seconds"
  start=$(cpu_ns "$pid") start_ticks=$(cpu_ticks_ns "$pid") start_us=$(now_us)
  sleep "$idle_seconds"
  end=$(cpu_ns "$pid") end_ticks=$(cpu_ticks_ns "$pid") end_us=$(now_us)
  if [[ ${start#* } == "${end#* }" ]]; then
    used=$((${end%% *} - ${start%% *}))
  else
    used=$((end_ticks - start_ticks))
  fi
  awk -v c="$used" -v w=$((end_us - start_us)) 'BEGIN { printf "%.3f", c / (w * 10) }'
}

start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  local i
  for i in $(seq 1 500); do
    [[ -s $work/display ]] && break
    sleep 0.01
  done
  [[ -s $work/display ]] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  display=":$(head -n 1 "$work/display")"
  export DISPLAY=$display
}

# Starts a program in DIR under /usr/bin/time; sets time_pid, pid and start_us. The
# environment's own audio driver is used unless audio_driver names one.
audio_driver=""
launch() {
  local dir=$1
  shift
  : >"$dir/trace"
  local audio=()
  [[ -n $audio_driver ]] && audio=(SDL_AUDIODRIVER="$audio_driver")
  (cd "$dir" && exec env -u WAYLAND_DISPLAY DISPLAY="$display" SDL_VIDEODRIVER=x11 "${audio[@]}" \
    TWOFOLD_TRACE_FILE="$dir/trace" XDG_CONFIG_HOME="$dir/config" XDG_DATA_HOME="$dir/data" \
    /usr/bin/time -f '%M' -o "$dir/time" \
    bash -c 'echo "$EPOCHREALTIME" >start; exec "$@"' launcher "$@" >"$dir/log" 2>&1) &
  time_pid=$!
  running+=("$time_pid")
  pid=""
  local i
  for i in $(seq 1 500); do
    pid=$(cat "/proc/$time_pid/task/$time_pid/children" 2>/dev/null || true)
    pid=${pid%% *}
    [[ -n $pid && -s $dir/start ]] && break
    sleep 0.01
  done
  [[ -n $pid ]] || fail "$1 did not start"
  local start
  start=$(cat "$dir/start")
  start_us=${start/./}
}

# Stops the program with SIGTERM, as closing its window would, and waits for it; sets
# rss_mb to its largest resident set. Not for a command substitution: only this shell
# can wait for its children.
stop() {
  local dir=$1
  kill -TERM "$pid" 2>/dev/null || true
  wait "$time_pid" 2>/dev/null || true
  running=("${running[@]/$time_pid/}")
  rss_mb=$(awk 'END { printf "%.1f", $1 / 1024 }' "$dir/time")
}

screenshot() {
  local window=$1 file=$2
  xwd -id "$window" -silent >"$file" 2>/dev/null || true
}

milliseconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", (b - a) / 1000 }'; }

# Results, one line per figure: "name value".
results=$work/results
: >"$results"
note() { echo "$1 $2" >>"$results"; }

# Clicks page pixel (X, Y) of the game's window, shown at twice the page's size.
click_page() {
  xdotool mousemove --window "$1" $((2 * $2 + 1)) $((2 * $3 + 1)) click 1
}

# run_game ROUND [NAME]: NAME (default "game") prefixes the figures.
run_game() {
  local round=$1 name=${2:-game} dir=$work/${2:-game}-$1 window first picture
  mkdir -p "$dir"
  cp "$build"/data/* "$dir"/
  # No instructions at start-up, so that the title animation leads to the game menu.
  printf '"(OFF)"\r\n' >"$dir/instr.dat"
  launch "$dir" "$game"
  first=$(trace_time "$dir/trace" frame 1 10) || fail "the game showed no frame: $(cat "$dir/log")"
  picture=$(trace_time "$dir/trace" picture 1 10) || fail "the game showed no picture"
  note "$name.first_frame_ms" "$(milliseconds "$start_us" "$first")"
  note "$name.picture_ms" "$(milliseconds "$start_us" "$picture")"
  window=$(timeout 10 xdotool search --sync --class twofold 2>/dev/null | head -n 1 || true)
  [[ -n $window ]] || fail "no window of class twofold"
  screenshot "$window" "$dir/title.xwd"
  # A button ends the title animation; the game menu then waits for a click.
  click_page "$window" 8 8
  trace_time "$dir/trace" input-wait 1 20 >/dev/null || fail "the game menu never waited"
  note "$name.menu_idle_cpu_percent" "$(idle_cpu "$pid")"
  screenshot "$window" "$dir/menu.xwd"
  # "new game": the deal is laid out card by card, then the table waits.
  click_page "$window" 332 264
  trace_time "$dir/trace" input-wait 2 30 >/dev/null || fail "the table never waited"
  note "$name.table_idle_cpu_percent" "$(idle_cpu "$pid")"
  screenshot "$window" "$dir/table.xwd"
  stop "$dir"
  note "$name.max_rss_mb" "$rss_mb"
}

run_bare() {
  local name=$1 round=$2 dir=$work/$1-$2 first
  shift 2
  mkdir -p "$dir"
  launch "$dir" "$bare" "$@"
  first=$(trace_time "$dir/trace" frame 1 10) || fail "$name showed no frame: $(cat "$dir/log")"
  note "$name.first_frame_ms" "$(milliseconds "$start_us" "$first")"
  note "$name.idle_cpu_percent" "$(idle_cpu "$pid")"
  stop "$dir"
  note "$name.max_rss_mb" "$rss_mb"
}

# The headless game: wall time from start-up to the end of the script, in a directory
# under BASE. The game writes its saved game at every turn, so a disk that others keep
# busy shows in the figure; a memory file system (/dev/shm) shows the program alone.
run_replay() {
  local round=$1 name=$2 base=$3 dir start end
  dir=$(mktemp -d "$base/twofold-replay.XXXXXX")
  cp "$build"/data/* "$dir"/
  awk '{ print } /^click/ && ++clicks == 200 { exit }' \
    "$top/tests/replays/engine_whole_game.script" >"$dir/game.script"
  [[ $(grep -c '^click' "$dir/game.script") == 200 ]] || fail "the replay script has no 200 clicks"
  cd "$dir"
  start=$(now_us)
  "$replay" game.script || fail "the replay failed"
  end=$(now_us)
  cd - >/dev/null
  rm -rf "$dir"
  note "$name.game_200_clicks_ms" "$(milliseconds "$start" "$end")"
}

start_xvfb
for round in $(seq 1 "$runs"); do
  run_game "$round"
  audio_driver=dummy run_game "$round" game_audio
  run_bare bare_default "$round" --renderer default
  run_bare bare_software "$round" --renderer software
  run_bare bare_default_10ms "$round" --renderer default --present-every-ms 10
  run_bare bare_software_10ms "$round" --renderer software --present-every-ms 10
  run_replay "$round" replay "$work"
  [[ -d /dev/shm && -w /dev/shm ]] && run_replay "$round" replay_memory /dev/shm
done

# median (min-max) of a figure's values
summary() {
  grep "^$1 " "$results" | awk '{ print $2 }' | sort -g |
    awk '{ v[NR] = $1 } END {
      if (NR == 0) { printf "-"; exit }
      m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      if (NR == 1) printf "%g", m; else printf "%g (%g-%g)", m, v[1], v[NR] }'
}
median() { grep "^$1 " "$results" | awk '{ print $2 }' | sort -g |
  awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$(median "$1")" -v b="$(median "$2")" 'BEGIN { if (b > 0) printf "%.2f", a / b; else printf "-" }'; }

cpu_model=$(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo)
echo "Twofold whole-process figures: $runs run(s) each, idle windows of ${idle_seconds} s"
echo "Machine: $cpu_model, $(nproc) cores; Xvfb 1920x1080x24; load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo
printf '%-40s %-22s %-22s %-18s %s\n' program "first frame ms" "picture ms" "max RSS MB" "idle CPU %"
printf '%-40s %-22s %-22s %-18s %s\n' "twofold, in the game menu" "$(summary game.first_frame_ms)" \
  "$(summary game.picture_ms)" "$(summary game.max_rss_mb)" "$(summary game.menu_idle_cpu_percent)"
printf '%-40s %-22s %-22s %-18s %s\n' "twofold, at the table" "" "" "" "$(summary game.table_idle_cpu_percent)"
printf '%-40s %-22s %-22s %-18s %s\n' "twofold with an audio device, menu" "$(summary game_audio.first_frame_ms)" \
  "$(summary game_audio.picture_ms)" "$(summary game_audio.max_rss_mb)" "$(summary game_audio.menu_idle_cpu_percent)"
printf '%-40s %-22s %-22s %-18s %s\n' "twofold with an audio device, table" "" "" "" "$(summary game_audio.table_idle_cpu_percent)"
for name in bare_default bare_software bare_default_10ms bare_software_10ms; do
  case $name in
    bare_default) label="bare SDL window, default renderer" ;;
    bare_software) label="bare SDL window, software renderer" ;;
    bare_default_10ms) label="  the same, re-presented every 10 ms" ;;
    bare_software_10ms) label="  the same, re-presented every 10 ms" ;;
  esac
  [[ $name == bare_default_10ms ]] && label="bare default renderer, every 10 ms"
  [[ $name == bare_software_10ms ]] && label="bare software renderer, every 10 ms"
  printf '%-40s %-22s %-22s %-18s %s\n' "$label" "$(summary "$name.first_frame_ms")" "-" \
    "$(summary "$name.max_rss_mb")" "$(summary "$name.idle_cpu_percent")"
done
echo
echo "twofold / bare software renderer: first frame $(ratio game.first_frame_ms bare_software.first_frame_ms)," \
  "picture $(ratio game.picture_ms bare_software.first_frame_ms), max RSS $(ratio game.max_rss_mb bare_software.max_rss_mb)"
echo "twofold / bare default renderer:  first frame $(ratio game.first_frame_ms bare_default.first_frame_ms)," \
  "picture $(ratio game.picture_ms bare_default.first_frame_ms), max RSS $(ratio game.max_rss_mb bare_default.max_rss_mb)"
echo
echo "twofold-replay, a game of 200 clicks from start-up: $(summary replay.game_200_clicks_ms) ms" \
  "in ${TMPDIR:-/tmp}, $(summary replay_memory.game_200_clicks_ms) ms in /dev/shm"
