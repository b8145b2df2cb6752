#!/usr/bin/env bash
# Fails when a document names a test (Suite.Name, as in docs/faithfulness.md) that none
# of the test programs holds, so that a test renamed or removed cannot leave a promise
# without its proof.
#   tests/cited_tests_check.sh TOP TEST_PROGRAM...
set -uo pipefail
top=$1
shift
known=$(mktemp)
trap 'rm -f "$known"' EXIT
# gtest lists "Prefix/Suite." and then "  Name/Param  # GetParam() = ..."; a document
# names the suite and the test without the prefix and the parameter.
for program in "$@"; do
  "$program" --gtest_list_tests | awk '
    /^[^ ]/ { suite = $1; sub(/\.$/, "", suite); sub(/^.*\//, "", suite); next }
    /^  / { name = $1; sub(/\/.*$/, "", name); print suite "." name }'
done | sort -u >"$known"
[[ -s "$known" ]] || { echo "cited tests: no test listed by $*"; exit 2; }
status=0
for doc in "$top"/docs/*.md "$top"/README.md "$top"/bench/README.md; do
  for cited in $(grep -oE '\b[A-Z][A-Za-z0-9]*Test\.[A-Z][A-Za-z0-9]*' "$doc" | sort -u); do
    if ! grep -qxF "$cited" "$known"; then
      echo "cited tests: ${doc#"$top"/} names $cited, which no test program holds"
      status=1
    fi
  done
done
exit $status
