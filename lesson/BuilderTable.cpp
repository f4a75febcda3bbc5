/*
 * Describes each animation engine operation that a script can call. An entry holds its name, its
 * parameters' names and types, a call that unpacks argument variants into the member function, and
 * a plan giving how many jobs the call records and which of those create a control. Operation
 * takes the parameter types from the member function pointer itself, so the table writes only
 * names. Each plan maker is bound to the finished parameter list so it can find its parameters by
 * name. MakeOperations builds the table once, behind a function-local static in EngineOperations;
 * lookups scan it by name. ReadArgumentWord reads one script word as the value a parameter type
 * needs.
 */
#include "lesson/BuilderTable.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "lesson/AnimationSetSyntax.h"
#include "lesson/ScriptValues.h"
#include "ui/shell/Runtime.h"

namespace {

// Declared but never defined, so an operation with a parameter type that has no specialisation
// below fails to compile.
template <class T>
constexpr TParameterType TypeOf();
template <>
constexpr TParameterType TypeOf<TControl*>() {
    return TParameterType::Control;
}
template <>
constexpr TParameterType TypeOf<double>() {
    return TParameterType::Number;
}
template <>
constexpr TParameterType TypeOf<int>() {
    return TParameterType::Integer;
}
template <>
constexpr TParameterType TypeOf<UnicodeString>() {
    return TParameterType::Text;
}
template <>
constexpr TParameterType TypeOf<TAlphaColor>() {
    return TParameterType::Colour;
}
template <>
constexpr TParameterType TypeOf<TTextAlign>() {
    return TParameterType::Alignment;
}
template <>
constexpr TParameterType TypeOf<TNbrArray>() {
    return TParameterType::Numbers;
}
template <>
constexpr TParameterType TypeOf<TAnimationSet>() {
    return TParameterType::AnimationSet;
}

using TPlanFunction = std::function<TCallPlan(const TArguments&)>;
// Makes an operation's plan once its parameters are known, so that a plan
// names the parameters it reads rather than counting positions.
using TPlanMaker = std::function<TPlanFunction(const std::vector<TParameter>&)>;

// Throws a logic error rather than a script error, because a missing name is a mistake in the
// table itself. It surfaces when the table is first built.
std::size_t IndexIn(const std::vector<TParameter>& parameters, std::string_view name) {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return i;
    throw std::logic_error("no parameter " + std::string(name));
}

// The plan ignores the arguments. Fixed(2, {1}) means two jobs are recorded and the first one
// creates the control.
TPlanMaker Fixed(int jobs, std::vector<int> createdBy = {}) {
    return [=](const std::vector<TParameter>&) {
        return [=](const TArguments&) { return TCallPlan{jobs, createdBy}; };
    };
}

// One label a character (a UTF-16 code unit), each taking `jobsPerCharacter` jobs, the first its entrance.
TPlanMaker PerCharacter(std::string_view text, int jobsPerCharacter) {
    return [=](const std::vector<TParameter>& parameters) {
        const std::size_t index = IndexIn(parameters, text);
        return [=](const TArguments& arguments) {
            // The text's length is capped at maxAnimationJob + 1, which keeps the plan bounded
            // however long the text is.
            const auto count = int(
                std::min<std::size_t>(std::get<UnicodeString>(arguments[index]).size(), maxAnimationJob + 1));
            TCallPlan plan{count * jobsPerCharacter, {}};
            // Each character's first job creates its label. For "12x" with two jobs per character,
            // this gives 6 jobs created by jobs {1, 3, 5}.
            for (int c = 0; c < count; ++c) plan.createdBy.push_back(1 + c * jobsPerCharacter);
            return plan;
        };
    };
}

// The characters of both operands as the number text conversion writes them, and the operator:
// nothing at all with fewer than two operands.
int FormulaCharacters(const TNbrArray& aNbr) {
    // Only the first two operands count; any further ones are ignored.
    if (aNbr.size() < 2) return 0;
    // With operands written as "123" and "45", this gives 3 + 2 + 1 = 6 characters.
    return int(FloatToStr(aNbr[0]).size() + FloatToStr(aNbr[1]).size()) + 1;
}

TPlanMaker Formula() {
    return [](const std::vector<TParameter>& parameters) {
        const std::size_t index = IndexIn(parameters, "aNbr");
        return [=](const TArguments& arguments) {
            const int characters = FormulaCharacters(std::get<TNbrArray>(arguments[index]));
            TCallPlan plan{characters, {}};
            // Every job of a formula creates one label, so the creating jobs are 1 to n.
            for (int c = 1; c <= characters; ++c) plan.createdBy.push_back(c);
            return plan;
        };
    };
}

// Each character's copy takes six jobs, its entrance first; the rule line comes last.
TPlanMaker ColumnTransform() {
    return [](const std::vector<TParameter>& parameters) {
        const std::size_t index = IndexIn(parameters, "aNbr");
        return [=](const TArguments& arguments) {
            constexpr int kJobsPerCopy = 6;
            const int copies = FormulaCharacters(std::get<TNbrArray>(arguments[index]));
            // With fewer than two operands no copies are made and no rule line is recorded, so the
            // plan is empty.
            if (copies == 0) return TCallPlan{};
            TCallPlan plan{kJobsPerCopy * copies + 1, {}};
            for (int c = 0; c < copies; ++c) plan.createdBy.push_back(1 + c * kJobsPerCopy);
            // With 6 copies the plan has 37 jobs, created by jobs 1, 7, 13, 19, 25 and 31, plus
            // job 37 for the rule line.
            plan.createdBy.push_back(plan.jobs);
            return plan;
        };
    };
}

// Takes the I-th argument as the decayed type of the I-th parameter; std::get throws
// bad_variant_access if the argument holds another type. The arguments are unused for an operation
// with no parameters, such as Start.
template <class... Params, std::size_t... I>
void CallWith(void (TfAnimation::*operation)(Params...), TfAnimation& engine,
              [[maybe_unused]] const TArguments& arguments, std::index_sequence<I...>) {
    (engine.*operation)(std::get<std::decay_t<Params>>(arguments[I])...);
}

// The types come from the operation's own declaration; only the names are written out.
template <class... Params>
TEngineOperation Operation(std::string_view name, void (TfAnimation::*operation)(Params...),
                           std::array<std::string_view, sizeof...(Params)> names, TPlanMaker plan) {
    TEngineOperation result;
    result.name = name;
    // The trailing Number keeps the array non-empty for an operation with no parameters, since a
    // zero-length array is ill-formed; it is never read.
    constexpr TParameterType types[] = {TypeOf<std::decay_t<Params>>()..., TParameterType::Number};
    // The names array's size is fixed to the parameter count, so passing more names than
    // parameters does not compile.
    for (std::size_t i = 0; i < sizeof...(Params); ++i) result.parameters.push_back({names[i], types[i]});
    result.call = [operation](TfAnimation& engine, const TArguments& arguments) {
        CallWith(operation, engine, arguments, std::index_sequence_for<Params...>{});
    };
    // The plan is made only after the parameter list is complete, so the maker's name lookups find
    // their places.
    result.plan = plan(result.parameters);
    return result;
}

// Used for reset, start and AddJobScheduleTime, the table's zero-job entries that act on the
// schedule rather than record jobs.
TEngineOperation ClockOperation(TEngineOperation operation) {
    operation.builds = false;
    return operation;
}

// Stringising the member name makes the script name equal to the member's own name; reset and
// start are written out by hand instead.
#define OPERATION(name, ...) Operation(#name, &TfAnimation::name, __VA_ARGS__)

std::vector<TEngineOperation> MakeOperations() {
    using Names13 = std::array<std::string_view, 13>;
    using Names15 = std::array<std::string_view, 15>;
    // The label entrances share one list, with the text's own name in the sixth place.
    const auto entrance = [](std::string_view text) {
        // Only the sixth name differs between entrances, so each builder supplies the name of its
        // own text parameter there.
        return Names13{"Sender",    "aLeft",      "aTop",   "aStart",  "aDuration",  text,        "aFontName",
                       "aFontSize", "aFontColor", "aWidth", "aHeight", "aHorzAlign", "aVertAlign"};
    };
    const auto hiding = [](std::string_view text) {
        return Names15{"Sender",     "aLeft",         "aTop",    "aStart",     "aDuration",
                       "aHideStart", "aHideDuration", text,      "aFontName",  "aFontSize",
                       "aFontColor", "aWidth",        "aHeight", "aHorzAlign", "aVertAlign"};
    };
    const Names13 formula{"Sender",  "aLeft",      "aTop",      "aStart",     "aDuration",
                          "aNbr",    "aFontName",  "aFontSize", "aFontColor", "aWidth",
                          "aHeight", "aHorzAlign", "aVertAlign"};
    const std::array<std::string_view, 11> column{"Sender",    "aLeft",     "aTop",   "aNewLeft",
                                                  "aNewTop",   "aWidth",    "aStart", "aDuration",
                                                  "aFontName", "aFontSize", "aNbr"};
    // FindEngineOperation returns the first entry with a matching name, so the order here is the
    // lookup order.
    return {
        ClockOperation(Operation("reset", &TfAnimation::Reset, {"aValue"}, Fixed(0))),
        ClockOperation(Operation("start", &TfAnimation::Start, {}, Fixed(0))),
        ClockOperation(OPERATION(AddJobScheduleTime, {"aTime"}, Fixed(0))),
        OPERATION(Create_Label_Animation, entrance("aChar"), Fixed(1, {1})),
        OPERATION(Create_String_Animation, entrance("aString"), PerCharacter("aString", 1)),
        OPERATION(Create_Label_Animation_Right, entrance("aChar"), Fixed(1, {1})),
        OPERATION(Create_Label_Animation_Vertical, entrance("aText"), PerCharacter("aText", 1)),
        OPERATION(Create_Label_Animation_Horizontal, entrance("aText"), PerCharacter("aText", 1)),
        OPERATION(Create_Label_Animation_And_Hide, hiding("aChar"), Fixed(2, {1})),
        OPERATION(Create_Label_Animation_Vertical_And_Hide, hiding("aText"), PerCharacter("aText", 2)),
        OPERATION(Create_Label_Animation_Horizontal_And_Hide, hiding("aText"), PerCharacter("aText", 2)),
        OPERATION(Create_Label_Animations,
                  {"Sender", "aLeft", "aTop", "aWidth", "aHeight", "aChar", "aFontName", "aFontSize",
                   "aFontColor", "aStart", "aDuration", "aHorzAlign", "aVertAlign", "aAnimationSets"},
                  Fixed(1, {1})),
        OPERATION(Create_String_Animations,
                  {"Sender", "aLeft", "aTop", "aStart", "aDuration", "aString", "aFontName", "aFontSize",
                   "aFontColor", "aWidth", "aHeight", "aHorzAlign", "aVertAlign", "aAnimationSets"},
                  PerCharacter("aString", 1)),
        OPERATION(MoveXY_ExistLabelAnimation, {"T", "aLeft", "aTop", "aStart", "aDuration"}, Fixed(2)),
        OPERATION(ChangeLabelColor, {"T", "aFontColor", "aStart", "aDuration"}, Fixed(1)),
        OPERATION(ChangeLabelSize, {"T", "aFontSize", "aStart", "aDuration"}, Fixed(1)),
        OPERATION(Hide_Label_Animation, {"T", "aStart", "aDuration"}, Fixed(1)),
        OPERATION(Rotate_Animation, {"T", "aRotateAngle", "aStart", "aDuration"}, Fixed(1)),
        OPERATION(AddGlowEffect, {"T", "aGlowColor", "aStart", "aDuration"}, Fixed(1)),
        OPERATION(HideGlowEffect, {"zz", "aStart"}, Fixed(1)),
        OPERATION(AddFontSizeAnimation, {"T", "aFontSize", "aDuration"}, Fixed(0)),
        OPERATION(Create_Rectangle_Animation,
                  {"Sender", "aLeft", "aTop", "aStart", "aDuration", "aColor", "aWidth", "aHeight"},
                  Fixed(1, {1})),
        OPERATION(Create_Rectangle_Animation_And_Hide, hiding("aChar"), Fixed(2, {1})),
        OPERATION(Create_AdditionFormula_Animation, formula, Formula()),
        OPERATION(Create_SubstractionFormula_Animation, formula, Formula()),
        OPERATION(Create_MultipleFormula_Animation, formula, Formula()),
        OPERATION(Create_DivisionFormula_Animation, formula, Formula()),
        OPERATION(Formula_Multiple_Horizontal_TransformTo_Vertical, column, ColumnTransform()),
        OPERATION(Formula_Addition_Horizontal_TransformTo_Vertical, column, ColumnTransform()),
        OPERATION(Formula_Substraction_Horizontal_TransformTo_Vertical, column, ColumnTransform()),
    };
}

#undef OPERATION

}  // namespace

