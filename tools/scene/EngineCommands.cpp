/*
 * Runs one `engine` line. The first word picks an operation from the lesson library's engine
 * table, and the remaining words are converted one by one to that operation's parameter types. The
 * operation is called on the session's engine only after every argument has converted. Errors are
 * rethrown with the operation's name in front and, for a bad argument, its one-based position.
 */
#include "tools/scene/EngineCommands.h"

#include "animation/uf_AnimationEffect.h"
#include "app/MultipleDemo.h"
#include "lesson/BuilderTable.h"
#include "lesson/ScriptError.h"
#include "lesson/ScriptValues.h"
#include "tools/scene/ComponentLookup.h"
#include "tools/scene/LessonSession.h"

namespace {

// A word "label:N" indexes Animation_Label directly and may yield null. Any other word must name a
// component that the lesson window owns and that is a TControl, otherwise TScriptError is thrown.
TControl* ReadControl(std::string_view word, TfMultipleDemo& lesson) {
    constexpr std::string_view kLabelPrefix = "label:";
    if (word.starts_with(kLabelPrefix))
        return Animation_Label[ReadInteger(word.substr(kLabelPrefix.size()))].get();
    auto* control = dynamic_cast<TControl*>(&NamedComponent(lesson, word));
    if (!control) throw TScriptError(Quoted(word) + " is not a control");
    return control;
}

// The words in the operation's own order; the first bad one is reported by its position.
TArguments ReadPositionalArguments(const TEngineOperation& operation, std::span<const std::string> words,
                                   TfMultipleDemo& lesson) {
    const TControlResolver control = [&lesson](std::string_view word) { return ReadControl(word, lesson); };
    TArguments arguments;
    for (std::size_t i = 0; i < words.size(); ++i) {
        try {
            // parameters[i] is in range here because RunEngineCommand has already checked that the
            // word count equals the parameter count.
            arguments.push_back(ReadArgumentWord(operation.parameters[i].type, words[i], control));
        } catch (const TScriptError& error) {
            throw TScriptError("argument " + std::to_string(i + 1) + ": " + error.what());
        }
    }
    return arguments;
}

}  // namespace

void RunEngineCommand(TLessonSession& session, std::span<const std::string> words) {
    if (words.empty())
        throw TScriptError("missing the operation: reset, start, AddJobScheduleTime or a builder's name");
    const TEngineOperation* operation = FindEngineOperation(words.front());
    if (!operation) throw TScriptError("unknown operation " + Quoted(words.front()));
    const std::span<const std::string> arguments = words.subspan(1);
    // The count is checked before any word is converted, so a line that is too short or too long
    // fails without touching the engine.
    if (arguments.size() != operation->parameters.size())
        throw ArgumentCountError(words.front(), operation->parameters.size(), arguments.size());
    try {
        operation->call(session.Engine(), ReadPositionalArguments(*operation, arguments, session.Lesson()));
    } catch (const TScriptError& error) {
        throw TScriptError(words.front() + " " + error.what());
    }
}

std::vector<std::string> EngineCommandNames() {
    std::vector<std::string> names;
    for (const TEngineOperation& operation : EngineOperations()) names.emplace_back(operation.name);
    return names;
}
