#!/usr/bin/env bash
# The layering check itself: quiet on a copy of the tree's sources, and loud on copies
# with one wrong include planted each: an arrow back up the game's layers, the solver
# or the record reaching past the table, a host including another's files, the table
# including anything, a file in a folder the layering does not place, and code reaching
# the platform.
set -uo pipefail
top=${1:-$(cd "$(dirname "$0")/.." && pwd)}
check="$top/tests/layering_check.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "layering_check_test: $*"; failed=1; }

# The C++ sources as git has them, outside any git work tree.
mkdir -p "$work/tree"
(cd "$top" && git ls-files '*.h' '*.cpp' | tar -cf - -T -) | (cd "$work/tree" && tar -xf -)
"$check" "$work/tree" >/dev/null || fail "the unchanged tree does not pass: $("$check" "$work/tree")"

# Each line: the file to plant into, the line planted, and what the complaint must say.
plants=(
  'render/card_drawing.h|#include "engine/program.h"|render/card_drawing.h includes engine/program.h'
  'table/move_rules.cpp|#include "screen/machine.h"|table/move_rules.cpp includes screen/machine.h'
  'solver/search.cpp|#include "engine/win.h"|solver/search.cpp includes engine/win.h'
  'stats/game_record.cpp|#include "menus/settings.h"|stats/game_record.cpp includes menus/settings.h'
  'host/web/web_host.cpp|#include "host/headless/virtual_clock.h"|no host includes another host'
  'host/files/working_directory.cpp|#include "host/sdl/sdl_host.h"|what the hosts share includes no host'
  'host/policy/idle_wait.cpp|#include "host/files/working_directory.h"|the pure decisions include only'
  'screen/machine.cpp|#include "host/headless/headless_host.h"|only the programs, tools and tests pick a host'
  'tests/random_test.cpp|#include "host/web/web_host.h"|host/web/ builds only with emscripten'
  'bench/page_drawing_bench.cpp|#include "tests/random_test.cpp"|bench/ and fuzz/ share only tests/support/'
  'tests/random_test.cpp|#include "fuzz/fuzz_run.h"|do not stand on each other'
  'newfolder/thing.cpp|#include "table/slots.h"|newfolder/ is not a folder the layering places'
  'stray.cpp|// a file at the top|stray.cpp stands at the top'
  'menus/buttons.cpp|#include <thread>|menus/buttons.cpp reaches the platform'
  'table/slots.h|#include <chrono>|table/slots.h reaches the platform'
)
# All planted in one copy: each must be named by a line of its own.
copy="$work/planted"
cp -r "$work/tree" "$copy"
for plant in "${plants[@]}"; do
  IFS='|' read -r file line _ <<<"$plant"
  mkdir -p "$(dirname "$copy/$file")"
  echo "$line" >>"$copy/$file"
done
output=$("$check" "$copy")
[[ $? -ne 0 ]] || fail "the planted tree passed"
for plant in "${plants[@]}"; do
  IFS='|' read -r file line expected <<<"$plant"
  [[ "$output" == *"$expected"* ]] || fail "$file with '$line': no line says '$expected'"
done
[[ $failed -eq 0 ]] || echo "$output"
exit $failed
