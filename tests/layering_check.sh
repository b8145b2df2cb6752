#!/usr/bin/env bash
# Fails when an include points up a layer, or when code above host/ reaches the
# platform (SDL, operating-system headers, the real clock, sleeping) by itself.
# The layers, lowest first; each may include its own and those before it:
#   table/  host/host.h  screen/  input/  render/  menus/  engine/
# table/, the rules at the bottom, includes nothing of the project but itself.
set -uo pipefail
top=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$top" || exit 2
status=0
complain() { echo "layering: $*"; status=1; }

layers=(table screen input render menus engine)
rank() {
  local i
  for i in "${!layers[@]}"; do [[ "${layers[$i]}" == "$1" ]] && { echo $((i + 1)); return; }; done
  echo 0
}

for file in $(git ls-files 'table/*' 'host/*' 'screen/*' 'engine/*' 'render/*' 'input/*' 'menus/*' 2>/dev/null || find table host screen engine render input menus -type f); do
  case "$file" in *.h|*.cpp) ;; *) continue ;; esac
  layer=${file%%/*}
  while IFS= read -r include; do
    target=${include#*\"}; target=${target%\"*}
    target_layer=${target%%/*}
    if [[ "$layer" == host ]]; then
      [[ "$target_layer" == host ]] || complain "$file includes $target (host/ knows nothing above it)"
      continue
    fi
    if [[ "$layer" == table ]]; then
      [[ "$target_layer" == table ]] || complain "$file includes $target (table/ includes only itself)"
      continue
    fi
    if [[ "$target_layer" == host ]]; then
      [[ "$target" == host/host.h ]] || complain "$file includes $target (only main and tools pick a host)"
      continue
    fi
    own=$(rank "$layer")
    theirs=$(rank "$target_layer")
    if [[ $theirs -eq 0 ]]; then
      complain "$file includes $target (outside the game's layers)"
    elif [[ $theirs -gt $own ]]; then
      complain "$file includes $target ($layer/ sits below $target_layer/: ${layers[*]})"
    fi
  done < <(grep -E '^\s*#\s*include\s+"' "$file")
  if [[ "$layer" != host ]]; then
    if grep -nE '^\s*#\s*include\s*<(SDL[^>]*|unistd\.h|sys/[^>]*|fcntl\.h|windows\.h|chrono|thread|ctime|time\.h|fstream|filesystem|cstdio|stdio\.h)>' "$file"; then
      complain "$file reaches the platform directly (only host/ may)"
    fi
  fi
done
# The solver's search stands on the table's rules alone, beside the program:
# solver/ includes solver/ and table/, never the engine, a host, the screen or a tool.
for file in $(git ls-files 'solver/*' 2>/dev/null || find solver -type f); do
  case "$file" in *.h|*.cpp) ;; *) continue ;; esac
  while IFS= read -r include; do
    target=${include#*\"}; target=${target%\"*}
    case "${target%%/*}" in
      solver|table) ;;
      *) complain "$file includes $target (solver/ sees only solver/ and table/)" ;;
    esac
  done < <(grep -E '^\s*#\s*include\s+"' "$file")
done
exit $status
