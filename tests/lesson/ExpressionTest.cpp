// Values a lesson computes: exact, and an error rather than a wrong answer.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "lesson/Expression.h"
#include "lesson/ScriptError.h"
#include "lesson/Utf8.h"

namespace {

// A fixed scope for the expression cases: a=5, b=6, c=2, a two-character text `name` and the
// three-item list `orders` (0, 8, 16). Find returns nullptr for any other name, and the case
// "nothing + 1" expects that to become an unknown-name error.
class TNames : public TScope {
public:
    TNames() {
        values_.emplace("a", TRational(5));
        values_.emplace("b", TRational(6));
        values_.emplace("c", TRational(2));
        values_.emplace("name", UnicodeString(u"排列"));
        values_.emplace("orders", TList{{TRational(0), TRational(8), TRational(16)}});
    }
    const TValue* Find(std::string_view name) const override {
        const auto found = values_.find(std::string(name));
        // The pointer refers into values_, so it is valid only while this TNames object lives.
        return found == values_.end() ? nullptr : &found->second;
    }

private:
    std::map<std::string, TValue> values_;
};

// Each call parses and evaluates with a fresh scope and a fresh budget of 100000. A TScriptError
// from either step reaches the caller, and each test catches it there.
TValue Value(std::string_view text) {
    TWorkBudget budget(100'000);
    // The TNames temporary lives until the end of this full expression, so pointers that Find
    // returns stay valid for the whole of Evaluate.
    return Evaluate(*ParseExpression(text), TNames(), budget);
}

// How a value reads in a test: numbers as fractions, texts as UTF-8, truth as true/false.
std::string Shown(const TValue& value) {
    if (const auto* number = std::get_if<TRational>(&value)) return number->ToString();
    if (const auto* text = std::get_if<UnicodeString>(&value)) return "\"" + EncodeUtf8(*text) + "\"";
    if (const auto* truth = std::get_if<bool>(&value)) return *truth ? "true" : "false";
    if (const auto* list = std::get_if<TList>(&value)) {
        std::string shown = "[";
        // The comma goes in only once something follows the "[", so orders shows as [0,8,16], with
        // no leading comma.
        for (const TValue& item : list->items) shown += (shown.size() > 1 ? "," : "") + Shown(item);
        return shown + "]";
    }
    // Any other kind of value is shown by the name KindOf gives it.
    return KindOf(value);
}

TEST(ExpressionTest, ArithmeticIsExact) {
    // The cases pin down the rules. div and mod agree: -7 div 2 is -3 and -7 mod 2 is -1, and
    // (-3)·2 + (-1) = -7. digit counts places from the right starting at 0, so place 1 of 4075 is
    // 7 and places past the end give 0. A number put into a text shows up to 15 significant digits
    // (2/3 gives 0.666666666666667).
    const std::pair<const char*, const char*> cases[] = {
        {"a * b * c", "60"},
        {"0.1 + 0.2 == 0.3", "true"},  // exact, unlike binary floating point
        {"1 / 3 + 1 / 6", "1/2"},
        {"7 ÷ 2", "7/2"},
        {"6 × 7", "42"},
        {"-7 div 2", "-3"},  // cut toward zero, as the program's language divides
        {"-7 mod 2", "-1"},
        {"17 mod 5", "2"},
        {"2 + 3 * 4 - -1", "15"},
        {"(2 + 3) * 4", "20"},
        {"0xFF000080", "4278190208"},
        {"1.5e3", "1500"},
        {"a < b and not (b < c) or false", "true"},
        {"a >= 5 and b != 6", "false"},
        {"digit(4075, 0)", "5"},
        {"digit(4075, 1)", "7"},
        {"digit(4075, 2)", "0"},
        {"digit(4075, 9)", "0"},
        {"digit(-42, 1)", "4"},
        {"digits(0)", "1"},
        {"digits(-1000)", "4"},
        {"pick(2, 10, 20, 30)", "20"},
        {"min(3, 1/2, 2)", "1/2"},
        {"max(a, b, c)", "6"},
        {"abs(-3/4)", "3/4"},
        {"round(5/2)", "2"},  // halves to the even one, as the program rounds
        {"round(7/2)", "4"},
        {"round(-5/2)", "-2"},
        {"round(-2.6)", "-3"},
        {"count(orders)", "3"},
        {"count(name)", "2"},
        {"orders[2] + 1", "9"},
        {"[a, b][2]", "6"},
        {"name[1]", "\"排\""},
        {"\"{a}x{b}x{c}\"", "\"5x6x2\""},
        {"\"={a * b}x{c}\"", "\"=30x2\""},
        {"\"{name}方法{orders[3] / 8}\"", "\"排列方法2\""},
        {"\"{1 / 4}\"", "\"0.25\""},
        {"\"{2 / 3}\"", "\"0.666666666666667\""},
        {"\"a \\{b\\} \\\"c\\\"\"", "\"a {b} \"c\"\""},
        {"\"{pick(2, \\\"x\\\", \\\"y\\\")}\"", "\"y\""},
        {"\"ab\" + \"cd\" == \"abcd\"", "true"},
        {"999999999999999 + 0", "999999999999999"},
    };
    for (const auto& [text, expected] : cases) {
        // A thrown error is reported as a failure for that case alone, so the rest of the cases
        // still run.
        try {
            EXPECT_EQ(Shown(Value(text)), expected) << text;
        } catch (const TScriptError& error) {
            ADD_FAILURE() << text << ": " << error.what();
        }
    }
}

TEST(ExpressionTest, WhatCannotBeComputedExactlyIsAnErrorThatSaysWhy) {
    // Each case must throw, and its message must contain the given words. 3037000500² is about
    // 9.2233720370e18, just past the largest 64-bit value 9223372036854775807. Dividing
    // 1/9223372036854775807 by 2 overflows the denominator.
    const std::pair<const char*, const char*> cases[] = {
        {"a / (b - 6)", "division by zero"},
        {"a div 0", "division by zero"},
        {"7 mod 0", "division by zero"},
        {"9223372036854775807 + 1", "too large"},
        {"3037000500 * 3037000500", "too large"},
        {"1 / 9223372036854775807 / 2", "too large"},
        {"\"{1000000000000000}\"", "too large for a text"},
        {"\"{-1000000000000000 / 1}\"", "too large for a text"},
        {"7.5 div 2", "div takes whole numbers"},
        {"digit(2.5, 0)", "whole numbers"},
        {"digit(25, -1)", "counts places from 0"},
        {"pick(4, 1, 2, 3)", "not in 1 … 3"},
        {"pick(1)", "takes 2 or more arguments"},
        {"orders[0]", "not in 1 … 3"},
        {"orders[1.5]", "not in 1 … 3"},
        {"a + name", "expected a number, got a text"},
        {"a and true", "expected true or false"},
        {"name < name", "expected a number"},
        {"nothing + 1", "unknown name 'nothing'"},
        {"sqrt(4)", "unknown function 'sqrt'"},
        {"a = b", "write == to compare"},
        {"a +", "expected a value"},
        {"(a", "expected ')'"},
        {"a b", "unexpected 'b'"},
        {"\"{a\"", "without its '}'"},
        {"\"a}\"", "without its '{'"},
        {"\"\\n\"", "unknown escape"},
        {"a $ b", "unexpected '$'"},
    };
    for (const auto& [text, message] : cases) {
        try {
            const TValue value = Value(text);
            // Getting any value at all counts as a failure, and the value is shown in the message.
            ADD_FAILURE() << text << " gave " << Shown(value);
        } catch (const TScriptError& error) {
            // The check looks for the words anywhere in the message, so the message may carry more
            // context around them.
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos)
                << text << ": " << error.what();
        }
    }
}

TEST(ExpressionTest, NeitherDeepNestingNorEndlessWorkCanHangOrCrash) {
    // Ten thousand nested parentheses, unary minuses or brackets must be refused by the parser
    // with a TScriptError, not by exhausting the stack.
    EXPECT_THROW(ParseExpression(std::string(10'000, '(') + "1" + std::string(10'000, ')')), TScriptError);
    EXPECT_THROW(ParseExpression(std::string(10'000, '-') + "1"), TScriptError);
    EXPECT_THROW(ParseExpression(std::string(10'000, '[') + std::string(10'000, ']')), TScriptError);
    // A budget of 10 must run out before the sum of twelve ones is finished.
    TWorkBudget budget(10);
    EXPECT_THROW(Evaluate(*ParseExpression("1+1+1+1+1+1+1+1+1+1+1+1"), TNames(), budget), TScriptError);
}

}  // namespace
