#!/usr/bin/env bash
# What the walkthrough costs full screen on a large screen, against the same walkthrough in the 1024 x 768
# window, on a private Xvfb screen of the given size.
#
#   bash tools/perf/measure-full-screen.sh PROGRAM [WIDTHxHEIGHT] [RUNS]
#
# For each run, twice (in the window, then full screen after F11): starts PROGRAM, waits for the problem, clicks
# "排列方法" where the board shows it, and reads from /proc the program's processor time over the 13.5 s of
# the walkthrough at the default speed, counts the frames it painted meanwhile (TARNWICK_FRAME_LOG), and reads
# its peak resident memory.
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

source "$here/board-on-screen.sh"

readonly WALKTHROUGH_SECONDS=13.5
read_board_layout "$program" measure-full-screen.sh

trap stop_program_and_screen EXIT

start_xvfb "${screen_size}x24"

# Prints "CPU_SECONDS FRAMES WIDTHxHEIGHT PEAK_MIB" of one walkthrough.
one_walkthrough() { # full (1) or windowed (0)
    # shellcheck disable=SC2034 # all set by getwindowgeometry --shell
    local WIDTH HEIGHT X Y SCREEN WINDOW before after frames_before
    # shellcheck disable=SC2154 # xvfb_work comes from xvfb-screen.sh
    local log=$xvfb_work/program.log
    start_program "$program" "$log"
    if (($1)); then go_full_screen "$screen_size"; else sleep "$BOARD_SETTLE_SECONDS"; fi
    eval "$(xdotool getwindowgeometry --shell "$window_id")"
    read -r before _ < <(process_cost "$program_pid")
    frames_before=$(frames_so_far "$log")
    # shellcheck disable=SC2154 # ARRANGE_BUTTON_X comes from the layout
    click_step_button "$ARRANGE_BUTTON_X"
    sleep "$WALKTHROUGH_SECONDS"
    read -r after _ < <(process_cost "$program_pid")
    echo "$(awk -v ns=$((after - before)) 'BEGIN { printf "%.3f", ns / 1e9 }') $(($(frames_so_far "$log") - frames_before))" \
        "${WIDTH}x${HEIGHT} $(($(peak_rss_kib "$program_pid") / 1024))"
    kill "$program_pid"
    wait "$program_pid" 2>/dev/null || true
    program_pid=""
}

echo "screen $screen_size, $runs runs, the walkthrough ($WALKTHROUGH_SECONDS s at the default speed)"
ratios=()
for ((run = 1; run <= runs; run++)); do
    one_walkthrough 0 >"$xvfb_work/window"
    one_walkthrough 1 >"$xvfb_work/full"
    read -r window_cpu window_frames window_size window_mib <"$xvfb_work/window"
    read -r full_cpu full_frames full_size full_mib <"$xvfb_work/full"
    ratio=$(awk -v f="$full_cpu" -v w="$window_cpu" 'BEGIN { printf "%.2f", f / w }')
    ratios+=("$ratio")
    printf 'run %d: window %s: %s s CPU, %d frames, %d MiB; full screen %s: %s s CPU, %d frames, %d MiB; full / window %s\n' \
        "$run" "$window_size" "$window_cpu" "$window_frames" "$window_mib" "$full_size" "$full_cpu" "$full_frames" \
        "$full_mib" "$ratio"
done
printf '%s\n' "${ratios[@]}" | sort -n | awk '{ r[NR] = $1 } END { printf "full screen / window: median %s (from %s to %s)\n", r[int((NR + 1) / 2)], r[1], r[NR] }'
