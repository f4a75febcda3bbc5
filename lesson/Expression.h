#pragma once
// Expressions of a lesson file: exact arithmetic (+ - * / and × ÷, div, mod),
// comparisons, and/or/not, lists and indexing, a few functions (digit,
// digits, pick, min, max, abs, count, round) and texts that interpolate
// values: "{a}x{b}".

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lesson/Value.h"

struct TExpression;
using TExpressionPtr = std::shared_ptr<const TExpression>;

// Where an expression finds the values of its names.
class TScope {
public:
    virtual ~TScope() = default;
    // The value bound to `name`, or null when nothing is.
    virtual const TValue* Find(std::string_view name) const = 0;
};

// How much work one evaluation may do: a lesson that loops too long stops
// with an error rather than hanging the window.
class TWorkBudget {
public:
    explicit TWorkBudget(long steps) : left_(steps) {}
    // Counts one step of work; throws TScriptError when none is left.
    void Spend();

private:
    long left_;
};

// The limits of what an expression may build.
namespace expression_limits {
constexpr int kDeepestNesting = 64;
constexpr std::size_t kLongestText = 10'000;  // UTF-16 code units
constexpr std::size_t kLongestList = 10'000;
}  // namespace expression_limits

// One expression, written in UTF-8; throws TScriptError saying what is wrong.
TExpressionPtr ParseExpression(std::string_view text);
// A quoted word "…" as a text: \" \\ \{ \} escape, and {expression} inserts
// a value. Throws TScriptError.
TExpressionPtr ParseQuotedText(std::string_view word);

TValue Evaluate(const TExpression& expression, const TScope& scope, TWorkBudget& budget);

// Every name the expression reads, for checks before anything runs.
void CollectNames(const TExpression& expression, std::vector<std::string>& names);
// The texts written literally in it (the parts of a text around its {values}).
void CollectLiteralTexts(const TExpression& expression, std::vector<UnicodeString>& texts);

// The functions an expression may call, for the reference.
const std::vector<std::string_view>& ExpressionFunctionNames();
