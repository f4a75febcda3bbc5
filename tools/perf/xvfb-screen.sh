# Sourced by the measuring scripts: a private Xvfb screen for the real program, and a task-by-task reading of
# what a process has cost so far. Needs bash 5 ($EPOCHREALTIME).

source "$(dirname "${BASH_SOURCE[0]}")/../private_screen.sh"

stop_xvfb() {
    stop_private_screen
}

# Starts Xvfb on a free display (1280x1024x24 unless given), exports DISPLAY for the xcb platform, and returns
# once it accepts clients; xvfb_pid is the server's process, and xvfb_work a folder that goes with it.
start_xvfb() { # [WIDTHxHEIGHTxDEPTH]
    start_private_screen "${1:-1280x1024x24}" || return 1
    xvfb_pid=$private_screen_pid
    xvfb_work=$private_screen_work
    export QT_QPA_PLATFORM=xcb
}

# "RUN_NS SWITCHES" of a process, summed over its threads: nanoseconds on a processor, and the times a thread
# was switched out (voluntarily: it went to sleep and something woke it; or preempted).
process_cost() { # pid
    local task run switches=0 total_ns=0 line
    for task in /proc/"$1"/task/*; do
        read -r run _ <"$task/schedstat" 2>/dev/null || continue
        total_ns=$((total_ns + run))
        while read -r line; do
            case "$line" in
            voluntary_ctxt_switches:* | nonvoluntary_ctxt_switches:*) switches=$((switches + ${line##*:})) ;;
            esac
        done <"$task/status"
    done
    echo "$total_ns $switches"
}

# The process's peak resident memory in KiB.
peak_rss_kib() { # pid
    awk '/^VmHWM:/ { print $2 }' /proc/"$1"/status
}

# Per-thread switch counts, "TID NAME SWITCHES", to say who woke when a total is not zero.
thread_switches() { # pid
    local task
    for task in /proc/"$1"/task/*; do
        awk -v tid="${task##*/}" '/^Name:/ { name = $2 } /ctxt_switches:/ { n += $2 } END { print tid, name, n }' \
            "$task/status" 2>/dev/null || true
    done
}
