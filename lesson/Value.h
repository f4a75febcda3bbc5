#pragma once
// The values of a lesson file: exact numbers, texts, truth values, lists, and
// the controls a lesson names (the panel, or labels that its calls created).

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "lesson/Rational.h"
#include "ui/Types.h"
#include "ui/controls/Component.h"

class TControl;

// A control as a lesson names it: the drawing panel; a label or rectangle
// that job `job` of the step being planned will show (it exists once that
// job is recorded); or one an earlier step made.
struct TControlRef {
    enum class TKind { Panel, StepJob, Made };
    TKind kind = TKind::Panel;
    int job = 0;
    TWeak<TControl> made;
};

// What `… as NAME` bound: the controls the call created, in creation order,
// and, while its step is planned and recorded, the number of its last job.
struct TBinding {
    std::vector<TControlRef> controls;
    int lastJob = 0;  // 0 once the step is over: job numbers start again at every step
};

struct TValue;
struct TList {
    std::vector<TValue> items;
};

using TValueVariant =
    std::variant<TRational, UnicodeString, bool, TList, TControlRef, std::shared_ptr<const TBinding>>;

struct TValue : TValueVariant {
    using TValueVariant::TValueVariant;
};

// "a number", "a text", "true or false", "a list", "a control", "a binding".
const char* KindOf(const TValue& value);

// The value as the kind a place needs; throws TScriptError naming both kinds.
const TRational& AsNumber(const TValue& value);
bool AsTruth(const TValue& value);
const TList& AsList(const TValue& value);

// The most digits a number may have to be written as text: beyond them the
// program's conversion would switch to exponent form.
constexpr int kMostTextDigits = 15;

// A number as the program writes it: whole numbers in decimal digits, others
// in the general format with 15 significant digits and the locale's decimal
// separator. Throws TScriptError when it has more than 15 digits before the
// separator.
UnicodeString NumberText(const TRational& number);
// A number or a text as text; throws TScriptError for other kinds.
UnicodeString TextOf(const TValue& value);
