/*
 * Turns a lesson's steps into engine calls in two passes. A planner runs a step's statements
 * against a scope of its own values, the problem's and earlier bindings, checks every argument and
 * counts jobs into a list of planned actions without touching the engine. Play then replays that
 * list on the engine, resolving control references only as each call comes, starts the engine and
 * reads its job table for the outcome. Plan runs the same planner alone to check a lesson and
 * gather written texts. After either, KeepBindings turns the step's job-numbered bindings into
 * control references kept in the problem, as job numbers restart each step.
 */
#include "lesson/StepPlayer.h"

#include <algorithm>
#include <set>

#include "animation/uf_AnimationEffect.h"
#include "lesson/LessonReader.h"
#include "lesson/ScriptError.h"
#include "lesson/ScriptValues.h"
#include "lesson/Utf8.h"
#include "ui/controls/Label.h"
#include "ui/controls/Rectangle.h"
#include "ui/shell/Runtime.h"

namespace {

// The names an expression of a step reads: its own values first, then the
// problem's, then what earlier calls bound, then the built-in names.
class TStepScope : public TScope {
public:
    // Built-ins are searched last by Find, so a let, a drawn or computed value, or a binding of
    // the same name hides them.
    TStepScope(const TProblem& problem, const TLessonLook& look) : problem_(problem) {
        builtIn_.emplace(lesson_names::kPanel, TControlRef{});
        builtIn_.emplace(lesson_names::kBoxSize, TRational(look.box));
        builtIn_.emplace(lesson_names::kLevel, TRational(problem.level));
    }

    // Returns the first match in a fixed order: step locals, the problem's values by a linear
    // scan, this step's bindings, bindings kept from earlier steps, then built-ins. Kept bindings
    // are stored as TBinding pointers, so the matching one is copied into found_ to hand out a
    // TValue pointer; that pointer is overwritten by the next lookup that reaches a kept binding.
    const TValue* Find(std::string_view name) const override {
        if (const auto local = locals_.find(name); local != locals_.end()) return &local->second;
        for (const auto& [valueName, value] : problem_.values)
            if (valueName == name) return &value;
        if (const auto bound = bindings_.find(name); bound != bindings_.end()) return &bound->second;
        if (const auto earlier = problem_.bindings.find(name); earlier != problem_.bindings.end()) {
            found_ = earlier->second;
            return &found_;
        }
        if (const auto builtIn = builtIn_.find(name); builtIn != builtIn_.end()) return &builtIn->second;
        return nullptr;
    }

