#!/usr/bin/env bash
# The real window on a private Xvfb screen that changes under it, and at every scale factor:
#   - a projector that mirrors the screen at a lower resolution (1280 × 1024 to 1024 × 768 and 800 × 600 while
#     the lesson is open): the window fits itself to the new screen as at start, the full-screen view covers
#     the new screen, and "離開" stays on the screen and ends the program;
#   - QT_SCALE_FACTOR, whole and fractional, on screens of several sizes: the window lies wholly on the screen
#     (not one pixel beyond it) and is as large as fits.
# The screen changes size through RandR (xrandr), as a desktop's display settings change it.
#
#   bash screen_changes.sh PROGRAM LESSON_SCREEN ARTEFACT_DIR
#
# Exits 77 (skipped) when Xvfb, xdotool, xrandr or ImageMagick's import is missing.
set -euo pipefail

usage="usage: screen_changes.sh PROGRAM LESSON_SCREEN ARTEFACT_DIR"
program=${1:?$usage}
lesson_screen=${2:?$usage}
artefacts=${3:?$usage}
# The largest screen of the table below: RandR can make Xvfb's screen smaller than it started, never larger.
SCREEN_WIDTH=1920 SCREEN_HEIGHT=1200
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
require_tools Xvfb xdotool xrandr import
start_screen

set_screen() { # width height
    local mode="$1x$2"
    if ! xrandr | grep -qE "^ +$mode "; then
        xrandr --newmode "$mode" 60 "$1" $(($1 + 1)) $(($1 + 2)) $(($1 + 3)) "$2" $(($2 + 1)) $(($2 + 2)) $(($2 + 3))
        xrandr --addmode screen "$mode"
    fi
    xrandr --output screen --mode "$mode" --fb "$mode"
    echo "the screen is now $mode"
}

# Polls the window's geometry (in the screen's own pixels) until it is as expected.
wait_for_window() { # x y width height description
    local started=$SECONDS
    while ((SECONDS - started < DEADLINE_SECONDS)); do
        kill -0 "$program_pid" 2>/dev/null || fail "the program ended while waiting for: $5"
        find_window >/dev/null
        if [[ "$window_x,$window_y,$WIDTH,$HEIGHT" == "$1,$2,$3,$4" ]]; then
            echo "seen: $5 ($3 × $4 at $1, $2)"
            return
        fi
        sleep 0.2
    done
    import -window root "$artefacts/failed-window.png"
    fail "not seen within $DEADLINE_SECONDS s: $5 (the window is $WIDTH × $HEIGHT at $window_x, $window_y;" \
        "expected $3 × $4 at $1, $2)"
}

# --- a projector changes the screen while the lesson is open ------------------------------------------------
set_screen 1280 1024
start_lesson
wait_for_window 128 128 1024 768 "the board's own size in the middle of a 1280 × 1024 screen"

set_screen 1024 768
wait_for_window 0 0 1024 768 "the window fitted to a 1024 × 768 screen"
import -window root "$artefacts/01-at-1024x768.png"

set_screen 800 600
wait_for_window 0 0 800 600 "the window fitted to an 800 × 600 screen"
import -window root "$artefacts/02-at-800x600.png"

xdotool key --window "$window_id" F11
set_screen 1280 1024
wait_for_window 0 0 1280 1024 "the full-screen view covering the screen grown back to 1280 × 1024"
import -window root "$artefacts/03-full-screen-at-1280x1024.png"
set_screen 1024 768
wait_for_window 0 0 1024 768 "the full-screen view covering a 1024 × 768 screen"

set_screen 1280 1024
xdotool key --window "$window_id" F11
wait_for_window 128 128 1024 768 "the window back in the middle of the screen after F11"

set_screen 800 600
wait_for_window 0 0 800 600 "the window fitted to an 800 × 600 screen again"
# "離開" (897, 1, 126 × 48 on the board) where the window shows the board, at 800 / 1024 of its size.
xdotool mousemove --sync $((960 * 800 / 1024)) $((25 * 800 / 1024)) click 1
wait_for_exit "離開 was clicked on the 800 × 600 screen"
((exit_status == 0)) || fail "the program exited with status $exit_status after 離開"

# --- every scale factor -----------------------------------------------------------------------------------
# Screens and factors, whole and fractional; the first two are where the window once spilled a pixel.
readonly SCALED_SCREENS=(
    "1280 1024 3" "1279 1023 2" "1280 1024 2" "1280 1024 1.5" "1366 768 1.25"
    "1920 1080 1.75" "1920 1200 2" "1024 768 1.5" "1023 767 2" "800 600 2.5"
)
for case in "${SCALED_SCREENS[@]}"; do
    read -r screen_w screen_h factor <<<"$case"
    set_screen "$screen_w" "$screen_h"
    start_lesson env QT_SCALE_FACTOR="$factor" "$program"
    sleep 1 # Qt's own late placement, if any, has had its time
    find_window >/dev/null
    echo "SCALE $screen_w × $screen_h at $factor: the window is $WIDTH × $HEIGHT at $window_x, $window_y"
    ((window_x >= 0 && window_y >= 0 && window_x + WIDTH <= screen_w && window_y + HEIGHT <= screen_h)) ||
        fail "at QT_SCALE_FACTOR=$factor the $WIDTH × $HEIGHT window at $window_x, $window_y reaches past the" \
            "$screen_w × $screen_h screen"
    # As large as fits: the board at its own size times the factor, or the largest 4:3 the screen holds,
    # less what rounding to whole pixels of Qt's may cost (two of them).
    awk -v w="$WIDTH" -v sw="$screen_w" -v sh="$screen_h" -v f="$factor" 'BEGIN {
        largest = 1024 * f; if (sw < largest) largest = sw; if (sh * 4 / 3 < largest) largest = sh * 4 / 3
        exit !(w >= largest - 2 * f - 1) }' ||
        fail "at QT_SCALE_FACTOR=$factor the window is only $WIDTH wide on the $screen_w × $screen_h screen"
    kill "$program_pid"
    wait "$program_pid" 2>/dev/null || true
    program_pid=""
done

echo "PASSED: the window fits the screen as it changes, and at every scale factor"
