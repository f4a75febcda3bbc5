# shellcheck shell=bash
# Sourced by the scripts that drive the real program on a private Xvfb screen by the board's own layout
# (measure-full-screen.sh, full-screen-pictures.sh), after xvfb-screen.sh.
#
#   read_board_layout PROGRAM SCRIPT   sets BOARD_WIDTH, BOARD_HEIGHT, BUTTON_*, *_BUTTON_X... from the
#                                      end-to-end tests' tarnwick_lesson_screen --geometry of PROGRAM's build
#                                      (or LESSON_SCREEN); SCRIPT names the caller in its error
#   start_program PROGRAM LOG          starts PROGRAM writing a line a painted frame to LOG, waits for its
#                                      window and settles; sets program_pid and window_id
#   go_full_screen SIZE                presses F11 and waits until the window is SIZE (WIDTHxHEIGHT)
#   click_on_board X Y                 clicks a point of the board, scaled and centred as the program shows it
#   click_step_button NAME_X           clicks the step button whose left edge is NAME_X on the board
#   frames_so_far LOG                  the frames painted so far
#   stop_program_and_screen            ends the program (if one runs) and the screen; for the exit trap

readonly BOARD_SETTLE_SECONDS=3
program_pid=""

read_board_layout() { # program, script
    local lesson_screen=${LESSON_SCREEN:-$(dirname "$1")/../tests/e2e/tarnwick_lesson_screen} layout
    layout=$("$lesson_screen" --geometry) || {
        echo "$2: cannot read the layout with $lesson_screen --geometry (build the tests, or set LESSON_SCREEN)" >&2
        exit 1
    }
    eval "$layout"
}

# shellcheck disable=SC2034 # program_pid and window_id are for the caller
start_program() { # program, log
    TARNWICK_FRAME_LOG=1 "$1" >"$2" 2>&1 &
    program_pid=$!
    timeout 60 xdotool search --sync --onlyvisible --name Velmora >/dev/null
    sleep "$BOARD_SETTLE_SECONDS"
    # Asked again once settled: the window Qt showed first may have made way for another.
    window_id=$(xdotool search --onlyvisible --name Velmora | tail -n1)
}

go_full_screen() { # WIDTHxHEIGHT
    # shellcheck disable=SC2034 # all set by getwindowgeometry --shell
    local X Y WIDTH HEIGHT SCREEN WINDOW i
    # No window manager runs here: the window takes the keyboard's focus directly.
    xdotool windowfocus --sync "$window_id" key F11
    for ((i = 0; i < 100; i++)); do
        eval "$(xdotool getwindowgeometry --shell "$window_id")"
        [[ "${WIDTH}x${HEIGHT}" == "$1" ]] && break
        sleep 0.1
    done
    sleep "$BOARD_SETTLE_SECONDS"
}

click_on_board() { # board x, board y
    # shellcheck disable=SC2034 # all set by getwindowgeometry --shell
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$window_id")"
    # shellcheck disable=SC2154 # BOARD_* come from the layout
    awk -v x="$1" -v y="$2" -v wx="$X" -v wy="$Y" -v w="$WIDTH" -v h="$HEIGHT" -v bw="$BOARD_WIDTH" \
        -v bh="$BOARD_HEIGHT" '
        BEGIN { s = w / bw < h / bh ? w / bw : h / bh
                printf "%d %d\n", wx + (w - bw * s) / 2 + x * s, wy + (h - bh * s) / 2 + y * s }' |
        { read -r px py; xdotool mousemove --sync "$px" "$py" click 1; }
}

click_step_button() { # the button's left edge on the board
    # shellcheck disable=SC2154 # BUTTON_* come from the layout
    click_on_board $(($1 + BUTTON_W / 2)) $((BUTTON_Y + BUTTON_H / 2))
}

frames_so_far() { # log
    grep -c '^frame$' "$1" || true
}

stop_program_and_screen() {
    if [[ -n "$program_pid" ]]; then kill "$program_pid" 2>/dev/null || true; fi
    stop_xvfb
}
