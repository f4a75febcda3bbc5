#!/usr/bin/env bash
# tarnwick.exe --check FILE under Wine: a sound lesson file ends with status 0 and says nothing, one with an
# error ends with status 1 and names its line.
#
#   bash check_lesson_files.sh TARNWICK_EXE SOUND_LESSON
#
# Runs in WINEPREFIX. Exits 77 (skipped) when wine is missing.
set -euo pipefail

readonly SKIPPED=77 DEADLINE_SECONDS=120
usage="usage: check_lesson_files.sh TARNWICK_EXE SOUND_LESSON"
program=${1:?$usage}
sound=${2:?$usage}

command -v wine >/dev/null || {
    echo "SKIPPED: wine is not installed (Debian packages wine, wine64)"
    exit "$SKIPPED"
}
fail() {
    echo "FAILED: $*"
    exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -- "$sound" "$work/sound.lesson"
printf 'title "t"\r\nnumbers a from 1 to 9\r\nrow a\r\nstep "s"\r\nwirte "x"\r\n' >"$work/broken.lesson"
cd "$work"

status=0
errors=$(timeout -k 10 "$DEADLINE_SECONDS" wine "$program" --check sound.lesson 2>&1 >/dev/null) || status=$?
((status == 0)) || fail "--check of a sound lesson ended with $status: $errors"

status=0
errors=$(timeout -k 10 "$DEADLINE_SECONDS" wine "$program" --check broken.lesson 2>&1 >/dev/null) || status=$?
((status == 1)) || fail "--check of a broken lesson ended with $status: $errors"
grep -qF "broken.lesson:5: unknown command 'wirte'" <<<"$errors" || fail "the error is not named on its line: $errors"
echo "PASSED: --check reads lesson files under Wine"
