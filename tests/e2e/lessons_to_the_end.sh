# The built-in column lessons, each played from its start to its end in a real window for one fixed problem,
# as a teacher plays it: every step's button clicked once it comes, and at the end the answer under the
# column read from the screenshot against the board that the scene tool draws of the same lesson and
# problem (lesson_screen --answer). Sourced by the native test (lessons_in_a_real_window.sh) and the Wine one
# after x_session.sh; the program draws the problem of TARNWICK_SEED, as the scene tool's `seed` does.

# The lessons: name, steps, and the title their window shows.
readonly LESSONS_TO_PLAY=(
    "column-addition 4 直式加法"
    "column-subtraction 4 直式減法"
    "vertical-multiplication 4 直式乘法"
)
readonly LESSON_SEED=5

# The scene tool's board at the end of the lesson: REFERENCE.json and REFERENCE.png.
draw_reference() { # scene-tool lesson steps reference
    local scene_tool=$1 name=$2 steps=$3 reference=$4 step
    {
        printf 'lesson %s\nseed %s\nactivate\nwait 1.5\n' "$name" "$LESSON_SEED"
        # A step's button comes back within a minute; a key presses the one shown.
        for ((step = 1; step <= steps; step++)); do printf 'key Space\nwait 60\n'; done
        printf 'dump %s.json\npng %s.png\n' "$reference" "$reference"
    } >"$reference.scene"
    QT_QPA_PLATFORM=offscreen "$scene_tool" "$reference.scene" >"$reference.log" 2>&1 ||
        fail "the scene tool could not draw $name: $(cat "$reference.log")"
    "$lesson_screen" --answer "$steps" "$reference.json" "$reference.png" "$reference.png" 0 0 >/dev/null ||
        fail "no answer under a column on the scene tool's board of $name ($reference.png)"
}

# What lesson_screen --answer reads: step_button_<0 … steps>, answer, answer_cells, answer_cells_alike.
look_at_answer() { # file steps reference
    import -window root "$1"
    eval "$("$lesson_screen" --answer "$2" "$3.json" "$3.png" "$1" "$window_x" "$window_y")"
}

# Polls until a condition holds on a fresh screenshot, kept as the artefact.
wait_for_lesson_screen() { # artefact description steps reference condition-function
    local artefact=$1 description=$2 steps=$3 reference=$4 condition=$5
    local started=$SECONDS
    while ((SECONDS - started < DEADLINE_SECONDS)); do
        kill -0 "$program_pid" 2>/dev/null || fail "the program ended while waiting for: $description"
        look_at_answer "$work/poll.png" "$steps" "$reference"
        if "$condition"; then
            mv "$work/poll.png" "$artefacts/$artefact"
            echo "seen $((SECONDS - started)) s after the last action: $description -> $artefacts/$artefact"
            return
        fi
        sleep 0.3
    done
    mv "$work/poll.png" "$artefacts/$artefact"
    fail "not seen within $DEADLINE_SECONDS s: $description ($artefacts/$artefact)"
}

# Whether only the button of step `next_button` is shown among the steps' (with "出題" beside the first).
next_button=0 lesson_steps=0
next_shown() {
    local k name
    for ((k = 1; k <= lesson_steps; k++)); do
        name="step_button_$k"
        if ((k == next_button)); then shown "${!name}" || return 1; else ! shown "${!name}" || return 1; fi
    done
}

# "出題" alone, and every cell of the answer and the one left of it as on the scene tool's board.
at_the_end() {
    next_button=0
    shown "$step_button_0" && next_shown && ((answer_cells > 1 && answer_cells_alike == answer_cells))
}

# Plays one lesson to its end in the program started by the command given, and ends it by "離開".
play_to_the_end() { # scene-tool lesson steps title command …
    local scene_tool=$1 name=$2 steps=$3 title=$4
    shift 4
    local reference="$work/$name" step x_name
    draw_reference "$scene_tool" "$name" "$steps" "$reference"
    eval "$("$lesson_screen" --step-buttons "$steps")"
    lesson_steps=$steps
    WINDOW_TITLE=$title TARNWICK_SEED=$LESSON_SEED start_lesson "$@"
    click_at 400 640 # activates the window if start-up did not; a click on the empty board does nothing else

    for ((step = 1; step <= steps; step++)); do
        next_button=$step
        wait_for_lesson_screen "$name-$step.png" "$name: the button of step $step" "$steps" "$reference" next_shown
        x_name="STEP_BUTTON_X_$step"
        click_at $((${!x_name} + STEP_BUTTON_W / 2)) $((STEP_BUTTON_Y + STEP_BUTTON_H / 2))
    done
    wait_for_lesson_screen "$name-end.png" "$name: 出題 back, and the answer under the column as on the scene tool's board" \
        "$steps" "$reference" at_the_end
    echo "$name: the answer under the column reads $answer, as on the scene tool's board" \
        "(the worst of its $answer_cells cells differs by $answer_worst_difference_permille ‰)"

    click_at $((EXIT_X + EXIT_W / 2)) $((EXIT_Y + EXIT_H / 2))
    wait_for_exit "離開 was clicked at the end of $name"
    ((exit_status == 0)) || fail "the program exited with status $exit_status after 離開 ($name)"
}
