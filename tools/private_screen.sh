# A private Xvfb screen, for every script that shows the real program in an X window: the end-to-end tests
# (tests/e2e/x_session.sh), the Windows build's tests under Wine (tests/windows/on_private_screen.sh) and the
# measurements of the real program (tools/perf/xvfb-screen.sh). Sourced, not run. Needs Debian's xvfb.
#
#   start_private_screen [WIDTHxHEIGHTxDEPTH]   starts Xvfb (1280x1024x24 unless given) on a display it picks
#                                                itself, returns once the screen accepts clients, and exports
#                                                DISPLAY for it (and no WAYLAND_DISPLAY); on failure it says
#                                                why on standard error and returns 1
#   stop_private_screen                          ends that screen; for the caller's exit trap

private_screen_pid=""
private_screen_work=""

start_private_screen() { # [size]
    local size=${1:-1280x1024x24} number=""
    private_screen_work=$(mktemp -d)
    mkfifo "$private_screen_work/display"
    # Xvfb writes its display's number once it accepts clients; reading it is the wait. Without -noreset it
    # starts afresh whenever its last client leaves, forgetting the screen modes a test made with xrandr
    # between two of its commands.
    Xvfb -displayfd 3 -screen 0 "$size" -nolisten tcp -noreset 3>"$private_screen_work/display" \
        2>"$private_screen_work/log" &
    private_screen_pid=$!
    if ! read -r -t 60 number <"$private_screen_work/display" || [[ -z "$number" ]]; then
        echo "Xvfb did not start: $(cat "$private_screen_work/log")" >&2
        return 1
    fi
    DISPLAY=":$number"
    export DISPLAY
    unset WAYLAND_DISPLAY
}

stop_private_screen() {
    if [[ -n "$private_screen_pid" ]]; then kill "$private_screen_pid" 2>/dev/null || true; fi
    if [[ -n "$private_screen_work" ]]; then rm -rf "$private_screen_work"; fi
    private_screen_pid=""
    private_screen_work=""
}
