/*
 * Turns the bytes of a lesson file into a TLesson, line by line. Each line is split into words and
 * routed by Take to the top-level commands until the first `step`, and to step statements after
 * it. Every error is a TScriptError caught per line and recorded against it, so reading goes on
 * with the next line. Settings such as the look, ranges and captions are evaluated at once as
 * constants. Expressions are only parsed, and their names are checked against the names declared
 * so far, so a name must be declared above its first use. Repeat and if blocks wait on a stack
 * until their `end`. Finish names what the whole file lacks, and a lesson is returned only when no
 * error was recorded.
 */
#include "lesson/LessonReader.h"

#include <algorithm>
#include <climits>
#include <set>

#include "lesson/AnimationSetSyntax.h"
#include "lesson/ScriptError.h"
#include "lesson/ScriptLine.h"
#include "lesson/ScriptValues.h"
#include "lesson/SourceText.h"
#include "lesson/Utf8.h"

namespace {

using TWords = std::vector<std::string>;

// A scope with no names: the look, the ranges and the captions are constants.
class TNoNames : public TScope {
public:
    // Every lookup finds nothing, so a constant can only use literal values.
    const TValue* Find(std::string_view) const override { return nullptr; }
};

TValue Constant(std::string_view text) {
    // Each constant gets a fresh budget of kMostWork steps; parse and evaluation errors reach the
    // caller unchanged.
    TWorkBudget budget(lesson_limits::kMostWork);
    return Evaluate(*ParseExpression(text), TNoNames(), budget);
}

std::string Joined(const TWords& words, std::size_t from, std::size_t to) {
    std::string text;
    // Joins words[from, to) with single spaces, clamped to the word count: for "let x = a + b",
    // Joined(words, 3, 6) is "a + b". Spacing inside an expression is therefore not kept as
    // written.
    for (std::size_t i = from; i < to && i < words.size(); ++i) text += (text.empty() ? "" : " ") + words[i];
    return text;
}

bool IsName(std::string_view word) {
    // A name must not start with an ASCII digit. It may hold ASCII letters, digits and _, and any
    // code point beyond ASCII except × ÷ ≠ ≤ ≥, which are operators. So "x2" and "數" pass, while
    // "2x", "a-b" and invalid UTF-8 fail.
    if (word.empty() || std::isdigit(static_cast<unsigned char>(word[0]))) return false;
    for (std::string_view rest = word; !rest.empty();) {
        const auto step = NextUtf8(rest);
        if (!step) return false;
        const char32_t c = step->codePoint;
        const bool ascii = c < 0x80 && (std::isalnum(int(c)) || c == '_');
        if (!ascii && (c < 0x80 || c == U'×' || c == U'÷' || c == U'≠' || c == U'≤' || c == U'≥'))
            return false;
        rest.remove_prefix(step->length);
    }
    return true;
}

// CheckNewName refuses these as names.
constexpr std::string_view kReservedWords[] = {"and", "or",   "not", "div", "mod", "true", "false", "label",
                                               "as",  "from", "to",  "by",  "in",  "end",  "else"};

std::int64_t WholeConstant(std::string_view text, std::int64_t lowest, std::int64_t highest,
                           const char* what) {
    const TRational value = AsNumber(Constant(text));
    // Both bounds are inclusive, and "3/2" is refused as not whole even within range.
    if (!value.IsWhole() || value < lowest || TRational(highest) < value)
        throw TScriptError(std::string("expected ") + what + " from " + std::to_string(lowest) + " to " +
                           std::to_string(highest) + ", got " + Quoted(text));
    return value.Numerator();
}

double NumberConstant(std::string_view text, double lowest, double highest, const char* what) {
    const double value = AsNumber(Constant(text)).ToDouble();
    // The negated test refuses any value that does not compare inside the inclusive bounds:
    // duration "3601" fails against the 3600 limit.
    if (!(value >= lowest && value <= highest))
        throw TScriptError(std::string("expected ") + what + " from " + FormatNumber(lowest) + " to " +
                           FormatNumber(highest) + ", got " + Quoted(text));
    return value;
}

UnicodeString TextConstant(std::string_view word) {
    const UnicodeString text = TextOf(Constant(word));
    // The length is the size of the UnicodeString, and an empty text is refused.
    if (text.empty() || text.size() > 200)
        throw TScriptError("expected a text of 1 to 200 characters, got " + Quoted(word));
    return text;
}

// A `name=value` word.
std::pair<std::string, std::string> NameAndValue(std::string_view word) {
    // Splits at the first '=': "column=a+1" gives column and a+1, and "a=b=c" gives a and b=c.
    // "=3" and "x=" are refused.
    const auto equals = word.find('=');
    if (equals == std::string_view::npos || equals == 0 || !IsName(word.substr(0, equals)))
        throw TScriptError("expected NAME=VALUE, got " + Quoted(word));
    if (equals + 1 == word.size()) throw TScriptError("no value after " + Quoted(word));
    return {std::string(word.substr(0, equals)), std::string(word.substr(equals + 1))};
}

// A block of a step still open: its statement, and whether `else` was seen.
struct TOpenBlock {
    TStatement statement;
    bool inElse = false;
};

class TLessonReader {
public:
    TLessonRead Read(std::string_view bytes) {
        const std::vector<TSourceLine> lines = ReadSourceLines(bytes, kLessonFileLimits);
        for (const TSourceLine& line : lines) {
            // line_ is set before anything can fail, so every error carries this line.
            line_ = line.number;
            if (!line.error.empty()) {
                Error(line.error);
                continue;
            }
            try {
                // Whatever one line throws is recorded and the next line is still read.
                Take(SplitScriptLine(line.text, TLineGroups::AlsoParentheses));
            } catch (const TScriptError& error) {
                Error(error.what());
            }
        }
        // What the file as a whole lacks is said on its first line.
        line_ = 1;
        Finish(lines.empty());
        TLessonRead read;
        // Finish and CloseBlocks add errors for earlier lines, so the errors are sorted; the
        // stable sort keeps their order within a line.
        std::stable_sort(errors_.begin(), errors_.end(),
                         [](const TLessonError& a, const TLessonError& b) { return a.line < b.line; });
        read.errors = std::move(errors_);
        if (read.errors.empty()) read.lesson = std::make_shared<const TLesson>(std::move(lesson_));
        return read;
    }

private:
    void Error(const std::string& message) { errors_.push_back({line_, message}); }

