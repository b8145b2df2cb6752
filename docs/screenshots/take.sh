#!/usr/bin/env bash
# Takes the README's screenshots: runs every readme_*.script here with the replay
# tool, each in a fresh copy of build/data/ with the opening instructions off, and
# keeps the pictures they shoot here.
#   docs/screenshots/take.sh [BUILD_DIRECTORY]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
for script in "$here"/readme_*.script; do
  work=$(mktemp -d)
  cp "$build"/data/* "$work"/
  printf '"(OFF)"\r\n' > "$work/instr.dat"
  (cd "$work" && "$build/twofold-replay" "$script")
  cp "$work"/readme_*.png "$here"/
  rm -rf "$work"
done
