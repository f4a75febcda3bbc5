#!/usr/bin/env bash
# The real program under a real window manager (openbox) on a private Xvfb screen: what the window system
# does to the lesson window must not upset the lesson.
#   - F11 twice and the blank key twice leave the problem and the presentation as they were;
#   - clicks on the blank view act on nothing ("出題" does not draw, "離開" does not close);
#   - going to another window and coming back draws a new problem, also right after a change of view;
#   - when another program destroys the window, the program ends (status 0) instead of running on unseen.
#
#   bash window_system.sh PROGRAM LESSON_SCREEN ARTEFACT_DIR
#
# Exits 77 (skipped) when Xvfb, xdotool, ImageMagick's import or openbox is missing.
set -euo pipefail

usage="usage: window_system.sh PROGRAM LESSON_SCREEN ARTEFACT_DIR"
program=${1:?$usage}
lesson_screen=${2:?$usage}
artefacts=${3:?$usage}
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
require_tools Xvfb xdotool import openbox xmessage
start_screen

openbox --sm-disable >"$work/openbox.log" 2>&1 &
background_pids+=($!)
for ((i = 0; i < 100; i++)); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
done

start_lesson

problem_drawn() {
    shown "$problem_button" && shown "$arrange_button" && ! shown "$result_button"
}
wait_for_screen 01-problem-drawn.png "a problem drawn, 出題 and 排列方法 shown" problem_drawn

click_at $((ARRANGE_BUTTON_X + BUTTON_W / 2)) $((BUTTON_Y + BUTTON_H / 2))
headings_shown() {
    navy_in_every_block 0 150 && ! shown "$arrange_button" && ! shown "$problem_button"
}
wait_for_screen 02-walkthrough.png "the six headings of the walkthrough" headings_shown
problem=$number_row

# The window manager is done with the lesson window (it is the active window again, at the board's size),
# and the lesson goes on as it was: the same problem, the walkthrough still on the board, nothing blanked.
settled_and_unchanged() {
    find_window
    [[ "$(xdotool getactivewindow 2>/dev/null)" == "$window_id" ]] &&
        ((WIDTH == BOARD_WIDTH && HEIGHT == BOARD_HEIGHT)) &&
        [[ "$number_row" == "$problem" ]] && navy_in_every_block 0 150 && ! shown "$problem_button"
}
expect_unchanged() { # artefact what-was-done
    wait_for_screen "$1" "the lesson as it was after $2" settled_and_unchanged
}
full_screen() {
    find_window
    ((WIDTH == SCREEN_WIDTH && HEIGHT == SCREEN_HEIGHT))
}
blanked() { # The whole board is black.
    ((black_pixels >= BOARD_WIDTH * BOARD_HEIGHT))
}

xdotool key --window "$window_id" F11
wait_for_screen 03a-full-screen.png "the window full screen after F11" full_screen
xdotool key --window "$window_id" F11
expect_unchanged 03-after-full-screen.png "F11 twice"

xdotool key --window "$window_id" period
wait_for_screen 04a-blank.png "the view blanked by the blank key" blanked
xdotool key --window "$window_id" period
expect_unchanged 04-after-blank.png "the blank key twice"

xdotool key --window "$window_id" period
wait_for_screen 05a-blank.png "the view blanked again" blanked
click_at $((PROBLEM_BUTTON_X + BUTTON_W / 2)) $((BUTTON_Y + BUTTON_H / 2))
click_at $((EXIT_X + EXIT_W / 2)) $((EXIT_Y + EXIT_H / 2))
click_at $((EXIT_X + EXIT_W / 2)) $((EXIT_Y + EXIT_H / 2)) 3
# The program takes its input in order: the clicks, then the key that brings the view back.
xdotool key --window "$window_id" period
expect_unchanged 05-after-clicks-on-blank.png "clicks on the blank view"

# Another window takes activation right after a change of view; coming back is a return all the same.
xmessage -geometry +0+0 "another window" >/dev/null 2>&1 &
background_pids+=($!)
other_id=$(timeout 30 xdotool search --sync --onlyvisible --name xmessage | head -n1) ||
    fail "the other window did not appear"
xdotool windowactivate --sync "$other_id"
xdotool key --window "$window_id" period
xdotool key --window "$window_id" period
# Qt tells a window that it lost activation only once the focus has stayed away for 400 ms (its X11
# platform waits that long for a focus that comes straight back), and nothing outside the program shows
# when it has: that time is waited out. A return before then is no return.
sleep 0.5
xdotool windowactivate --sync "$window_id"
new_problem() { # The panel is cleared and the walkthrough's button hidden: a new problem was drawn.
    ! navy_in_every_block 0 20 && ! shown "$result_button"
}
wait_for_screen 06-after-return.png "a new problem drawn on coming back from another window" new_problem

xdotool windowclose "$window_id"
wait_for_exit "another program destroyed its window"
((exit_status == 0)) || fail "the program exited with status $exit_status when its window was destroyed"

echo "PASSED: the window system's doings leave the lesson as a teacher expects"
