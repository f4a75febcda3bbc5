#!/usr/bin/env bash
# Runs a command on a private Xvfb screen, then ends every Wine process of WINEPREFIX and the screen: a
# Windows program left on a screen that goes away may never end.
#
#   bash on_private_screen.sh COMMAND [ARGUMENT…]
#
# Exits with the command's status, or 77 (skipped) when Xvfb is missing.
set -euo pipefail

readonly SKIPPED=77
command -v Xvfb >/dev/null || {
    echo "SKIPPED: Xvfb is not installed (Debian package xvfb)"
    exit "$SKIPPED"
}

source "$(dirname "${BASH_SOURCE[0]}")/../../tools/private_screen.sh"
cleanup() {
    if [[ -n "${WINEPREFIX:-}" ]] && command -v wineserver >/dev/null; then wineserver -k 2>/dev/null || true; fi
    stop_private_screen
}
trap cleanup EXIT

start_private_screen || {
    echo "FAILED: no private screen (Xvfb's own words above)"
    exit 1
}
echo "Xvfb on display $DISPLAY"

status=0
"$@" || status=$?
exit "$status"
