#!/usr/bin/env bash
# The built-in column lessons (addition, subtraction, multiplication), each played from its start to its end
# in the real program, in a real X window on a private Xvfb screen, for one fixed problem; the answer under
# the column is read from the last screenshot against the board that the scene tool draws of the same
# lesson and problem. Screenshots stay behind as artefacts.
#
#   bash lessons_in_a_real_window.sh PROGRAM LESSON_SCREEN SCENE_TOOL ARTEFACT_DIR
#
# Exits 77 (skipped) when Xvfb, xdotool or ImageMagick's import is missing.
set -euo pipefail

usage="usage: lessons_in_a_real_window.sh PROGRAM LESSON_SCREEN SCENE_TOOL ARTEFACT_DIR"
program=${1:?$usage}
lesson_screen=${2:?$usage}
scene_tool=${3:?$usage}
artefacts=${4:?$usage}
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lessons_to_the_end.sh"
require_tools Xvfb xdotool import
start_screen

for lesson in "${LESSONS_TO_PLAY[@]}"; do
    read -r name steps title <<<"$lesson"
    play_to_the_end "$scene_tool" "$name" "$steps" "$title" "$program" --lesson "$name"
done
echo "PASSED: ${#LESSONS_TO_PLAY[@]} lessons played to their end in the real window, each answer read"