    void Take(const TWords& words) {
        if (words.empty()) return;
        const std::string& command = words[0];
        // `step` is handled before anything else, so it both starts the steps and opens every
        // later step.
        if (command == "step") return Step(words);
        if (!inSteps_) return TopLevel(words);
        // `let` is not in the set, so after the first step it is read as a value of the step.
        if (kTopLevelCommands.count(command))
            throw TScriptError(command + " must come before the first step");
        StepLine(words);
    }

    // --- the lesson as a whole ----------------------------------------------------------------------

    inline static const std::set<std::string, std::less<>> kTopLevelCommands = {
        "title", "caption", "draw", "look", "numbers", "rule", "level", "row"};

    void TopLevel(const TWords& words) {
        const std::string& command = words[0];
        if (command == "title") return Caption(words, lesson_.title, titleLine_);
        if (command == "caption") return Caption(words, lesson_.caption, captionLine_);
        if (command == "draw") return Caption(words, lesson_.drawCaption, drawLine_);
        if (command == "look") return Look(words);
        if (command == "row") return Row(words);
        if (command == "let") return TopLevelLet(words);
        if (command == "level") {
            if (words.size() < 3) throw TScriptError("expected level 1 or level 2, then numbers or rule");
            const int level = int(WholeConstant(words[1], 1, 2, "a level"));
            // `level N` passes the words after N on, to apply to that level only.
            return Problem(TWords(words.begin() + 2, words.end()), level);
        }
        // Without `level`, numbers and rules apply to both levels (0).
        if (command == "numbers" || command == "rule") return Problem(words, 0);
        if (command == "end" || command == "else" || command == "write" || FindEngineOperation(command))
            throw TScriptError(command + " belongs in a step: write `step \"CAPTION\"` first");
        throw TScriptError("unknown command " + Quoted(command));
    }

