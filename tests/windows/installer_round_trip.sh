#!/usr/bin/env bash
# The installer, run silently under Wine as an ordinary user: it puts the program under the user's local
# application data, adds a Start-menu entry, registers lesson files and its uninstaller for the user alone
# (HKCU, never HKLM); the installed program runs, and a lesson file opened by its registered command, as a
# double-click opens it, plays in the program's window; the uninstaller removes exactly what was installed,
# the entry and the registrations, and leaves a file of the user's in the folder, the user's other file types
# and another program's mark on lesson files alone.
#
#   bash installer_round_trip.sh SETUP_EXE LESSON_FILE
#
# LESSON_FILE is lessons/column-addition.lesson, whose caption the window's title shows.#
# Runs in WINEPREFIX, on DISPLAY (on_private_screen.sh gives both a private one). Exits 77 (skipped) when
# wine or xdotool is missing.
set -euo pipefail

readonly SKIPPED=77 DEADLINE_SECONDS=120
readonly KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarnwick'
readonly MACHINE_KEY='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarnwick'
readonly CLASSES='HKCU\Software\Classes'
readonly LESSON_TYPE='Tarnwick.Lesson'
# Said in the window's title once the lesson file opened by the shell plays (lessons/column-addition.lesson).
readonly LESSON_CAPTION='直式加法'
usage="usage: installer_round_trip.sh SETUP_EXE LESSON_FILE"
setup=${1:?$usage}
lesson_file=${2:?$usage}

fail() {
    echo "FAILED: $*"
    exit 1
}
trap 'echo "FAILED: line $LINENO: $BASH_COMMAND"' ERR
for tool in wine xdotool; do
    command -v "$tool" >/dev/null || {
        echo "SKIPPED: $tool is not installed (Debian packages wine, wine64, xdotool)"
        exit "$SKIPPED"
    }
done
[[ -f "$setup" ]] || fail "no installer at $setup (build target windows_package first)"
[[ -n "${DISPLAY:-}" ]] || fail "no X display (run it through on_private_screen.sh)"
# Wine would copy the file types registered here into the Linux desktop's own (~/.local/share/mime and
# applications): the test's registrations stay in its prefix.
export WINEDLLOVERRIDES="winemenubuilder.exe=d${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"

