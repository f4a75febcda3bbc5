#pragma once
// Plays a lesson's steps on the engine. A step is planned first: its body
// runs with every value computed, every argument checked and every job
// counted, without touching the engine. Only a plan that fits the job table
// and holds no error is recorded, so the board never shows half a step.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "lesson/Lesson.h"
#include "lesson/ProblemDraw.h"

class TfAnimation;
class TControl;

// A drawn problem with everything computed from it.
struct TProblem {
    int level = 1;
    // The drawn numbers, then the computed values, in the file's order.
    std::vector<std::pair<std::string, TValue>> values;
    // What `… as NAME` bound in the steps played so far; a new draw forgets it.
    std::map<std::string, std::shared_ptr<const TBinding>, std::less<>> bindings;
};

// Whether a font family can be drawn (installed or embedded). Empty: every one can.
using TFontCheck = std::function<bool(const UnicodeString& family)>;

// What a played step leaves: the latest scaled start of its jobs (when the
// next button may come back), or the error that kept it from being recorded.
struct TStepOutcome {
    std::optional<TLessonError> error;
    double latestStart = 0;
    int jobs = 0;
};

// Every text a planned step would write, with its font: for the check of
// the characters that no face can draw.
struct TWrittenText {
    int line = 0;
    UnicodeString font;
    UnicodeString text;
};

class TStepPlayer {
public:
    TStepPlayer(const TLesson& lesson, TFontCheck fontCheck);

    // The problem of a draw: its numbers and the values computed from them.
    std::variant<TProblem, TLessonError> Solve(int level, const TDraw& draw) const;

    // The number row's texts for the problem.
    std::variant<std::vector<UnicodeString>, TLessonError> Row(const TProblem& problem) const;

    // Plans step `step` (1 for the first after the draw) for the problem; on
    // success records it on `engine` (reset with `timeScale`, then started),
    // with `panel` as the drawing panel, and keeps its bindings in `problem`.
    TStepOutcome Play(int step, TProblem& problem, TfAnimation& engine, TControl* panel,
                      double timeScale) const;

    // Plans a step without recording anything: the check of a lesson. Adds
    // the texts it would write to `texts` when given.
    std::optional<TLessonError> Plan(int step, TProblem& problem, std::vector<TWrittenText>* texts) const;

private:
    const TLesson& lesson_;
    TFontCheck fontCheck_;
};