    // Exactly one word follows; seenOn holds the line of the first occurrence, so a second title,
    // caption or draw is refused.
    void Caption(const TWords& words, UnicodeString& into, int& seenOn) {
        if (words.size() != 2) throw ArgumentCountError(words[0], 1, words.size() - 1);
        if (seenOn)
            throw TScriptError(words[0] + " is given twice (first on line " + std::to_string(seenOn) + ")");
        into = TextConstant(words[1]);
        seenOn = line_;
    }

    void Look(const TWords& words) {
        TLessonLook& look = lesson_.look;
        // The look may be split over several lines; later settings overwrite earlier ones, and
        // lookLine keeps the first of these lines for font errors.
        if (!lesson_.lookLine) lesson_.lookLine = line_;
        for (std::size_t i = 1; i < words.size(); ++i) {
            const auto [name, value] = NameAndValue(words[i]);
            try {
                LookSetting(look, name, value);
            } catch (const TScriptError& error) {
                // Setting errors are prefixed with "look NAME:", while a malformed NAME=VALUE word
                // is reported as it is.
                throw TScriptError("look " + name + ": " + error.what());
            }
        }
    }

    static TAlphaColor ColourConstant(std::string_view text) {
        return TAlphaColor(WholeConstant(text, 0, 0xFFFFFFFF, "a colour 0xAARRGGBB"));
    }

    // Ranges, inclusive: box 8 to 200, size 1 to kLargestFontSize, duration 0 to kLongestTime,
    // titleSize and rowSize 1 to 100, buttonSize 1 to 48.
    void LookSetting(TLessonLook& look, const std::string& name, const std::string& value) {
        if (name == "box")
            look.box = int(WholeConstant(value, 8, 200, "a box size in pixels"));
        else if (name == "font")
            look.font = TextConstant(value);
        else if (name == "size")
            look.size = NumberConstant(value, 1, lesson_limits::kLargestFontSize, "a font size");
        else if (name == "color")
            look.color = ColourConstant(value);
        else if (name == "duration")
            look.duration = NumberConstant(value, 0, lesson_limits::kLongestTime, "seconds");
        else if (name == "titleFont")
            look.titleFont = TextConstant(value);
        else if (name == "titleSize")
            look.titleSize = NumberConstant(value, 1, 100, "a font size");
        else if (name == "titleColor")
            look.titleColor = ColourConstant(value);
        else if (name == "rowFont")
            look.rowFont = TextConstant(value);
        else if (name == "rowSize")
            look.rowSize = NumberConstant(value, 1, 100, "a font size");
        else if (name == "rowColor")
            look.rowColor = ColourConstant(value);
        else if (name == "buttonFont")
            look.buttonFont = TextConstant(value);
        else if (name == "buttonSize")
            look.buttonSize = NumberConstant(value, 1, 48, "a font size");
        else
            throw TScriptError(
                "unknown setting; a look sets box, font, size, color, duration, titleFont, "
                "titleSize, titleColor, rowFont, rowSize, rowColor, buttonFont or buttonSize");
    }

    void Row(const TWords& words) {
        if (lesson_.rowLine)
            throw TScriptError("row is given twice (first on line " + std::to_string(lesson_.rowLine) + ")");
        // Between 1 and kMostRowItems items after the word row.
        if (words.size() < 2 || words.size() - 1 > std::size_t(lesson_limits::kMostRowItems))
            throw TScriptError("row shows 1 to " + std::to_string(lesson_limits::kMostRowItems) +
                               " items, got " + std::to_string(words.size() - 1));
        lesson_.rowLine = line_;
        // Each item's names are checked now, so the row must follow the numbers and values it
        // shows.
        for (std::size_t i = 1; i < words.size(); ++i) lesson_.row.push_back(Expression(words[i]));
    }

    void DeclareGlobal(const std::string& name) {
        CheckNewName(name);
        // Top-level values may not share a name with one another.
        if (globals_.count(name)) throw TScriptError(Quoted(name) + " is named twice");
        globals_.insert(name);
    }

