/*
 * Carries out one line of a scene script against a lesson session. The first word picks a command
 * from a fixed table, and the argument count is checked when the table fixes one; each handler
 * then reads and validates its own words. Handlers share a TSceneRun whose activated flag sets
 * their order: a lesson must be chosen before activate and a problem after it. Each TScriptError
 * leaving a handler is rethrown with the command's name in front.
 */
#include "tools/scene/SceneCommands.h"

#include <QKeySequence>
#include <QMetaEnum>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <span>

#include "app/LessonHost.h"
#include "app/MultipleDemo.h"
#include "lesson/ScriptError.h"
#include "lesson/ScriptValues.h"
#include "tools/scene/ComponentLookup.h"
#include "tools/scene/EngineCommands.h"
#include "tools/scene/LessonSession.h"
#include "tools/scene/Recording.h"
#include "tools/scene/StateDump.h"
#include "ui/host/FormHost_qt.h"
#include "ui/shell/Runtime.h"

namespace {

using TWords = std::span<const std::string>;

// A number in lowest … highest; `above` makes the lowest itself out of range.
double ReadInRange(std::string_view word, const char* what, double lowest, double highest,
                   bool above = false) {
    // For example, wait's range from 0 accepts 0, while frames' seconds passes above and refuses
    // 0. The highest value is always included.
    const double value = ReadNumber(word);
    if ((above ? value > lowest : value >= lowest) && value <= highest) return value;
    throw TScriptError("expected " + std::string(what) + (above ? " above " : " from ") +
                       FormatNumber(lowest) + " up to " + FormatNumber(highest) + ", got " + Quoted(word));
}

void Seed(TSceneRun&, TWords words) {
    RandSeed(ReadUnsigned(words[0]));
}

void Activate(TSceneRun& run, TWords) {
    run.activated = true;
    run.session.Lesson().Activate();
}

// A built-in lesson's name, else a file's.
void Lesson(TSceneRun& run, TWords words) {
    // PlayLesson must come before the window's first activation, so that order is enforced here,
    // and a second lesson is refused as well.
    if (run.activated) throw TScriptError("a lesson is chosen before activate");
    if (run.session.LessonHost()) throw TScriptError("a script plays one lesson");
    const std::string named = ReadPath(words[0]);
    // A built-in lesson's name takes precedence over a file of the same name.
    std::optional<TLessonSource> source = BuiltinLessonSource(named);
    if (!source) source = LessonFileSource(named);
    if (!source) throw TScriptError("no built-in lesson and no readable file " + Quoted(named));
    const TfLessonHost& host = run.session.PlayLesson(*source);
    const std::vector<std::string>& errors = host.ShownErrors();
    if (errors.empty()) return;
    // Only the first error is shown, followed by a count of the rest. For example, three errors
    // give the first one followed by "(and 2 more errors)".
    throw TScriptError(errors.front() + (errors.size() > 1
                                             ? " (and " + std::to_string(errors.size() - 1) + " more errors)"
                                             : ""));
}

// NAME=VALUE for every number the lesson draws at the slider's level, after activate.
void Problem(TSceneRun& run, TWords words) {
    TfLessonHost* host = run.session.LessonHost();
    if (!host) throw TScriptError("the compiled lesson's numbers are set with set txtNbr1 …");
    if (!run.activated) throw TScriptError("a problem is chosen after activate");
    std::vector<std::pair<std::string, std::int64_t>> numbers;
    for (const std::string& word : words) {
        const std::size_t equals = word.find('=');
        // equals == 0 refuses an empty name, as in "=5".
        if (equals == std::string::npos || equals == 0)
            throw TScriptError("expected NAME=VALUE, got " + Quoted(word));
        const double value = ReadNumber(std::string_view(word).substr(equals + 1));
        // The value must be whole and no further from zero than the lesson's largest number, so
        // the int64 cast below is exact. A value such as 2.5 is refused.
        if (value != std::floor(value) || std::abs(value) > double(lesson_limits::kLargestNumber))
            throw TScriptError("expected a whole number from -1000000000 to 1000000000, got " + Quoted(word));
        numbers.emplace_back(word.substr(0, equals), std::int64_t(value));
    }
    // UseProblem returns a refusal text when it will not take the numbers. Errors the lesson shows
    // while using them also fail the command, and the latest one is reported.
    if (const auto refusal = host->UseProblem(numbers)) throw TScriptError(*refusal);
    if (!host->ShownErrors().empty()) throw TScriptError(host->ShownErrors().back());
}

void Set(TSceneRun& run, TWords words) {
    // A track bar's value must lie between its own Min and Max, with both ends accepted.
    TComponent& component = NamedComponent(run.session.Lesson(), words[0]);
    if (auto* label = dynamic_cast<TLabel*>(&component))
        label->SetText(ReadText(words[1]));
    else if (auto* trackBar = dynamic_cast<TTrackBar*>(&component))
        trackBar->SetValue(float(ReadInRange(words[1], "a value", trackBar->Min(), trackBar->Max())));
    else
        throw TScriptError("cannot set " + Quoted(words[0]) + ": only labels and track bars can be set");
}

void Click(TSceneRun& run, TWords words) {
    auto* button = dynamic_cast<TButton*>(&NamedComponent(run.session.Lesson(), words[0]));
    if (!button) throw TScriptError("cannot click " + Quoted(words[0]) + ": it is not a button");
    button->Click();
}

void Wait(TSceneRun& run, TWords words) {
    // Zero passes the range check but then does nothing, because the session's Wait takes only
    // positive steps.
    run.session.Wait(ReadInRange(words[0], "seconds", 0, scene_limits::kLongestWaitSeconds));
}

void Png(TSceneRun& run, TWords words) {
    WriteLessonPng(run.session, ReadPath(words[0]));
}

void Dump(TSceneRun& run, TWords words) {
    const std::string path = ReadPath(words[0]);
    if (!WriteStateDump(run.session, path)) throw TScriptError("cannot write " + Quoted(path));
}

void Frames(TSceneRun& run, TWords words) {
    using namespace scene_limits;
    const std::string folder = ReadPath(words[0]);
    const double fps = ReadInRange(words[1], "frames a second", kLowestFrameRate, kHighestFrameRate);
    const double seconds = ReadInRange(words[2], "seconds", 0, kLongestRecordingSeconds, true);
    // The product is checked before recording starts, so a command that is too long writes no
    // frame. The count in the message is rounded up, so 61.5 is reported as 62.
    if (fps * seconds > kMostFramesPerCommand)
        throw TScriptError("at most " + FormatNumber(kMostFramesPerCommand) +
                           " frames a command, asked for " + FormatNumber(std::ceil(fps * seconds)));
    RecordFrames(run.session, run.frames, folder, fps, seconds);
}

// A key as a presenter's clicker or keyboard sends it, by Qt's name for it
// (PageDown, Space, F11, Period, B …) or as Qt's key sequences write it (PgDown, ".").
int QtKeyNamed(const std::string& name) {
    bool known = false;
    // Qt's enum name is tried first with "Key_" in front, so "PageDown" finds Qt::Key_PageDown. If
    // there is no such name, known stays false.
    const int key = QMetaEnum::fromType<Qt::Key>().keyToValue(("Key_" + name).c_str(), &known);
    if (known) return key;
    const QKeySequence sequence =
        QKeySequence::fromString(QString::fromStdString(name), QKeySequence::PortableText);
    // A key sequence is used only when it is a single key without modifiers, so "Ctrl+B" or "A,B"
    // are refused instead of being taken as their first key.
    if (sequence.count() == 1 && sequence[0].key() != Qt::Key_unknown && sequence[0].keyboardModifiers() == 0)
        return sequence[0].key();
    throw TScriptError("unknown key " + Quoted(name));
}

void Key(TSceneRun& run, TWords words) {
    const int qtKey = QtKeyNamed(words[0]);
    const int key = VirtualKeyOf(qtKey);
    // As in the window: a key without a code still takes the about text away, a modifier alone does not.
    const bool takesAboutAway = run.session.Lesson().AboutShown() && !IsModifierKey(qtKey);
    // A key without a code is sent as KeyDown(0) only to take the about text away; otherwise it is
    // dropped.
    if (key != 0 || takesAboutAway) run.session.Lesson().KeyDown(key);
}

void Engine(TSceneRun& run, TWords words) {
    RunEngineCommand(run.session, words);
}

struct TSceneCommand {
    // A fixed count is checked by RunSceneCommand before run is called. engine and problem accept
    // any number of words and check them themselves.
    std::optional<std::size_t> argumentCount;  // none: the command checks its own
    std::function<void(TSceneRun&, TWords)> run;
};

const std::map<std::string, TSceneCommand, std::less<>>& SceneCommandTable() {
    static const std::map<std::string, TSceneCommand, std::less<>> table = {
        {"seed", {1, Seed}},   {"activate", {0, Activate}}, {"set", {2, Set}},
        {"click", {1, Click}}, {"wait", {1, Wait}},         {"png", {1, Png}},
        {"dump", {1, Dump}},   {"frames", {3, Frames}},     {"engine", {std::nullopt, Engine}},
        {"key", {1, Key}},     {"lesson", {1, Lesson}},     {"problem", {std::nullopt, Problem}},
    };
    return table;
}

}  // namespace

void RunSceneCommand(TSceneRun& run, const std::vector<std::string>& words) {
    // An empty line does nothing instead of failing.
    if (words.empty()) return;
    const auto found = SceneCommandTable().find(words.front());
    if (found == SceneCommandTable().end()) throw TScriptError("unknown command " + Quoted(words.front()));
    const TSceneCommand& command = found->second;
    const TWords arguments = TWords(words).subspan(1);
    // The count error is thrown before the try block, so it does not get the command name added a
    // second time; ArgumentCountError is already given that name.
    if (command.argumentCount && arguments.size() != *command.argumentCount)
        throw ArgumentCountError(words.front(), *command.argumentCount, arguments.size());
    try {
        command.run(run, arguments);
    } catch (const TScriptError& error) {
        throw TScriptError(words.front() + ": " + error.what());
    }
}
