#!/usr/bin/env bash
# The layering check itself: quiet on the tree, and loud on a copy of it with one arrow
# planted back up (render/ including the program) and one reaching the platform.
set -uo pipefail
top=${1:-$(cd "$(dirname "$0")/.." && pwd)}
check="$top/tests/layering_check.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "layering_check_test: $*"; failed=1; }

(cd "$top" && cp -r table host screen input render menus engine "$work/")
"$check" "$work" >/dev/null || fail "the unchanged tree does not pass"

mkdir -p "$work/planted" && (cd "$work" && cp -r table host screen input render menus engine planted/)
echo '#include "engine/program.h"' >>"$work/planted/render/card_drawing.h"
output=$("$check" "$work/planted")
[[ $? -ne 0 ]] || fail "an include from render/ up to engine/ passed"
[[ "$output" == *"render/card_drawing.h includes engine/program.h"* ]] || fail "no line names the planted include: $output"

mkdir -p "$work/platform" && (cd "$work" && cp -r table host screen input render menus engine platform/)
echo '#include <thread>' >>"$work/platform/menus/buttons.cpp"
"$check" "$work/platform" >/dev/null && fail "menus/ including <thread> passed"
exit $failed