    // A repeat's variable is set here too, so a loop variable stays visible after the loop with
    // its last value, and a let of an existing local replaces it.
    void SetLocal(const std::string& name, TValue value) { locals_[name] = std::move(value); }
    // A second `as` with the same name in one step replaces the first.
    void Bind(const std::string& name, std::shared_ptr<const TBinding> binding) { bindings_[name] = binding; }
    const std::map<std::string, TValue, std::less<>>& Bindings() const { return bindings_; }

private:
    const TProblem& problem_;
    // locals_ and bindings_ grow as the step runs; builtIn_ is filled once by the constructor.
    std::map<std::string, TValue, std::less<>> locals_, bindings_, builtIn_;
    mutable TValue found_;
};

// One action of a planned step, in the order it is recorded.
struct TPlannedAction {
    int line = 0;
    const TEngineOperation* operation = nullptr;  // null: move the schedule origin
    TArguments arguments;
    std::vector<std::pair<std::size_t, TControlRef>> controls;  // control arguments, by parameter
    // Used only when operation is null: the seconds added to the origin, which may be negative.
    double advance = 0;
};

std::string Seconds(double value) {
    return FormatNumber(value) + " s";
}

// What the time and place parameters may hold.
void CheckRange(std::string_view parameter, double value) {
    using namespace lesson_limits;
    // Both ends are inclusive, so 0 passes for seconds and font sizes; the message names the
    // allowed span and the value given.
    const auto outside = [&](double lowest, double highest, const char* what) {
        if (value >= lowest && value <= highest) return;
        throw TScriptError(std::string("expected ") + what + " from " + FormatNumber(lowest) + " to " +
                           FormatNumber(highest) + ", got " + FormatNumber(value));
    };
    // The range is chosen by parameter name; any name not listed, such as aLeft or aTop, is taken
    // as a position in pixels. Starts and durations may not be negative, while aTime, an origin
    // move, may go back.
    if (parameter == "aStart" || parameter == "aHideStart" || parameter == "aDuration" ||
        parameter == "aHideDuration")
        outside(0, kLongestTime, "seconds");
    else if (parameter == "aFontSize")
        outside(0, kLargestFontSize, "a font size");
    else if (parameter == "aRotateAngle")
        outside(-36'000, 36'000, "degrees");
    else if (parameter == "aTime")
        outside(-kLongestTime, kLongestTime, "seconds");
    else
        outside(-kFarthestPosition, kFarthestPosition, "pixels");
}

// Runs one step's body against its own scope and work budget, collecting actions in order,
// counting jobs against the job table and remembering which job numbers created a control, so
// later label:N references can be checked. A planner serves a single step; all its state starts
// empty.
class TStepPlanner {
public:
    // recording decides whether a kept control that no longer exists is an error; texts, when
    // non-null, collects every text the step would write.
    TStepPlanner(const TLesson& lesson, const TFontCheck& fontCheck, TProblem& problem, bool recording,
                 std::vector<TWrittenText>* texts)
        : lesson_(lesson),
          fontCheck_(fontCheck),
          recording_(recording),
          texts_(texts),
          scope_(problem, lesson.look),
          budget_(lesson_limits::kMostWork) {}

    // Each statement's line is stored in line_ before it runs, so planned actions and kept texts
    // carry it, and a script error from it becomes a lesson error on that line.
    void Run(const TBlock& block) {
        for (const TStatement& statement : block) {
            line_ = statement.line;
            try {
                std::visit([this](const auto& action) { Do(action); }, statement.action);
            } catch (const TScriptError& error) {
                throw TLessonError{statement.line, error.what()};
            }
        }
    }

    const std::vector<TPlannedAction>& Actions() const { return actions_; }
    int Jobs() const { return jobs_; }
    const TStepScope& Scope() const { return scope_; }

private:
    // Every expression of the step, at any depth, is evaluated against the same scope and the same
    // work budget.
    TValue Value(const TExpressionPtr& expression) { return Evaluate(*expression, scope_, budget_); }

    // Locals are searched before the problem's values, so a let may shadow a drawn number for the
    // rest of the step.
    void Do(const TLetStatement& let) { scope_.SetLocal(let.name, Value(let.value)); }

    void Do(const TAdvanceStatement& advance) {
        const double seconds = AsNumber(Value(advance.seconds)).ToDouble();
        Advance(seconds);
    }

    // Checks the shift itself, then where it would put the origin: with the origin at 3, an
    // advance of -5 fails as it would reach -2. Each move is kept as an action with no operation,
    // so Play replays it in the same place among the calls.
    void Advance(double seconds) {
        CheckRange("aTime", seconds);
        if (origin_ + seconds < 0 || origin_ + seconds > lesson_limits::kLongestTime)
            throw TScriptError("the schedule origin would move to " + Seconds(origin_ + seconds) +
                               "; it stays from 0 to " + Seconds(lesson_limits::kLongestTime));
        origin_ += seconds;
        TPlannedAction action;
        action.line = line_;
        action.advance = seconds;
        actions_.push_back(std::move(action));
    }

    void Do(const TIfStatement& condition) {
        // Only the chosen branch runs, so calls in the other branch neither count jobs nor bind
        // names.
        Run(AsTruth(Value(condition.condition)) ? condition.then : condition.otherwise);
    }

