#!/usr/bin/env bash
# What the full-screen board shows at the end of each step, to compare two builds pixel for pixel.
#
#   bash tools/perf/full-screen-pictures.sh PROGRAM FOLDER [WIDTHxHEIGHT] [BEFORE_FOLDER]
#
# Starts PROGRAM on a private Xvfb screen of that size (3840x2160 unless given), with the problem drawn from a
# fixed seed (TARNWICK_SEED, 4 unless set), presses F11, plays "出題", "排列方法" and "計算結果" in turn, and
# once the board has painted no frame for four seconds saves the screen as FOLDER/1-problem.png,
# 2-arrangements.png and 3-results.png. With BEFORE_FOLDER (another build's pictures), prints how many pixels
# of each differ and fails if any do. Needs Xvfb, xdotool and ImageMagick.
set -euo pipefail

program=${1:?usage: full-screen-pictures.sh PROGRAM FOLDER [WIDTHxHEIGHT] [BEFORE_FOLDER]}
folder=${2:?usage: full-screen-pictures.sh PROGRAM FOLDER [WIDTHxHEIGHT] [BEFORE_FOLDER]}
screen_size=${3:-3840x2160}
before=${4:-}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/xvfb-screen.sh"
source "$here/board-on-screen.sh"

readonly QUIET_SECONDS=4 LONGEST_STEP_SECONDS=90
read_board_layout "$program" full-screen-pictures.sh
mkdir -p "$folder"

trap stop_program_and_screen EXIT

# Returns once no frame has been painted for QUIET_SECONDS: the step has played to its end.
wait_until_still() {
    local seen=-1 now still_since=$SECONDS started=$SECONDS
    while ((SECONDS - started < LONGEST_STEP_SECONDS)); do
        now=$(frames_so_far "$xvfb_work/program.log")
        if ((now != seen)); then seen=$now still_since=$SECONDS; fi
        ((SECONDS - still_since >= QUIET_SECONDS)) && return 0
        sleep 0.5
    done
    echo "full-screen-pictures.sh: the board was still painting after $LONGEST_STEP_SECONDS s" >&2
    exit 1
}

start_xvfb "${screen_size}x24"
export TARNWICK_SEED=${TARNWICK_SEED:-4}
# shellcheck disable=SC2154 # xvfb_work comes from xvfb-screen.sh
start_program "$program" "$xvfb_work/program.log"
go_full_screen "$screen_size"
# shellcheck disable=SC2154 # the buttons' places come from the layout
steps=("$PROBLEM_BUTTON_X 1-problem" "$ARRANGE_BUTTON_X 2-arrangements" "$RESULT_BUTTON_X 3-results")
for step in "${steps[@]}"; do
    read -r button name <<<"$step"
    click_step_button "$button"
    sleep 1
    wait_until_still
    import -window root "$folder/$name.png"
done

[[ -n "$before" ]] || exit 0
differing=0
for step in "${steps[@]}"; do
    read -r _ name <<<"$step"
    pixels=$(compare -metric AE "$before/$name.png" "$folder/$name.png" null: 2>&1 || true)
    echo "$name: $pixels pixels differ"
    [[ "$pixels" == 0 ]] || differing=1
done
exit "$differing"
