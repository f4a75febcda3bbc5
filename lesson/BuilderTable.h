#pragma once
// The engine's operations as scripts and lesson files name them: each with
// its parameters (the builder's own names and types), how to call it, and
// what a call will record before it records anything. The scene tool passes
// the arguments by position, a lesson file by name; both go through this one
// table, so that neither can drift from the engine.

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "animation/uf_AnimationEffect.h"

class TControl;

enum class TParameterType { Control, Number, Integer, Text, Colour, Alignment, Numbers, AnimationSet };

using TAnimationSet = std::vector<TAnimationRecord>;
// One argument of any parameter type, in the order of TParameterType.
using TArgument =
    std::variant<TControl*, double, int, UnicodeString, TAlphaColor, TTextAlign, TNbrArray, TAnimationSet>;
using TArguments = std::vector<TArgument>;

struct TParameter {
    std::string_view name;  // aLeft, Sender, …
    TParameterType type;
};

// What a call records: how many jobs, and which of them (1 for the call's
// first job) show a control that the call creates, in creation order.
struct TCallPlan {
    int jobs = 0;
    std::vector<int> createdBy;
};

struct TEngineOperation {
    std::string_view name;
    // A builder records jobs; the others (reset, start, AddJobScheduleTime) work the clock.
    bool builds = true;
    std::vector<TParameter> parameters;
    // The arguments hold one value of each parameter's type, in order.
    std::function<void(TfAnimation&, const TArguments&)> call;
    // What the call will record, when its controls are alive and the table has room.
    std::function<TCallPlan(const TArguments&)> plan;

    // The index of a parameter, or -1.
    int IndexOf(std::string_view parameter) const;
};

// Every operation, in the engine's order.
const std::vector<TEngineOperation>& EngineOperations();
// The operation of that name, or null.
const TEngineOperation* FindEngineOperation(std::string_view name);

// The type's name in a message: "a number", "a colour 0xAARRGGBB".
const char* ParameterTypeName(TParameterType type);

// A script's word for a parameter, read as its type. A control comes from
// `control`, which throws TScriptError when the word names none.
using TControlResolver = std::function<TControl*(std::string_view word)>;
TArgument ReadArgumentWord(TParameterType type, std::string_view word, const TControlResolver& control);