    void CheckNewName(const std::string& name) const {
        if (!IsName(name)) throw TScriptError(Quoted(name) + " is not a name: use letters, digits and _");
        const bool builtIn =
            name == lesson_names::kPanel || name == lesson_names::kBoxSize || name == lesson_names::kLevel;
        // Built-in names, reserved words, function names and engine operation names are all
        // refused as new names.
        const auto functions = ExpressionFunctionNames();
        if (builtIn ||
            std::find(std::begin(kReservedWords), std::end(kReservedWords), name) !=
                std::end(kReservedWords) ||
            std::find(functions.begin(), functions.end(), name) != functions.end() ||
            FindEngineOperation(name))
            throw TScriptError(Quoted(name) + " is a word of the language; choose another name");
    }

    void TopLevelLet(const TWords& words) {
        // The value is parsed before its name is declared, so `let x = x + 1` fails with x
        // unknown.
        if (words.size() < 4 || words[2] != "=") throw TScriptError("expected let NAME = VALUE");
        TComputedValue value{line_, words[1], Expression(Joined(words, 3, words.size()))};
        DeclareGlobal(value.name);
        lesson_.values.push_back(std::move(value));
    }

    // `numbers …` or `rule …`, for one level (1, 2) or both (0).
    void Problem(const TWords& words, int level) {
        if (words.empty()) throw TScriptError("expected numbers or rule");
        // Rules and numbers must all come before the first top-level let.
        if (!lesson_.values.empty())
            throw TScriptError(words[0] + " must come before the values computed from the problem (let)");
        if (words[0] == "rule") {
            if (words.size() < 2) throw TScriptError("expected rule CONDITION");
            // The rule is parsed with problemOnly, so it reads only numbers declared above it; the
            // same rule is appended to each level chosen.
            const TRule rule{line_, Expression(Joined(words, 1, words.size()), true)};
            for (int l = 1; l <= 2; ++l)
                if (level == 0 || level == l) lesson_.problem[std::size_t(l - 1)].rules.push_back(rule);
            return;
        }
        if (words[0] != "numbers")
            throw TScriptError("expected numbers or rule after level, got " + Quoted(words[0]));
        const TNumberGroup group = NumberGroup(words);
        for (int l = 1; l <= 2; ++l) {
            if (level != 0 && level != l) continue;
            TLevelProblem& problem = lesson_.problem[std::size_t(l - 1)];
            for (const std::string& name : group.names) {
                // Each name is compared with the names already drawn at that level.
                const auto names = problem.Names();
                if (std::find(names.begin(), names.end(), name) != names.end())
                    throw TScriptError(Quoted(name) + " is drawn twice at level " + std::to_string(l));
                if (int(names.size()) >= lesson_limits::kMostNumbers)
                    throw TScriptError("a problem has at most " +
                                       std::to_string(lesson_limits::kMostNumbers) + " numbers");
            }
            problem.groups.push_back(group);
        }
        for (const std::string& name : group.names) {
            // Names are checked only after the groups are stored, but any error here still keeps
            // Read from returning a lesson.
            CheckNewName(name);
            problemNames_.insert(name);
        }
    }

    TNumberGroup NumberGroup(const TWords& words) const {
        TNumberGroup group;
        group.line = line_;
        std::size_t i = 1;
        for (; i < words.size() && words[i] != "from"; ++i) group.names.push_back(words[i]);
        // For "numbers a b from 2 to 9 distinct", i stops at 3 on from; the lowest is words[4],
        // words[5] must be to, the highest is words[6], and options start at 7. Count is then 8.
        if (group.names.empty() || i + 3 >= words.size() || words[i + 2] != "to")
            throw TScriptError(
                "expected numbers NAME… from LOWEST to HIGHEST [distinct] [increasing|decreasing]");
        constexpr std::int64_t most = lesson_limits::kLargestNumber;
        // Bounds are inclusive and lie within ±kLargestNumber.
        group.lowest = WholeConstant(words[i + 1], -most, most, "a whole number");
        group.highest = WholeConstant(words[i + 3], -most, most, "a whole number");
        if (group.highest < group.lowest)
            throw TScriptError("the range runs from a larger number to a smaller one");
        if (group.Count() > INT_MAX)
            throw TScriptError("a range of more than " + std::to_string(INT_MAX) + " numbers");
        for (i += 4; i < words.size(); ++i) {
            // Options may come in any order; distinct combines with an order, and a later
            // increasing or decreasing overrides an earlier one.
            if (words[i] == "distinct")
                group.distinct = true;
            else if (words[i] == "increasing")
                group.order = TNumberGroup::TOrder::Increasing;
            else if (words[i] == "decreasing")
                group.order = TNumberGroup::TOrder::Decreasing;
            else
                throw TScriptError("expected distinct, increasing or decreasing, got " + Quoted(words[i]));
        }
        return group;
    }