    // A list repeat visits its items in order. A numeric repeat counts from first to last
    // inclusive: upward while by is positive, downward while negative. From 1 to 2 by 1/2 gives 1,
    // 3/2, 2; from 3 to 1 by -1 gives 3, 2, 1; from 5 to 1 by 1 runs no pass.
    void Do(const TRepeatStatement& repeat) {
        if (repeat.list) {
            const TList list = AsList(Value(repeat.list));
            for (const TValue& item : list.items) Iterate(repeat, item);
            return;
        }
        const TRational first = AsNumber(Value(repeat.from)), last = AsNumber(Value(repeat.to));
        const TRational by = repeat.by ? AsNumber(Value(repeat.by)) : TRational(1);
        // A zero step could never pass the end, so it is refused before the loop starts.
        if (by == 0) throw TScriptError("repeat by 0 never ends");
        for (TRational i = first; by < 0 ? !(i < last) : !(last < i); i = i + by) Iterate(repeat, i);
    }

    // Each pass spends from the work budget before its body runs, so even a loop with an empty
    // body uses it up.
    void Iterate(const TRepeatStatement& repeat, const TValue& value) {
        budget_.Spend();
        scope_.SetLocal(repeat.variable, value);
        Run(repeat.body);
    }

    // A call with no operation is a write statement and becomes Create_String_Animation; an
    // operation that builds nothing is taken as an origin move. Given arguments are converted into
    // slots by parameter index, then every slot left unset gets the operation's default. An unset
    // control gets the same empty reference the panel's built-in name holds.
    void Do(const TCallStatement& call) {
        TPlannedAction action;
        action.line = line_;
        if (call.operation && !call.operation->builds) {
            // AddJobScheduleTime by its name: the same as advance.
            const auto& argument = call.arguments.front();
            return Advance(AsNumber(Value(argument.value)).ToDouble());
        }
        action.operation = call.operation ? call.operation : FindEngineOperation("Create_String_Animation");
        const TEngineOperation& operation = *action.operation;
        // given marks the slots the script filled, so defaults fill only the rest.
        action.arguments.resize(operation.parameters.size());
        std::vector<bool> given(operation.parameters.size(), false);
        if (call.operation)
            GiveArguments(call, action, given);
        else
            GiveWriteArguments(call, action, given);
        for (std::size_t i = 0; i < operation.parameters.size(); ++i) {
            if (given[i]) continue;
            const std::string_view name = operation.parameters[i].name;
            action.arguments[i] = *DefaultArgument(operation, name, lesson_.look, nullptr);
            if (operation.parameters[i].type == TParameterType::Control)
                action.controls.push_back({i, TControlRef{}});
            // An unset start means the current origin, not the default's value.
            if (name == "aStart") action.arguments[i] = origin_;
            if (name == "aFontName") CheckFont(std::get<UnicodeString>(action.arguments[i]));
        }
        Plan(call, action);
    }

    // Each named argument goes to its parameter's slot by IndexOf; an error is prefixed with the
    // argument's name, so a bad start reads "aStart: expected seconds from …".
    void GiveArguments(const TCallStatement& call, TPlannedAction& action, std::vector<bool>& given) {
        const TEngineOperation& operation = *action.operation;
        for (const TNamedArgument& argument : call.arguments) {
            const std::size_t index = std::size_t(operation.IndexOf(argument.name));
            given[index] = true;
            try {
                action.arguments[index] = Converted(operation, index, argument, action);
            } catch (const TScriptError& error) {
                throw TScriptError(argument.name + ": " + error.what());
            }
        }
    }

