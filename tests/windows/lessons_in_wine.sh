#!/usr/bin/env bash
# The built-in column lessons (addition, subtraction, multiplication), each played from its start to its end
# by the Windows program from the unpacked ZIP, under Wine on the X display given (Wine's windows platform),
# for one fixed problem; the answer under the column is read from the last screenshot against the board that
# the Linux build's scene tool draws of the same lesson and problem. Screenshots stay behind as artefacts.
#
#   bash lessons_in_wine.sh ZIP LESSON_SCREEN SCENE_TOOL ARTEFACT_DIR
#
# LESSON_SCREEN and SCENE_TOOL are the Linux build's. Runs in WINEPREFIX on DISPLAY (on_private_screen.sh
# gives both a private one). Exits 77 (skipped) when wine, xdotool, ImageMagick's import or a Linux tool is
# missing.
set -euo pipefail

usage="usage: lessons_in_wine.sh ZIP LESSON_SCREEN SCENE_TOOL ARTEFACT_DIR"
zip=${1:?$usage}
lesson_screen=${2:?$usage}
scene_tool=${3:?$usage}
artefacts=${4:?$usage}
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/x_session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lessons_to_the_end.sh"

for tool in wine xdotool import; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (Debian packages wine, xdotool, imagemagick)"
done
for tool in "$lesson_screen" "$scene_tool"; do
    [[ -x "$tool" ]] || skip "no $tool (targets tarnwick_lesson_screen and tarnwick-scene of the Linux build)"
done
[[ -n "${DISPLAY:-}" ]] || skip "no X display (run it through on_private_screen.sh)"
[[ -f "$zip" ]] || fail "no ZIP at $zip (build target windows_package first)"

(cd "$work" && cmake -E tar xf "$zip")
program=$(find "$work" -maxdepth 2 -name tarnwick.exe | head -n1)
[[ -n "$program" ]] || fail "the ZIP holds no tarnwick.exe"

for lesson in "${LESSONS_TO_PLAY[@]}"; do
    read -r name steps title <<<"$lesson"
    # The environment's QT_QPA_PLATFORM does not reach a Windows program; TARNWICK_SEED does.
    play_to_the_end "$scene_tool" "$name" "$steps" "$title" wine "$program" -platform windows --lesson "$name"
done
echo "PASSED: ${#LESSONS_TO_PLAY[@]} lessons played to their end in a Wine window, each answer read"