    // --- steps ----------------------------------------------------------------------------------------

    void Step(const TWords& words) {
        // Closing first reports the blocks the previous step left open, on their own lines.
        CloseBlocks();
        if (words.size() != 2) throw ArgumentCountError("step", 1, words.size() - 1);
        // At most kMostSteps steps follow the draw.
        if (lesson_.steps.size() == std::size_t(lesson_limits::kMostSteps))
            throw TScriptError("a lesson has at most " + std::to_string(lesson_limits::kMostSteps) +
                               " steps after the draw");
        // The caption first: a step whose line is wrong is no step, and what follows it belongs nowhere.
        UnicodeString caption = TextConstant(words[1]);
        inSteps_ = true;
        // Names of one step are not seen by the next, but call bindings in bindings_ stay.
        locals_.clear();
        lesson_.steps.push_back({line_, std::move(caption), {}});
    }

    void StepLine(const TWords& words) {
        const std::string& command = words[0];
        if (lesson_.steps.empty())
            throw TScriptError(command + " belongs in a step, and the step line above is wrong");
        // end and else act on the innermost open block; repeat and if open a new one.
        if (command == "end") return End(words);
        if (command == "else") return Else(words);
        if (command == "repeat") return Open(Repeat(words));
        if (command == "if") {
            if (words.size() < 2) throw TScriptError("expected if CONDITION");
            return Open(TStatement{line_, TIfStatement{Expression(Joined(words, 1, words.size())), {}, {}}});
        }
        if (command == "let") {
            if (words.size() < 4 || words[2] != "=") throw TScriptError("expected let NAME = VALUE");
            // The value is parsed before the name is declared, and locals_ is not checked for the
            // name, so a step may declare the same local again.
            TExpressionPtr value = Expression(Joined(words, 3, words.size()));
            DeclareLocal(words[1]);
            return Add(TStatement{line_, TLetStatement{words[1], value}});
        }
        if (command == "advance") {
            if (words.size() < 2) throw TScriptError("expected advance SECONDS");
            return Add(TStatement{line_, TAdvanceStatement{Expression(Joined(words, 1, words.size()))}});
        }
        Add(TStatement{line_, Call(words)});
    }

    // For "repeat i from 1 to n by 2", to is 4 and by is 6, so FIRST is "1", LAST is "n" and STEP
    // is "2". With no by, by equals the word count and the bounds run to the end.
    TStatement Repeat(const TWords& words) {
        TRepeatStatement repeat;
        if (words.size() < 4)
            throw TScriptError("expected repeat NAME from FIRST to LAST [by STEP], or repeat NAME in LIST");
        repeat.variable = words[1];
        const auto keyword = [&](std::string_view word, std::size_t from) {
            return std::size_t(std::find(words.begin() + std::ptrdiff_t(from), words.end(), word) -
                               words.begin());
        };
        if (words[2] == "in") {
            repeat.list = Expression(Joined(words, 3, words.size()));
        } else if (words[2] == "from") {
            const std::size_t to = keyword("to", 3), by = keyword("by", 3);
            // This refuses a missing to, an empty FIRST (to at 3), and an empty LAST, including a
            // by that comes before to.
            if (to == words.size() || to == 3 || to + 1 >= std::min(by, words.size()))
                throw TScriptError("expected repeat NAME from FIRST to LAST [by STEP]");
            repeat.from = Expression(Joined(words, 3, to));
            repeat.to = Expression(Joined(words, to + 1, by));
            if (by != words.size()) repeat.by = Expression(Joined(words, by + 1, words.size()));
        } else {
            throw TScriptError("expected from or in after repeat " + words[1]);
        }
        // The variable is declared after its bounds are parsed, so they cannot read it; it stays
        // known for the rest of the step, even after end.
        DeclareLocal(repeat.variable);
        return TStatement{line_, std::move(repeat)};
    }

