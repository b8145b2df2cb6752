#!/usr/bin/env bash
# Fails when a C++ file of the tree is not formatted as the project's .clang-format says.
set -uo pipefail
top=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$top" || exit 2
if ! command -v clang-format >/dev/null; then
  echo "format: clang-format is missing (scripts/install-deps test installs it)"
  exit 1
fi
files=$(git ls-files '*.cpp' '*.h' 2>/dev/null || find . -name '*.cpp' -o -name '*.h' | grep -v '^./build')
# shellcheck disable=SC2086
clang-format --dry-run --Werror $files
