#!/usr/bin/env bash
# Fails when an include of the tree points where its folder may not look, when a C++
# file stands in a folder the layering does not place, or when code of the game's
# layers reaches the platform (SDL, operating-system headers, the real clock, sleeping)
# by itself. Who may include whom (docs/architecture.md):
#   table/ <- host/host.h <- screen/ <- input/ <- render/ <- menus/ <- engine/ <- the
#   programs (main.cpp, web_main.cpp, game_command_line, tools/)
#   solver/ on table/ alone; stats/ on table/, screen/, host/files/ and
#   engine/game_observer.h
#   inside host/: the hosts (sdl, web, headless) on what they share (files, output,
#   policy, process), which stands on host/host.h; no host includes another's
#   tests/, bench/, fuzz/ on everything but host/web/, and not on each other but for
#   tests/support/
set -uo pipefail
top=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$top" || exit 2
status=0
complain() { echo "layering: $*"; status=1; }

# The game's layers, lowest first; each may include its own and those before it.
layers=(table host/host.h screen input render menus engine)
shared_host_parts=(files output policy process)
hosts=(sdl web headless)

# Each function answers in REPLY, to spare a subshell per include.
rank() {
  local i
  REPLY=0
  for i in "${!layers[@]}"; do [[ "${layers[$i]}" == "$1" ]] && REPLY=$((i + 1)); done
}
is_one_of() {
  local word=$1 item
  shift
  for item in "$@"; do [[ "$item" == "$word" ]] && return 0; done
  return 1
}

# The place a path stands in: a game layer, host/host.h, host/PART, tools/TOOL, tests,
# bench, fuzz, solver, stats, or "program" for the files at the top.
place_of() {
  local path=$1 rest
  case "$path" in
    host/host.h) REPLY=host/host.h ;;
    host/*/*) rest=${path#host/}; REPLY="host/${rest%%/*}" ;;
    tools/*/*) rest=${path#tools/}; REPLY="tools/${rest%%/*}" ;;
    */*) REPLY="${path%%/*}" ;;
    *) REPLY=program ;;
  esac
}

# Why a file in place FROM may not include TARGET, or nothing when it may.
refusal() {
  local from=$1 target=$2
  local to
  place_of "$target"
  to=$REPLY
  refusal_text "$from" "$to" "$target"
}
refusal_text() {
  local from=$1 to=$2 target=$3
  REPLY=""
  [[ "$to" == "$from" ]] && return
  case "$from" in
    table) REPLY="table/ includes only itself" ;;
    host/host.h) REPLY="the host's contract includes nothing of the project" ;;
    host/policy)
      [[ "$to" == host/host.h ]] || REPLY="the pure decisions include only host/host.h and themselves" ;;
    host/*)
      local part=${from#host/}
      if [[ "$to" != host/* ]]; then
        REPLY="host/ knows nothing above it"
      elif is_one_of "$part" "${shared_host_parts[@]}"; then
        local theirs=${to#host/}
        [[ "$to" == host/host.h ]] || is_one_of "$theirs" "${shared_host_parts[@]}" ||
          REPLY="what the hosts share includes no host"
      elif is_one_of "$part" "${hosts[@]}"; then
        local theirs=${to#host/}
        [[ "$to" == host/host.h ]] || is_one_of "$theirs" "${shared_host_parts[@]}" ||
          REPLY="no host includes another host's files"
      else
        REPLY="host/$part is neither a host nor a part the hosts share"
      fi
      ;;
    screen | input | render | menus | engine)
      local own theirs
      rank "$from"
      own=$REPLY
      rank "$to"
      theirs=$REPLY
      REPLY=""
      if [[ "$to" == host/* && "$to" != host/host.h ]]; then
        REPLY="only the programs, tools and tests pick a host"
      elif [[ $theirs -eq 0 ]]; then
        REPLY="outside the game's layers"
      elif [[ $theirs -gt $own ]]; then
        REPLY="$from/ sits below $to/: ${layers[*]}"
      fi
      ;;
    solver) [[ "$to" == table ]] || REPLY="solver/ sees only solver/ and table/" ;;
    stats)
      [[ "$to" == table || "$to" == screen || "$to" == host/files || "$to" == host/host.h ||
        "$target" == engine/game_observer.h ]] ||
        REPLY="stats/ sees only table/, screen/, host/files/ and the game's observer interface"
      ;;
    program | tools/*)
      case "$to" in
        tests | bench | fuzz) REPLY="a program does not stand on the tests" ;;
        host/web) [[ "$from" == program ]] || REPLY="only web_main.cpp picks the web host" ;;
      esac
      ;;
    tests | bench | fuzz)
      case "$to" in
        tests) [[ "$target" == tests/support/* ]] ||
          REPLY="bench/ and fuzz/ share only tests/support/ of the tests" ;;
        bench | fuzz) REPLY="tests/, bench/ and fuzz/ do not stand on each other" ;;
        host/web) REPLY="host/web/ builds only with emscripten" ;;
      esac
      ;;
    *) REPLY="$from/ is not a folder the layering places" ;;
  esac
}

if ! files=$(git ls-files '*.h' '*.cpp' 2>/dev/null) || [[ -z "$files" ]]; then
  files=$(find . -path ./build -prune -o -path './build-*' -prune -o \( -name '*.h' -o -name '*.cpp' \) -print |
    sed 's|^\./||')
fi
for file in $files; do
  place_of "$file"
  from=$REPLY
  if [[ "$from" == program ]]; then
    case "$file" in
      main.cpp | web_main.cpp | game_command_line.*) ;;
      *) complain "$file stands at the top, where only the game's programs do" ;;
    esac
  fi
  while IFS= read -r include; do
    target=${include#*\"}
    target=${target%\"*}
    refusal "$from" "$target"
    [[ -n "$REPLY" ]] && complain "$file includes $target ($REPLY)"
  done < <(grep -E '^\s*#\s*include\s+"' "$file")
  if is_one_of "$from" table screen input render menus engine; then
    if grep -nE '^\s*#\s*include\s*<(SDL[^>]*|unistd\.h|sys/[^>]*|fcntl\.h|windows\.h|chrono|thread|ctime|time\.h|fstream|filesystem|cstdio|stdio\.h)>' "$file"; then
      complain "$file reaches the platform directly (only host/ may)"
    fi
  fi
done
exit $status
