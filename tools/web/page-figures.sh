#!/usr/bin/env bash
# The page's figures: the size of the files a browser fetches for the lesson (raw, and as a server sends
# them), the time from opening it to the first painted board on a weak device and a slow network
# (page-load-time.py), the browser's idle CPU (from the browser test), the page's own frame times during the
# walkthrough (page-frames.py), the browser's optimising compiles around its click (page-compiling.py), and
# the dispatcher's lateness in the page (the lateness tool built as a page of its own, tarnwick-lateness.html,
# read from the browser's console).
#
#   bash tools/web/page-figures.sh [RUNS]
#
# RUNS (3 unless given) is the number of runs of each timing, the lateness included. Run after
# `bash tools/setup.sh web`, which leaves build-web/, the native screenshot helper and the native scene tool
# behind.
set -euo pipefail

repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$repo_root"
readonly BUILD_DIR=build-web LESSON_SCREEN=build/tests/e2e/tarnwick_lesson_screen SCENE_TOOL=build/tools/tarnwick-scene
[[ -f "$BUILD_DIR/tarnwick.wasm.gz" && -x "$LESSON_SCREEN" && -x "$SCENE_TOOL" ]] || {
    echo "run bash tools/setup.sh web first" >&2
    exit 1
}

runs=${1:-3}

# A server that compresses sends the page's text files compressed; the program is fetched as
# tarnwick.wasm.gz, which is compressed already and sent as it is.
echo "== the files a browser fetches for the lesson: bytes, and bytes as a server sends them (gzip -9)"
total_raw=0 total_sent=0
for file in tarnwick.html tarnwick.js tarnwick.wasm.gz qtloader.js; do
    raw=$(stat -c %s "$BUILD_DIR/$file")
    if [[ $file == *.gz ]]; then sent=$raw; else sent=$(gzip -9 -c "$BUILD_DIR/$file" | wc -c); fi
    printf '%-17s %10d %10d\n' "$file" "$raw" "$sent"
    total_raw=$((total_raw + raw)) total_sent=$((total_sent + sent))
done
printf '%-17s %10d %10d\n' total "$total_raw" "$total_sent"
printf '%-17s %10d   (unpacked by the page; fetched only by a browser that cannot unpack)\n' tarnwick.wasm \
    "$(stat -c %s "$BUILD_DIR/tarnwick.wasm")"

echo "== opening the page: the loading screen and the first painted board, throttled"
python3 tools/web/page-load-time.py "$BUILD_DIR" "$LESSON_SCREEN" "$runs"

echo "== idle CPU (the browser test, with figures)"
python3 tests/e2e/lesson_in_browser.py "$BUILD_DIR" "$LESSON_SCREEN" "$SCENE_TOOL" "$BUILD_DIR/screenshots" --figures |
    grep -E '^(FIGURE|PASSED|FAILED)'

echo "== the page's frames while the walkthrough plays"
python3 tools/web/page-frames.py "$BUILD_DIR" "$LESSON_SCREEN" "$runs"

echo "== the browser's optimising compiles around the walkthrough's click"
python3 tools/web/page-compiling.py "$BUILD_DIR" "$LESSON_SCREEN" "$runs"

echo "== the dispatcher's lateness in the page (tarnwick-lateness, speed setting 3)"
kit=$(bash tools/qt-kit.sh web)
export EMSDK=$kit/emsdk
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
nice -n 10 cmake --build "$BUILD_DIR" --parallel "$(nproc)" --target tarnwick-lateness >/dev/null
# One run's median moves by several milliseconds with what else the machine does, so it is run RUNS times.
for ((run = 1; run <= runs; run++)); do
    echo "-- run $run"
    python3 tools/web/console_of_page.py "$BUILD_DIR" tools/lateness/tarnwick-lateness.html '^all ' |
        grep -E '^(walkthrough|working|all) '
done
