#!/usr/bin/env bash
# What the walkthrough costs full screen on a large screen, against the same walkthrough in the 1024 x 768
# window, on a private Xvfb screen of the given size.
#
#   bash tools/perf/measure-full-screen.sh PROGRAM [WIDTHxHEIGHT] [RUNS]
#
# For each run, twice (in the window, then full screen after F11): starts PROGRAM, waits for the problem, clicks
# "排列方法" where the board shows it, and reads from /proc the program's processor time over the 13.5 s of
# the walkthrough at the default speed, and counts the frames it painted meanwhile (TARNWICK_FRAME_LOG).
# The screen is 3840x2160 unless given; RUNS is 3 unless given. Where the button stands comes from the
# program's layout, through the end-to-end tests' tarnwick_lesson_screen --geometry of the same build (or
# LESSON_SCREEN). Prints one line a run and a summary: the full screen's processor time as a multiple of the
# window's. Needs Xvfb and xdotool.
set -euo pipefail

program=${1:?usage: measure-full-screen.sh PROGRAM [WIDTHxHEIGHT] [RUNS]}
screen_size=${2:-3840x2160}
runs=${3:-3}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/xvfb-screen.sh"

readonly SETTLE_SECONDS=3 WALKTHROUGH_SECONDS=13.5
lesson_screen=${LESSON_SCREEN:-$(dirname "$program")/../tests/e2e/tarnwick_lesson_screen}
layout=$("$lesson_screen" --geometry) || {
    echo "measure-full-screen.sh: cannot read the layout with $lesson_screen --geometry (build the tests, or set LESSON_SCREEN)" >&2
    exit 1
}
# shellcheck disable=SC2154 # BOARD_*, ARRANGE_BUTTON_X, BUTTON_* come from the layout
eval "$layout"
# The board's size and the middle of "排列方法" on it.
readonly BOARD_W=$BOARD_WIDTH BOARD_H=$BOARD_HEIGHT
readonly ARRANGE_X=$((ARRANGE_BUTTON_X + BUTTON_W / 2)) ARRANGE_Y=$((BUTTON_Y + BUTTON_H / 2))

program_pid=""
cleanup() {
    if [[ -n "$program_pid" ]]; then kill "$program_pid" 2>/dev/null || true; fi
    stop_xvfb
}
trap cleanup EXIT

start_xvfb "${screen_size}x24"

# shellcheck disable=SC2154 # xvfb_work comes from xvfb-screen.sh
frames_so_far() { grep -c '^frame$' "$xvfb_work/program.log" || true; }

# Clicks a point of the board wherever the window shows it, scaled and centred as the program shows it.
click_on_board() { # window id, board x, board y
    # shellcheck disable=SC2034 # all set by getwindowgeometry --shell
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
    awk -v x="$2" -v y="$3" -v wx="$X" -v wy="$Y" -v w="$WIDTH" -v h="$HEIGHT" -v bw="$BOARD_W" -v bh="$BOARD_H" '
        BEGIN { s = w / bw < h / bh ? w / bw : h / bh
                printf "%d %d\n", wx + (w - bw * s) / 2 + x * s, wy + (h - bh * s) / 2 + y * s }' |
        { read -r px py; xdotool mousemove --sync "$px" "$py" click 1; }
}

# Prints "CPU_SECONDS FRAMES WIDTHxHEIGHT" of one walkthrough.
one_walkthrough() { # full (1) or windowed (0)
    TARNWICK_FRAME_LOG=1 "$program" >"$xvfb_work/program.log" 2>&1 &
    program_pid=$!
    # shellcheck disable=SC2034 # all set by getwindowgeometry --shell
    local window_id WIDTH HEIGHT X Y SCREEN WINDOW
    timeout 60 xdotool search --sync --onlyvisible --name Velmora >/dev/null
    sleep "$SETTLE_SECONDS"
    # Asked again once settled: the window Qt showed first may have made way for another.
    window_id=$(xdotool search --onlyvisible --name Velmora | tail -n1)
    if (($1)); then
        # No window manager runs here: the window takes the keyboard's focus directly.
        xdotool windowfocus --sync "$window_id" key F11
        for ((i = 0; i < 100; i++)); do
            eval "$(xdotool getwindowgeometry --shell "$window_id")"
            [[ "${WIDTH}x${HEIGHT}" == "$screen_size" ]] && break
            sleep 0.1
        done
    fi
    sleep "$SETTLE_SECONDS"
    eval "$(xdotool getwindowgeometry --shell "$window_id")"
    local before after frames_before
    read -r before _ < <(process_cost "$program_pid")
    frames_before=$(frames_so_far)
    click_on_board "$window_id" "$ARRANGE_X" "$ARRANGE_Y"
    sleep "$WALKTHROUGH_SECONDS"
    read -r after _ < <(process_cost "$program_pid")
    echo "$(awk -v ns=$((after - before)) 'BEGIN { printf "%.3f", ns / 1e9 }') $(($(frames_so_far) - frames_before)) ${WIDTH}x${HEIGHT}"
    kill "$program_pid"
    wait "$program_pid" 2>/dev/null || true
    program_pid=""
}

echo "screen $screen_size, $runs runs, the walkthrough ($WALKTHROUGH_SECONDS s at the default speed)"
ratios=()
for ((run = 1; run <= runs; run++)); do
    one_walkthrough 0 >"$xvfb_work/window"
    one_walkthrough 1 >"$xvfb_work/full"
    read -r window_cpu window_frames window_size <"$xvfb_work/window"
    read -r full_cpu full_frames full_size <"$xvfb_work/full"
    ratio=$(awk -v f="$full_cpu" -v w="$window_cpu" 'BEGIN { printf "%.2f", f / w }')
    ratios+=("$ratio")
    printf 'run %d: window %s: %s s CPU, %d frames; full screen %s: %s s CPU, %d frames; full / window %s\n' \
        "$run" "$window_size" "$window_cpu" "$window_frames" "$full_size" "$full_cpu" "$full_frames" "$ratio"
done
printf '%s\n' "${ratios[@]}" | sort -n | awk '{ r[NR] = $1 } END { printf "full screen / window: median %s (from %s to %s)\n", r[int((NR + 1) / 2)], r[1], r[NR] }'