run() { timeout -k 10 "$DEADLINE_SECONDS" "$@"; }
# A folder of the Windows environment (%NAME%) as a Linux path, or nothing. Wine has been seen, once in a
# loaded CI run, to print nothing for such a question, so an empty answer is asked again.
windows_folder() {
    local attempt windows linux
    for attempt in 1 2 3; do
        windows=$(run wine cmd /c "echo %$1%" | tr -d '\r')
        if [[ "$windows" == [A-Za-z]:\\* ]]; then
            linux=$(run winepath -u "$windows" | tr -d '\r')
            if [[ "$linux" == /* ]]; then
                echo "$linux"
                return
            fi
        fi
        sleep "$attempt"
    done
}
registered() { run wine reg query "$1" >/dev/null 2>&1; }
# The default value of a key, or nothing (reg says "(value not set)" of a key without one).
default_value() {
    run wine reg query "$1" /ve 2>/dev/null | tr -d '\r' | sed -n 's/^ *(Default) *REG_SZ *//p' |
        grep -vxF '(value not set)' || true
}
# Every file type of the user, as the registry exports them (in UTF-16), as text.
export_classes() { # file
    rm -f "$1.utf16"
    run wine reg export "$CLASSES" "$(run winepath -w "$1.utf16" | tr -d '\r')" >/dev/null 2>&1 ||
        fail "could not export $CLASSES"
    iconv -f UTF-16 -t UTF-8 "$1.utf16" | tr -d '\r' >"$1"
}

# The previous test's wineserver lingers for a few seconds after its last program; a program that starts
# while it shuts down has been seen to lose its answer, so this test starts once it has gone.
run wineserver --wait
local_data=$(windows_folder LOCALAPPDATA)
roaming_data=$(windows_folder APPDATA)
[[ -n "$local_data" && -n "$roaming_data" ]] || fail "Wine did not name %LOCALAPPDATA% and %APPDATA%"
folder="$local_data/Programs/Tarnwick"
shortcut="$roaming_data/Microsoft/Windows/Start Menu/Programs/Tarnwick.lnk"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The prefix is the tests' own: what a run that failed half-way left of the file types goes first.
for key in .lesson .notes "$LESSON_TYPE"; do run wine reg delete "$CLASSES\\$key" /f >/dev/null 2>&1 || true; done
# The user's file types before: one of another program's among them, which must outlive the uninstaller.
run wine reg add "$CLASSES\.notes" /ve /d "Notes.File" /f >/dev/null
export_classes "$work/classes-before.reg"

run wine "$setup" /S || fail "the installer failed"
for file in tarnwick.exe tarnwick-scene.exe uninstall.exe Qt6Widgets.dll libstdc++-6.dll platforms/qwindows.dll \
    styles/qwindowsvistastyle.dll LICENSE.txt NOTICE.txt licenses/LGPL-3.txt; do
    [[ -f "$folder/$file" ]] || fail "$file is not in $folder"
done
[[ -f "$shortcut" ]] || fail "no Start-menu entry at $shortcut"
registration=$(run wine reg query "$KEY" | tr -d '\r') || fail "$KEY is not registered"
grep -q 'uninstall.exe' <<<"$registration" || fail "the uninstaller is not registered under $KEY: $registration"
registered "$MACHINE_KEY" && fail "the installer wrote to $MACHINE_KEY"
echo "installed into $folder; Start-menu entry and $KEY present"

[[ "$(default_value "$CLASSES\.lesson")" == "$LESSON_TYPE" ]] || fail ".lesson is not registered as $LESSON_TYPE"
program_windows=$(run winepath -w "$folder/tarnwick.exe" | tr -d '\r')
command=$(default_value "$CLASSES\\$LESSON_TYPE\shell\open\command")
[[ "$command" == "\"$program_windows\" \"%1\"" ]] || fail "lesson files open with [$command]"
icon=$(default_value "$CLASSES\\$LESSON_TYPE\DefaultIcon")
[[ "$icon" == "$program_windows,0" ]] || fail "lesson files show the icon [$icon]"
registered "HKLM\Software\Classes\\$LESSON_TYPE" && fail "the installer registered lesson files for the machine"
echo "lesson files open with $command, icon $icon"

# A double-click runs the registered command with the file for %1; the lesson's caption becomes the window's
# title. (Wine's shell reads only the machine's file types, never the user's that Windows merges in, so the
# test runs the command as the shell would.) The folder's name has a space, which the command's quotes keep.
mkdir "$work/my lessons"
cp -- "$lesson_file" "$work/my lessons/addition.lesson"
opened=$(run winepath -w "$work/my lessons/addition.lesson" | tr -d '\r')
run wine "$program_windows" "$opened" >"$work/opened.log" 2>&1 &
timeout 60 xdotool search --sync --onlyvisible --name "$LESSON_CAPTION" >/dev/null ||
    fail "no window titled $LESSON_CAPTION came up for $opened: $(cat "$work/opened.log")"
run wine taskkill /f /im tarnwick.exe >/dev/null 2>&1 || true
wait
run wineserver --wait
echo "a lesson file opened by its registered command plays in the program's window"

printf 'seed 3\nactivate\nwait 1.1\ndump installed.json\n' >"$work/check.scene"
(cd "$work" && run wine "$folder/tarnwick-scene.exe" check.scene) || fail "the installed scene tool did not run"
grep -q '"btnStep3"' "$work/installed.json" || fail "the installed scene tool wrote no lesson state"

echo "the teacher's own notes" >"$folder/notes.txt"
# Another program that opens lesson files too marks .lesson as well; that mark stays.
run wine reg add "$CLASSES\.lesson\OpenWithProgids" /v "Other.Lesson" /d "" /f >/dev/null
run wine "$folder/uninstall.exe" /S "_?=$(run winepath -w "$folder" | tr -d '\r')" || fail "the uninstaller failed"
rm -f "$folder/uninstall.exe" # run in place (_?=), the uninstaller cannot delete itself
[[ -f "$folder/notes.txt" ]] || fail "the uninstaller removed a file it had not installed"
left=$(cd "$folder" && find . -mindepth 1 ! -name notes.txt)
[[ -z "$left" ]] || fail "the uninstaller left installed files behind: $(head -n 5 <<<"$left")"
[[ ! -e "$shortcut" ]] || fail "the Start-menu entry is still there"
registered "$KEY" && fail "$KEY is still registered"
registered "$CLASSES\\$LESSON_TYPE" && fail "$LESSON_TYPE is still registered"
[[ -z "$(default_value "$CLASSES\.lesson")" ]] || fail ".lesson still names a file type"
run wine reg query "$CLASSES\.lesson\OpenWithProgids" /v Other.Lesson >/dev/null 2>&1 ||
    fail "the uninstaller removed another program's mark on .lesson"
run wine reg delete "$CLASSES\.lesson" /f >/dev/null
export_classes "$work/classes-after.reg"
diff "$work/classes-before.reg" "$work/classes-after.reg" >"$work/classes.diff" ||
    fail "the user's file types changed by more than the lesson files': $(head -n 20 "$work/classes.diff")"
run wine reg delete "$CLASSES\.notes" /f >/dev/null
rm -rf "$folder"
echo "PASSED: installed for the user, ran, and uninstalled cleanly"