    void Open(TStatement statement) {
        // At most kDeepestBlocks blocks may be open at once.
        if (int(open_.size()) >= lesson_limits::kDeepestBlocks)
            throw TScriptError("blocks nested more than " + std::to_string(lesson_limits::kDeepestBlocks) +
                               " deep");
        open_.push_back({std::move(statement), false});
    }

    void Else(const TWords& words) {
        if (words.size() != 1) throw ArgumentCountError("else", 0, words.size() - 1);
        // Only the innermost block may take else, only when it is an if, and only once.
        if (open_.empty() || !std::holds_alternative<TIfStatement>(open_.back().statement.action) ||
            open_.back().inElse)
            throw TScriptError("else without its if");
        open_.back().inElse = true;
    }

    void End(const TWords& words) {
        if (words.size() != 1) throw ArgumentCountError("end", 0, words.size() - 1);
        if (open_.empty()) throw TScriptError("end without its repeat or if");
        TStatement statement = std::move(open_.back().statement);
        open_.pop_back();
        // A block joins its parent only when complete, so its parent receives whole statements.
        Add(std::move(statement));
    }

    void Add(TStatement statement) {
        // A statement goes into the innermost open block, either a repeat's body or an if's then
        // or otherwise, and into the step's body when no block is open.
        if (open_.empty()) return lesson_.steps.back().body.push_back(std::move(statement));
        TOpenBlock& block = open_.back();
        if (auto* repeat = std::get_if<TRepeatStatement>(&block.statement.action))
            return repeat->body.push_back(std::move(statement));
        auto& condition = std::get<TIfStatement>(block.statement.action);
        (block.inElse ? condition.otherwise : condition.then).push_back(std::move(statement));
    }

    // Blocks left open at the end of a step or the file.
    void CloseBlocks() {
        // Each unclosed block is named on its own line, not on the line that closed the step.
        for (const TOpenBlock& block : open_)
            errors_.push_back(
                {block.statement.line,
                 std::string(std::holds_alternative<TIfStatement>(block.statement.action) ? "if" : "repeat") +
                     " without its end"});
        open_.clear();
    }

    void DeclareLocal(const std::string& name) {
        CheckNewName(name);
        // A local may not reuse a top-level value, a drawn number or a call binding.
        if (globals_.count(name) || problemNames_.count(name) || bindings_.count(name))
            throw TScriptError(Quoted(name) + " is a name of the lesson already; choose another");
        locals_.insert(name);
    }

    TCallStatement Call(TWords words) {
        TCallStatement call;
        // A trailing "as NAME" is taken off first, so it is not read as an argument.
        if (words.size() >= 2 && words[words.size() - 2] == "as") {
            call.bindAs = words.back();
            words.resize(words.size() - 2);
        }
        const std::string& command = words[0];
        std::size_t first = 1;
        if (command == "write") {
            if (words.size() < 2) throw TScriptError("expected write TEXT column=… row=…");
            call.text = Expression(words[1]);
            first = 2;
        } else {
            call.operation = FindEngineOperation(command);
            if (!call.operation) throw TScriptError("unknown command " + Quoted(command));
            // Operations that do not build are refused, except AddJobScheduleTime.
            if (!call.operation->builds && command != "AddJobScheduleTime")
                throw TScriptError(command + " is the player's: a step resets and starts the engine itself");
        }
        for (std::size_t i = first; i < words.size(); ++i) call.arguments.push_back(Argument(call, words[i]));
        CheckArguments(call, command);
        // A name bound before may be bound again in a later call; it is declared only the first
        // time. It is declared after the arguments, so they cannot read it unless it was bound
        // earlier.
        if (!call.bindAs.empty() && !bindings_.count(call.bindAs)) {
            // What a call created stays for the later steps of the problem.
            if (locals_.count(call.bindAs))
                throw TScriptError(Quoted(call.bindAs) +
                                   " names a value of this step already; choose another");
            // DeclareLocal adds the name to locals_, and bindings_ then keeps it for the later
            // steps.
            DeclareLocal(call.bindAs);
            bindings_.insert(call.bindAs);
        }
        return call;
    }

