#!/usr/bin/env bash
# Fails when an include points up a layer, or when code above host/ reaches the
# platform (SDL, operating-system headers, the real clock, sleeping) by itself.
set -uo pipefail
top=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$top" || exit 2
status=0
complain() { echo "layering: $*"; status=1; }

program_dirs="engine render input menus"
for file in $(git ls-files 'host/*' 'screen/*' 'engine/*' 'render/*' 'input/*' 'menus/*' 2>/dev/null || find host screen engine render input menus -type f); do
  case "$file" in *.h|*.cpp) ;; *) continue ;; esac
  layer=${file%%/*}
  while IFS= read -r include; do
    target=${include#*\"}; target=${target%\"*}
    target_layer=${target%%/*}
    case "$layer" in
      host)
        [[ "$target_layer" == host ]] || complain "$file includes $target (host/ knows nothing above it)" ;;
      screen)
        [[ "$target_layer" == screen || "$target" == host/host.h ]] || complain "$file includes $target (screen/ sees only screen/ and host/host.h)" ;;
      *)
        if [[ "$target_layer" == host && "$target" != host/host.h ]]; then complain "$file includes $target (only main and tools pick a host)"; fi ;;
    esac
  done < <(grep -E '^\s*#\s*include\s+"' "$file")
  if [[ "$layer" != host ]]; then
    if grep -nE '^\s*#\s*include\s*<(SDL[^>]*|unistd\.h|sys/[^>]*|fcntl\.h|windows\.h|chrono|thread|ctime|time\.h|fstream|filesystem|cstdio|stdio\.h)>' "$file"; then
      complain "$file reaches the platform directly (only host/ may)"
    fi
  fi
done
exit $status