    // Picks the conversion by the parameter's type. Alignment and animation-set arguments are read
    // from the argument's word and not evaluated; every other type evaluates its expression. A
    // control argument leaves a null in its slot and records the reference in action.controls, to
    // be resolved when played.
    TArgument Converted(const TEngineOperation& operation, std::size_t index, const TNamedArgument& argument,
                        TPlannedAction& action) {
        const TParameter& parameter = operation.parameters[index];
        switch (parameter.type) {
            case TParameterType::Alignment:
                return ReadAlignment(argument.word);
            case TParameterType::AnimationSet:
                return ReadArgumentWord(TParameterType::AnimationSet, argument.word, nullptr);
            case TParameterType::Control:
                action.controls.push_back({index, Control(Value(argument.value))});
                return static_cast<TControl*>(nullptr);
            case TParameterType::Number: {
                const double value = AsNumber(Value(argument.value)).ToDouble();
                CheckRange(parameter.name, value);
                // Starts given to a call count from the origin; durations and other numbers do
                // not.
                if (parameter.name == "aStart" || parameter.name == "aHideStart") return Start(value);
                return value;
            }
            case TParameterType::Integer:
                return JobNumber(Value(argument.value));
            case TParameterType::Text: {
                UnicodeString text = TextOf(Value(argument.value));
                if (parameter.name == "aFontName") CheckFont(text);
                return text;
            }
            case TParameterType::Colour:
                return Colour(Value(argument.value));
            case TParameterType::Numbers:
                return Operands(Value(argument.value), operation);
        }
        return 0.0;
    }

    // A start counts from the schedule origin.
    double Start(double value) {
        // Only the upper end needs a check here: CheckRange has kept value non-negative and
        // Advance keeps the origin from 0 to kLongestTime. With the origin at 10 and a start of 5
        // the job starts at 15.
        const double start = origin_ + value;
        if (start > lesson_limits::kLongestTime)
            throw TScriptError("starts at " + Seconds(start) + " with the schedule origin; the latest is " +
                               Seconds(lesson_limits::kLongestTime));
        return start;
    }

    // A write statement places its text on the grid: the text fills one box-sized cell, and column
    // and row are multiplied by the box size, so with a box of 40, column 3 and row 2 put it at
    // left 120 and top 80.
    void GiveWriteArguments(const TCallStatement& call, TPlannedAction& action, std::vector<bool>& given) {
        const TEngineOperation& operation = *action.operation;
        const auto set = [&](std::string_view name, TArgument value) {
            const auto index = std::size_t(operation.IndexOf(name));
            action.arguments[index] = std::move(value);
            given[index] = true;
        };
        const TLessonLook& look = lesson_.look;
        set("aString", TextOf(Value(call.text)));
        set("aWidth", double(look.box));
        set("aHeight", double(look.box));
        for (const TNamedArgument& argument : call.arguments) {
            try {
                const TValue value = Value(argument.value);
                const auto number = [&](const char* as) {
                    const double n = AsNumber(value).ToDouble();
                    CheckRange(as, n);
                    return n;
                };
                if (argument.name == "column")
                    set("aLeft", number("aLeft") * look.box);
                else if (argument.name == "row")
                    set("aTop", number("aTop") * look.box);
                else if (argument.name == "start")
                    set("aStart", Start(number("aStart")));
                else if (argument.name == "duration")
                    set("aDuration", number("aDuration"));
                else if (argument.name == "size")
                    set("aFontSize", number("aFontSize"));
                else if (argument.name == "color")
                    set("aFontColor", Colour(value));
                else if (argument.name == "font") {
                    const UnicodeString font = TextOf(value);
                    CheckFont(font);
                    set("aFontName", font);
                }
            } catch (const TScriptError& error) {
                throw TScriptError(argument.name + ": " + error.what());
            }
        }
        // Column and row were range-checked before the multiplication by the box size, so the
        // final pixel positions are checked again: a column in range may still land past
        // kFarthestPosition once multiplied.
        CheckRange("aLeft", std::get<double>(action.arguments[std::size_t(operation.IndexOf("aLeft"))]));
        CheckRange("aTop", std::get<double>(action.arguments[std::size_t(operation.IndexOf("aTop"))]));
    }