    TNamedArgument Argument(const TCallStatement& call, std::string_view word) {
        const auto nameAndValue = NameAndValue(word);
        const std::string& name = nameAndValue.first;
        const std::string& value = nameAndValue.second;
        TNamedArgument argument{name, nullptr, value};
        if (call.operation) {
            const int index = call.operation->IndexOf(name);
            if (index < 0)
                throw TScriptError(std::string(call.operation->name) + " has no parameter " + Quoted(name) +
                                   "; its parameters are " + ParameterList(*call.operation));
            // An alignment or animation set is checked by its reader and kept only as the written
            // word, with a null value.
            const TParameterType type = call.operation->parameters[std::size_t(index)].type;
            try {
                if (type == TParameterType::Alignment) {
                    ReadAlignment(value);
                    return argument;
                }
                if (type == TParameterType::AnimationSet) {
                    ReadAnimationSet(value);
                    return argument;
                }
            } catch (const TScriptError& error) {
                throw TScriptError(name + ": " + error.what());
            }
        } else {
            const auto& names = WriteParameters();
            if (std::none_of(names.begin(), names.end(),
                             [&](const TWriteParameter& p) { return p.name == name; }))
                throw TScriptError("write has no parameter " + Quoted(name) +
                                   "; its parameters are column, row, start, duration, font, size and color");
        }
        // Every other argument becomes an expression whose names must be known; errors are
        // prefixed with the parameter name.
        try {
            argument.value = Expression(value);
        } catch (const TScriptError& error) {
            throw TScriptError(name + ": " + error.what());
        }
        return argument;
    }

    static std::string ParameterList(const TEngineOperation& operation) {
        std::string list;
        for (const TParameter& parameter : operation.parameters)
            list += (list.empty() ? "" : ", ") + std::string(parameter.name);
        return list;
    }

    void CheckArguments(const TCallStatement& call, const std::string& command) const {
        std::set<std::string, std::less<>> given;
        for (const TNamedArgument& argument : call.arguments)
            if (!given.insert(argument.name).second) throw TScriptError(argument.name + " is given twice");
        if (!call.operation) {
            for (const TWriteParameter& parameter : WriteParameters())
                if (parameter.required && !given.count(parameter.name))
                    throw TScriptError("write needs " + std::string(parameter.name));
            return;
        }
        // An operation's parameter must be given when DefaultArgument has no value for it. Here it
        // is asked without a panel.
        for (const TParameter& parameter : call.operation->parameters)
            if (!given.count(parameter.name) &&
                !DefaultArgument(*call.operation, parameter.name, lesson_.look, nullptr))
                throw TScriptError(command + " needs " + std::string(parameter.name));
    }

    // An expression whose names are all known here.
    TExpressionPtr Expression(const std::string& text, bool problemOnly = false) {
        TExpressionPtr expression = ParseExpression(text);
        std::vector<std::string> names;
        CollectNames(*expression, names);
        for (const std::string& name : names) {
            const bool builtIn = name == lesson_names::kPanel || name == lesson_names::kBoxSize ||
                                 name == lesson_names::kLevel;
            const bool known =
                problemNames_.count(name) || (!problemOnly && (globals_.count(name) || locals_.count(name) ||
                                                               bindings_.count(name) || builtIn));
            if (!known)
                throw TScriptError("unknown name " + Quoted(name) +
                                   (problemOnly ? " (a rule reads the drawn numbers only)" : ""));
        }
        return expression;
    }

