#!/usr/bin/env bash
# Checks where the program's includes point; ctest runs it as code.includes_point_down.
#   - app/, lesson/ and animation/ include no Qt header: neither Qt's own (<QString>, <QtGlobal> …) nor a
#     ui header that includes Qt (ui/…/*_qt.h). They speak the ui layer's vocabulary only.
#
#   bash tools/check_layers.sh [REPOSITORY]
#
# Prints every include that breaks a rule, and exits 1 when there is one.
set -euo pipefail

repo_root=${1:-"$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"}
cd "$repo_root"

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

if ((failed)); then
    exit 1
fi
echo "includes point down: app/, lesson/ and animation/ include no Qt"