// Returns -1 for an unknown name, where the table's internal IndexIn throws instead.
int TEngineOperation::IndexOf(std::string_view parameter) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameter) return int(i);
    return -1;
}

const std::vector<TEngineOperation>& EngineOperations() {
    // Built on the first call; any logic error from a plan maker propagates from that call.
    static const std::vector<TEngineOperation> operations = MakeOperations();
    return operations;
}

const TEngineOperation* FindEngineOperation(std::string_view name) {
    for (const TEngineOperation& operation : EngineOperations())
        if (operation.name == name) return &operation;
    // Returns null for an unknown name, leaving the error message to the caller.
    return nullptr;
}

const char* ParameterTypeName(TParameterType type) {
    switch (type) {
        case TParameterType::Control:
            return "a control";
        case TParameterType::Number:
            return "a number";
        case TParameterType::Integer:
            return "a whole number";
        case TParameterType::Text:
            return "a text";
        case TParameterType::Colour:
            return "a colour 0xAARRGGBB";
        case TParameterType::Alignment:
            return "an alignment (Center, Leading or Trailing)";
        case TParameterType::Numbers:
            return "a number list [a,b,...]";
        case TParameterType::AnimationSet:
            return "an animation set {kind,start,duration,value;...}";
    }
    // Reached only for a value outside the enumeration.
    return "a value";
}

TArgument ReadArgumentWord(TParameterType type, std::string_view word, const TControlResolver& control) {
    switch (type) {
        case TParameterType::Control:
            // Resolving the control, and failing on an unknown name, is left to the caller's
            // resolver.
            return control(word);
        case TParameterType::Number:
            return ReadNumber(word);
        case TParameterType::Integer:
            return ReadInteger(word);
        case TParameterType::Text:
            return ReadQuotedString(word);
        case TParameterType::Colour:
            return ReadColor(word);
        case TParameterType::Alignment:
            return ReadAlignment(word);
        case TParameterType::Numbers:
            return ReadNumberList(word);
        case TParameterType::AnimationSet:
            return ReadAnimationSet(word);
    }
    // Like the name lookup above, this is reached only for a type outside the enumeration.
    return 0.0;
}