    // An empty name, or one of more than 200 UTF-16 units, is refused first; the install check
    // runs only when a check function was given, so an empty TFontCheck lets every family through.
    void CheckFont(const UnicodeString& family) const {
        if (family.empty() || family.size() > 200) throw TScriptError("expected a font's name");
        if (fontCheck_ && !fontCheck_(family))
            throw TScriptError("no font \"" + EncodeUtf8(family) + "\" is installed or embedded");
    }

    // Accepts only a control reference. A whole binding is refused, as it can name several
    // controls. A label:N must be a job this step has already recorded as creating a control. A
    // kept control that is gone is an error only while recording, since planning alone keeps only
    // empty references.
    TControlRef Control(const TValue& value) const {
        const auto* control = std::get_if<TControlRef>(&value);
        if (!control) {
            if (std::holds_alternative<std::shared_ptr<const TBinding>>(value))
                throw TScriptError("that names every label of a call; write NAME[k] for its k-th");
            throw TScriptError(std::string("expected a control (paneCAL, NAME[k] or label:N), got ") +
                               KindOf(value));
        }
        if (control->kind == TControlRef::TKind::StepJob && !controlJobs_.count(control->job))
            throw TScriptError("label:" + std::to_string(control->job) +
                               " is no label or rectangle that this step has recorded so far");
        if (control->kind == TControlRef::TKind::Made && recording_ && !control->made)
            throw TScriptError("that label is gone");
        return *control;
    }

    // A glow's job number: the binding of its AddGlowEffect call, or the number itself.
    int JobNumber(const TValue& value) const {
        if (const auto* binding = std::get_if<std::shared_ptr<const TBinding>>(&value)) {
            if ((*binding)->lastJob == 0)
                throw TScriptError("job numbers start again at every step: name a call of this step");
            return (*binding)->lastJob;
        }
        const TRational& number = AsNumber(value);
        if (!number.IsWhole() || number < 1 || TRational(jobs_) < number)
            throw TScriptError("expected the number of a job recorded so far in this step (1 to " +
                               std::to_string(jobs_) + "), got " + number.ToString());
        return int(number.Numerator());
    }

    // Any whole number from 0 to 0xFFFFFFFF is taken as the colour's bits as it stands; 1/2 or -1
    // are refused.
    static TAlphaColor Colour(const TValue& value) {
        const TRational& number = AsNumber(value);
        if (!number.IsWhole() || number < 0 || TRational(0xFFFFFFFFLL) < number)
            throw TScriptError("expected a colour 0xAARRGGBB, got " + number.ToString());
        return TAlphaColor(number.Numerator());
    }

    // Every list item must be a number; operations whose name contains Formula need at least two,
    // refused here rather than reaching the builder.
    static TNbrArray Operands(const TValue& value, const TEngineOperation& operation) {
        TNbrArray numbers;
        for (const TValue& item : AsList(value).items) numbers.push_back(AsNumber(item).ToDouble());
        // The builders would ask with a message box in front of the class.
        if (operation.name.find("Formula") != std::string_view::npos && numbers.size() < 2)
            throw TScriptError("needs two numbers, got " + std::to_string(numbers.size()));
        return numbers;
    }

