#pragma once
// A lesson as its file says it: the title and look, the problem (named whole
// numbers drawn per difficulty level), the values computed from it, the
// number row, and the steps after the draw with their bodies of actions.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "lesson/BuilderTable.h"
#include "lesson/Expression.h"

// One error of a lesson file, on the line where it stands (1 for the file as a whole).
struct TLessonError {
    int line = 1;
    std::string message;
};

// The look of the window and of `write`; every default is the compiled lesson's.
struct TLessonLook {
    int box = 44;  // BoxSize: the grid's cell and a character's pitch
    UnicodeString font = u"Ink Free";
    std::optional<double> size;  // of written text; three quarters of the box unless given
    TAlphaColor color = TAlphaColors::Navy;
    double duration = 0.8;  // of an entrance
    UnicodeString titleFont = u"DFKai-SB";
    double titleSize = 36;
    TAlphaColor titleColor = TAlphaColors::Lime;
    UnicodeString rowFont = u"Ink Free";
    double rowSize = 36;
    TAlphaColor rowColor = TAlphaColors::Navy;
    UnicodeString buttonFont = u"DFKai-SB";
    double buttonSize = 24;

    double TextSize() const { return size ? *size : box * 3.0 / 4; }
};

// Names drawn together from one range: `numbers a b c from 2 to 9 distinct`.
struct TNumberGroup {
    int line = 0;
    std::vector<std::string> names;
    std::int64_t lowest = 0, highest = 0;
    // Drawn one by one from a shrinking list, as the compiled lesson draws.
    bool distinct = false;
    enum class TOrder { Any, Increasing, Decreasing } order = TOrder::Any;
    std::int64_t Count() const { return highest - lowest + 1; }
};

// A condition that an accepted draw meets.
struct TRule {
    int line = 0;
    TExpressionPtr condition;
};

// What is drawn at one difficulty level and what it must meet.
struct TLevelProblem {
    std::vector<TNumberGroup> groups;
    std::vector<TRule> rules;
    std::vector<std::string> Names() const;
};

struct TStatement;
using TBlock = std::vector<TStatement>;

// `name=value` of a call; an alignment or an animation set is read as written.
struct TNamedArgument {
    std::string name;
    TExpressionPtr value;
    std::string word;
};

// `write TEXT …` (no operation) or a builder by its name; `… as NAME` binds what it creates.
struct TCallStatement {
    const TEngineOperation* operation = nullptr;
    TExpressionPtr text;
    std::vector<TNamedArgument> arguments;
    std::string bindAs;
};

struct TLetStatement {
    std::string name;
    TExpressionPtr value;
};

// `repeat i from A to B [by S]` or `repeat x in LIST`.
struct TRepeatStatement {
    std::string variable;
    TExpressionPtr from, to, by, list;
    TBlock body;
};

struct TIfStatement {
    TExpressionPtr condition;
    TBlock then, otherwise;
};

// Moves the schedule origin: later times count from there.
struct TAdvanceStatement {
    TExpressionPtr seconds;
};

struct TStatement {
    int line = 0;
    std::variant<TCallStatement, TLetStatement, TRepeatStatement, TIfStatement, TAdvanceStatement> action;
};

// `let NAME = …` at the top: a value computed from each drawn problem.
struct TComputedValue {
    int line = 0;
    std::string name;
    TExpressionPtr value;
};

struct TLessonStep {
    int line = 0;
    UnicodeString caption;
    TBlock body;
};

struct TLesson {
    UnicodeString title;
    UnicodeString caption;  // the window's; the title unless given
    UnicodeString drawCaption = u"出題";
    TLessonLook look;
    int lookLine = 0;
    // Level 1 (淺) and level 2 (深).
    std::array<TLevelProblem, 2> problem;
    std::vector<TComputedValue> values;
    int rowLine = 0;
    std::vector<TExpressionPtr> row;
    std::vector<TLessonStep> steps;
};

// Limits of a lesson, beyond which it is refused with an error naming the line.
namespace lesson_limits {
constexpr int kMostSteps = 4;  // after the draw: the buttons' row holds five
constexpr int kMostNumbers = 12;
constexpr std::int64_t kLargestNumber = 1'000'000'000;
constexpr int kMostRowItems = 12;
constexpr int kDeepestBlocks = 8;
// Draws checked one by one at load; a level with more possible draws and a rule is refused.
constexpr std::int64_t kMostCheckedDraws = 1'000'000;
// Attempts of the compiled lesson's way of drawing before a uniform choice among the enumerated.
constexpr int kMostDrawAttempts = 10'000;
// Steps of arithmetic in one step (and in the values of one draw).
constexpr long kMostWork = 1'000'000;
constexpr double kLongestTime = 3600;  // seconds, for starts, durations and the schedule origin
constexpr double kFarthestPosition = 100'000;
constexpr double kLargestFontSize = 500;
}  // namespace lesson_limits
