/*
 * Runs a scene script line by line against one lesson session and reports the first failing line
 * as "name:number: reason". RunSceneScriptFile reads the file, runs it in a fresh session, writes
 * any failure to the given stream and turns the outcome into an exit code.
 */
#include "tools/scene/SceneScript.h"

#include "lesson/ScriptError.h"
#include "lesson/ScriptLine.h"
#include "lesson/ScriptValues.h"
#include "lesson/SourceText.h"
#include "lesson/Utf8.h"
#include "tools/scene/LessonSession.h"
#include "tools/scene/SceneCommands.h"

std::optional<std::string> RunSceneScript(TLessonSession& session, std::string_view text,
                                          const std::string& scriptName) {
    TSceneRun run{session, {}};
    // The lines run in order: a line whose bytes are no text stops the script where it stands.
    for (const TSourceLine& line : ReadSourceLines(text, kSceneScriptLimits)) {
        // The prefix is built before the line runs, so a line that cannot be read and a command
        // that throws both report the same location.
        const std::string where = PrintableText(scriptName) + ":" + std::to_string(line.number) + ": ";
        if (!line.error.empty()) return where + line.error;
        try {
            // A TScriptError ends the script at this line, and no later line runs.
            RunSceneCommand(run, SplitScriptLine(line.text));
        } catch (const TScriptError& error) {
            return where + error.what();
        }
    }
    // nullopt means that every line ran.
    return std::nullopt;
}

// Returns 0 when the whole script ran, and 1 when the file could not be read or a line failed.
int RunSceneScriptFile(const std::string& path, std::ostream& errors) {
    const std::optional<std::string> text = ReadSourceFile(path, kSceneScriptLimits);
    if (!text) {
        errors << PrintableText(path) << ": cannot read the script (no such file, or not a file)\n";
        return 1;
    }
    TLessonSession session;
    if (const auto failure = RunSceneScript(session, *text, path)) {
        errors << *failure << "\n";
        return 1;
    }
    return 0;
}