    // Asks the operation how many jobs its arguments would record and which of them create a
    // control, without calling the engine. Jobs are numbered from 1 in each step: with 3 counted
    // and a call planning 2 jobs with createdBy {2}, the new jobs are 4 and 5, label:5 becomes
    // valid and the binding's lastJob is 5.
    void Plan(const TCallStatement& call, TPlannedAction& action) {
        const TCallPlan plan = action.operation->plan(action.arguments);
        const int first = jobs_ + 1;
        if (jobs_ + plan.jobs > maxAnimationJob)
            throw TScriptError("the step would record " + std::to_string(jobs_ + plan.jobs) +
                               " jobs here; the job table holds " + std::to_string(maxAnimationJob));
        jobs_ += plan.jobs;
        auto binding = std::make_shared<TBinding>();
        // A call that records no job binds lastJob 0, which JobNumber refuses.
        binding->lastJob = plan.jobs > 0 ? jobs_ : 0;
        for (int offset : plan.createdBy) {
            controlJobs_.insert(first + offset - 1);
            binding->controls.push_back({TControlRef::TKind::StepJob, first + offset - 1, {}});
        }
        if (!call.bindAs.empty()) scope_.Bind(call.bindAs, binding);
        if (texts_) KeepTexts(action);
        actions_.push_back(std::move(action));
    }

    // Every text argument except the font name is kept with the call's font, or the lesson's font
    // when the operation has no font parameter; the numbers of an aNbr list are kept as the text
    // FloatToStr makes of them.
    void KeepTexts(const TPlannedAction& action) const {
        const TEngineOperation& operation = *action.operation;
        const int font = operation.IndexOf("aFontName");
        for (std::size_t i = 0; i < operation.parameters.size(); ++i) {
            const auto* text = std::get_if<UnicodeString>(&action.arguments[i]);
            if (!text || operation.parameters[i].name == "aFontName") continue;
            texts_->push_back(
                {line_,
                 font >= 0 ? std::get<UnicodeString>(action.arguments[std::size_t(font)]) : lesson_.look.font,
                 *text});
        }
        if (const int numbers = operation.IndexOf("aNbr"); numbers >= 0)
            for (double n : std::get<TNbrArray>(action.arguments[std::size_t(numbers)]))
                texts_->push_back(
                    {line_, std::get<UnicodeString>(action.arguments[std::size_t(font)]), FloatToStr(n)});
    }

    const TLesson& lesson_;
    const TFontCheck& fontCheck_;
    const bool recording_;
    std::vector<TWrittenText>* texts_;
    TStepScope scope_;
    TWorkBudget budget_;
    std::vector<TPlannedAction> actions_;
    // Job numbers of this step that created a control: the only ones label:N may name.
    std::set<int> controlJobs_;
    int jobs_ = 0;
    int line_ = 0;
    // Where unset and relative starts count from; Advance keeps it from 0 to kLongestTime.
    double origin_ = 0;
};

// The control a planned reference names, once the jobs before it are recorded.
TControl* Resolve(const TControlRef& reference, TControl* panel) {
    // A step job is looked for in the label table first, then in the rectangle table under the
    // same number; a kept control is read from its weak reference, which is empty after planning
    // alone.
    switch (reference.kind) {
        case TControlRef::TKind::Panel:
            return panel;
        case TControlRef::TKind::StepJob:
            if (TLabel* label = Animation_Label[reference.job].get()) return label;
            return Animation_Rectangle[reference.job].get();
        case TControlRef::TKind::Made:
            return reference.made.get();
    }
    return nullptr;
}

// What the step bound stays for later steps: the controls themselves, as job numbers start again.
void KeepBindings(const TStepScope& scope, TProblem& problem, TControl* panel, bool recorded) {
    // Each binding becomes Made references in the same order, so NAME[k] names the same control in
    // later steps. lastJob is not carried over, so a later step cannot use the binding as a job
    // number, and a name bound again replaces the earlier step's binding.
    for (const auto& [name, value] : scope.Bindings()) {
        const auto& binding = std::get<std::shared_ptr<const TBinding>>(value);
        auto kept = std::make_shared<TBinding>();
        for (const TControlRef& control : binding->controls)
            kept->controls.push_back(
                {TControlRef::TKind::Made, 0,
                 recorded ? TWeak<TControl>(Resolve(control, panel)) : TWeak<TControl>()});
        problem.bindings[name] = kept;
    }
}

}  // namespace

