#!/usr/bin/env bash
# Checks where the program's includes point; ctest runs it as code.includes_point_down.
#   - app/, lesson/ and animation/ include no Qt header: neither Qt's own (<QString>, <QtGlobal> …) nor a
#     ui header that includes Qt (ui/…/*_qt.h). They speak the ui layer's vocabulary only.
#   - The ui layer's rooms include only downward, from the bottom up: paint, controls, time, host, shell
#     (ui/Types.h, at the top of ui/, is everyone's).
#   - No files of ui/ include each other in a loop (a source and its header count as one file).
#
#   bash tools/check_layers.sh [REPOSITORY]
#
# Prints every include that breaks a rule, and exits 1 when there is one.
set -euo pipefail

repo_root=${1:-"$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"}
cd "$repo_root"
readonly ROOMS=(paint controls time host shell)

# "FILE:LINE:HEADER" for every #include in the given folders' C++ files.
includes() { # folder …
    local folder
    for folder in "$@"; do
        [[ -d "$folder" ]] || continue
        grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "$folder" |
            sed -E 's/^([^:]*:[0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]*)[>"].*/\1:\2/'
    done
}

failed=0
complain() { # message
    echo "$1"
    failed=1
}

# --- no Qt above ui/ ---------------------------------------------------------------------------------------
while IFS=: read -r file line header; do
    if [[ "$header" =~ ^Q[A-Za-z0-9_/]*$ || "$header" =~ ^ui/.*_qt\.h$ ]]; then
        complain "$file:$line: includes $header; only ui/ may include Qt"
    fi
done < <(includes app lesson animation)

# --- rooms include downward -------------------------------------------------------------------------------
rank_of() { # room; prints its floor, or nothing for a folder that is no room
    local i
    for i in "${!ROOMS[@]}"; do
        if [[ "${ROOMS[i]}" == "$1" ]]; then
            echo "$i"
            return
        fi
    done
}

edges=()
while IFS=: read -r file line header; do
    [[ "$header" == ui/* ]] || continue
    [[ "$header" == ui/Types.h ]] && continue
    from_room=$(cut -d/ -f2 <<<"$file")
    to_room=$(cut -d/ -f2 <<<"$header")
    from_rank=$(rank_of "$from_room")
    to_rank=$(rank_of "$to_room")
    if [[ -z "$to_rank" ]]; then
        complain "$file:$line: includes $header, which is in no room of ui/"
        continue
    fi
    if [[ -z "$from_rank" ]]; then
        complain "$file:$line: $file is in no room of ui/"
    elif ((to_rank > from_rank)); then
        complain "$file:$line: includes $header: $from_room stands below $to_room, and includes point down"
    fi
    # One file: the source and its header, with or without the _qt mark.
    edges+=("$(sed -E 's/(_qt)?\.(h|cpp)$//' <<<"$file") $(sed -E 's/(_qt)?\.h$//' <<<"$header")")
done < <(includes ui)

# --- no loops inside ui/ -----------------------------------------------------------------------------------
loops=$(printf '%s\n' "${edges[@]}" | awk '
    $1 != $2 && !seen[$1 " " $2]++ { next_of[$1] = next_of[$1] " " $2; files[$1]; files[$2] }
    # Depth first; a file met again while it is still on the path closes a loop, printed from that file on.
    function visit(f,    n, i, list, j, loop) {
        if (state[f] == 1) {
            for (j = 1; path[j] != f; j++) {}
            for (loop = path[j]; j < depth; ) loop = loop " -> " path[++j]
            print loop " -> " f
            return
        }
        if (state[f] == 2) return
        state[f] = 1
        path[++depth] = f
        n = split(next_of[f], list, " ")
        for (i = 1; i <= n; i++) visit(list[i])
        depth--
        state[f] = 2
    }
    END { for (f in files) if (!state[f]) visit(f) }')
if [[ -n "$loops" ]]; then
    complain "files of ui/ that include each other in a loop:"
    echo "$loops"
fi

if ((failed)); then
    exit 1
fi
echo "includes point down: app/, lesson/ and animation/ include no Qt; ui/ rooms ${ROOMS[*]}, no loops"
