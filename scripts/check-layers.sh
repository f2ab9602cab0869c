#!/usr/bin/env bash
# Include direction between the source folders: each folder may include only itself and the
# folders above it in this list, never one below it. Prints every include that points the
# wrong way and exits 1 when there is one.
set -euo pipefail
cd "$(dirname "$0")/../src"

layers=(common lang project params lorawan canopen editors map image update app cli)
rank() {
    local i
    for i in "${!layers[@]}"; do
        if [ "${layers[$i]}" = "$1" ]; then echo "$i"; return; fi
    done
    echo -1
}

status=0
for folder in "${layers[@]}"; do
    [ -d "$folder" ] || continue
    own=$(rank "$folder")
    while IFS=: read -r file line include; do
        target=$(sed -E 's/.*#include "([^/"]+)\/.*/\1/' <<<"$include")
        theirs=$(rank "$target")
        if [ "$theirs" -lt 0 ] || [ "$theirs" -gt "$own" ]; then
            echo "$file:$line: $folder includes $target, which is not above it"
            status=1
        fi
    done < <(grep -rn --include='*.h' --include='*.cpp' -E '^#include "[^/"]+/' "$folder" || true)
done
exit $status