// The lesson is held by reference, so it must outlive the player.
TStepPlayer::TStepPlayer(const TLesson& lesson, TFontCheck fontCheck)
    : lesson_(lesson), fontCheck_(std::move(fontCheck)) {}

// Evaluates the row's expressions with a fresh scope and budget; any error is reported on the
// row's line, not the expression's.
std::variant<std::vector<UnicodeString>, TLessonError> TStepPlayer::Row(const TProblem& problem) const {
    TStepScope scope(problem, lesson_.look);
    TWorkBudget budget(lesson_limits::kMostWork);
    std::vector<UnicodeString> texts;
    try {
        for (const TExpressionPtr& item : lesson_.row)
            texts.push_back(TextOf(Evaluate(*item, scope, budget)));
    } catch (const TScriptError& error) {
        return TLessonError{lesson_.rowLine, error.what()};
    }
    return texts;
}

// Names the drawn numbers after the level's problem, in order, then computes the values in file
// order; the scope reads problem live, so each value sees those before it but none defined later.
// level counts from 1 and draw needs a number for each name.
std::variant<TProblem, TLessonError> TStepPlayer::Solve(int level, const TDraw& draw) const {
    TProblem problem;
    problem.level = level;
    const std::vector<std::string> names = lesson_.problem[std::size_t(level - 1)].Names();
    for (std::size_t i = 0; i < names.size(); ++i) problem.values.emplace_back(names[i], TRational(draw[i]));
    TStepScope scope(problem, lesson_.look);
    TWorkBudget budget(lesson_limits::kMostWork);
    for (const TComputedValue& value : lesson_.values) {
        try {
            TValue computed = Evaluate(*value.value, scope, budget);
            problem.values.emplace_back(value.name, std::move(computed));
        } catch (const TScriptError& error) {
            return TLessonError{value.line, error.what()};
        }
    }
    return problem;
}

// Planning alone still keeps the step's bindings in problem, as empty references, so checking
// later steps sees the names that playing would give them.
std::optional<TLessonError> TStepPlayer::Plan(int step, TProblem& problem,
                                              std::vector<TWrittenText>* texts) const {
    TStepPlanner planner(lesson_, fontCheck_, problem, false, texts);
    try {
        planner.Run(lesson_.steps[std::size_t(step - 1)].body);
    } catch (const TLessonError& error) {
        return error;
    }
    KeepBindings(planner.Scope(), problem, nullptr, false);
    return std::nullopt;
}

// Nothing reaches the engine unless the whole step planned without error. The engine is reset with
// the time scale, origin moves become AddJobScheduleTime in their place, and each call's control
// references are resolved just before it, so references to this step's earlier jobs find them.
// After Start, the outcome reads the job count and latest start from the engine's tables, jobs
// counting from 1.
TStepOutcome TStepPlayer::Play(int step, TProblem& problem, TfAnimation& engine, TControl* panel,
                               double timeScale) const {
    TStepOutcome outcome;
    TStepPlanner planner(lesson_, fontCheck_, problem, true, nullptr);
    try {
        planner.Run(lesson_.steps[std::size_t(step - 1)].body);
    } catch (const TLessonError& error) {
        outcome.error = error;
        return outcome;
    }
    engine.Reset(timeScale);
    for (const TPlannedAction& action : planner.Actions()) {
        if (!action.operation) {
            engine.AddJobScheduleTime(action.advance);
            continue;
        }
        // The planned arguments are copied so the plan keeps its null control slots.
        TArguments arguments = action.arguments;
        for (const auto& [index, reference] : action.controls) arguments[index] = Resolve(reference, panel);
        action.operation->call(engine, arguments);
    }
    engine.Start();
    outcome.jobs = Animation_JobCounter;
    for (int z = 1; z <= Animation_JobCounter; ++z)
        outcome.latestStart = std::max(outcome.latestStart, Animation_JobStart[z]);
    KeepBindings(planner.Scope(), problem, panel, true);
    return outcome;
}
