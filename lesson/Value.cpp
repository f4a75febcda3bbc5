/*
 * Turns lesson values into the kind a place needs, or into text, and throws TScriptError naming
 * both the wanted kind and the actual one, which KindOf gives. NumberText refuses any number whose
 * magnitude reaches 10^kMostTextDigits. Below that, whole numbers are written through IntToStr of
 * the numerator, and all other numbers through FloatToStr of their double.
 */
#include "lesson/Value.h"

#include "lesson/ScriptError.h"
#include "ui/shell/Runtime.h"

namespace {

// Never returns, so AsNumber, AsTruth, AsList and TextOf need no return statement after calling
// it.
[[noreturn]] void Expected(const char* wanted, const TValue& value) {
    throw TScriptError(std::string("expected ") + wanted + ", got " + KindOf(value));
}

// 10^15: the first whole number with sixteen digits.
const TRational kFirstTooLong = [] {
    // Multiplies by ten kMostTextDigits (15) times, giving 10^15, which fits in std::int64_t
    // before it becomes a TRational.
    std::int64_t power = 1;
    for (int i = 0; i < kMostTextDigits; ++i) power *= 10;
    return TRational(power);
}();

}  // namespace

const char* KindOf(const TValue& value) {
    // The cases follow the order of the alternatives in TValueVariant; the default is index 5, the
    // shared_ptr<const TBinding> that `… as NAME` binds.
    switch (value.index()) {
        case 0:
            return "a number";
        case 1:
            return "a text";
        case 2:
            return "true or false";
        case 3:
            return "a list";
        case 4:
            return "a control";
        default:
            return "the labels of a call (write NAME[k] for one of them)";
    }
}

const TRational& AsNumber(const TValue& value) {
    if (const auto* number = std::get_if<TRational>(&value)) return *number;
    Expected("a number", value);
}

bool AsTruth(const TValue& value) {
    if (const auto* truth = std::get_if<bool>(&value)) return *truth;
    Expected("true or false (a comparison)", value);
}

const TList& AsList(const TValue& value) {
    if (const auto* list = std::get_if<TList>(&value)) return *list;
    Expected("a list", value);
}

UnicodeString NumberText(const TRational& number) {
    // Negative numbers are bounded like positive ones: -10^15 is refused, and -999999999999999 is
    // written.
    const TRational magnitude = number < 0 ? -number : number;
    // Refuses a magnitude equal to kFirstTooLong, so 10^15, with sixteen digits, already throws.
    if (!(magnitude < kFirstTooLong))
        throw TScriptError(number.ToString() + " is too large for a text: at most " +
                           std::to_string(kMostTextDigits) + " digits");
    return number.IsWhole() ? IntToStr(number.Numerator()) : FloatToStr(number.ToDouble());
}

UnicodeString TextOf(const TValue& value) {
    if (const auto* text = std::get_if<UnicodeString>(&value)) return *text;
    // Texts pass through unchanged, while numbers go through NumberText and so can still throw for
    // being too large.
    if (const auto* number = std::get_if<TRational>(&value)) return NumberText(*number);
    Expected("a number or a text", value);
}