    void Finish(bool empty) {
        CloseBlocks();
        // An empty file gets this one error and nothing else.
        if (empty) return Error("the file is empty: a lesson needs at least a title, numbers and a step");
        if (!titleLine_) Error("no title: write title \"…\" at the top");
        // The window's caption falls back to the title.
        if (lesson_.caption.empty()) lesson_.caption = lesson_.title;
        if (problemNames_.empty()) Error("no numbers: write for instance numbers a b from 2 to 9");
        if (lesson_.steps.empty()) Error("no step after the draw: write step \"CAPTION\" and what it shows");
        if (!lesson_.rowLine) Error("no number row: write for instance row a \",\" b");
        // The steps use the same names at both levels.
        for (int l = 1; l <= 2; ++l) {
            // Both levels must draw the same names. A name that level 2 draws and level 1 lacks is
            // named on the level-2 group's line as "drawn at level 2 but not at level 1", and the
            // same holds the other way round.
            const TLevelProblem& other = lesson_.problem[std::size_t(2 - l)];
            const auto names = lesson_.problem[std::size_t(l - 1)].Names();
            for (const TNumberGroup& group : other.groups)
                for (const std::string& name : group.names)
                    if (std::find(names.begin(), names.end(), name) == names.end())
                        errors_.push_back({group.line, Quoted(name) + " is drawn at level " +
                                                           std::to_string(3 - l) + " but not at level " +
                                                           std::to_string(l)});
        }
    }

    std::vector<TLessonError> errors_;
    TLesson lesson_;
    // The line being read, which every Error call uses.
    int line_ = 0;
    int titleLine_ = 0, captionLine_ = 0, drawLine_ = 0;
    bool inSteps_ = false;
    // problemNames_ holds numbers drawn at either level, globals_ the top-level lets, locals_ the
    // current step's names and bindings_ the names bound by calls in any step.
    std::set<std::string, std::less<>> problemNames_, globals_, locals_, bindings_;
    std::vector<TOpenBlock> open_;
};

}  // namespace

TLessonRead ReadLesson(std::string_view bytes) {
    // A fresh reader for each call, so nothing carries over between files.
    return TLessonReader().Read(bytes);
}

const std::vector<TWriteParameter>& WriteParameters() {
    // column and row are required for write; the others are optional.
    static const std::vector<TWriteParameter> parameters = {
        {"column", true}, {"row", true},   {"start", false}, {"duration", false},
        {"font", false},  {"size", false}, {"color", false},
    };
    return parameters;
}

std::optional<TArgument> DefaultArgument(const TEngineOperation& operation, std::string_view parameter,
                                         const TLessonLook& look, TControl* panel) {
    // Returns nothing when the call must give the parameter itself, so CheckArguments then asks
    // for it.
    const std::string_view name = operation.name;
    const bool column = name.starts_with("Formula_");
    // The parameters a builder reads as its target or its size are the call's to give.
    if ((column && (parameter == "aWidth" || parameter == "aNewTop")) ||
        ((name == "ChangeLabelSize" || name == "AddFontSizeAnimation") && parameter == "aFontSize"))
        return std::nullopt;
    if (parameter == "Sender") return panel;
    if (parameter == "aStart" || parameter == "aNewLeft") return 0.0;
    if (parameter == "aDuration") return look.duration;
    if (parameter == "aFontName") return look.font;
    // With the default box of 44 and no size given, this is 33.
    if (parameter == "aFontSize") return look.TextSize();
    if (parameter == "aFontColor" || parameter == "aColor") return look.color;
    if (parameter == "aGlowColor") return TAlphaColors::Gold;
    // The width and height of any operation not starting with Formula_ default to the box, as a
    // double.
    if (parameter == "aWidth" || parameter == "aHeight") return double(look.box);
    if (parameter == "aHorzAlign" || parameter == "aVertAlign") return TTextAlign::Center;
    if (parameter == "aAnimationSets") return TAnimationSet{};
    // Only this operation lets aChar default, to an empty text.
    if (name == "Create_Rectangle_Animation_And_Hide" && parameter == "aChar") return UnicodeString();
    return std::nullopt;
}
