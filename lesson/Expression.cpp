/*
 * Parses the text of a script expression into a tree of TExpression nodes and evaluates that tree
 * against a scope. TTokenizer cuts the text into tokens, and TParser reads them by recursive
 * descent with one token of lookahead, building nodes through Node, Literal and Binary. A quoted
 * text goes through ParseQuotedText, which parses each {…} part with ParseExpression of its own
 * and joins the parts in a Template node. Evaluate walks the tree and charges the TWorkBudget once
 * for each node. The built-in functions live in kFunctions, and CollectNames and
 * CollectLiteralTexts walk a parsed tree without evaluating it.
 */
#include "lesson/Expression.h"

#include <algorithm>
#include <cctype>

#include "lesson/ScriptError.h"
#include "lesson/ScriptValues.h"
#include "lesson/Utf8.h"

// One node of a parsed expression; the kind decides which fields count. Literal reads literal;
// Name and Call read name; Binary reads op and two operands; LabelJob reads job. Negate and Not
// have one operand, And, Or and Index have two, and Call, List and Template have any number.
struct TExpression {
    enum class TKind { Literal, Name, Template, Negate, Not, And, Or, Binary, Index, Call, List, LabelJob };
    // Comparisons come last: an operator from Less on gives true or false.
    enum class TOp {
        Add,
        Subtract,
        Multiply,
        Divide,
        Div,
        Mod,
        Less,
        LessEq,
        Greater,
        GreaterEq,
        Equal,
        NotEqual
    };
    // Literal is the default, so Literal() never sets the kind.
    TKind kind = TKind::Literal;
    TValue literal;
    std::string name;
    TOp op = TOp::Add;
    std::vector<TExpressionPtr> operands;
    // The N of label:N, for LabelJob nodes only.
    int job = 0;
};

// Each call uses one unit. The call that takes left_ below zero throws, so with N units N calls
// pass and call N+1 fails.
void TWorkBudget::Spend() {
    if (--left_ < 0)
        throw TScriptError("too much work for one step (a loop that runs too long?); the most is " +
                           std::to_string(1'000'000) + " steps of arithmetic");
}

namespace {

using TKind = TExpression::TKind;
using TOp = TExpression::TOp;

// Builds an inner node; name, op, job and literal keep their defaults.
TExpressionPtr Node(TKind kind, std::vector<TExpressionPtr> operands = {}) {
    auto node = std::make_shared<TExpression>();
    node->kind = kind;
    node->operands = std::move(operands);
    return node;
}

TExpressionPtr Literal(TValue value) {
    auto node = std::make_shared<TExpression>();
    node->literal = std::move(value);
    return node;
}

// --- reading -------------------------------------------------------------------------------------

struct TToken {
    // Number tokens carry number, LabelJob tokens carry job, and the rest carry text. End is the
    // default, so a default-built token marks the end of the input.
    enum class TType { End, Number, Text, Name, Symbol, LabelJob };
    TType type = TType::End;
    std::string text;  // the symbol, the name, or the quoted word
    TRational number;
    int job = 0;

    static TToken Word(TType type, std::string text) {
        TToken token;
        token.type = type;
        token.text = std::move(text);
        return token;
    }
};

// ASCII letters and '_' start a name, and so does every non-ASCII code point except the five
// operator signs. So 'é' starts a name, while '×' goes on to the symbol table.
bool IsNameStart(char32_t c) {
    const bool symbol = c == U'×' || c == U'÷' || c == U'≠' || c == U'≤' || c == U'≥';
    return c == '_' || (c < 0x80 && std::isalpha(int(c))) || (c >= 0x80 && !symbol);
}

// Digits may follow but not lead, so "x2" is one name and "2x" is the number 2 followed by the
// name x.
bool IsNamePart(char32_t c) {
    return IsNameStart(c) || (c < 0x80 && std::isdigit(int(c)));
}

// Two-character symbols first.
constexpr std::string_view kSymbols[] = {"<=", ">=", "==", "!=", "≠", "≤", "≥", "×", "÷", "+", "-",
                                         "*",  "/",  "(",  ")",  "[", "]", ",", "<", ">", "="};

// Hands out one token per Next() call from a view that it does not own, so the text must outlive
// the tokenizer; at_ only moves forward.
class TTokenizer {
public:
    explicit TTokenizer(std::string_view text) : text_(text) {}

    // The order of the tests matters. A quote comes first, then a digit (or a '.' that a digit
    // follows) as a number, then a name start, then the symbols, longest first. A lone '.' fails
    // every test and is reported as unexpected. Only spaces and tabs are skipped.
    TToken Next() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t')) ++at_;
        // An End token, so that the parser can keep asking past the end.
        if (at_ == text_.size()) return {};
        const char c = text_[at_];
        if (c == '"') return QuotedWord();
        if (std::isdigit(static_cast<unsigned char>(c)) ||
            (c == '.' && at_ + 1 < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_ + 1]))))
            return NumberWord();
        const auto step = NextUtf8(text_.substr(at_));
        if (step && IsNameStart(step->codePoint)) return NameWord();
        for (std::string_view symbol : kSymbols)
            if (text_.substr(at_).starts_with(symbol)) {
                at_ += symbol.size();
                return TToken::Word(TToken::TType::Symbol, std::string(symbol));
            }
        // When the bytes do not decode as UTF-8, step is empty and only one byte is quoted.
        throw TScriptError("unexpected " + Quoted(text_.substr(at_, step ? step->length : 1)) + " in " +
                           Quoted(text_));
    }

private:
    // Keeps the word exactly as written, with both quotes and any backslashes. A backslash only
    // keeps the next character from closing the word, and ParseQuotedText decodes the rest later.
    TToken QuotedWord() {
        const std::size_t start = at_++;
        for (bool escaped = false; at_ < text_.size(); ++at_) {
            if (escaped)
                escaped = false;
            else if (text_[at_] == '\\')
                escaped = true;
            else if (text_[at_] == '"')
                break;
        }
        // Reaching the end of the text means no closing quote was found.
        if (at_ == text_.size()) throw TScriptError("unterminated quoted string in " + Quoted(text_));
        ++at_;
        return TToken::Word(TToken::TType::Text, std::string(text_.substr(start, at_ - start)));
    }

    // Reads a hexadecimal number after 0x or 0X, or else a decimal with an optional exponent.
    TToken NumberWord() {
        const std::size_t start = at_;
        if (text_.substr(at_).starts_with("0x") || text_.substr(at_).starts_with("0X")) {
            at_ += 2;
            while (at_ < text_.size() && std::isxdigit(static_cast<unsigned char>(text_[at_]))) ++at_;
            const std::string_view digits = text_.substr(start + 2, at_ - start - 2);
            // 15 hex digits give at most 16^15 = 2^60, which fits in int64. "0x" with no digits
            // after it throws, and "0x1G" reads as 0x1 followed by the name G.
            if (digits.empty() || digits.size() > 15)
                throw TScriptError("expected a hexadecimal number, got " +
                                   Quoted(text_.substr(start, at_ - start)));
            return {TToken::TType::Number,
                    {},
                    TRational(std::int64_t(std::stoull(std::string(digits), nullptr, 16)))};
        }
        // Digits and dots are taken greedily, so "1.2.3" goes whole to TRational::Decimal.
        while (at_ < text_.size() &&
               (std::isdigit(static_cast<unsigned char>(text_[at_])) || text_[at_] == '.'))
            ++at_;
        // The exponent is taken only if a digit follows it, with or without a sign. So "2e" reads
        // as 2 followed by the name e, and "2e-" as 2, e, '-'.
        if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
            std::size_t end = at_ + 1;
            if (end < text_.size() && (text_[end] == '-' || text_[end] == '+')) ++end;
            if (end < text_.size() && std::isdigit(static_cast<unsigned char>(text_[end]))) {
                at_ = end;
                while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) ++at_;
            }
        }
        std::string word(text_.substr(start, at_ - start));
        // An explicit plus is dropped before decoding: "1.5e+3" becomes "1.5e3".
        if (const auto plus = word.find("e+"); plus != std::string::npos) word.erase(plus + 1, 1);
        if (const auto plus = word.find("E+"); plus != std::string::npos) word.erase(plus + 1, 1);
        return {TToken::TType::Number, {}, TRational::Decimal(word)};
    }

    // Takes code points for as long as they decode and are name parts. The word "label" that a ':'
    // follows at once becomes a LabelJob token instead.
    TToken NameWord() {
        const std::size_t start = at_;
        while (at_ < text_.size()) {
            const auto step = NextUtf8(text_.substr(at_));
            if (!step || !IsNamePart(step->codePoint)) break;
            at_ += step->length;
        }
        std::string name(text_.substr(start, at_ - start));
        // label:N, the control that job N of the step shows, as scripts write it.
        if (name == "label" && at_ < text_.size() && text_[at_] == ':') {
            // "label:12" gives job 12. "label:" with no digits, or more than four digits, throws,
            // and four digits keep stoi far from overflow. A space before ':' leaves "label" a
            // plain name, and the ':' then fails as an unknown symbol.
            const std::size_t digits = ++at_;
            while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) ++at_;
            if (at_ == digits || at_ - digits > 4) throw TScriptError("expected label:N with N a job number");
            return {
                TToken::TType::LabelJob, {}, {}, std::stoi(std::string(text_.substr(digits, at_ - digits)))};
        }
        return TToken::Word(TToken::TType::Name, std::move(name));
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

// Recursive descent, loosest first: or, and, not, comparison, sum, product, sign, index.
class TParser {
public:
    // Reads the first token at once, so that current_ always holds the next token that has not yet
    // been used.
    explicit TParser(std::string_view text) : text_(text), tokens_(text) { Advance(); }

    // Requires the whole text to be used: for "1 2", Or() returns after 1 and the leftover 2 is
    // reported.
    TExpressionPtr Whole() {
        TExpressionPtr expression = Or();
        if (current_.type != TToken::TType::End)
            throw TScriptError("unexpected " + Quoted(Shown(current_)) + " in " + Quoted(text_));
        return expression;
    }

private:
    void Advance() { current_ = tokens_.Next(); }
    bool IsSymbol(std::string_view symbol) const {
        return current_.type == TToken::TType::Symbol && current_.text == symbol;
    }
    bool IsKeyword(std::string_view keyword) const {
        return current_.type == TToken::TType::Name && current_.text == keyword;
    }
    // How a token reads in an error message; End reads as "the end".
    static std::string Shown(const TToken& token) {
        if (token.type == TToken::TType::End) return "the end";
        if (token.type == TToken::TType::Number) return token.number.ToString();
        return token.text;
    }
    void Expect(std::string_view symbol) {
        if (!IsSymbol(symbol))
            throw TScriptError("expected '" + std::string(symbol) + "' in " + Quoted(text_) + ", got " +
                               Quoted(Shown(current_)));
        Advance();
    }

    // Counts nesting, so that "((((…" cannot exhaust the stack.
    struct TDeeper {
        // Each cycle of recursion passes one of these: Primary (which covers parentheses, lists
        // and call arguments), Not, Sign, indexing and Or. The counter therefore tracks how deep
        // the parser has nested, and the destructor takes a level back when a rule returns.
        explicit TDeeper(int& depth) : depth_(depth) {
            if (++depth_ > expression_limits::kDeepestNesting)
                throw TScriptError("an expression nested more than " +
                                   std::to_string(expression_limits::kDeepestNesting) + " deep");
        }
        ~TDeeper() { --depth_; }
        int& depth_;
    };

    // Left-associative: "a or b or c" becomes Or(Or(a, b), c).
    TExpressionPtr Or() {
        TDeeper deeper(depth_);
        TExpressionPtr left = And();
        while (IsKeyword("or")) {
            Advance();
            left = Node(TKind::Or, {left, And()});
        }
        return left;
    }

    // Binds tighter than or: "a or b and c" becomes Or(a, And(b, c)).
    TExpressionPtr And() {
        TExpressionPtr left = Not();
        while (IsKeyword("and")) {
            Advance();
            left = Node(TKind::And, {left, Not()});
        }
        return left;
    }

    // Binds looser than a comparison, so "not a < b" is Not(a < b), and "not not x" nests twice.
    TExpressionPtr Not() {
        if (!IsKeyword("not")) return Comparison();
        TDeeper deeper(depth_);
        Advance();
        return Node(TKind::Not, {Not()});
    }

    // Takes at most one comparison. In "a < b < c" the second '<' is left over and Whole() reports
    // it. '=' is a token so that a lone '=' can be caught here with a hint, and "<=" is matched as
    // one token because the symbol table lists it before '<'.
    TExpressionPtr Comparison() {
        TExpressionPtr left = Sum();
        static const std::pair<std::string_view, TOp> kComparisons[] = {
            {"<", TOp::Less},    {"<=", TOp::LessEq},    {"≤", TOp::LessEq},
            {">", TOp::Greater}, {">=", TOp::GreaterEq}, {"≥", TOp::GreaterEq},
            {"==", TOp::Equal},  {"!=", TOp::NotEqual},  {"≠", TOp::NotEqual},
        };
        if (IsSymbol("=")) throw TScriptError("write == to compare, in " + Quoted(text_));
        for (const auto& [symbol, op] : kComparisons)
            if (IsSymbol(symbol)) {
                Advance();
                return Binary(op, left, Sum());
            }
        return left;
    }

    static TExpressionPtr Binary(TOp op, TExpressionPtr left, TExpressionPtr right) {
        auto node = std::make_shared<TExpression>();
        node->kind = TKind::Binary;
        node->op = op;
        node->operands = {std::move(left), std::move(right)};
        return node;
    }

    // Left-associative: "5 - 2 - 1" is (5 - 2) - 1 = 2.
    TExpressionPtr Sum() {
        TExpressionPtr left = Product();
        for (;;) {
            if (IsSymbol("+")) {
                Advance();
                left = Binary(TOp::Add, left, Product());
            } else if (IsSymbol("-")) {
                Advance();
                left = Binary(TOp::Subtract, left, Product());
            } else {
                return left;
            }
        }
    }

    // All four products share one level and group from the left: "7 div 2 * 2" is (7 div 2) * 2.
    TExpressionPtr Product() {
        TExpressionPtr left = Sign();
        for (;;) {
            TOp op;
            if (IsSymbol("*") || IsSymbol("×"))
                op = TOp::Multiply;
            else if (IsSymbol("/") || IsSymbol("÷"))
                op = TOp::Divide;
            else if (IsKeyword("div"))
                op = TOp::Div;
            else if (IsKeyword("mod"))
                op = TOp::Mod;
            else
                return left;
            Advance();
            left = Binary(op, left, Sign());
        }
    }

    // Unary minus binds tighter than a product but looser than indexing: "-x[1]" is -(x[1]) and
    // "--3" is 3. No unary plus is accepted, so "+3" fails in Primary.
    TExpressionPtr Sign() {
        if (!IsSymbol("-")) return Postfix();
        TDeeper deeper(depth_);
        Advance();
        return Node(TKind::Negate, {Sign()});
    }

    // Indexes may chain, as in "m[1][2]", and each index is a full expression.
    TExpressionPtr Postfix() {
        TExpressionPtr value = Primary();
        while (IsSymbol("[")) {
            TDeeper deeper(depth_);
            Advance();
            TExpressionPtr index = Or();
            Expect("]");
            value = Node(TKind::Index, {value, index});
        }
        return value;
    }

    // Reads comma-separated items up to close and uses the close itself. An empty list is allowed,
    // but "[1,]" fails because Or() finds no value before ']'.
    std::vector<TExpressionPtr> ListUntil(std::string_view close) {
        std::vector<TExpressionPtr> items;
        if (IsSymbol(close)) {
            Advance();
            return items;
        }
        for (;;) {
            items.push_back(Or());
            if (IsSymbol(close)) break;
            Expect(",");
        }
        Advance();
        return items;
    }

    // Parentheses build no node of their own; they only shape the tree.
    TExpressionPtr Primary() {
        TDeeper deeper(depth_);
        const TToken token = current_;
        switch (token.type) {
            case TToken::TType::Number:
                Advance();
                return Literal(token.number);
            case TToken::TType::Text:
                Advance();
                // The whole quoted token, quotes included, becomes a literal or a template.
                return ParseQuotedText(token.text);
            case TToken::TType::LabelJob: {
                Advance();
                auto node = std::make_shared<TExpression>();
                node->kind = TKind::LabelJob;
                node->job = token.job;
                return node;
            }
            case TToken::TType::Name:
                return NamedValue(token.text);
            case TToken::TType::Symbol:
                if (IsSymbol("(")) {
                    Advance();
                    TExpressionPtr inner = Or();
                    Expect(")");
                    return inner;
                }
                if (IsSymbol("[")) {
                    Advance();
                    return Node(TKind::List, ListUntil("]"));
                }
                break;
            case TToken::TType::End:
                break;
        }
        throw TScriptError("expected a value in " + Quoted(text_) + ", got " + Quoted(Shown(token)));
    }

    // A keyword where a value belongs is reported, as in "1 + and". true and false become truth
    // literals, so a scope can never supply them. A name that a '(' follows (spaces allowed) is a
    // call; the function is not checked until evaluation.
    TExpressionPtr NamedValue(const std::string& name) {
        static const std::string_view kKeywords[] = {"and", "or", "not", "div", "mod"};
        for (std::string_view keyword : kKeywords)
            if (name == keyword)
                throw TScriptError("expected a value before '" + name + "' in " + Quoted(text_));
        Advance();
        if (name == "true" || name == "false") return Literal(name == "true");
        auto node = std::make_shared<TExpression>();
        node->name = name;
        if (IsSymbol("(")) {
            Advance();
            node->kind = TKind::Call;
            node->operands = ListUntil(")");
        } else {
            node->kind = TKind::Name;
        }
        return node;
    }

    std::string_view text_;
    TTokenizer tokens_;
    TToken current_;
    int depth_ = 0;
};

// --- evaluating ----------------------------------------------------------------------------------

TRational WholeArgument(const TValue& value, const char* function) {
    // Rejects a fraction such as 5/2, naming the function in the message.
    const TRational& number = AsNumber(value);
    if (!number.IsWhole())
        throw TScriptError(std::string(function) + " takes whole numbers, got " + number.ToString());
    return number;
}

// Positions count from 1 and must be whole and in 1 … count. With count 0, every index fails.
std::int64_t IndexArgument(const TValue& value, std::size_t count, const char* what) {
    const TRational& number = AsNumber(value);
    if (!number.IsWhole() || number < 1 || TRational(std::int64_t(count)) < number)
        throw TScriptError(std::string(what) + " " + number.ToString() + " is not in 1 … " +
                           std::to_string(count));
    return number.Numerator();
}

// When the counts differ, the message says "or more": min() with no arguments gives "min() takes 1
// or more arguments, got 0".
void ExpectArguments(const std::string& function, const std::vector<TValue>& arguments, std::size_t least,
                     std::size_t most) {
    if (arguments.size() >= least && arguments.size() <= most) return;
    const std::string count = least == most ? std::to_string(least) : std::to_string(least) + " or more";
    throw TScriptError(function + "() takes " + count +
                       (least == 1 && most == 1 ? " argument" : " arguments") + ", got " +
                       std::to_string(arguments.size()));
}

// The place-th digit of a whole number, counted from the ones (place 0).
TValue Digit(const std::vector<TValue>& arguments) {
    // digit(4725, 2) divides twice, 4725 → 472 → 47, and returns 47 mod 10 = 7. A place past the
    // last digit stops the loop at 0 and gives 0, and the sign of n is ignored.
    std::int64_t n = WholeArgument(arguments[0], "digit").Numerator();
    const TRational place = WholeArgument(arguments[1], "digit");
    if (place < 0) throw TScriptError("digit() counts places from 0 (the ones), got " + place.ToString());
    if (n < 0) n = -n;
    for (std::int64_t p = 0; p < place.Numerator() && n > 0; ++p) n /= 10;
    return TRational(n % 10);
}

// 0 counts as 1 digit; -305 counts as 3.
TValue DigitCount(const std::vector<TValue>& arguments) {
    std::int64_t n = WholeArgument(arguments[0], "digits").Numerator();
    if (n < 0) n = -n;
    std::int64_t count = 1;
    while (n >= 10) {
        n /= 10;
        ++count;
    }
    return TRational(count);
}

// Starts from the first argument and compares every one, the first included. On a tie the earlier
// value is kept.
TValue Extreme(const std::vector<TValue>& arguments, bool greatest) {
    TRational best = AsNumber(arguments[0]);
    for (const TValue& argument : arguments) {
        const TRational& number = AsNumber(argument);
        if (greatest ? best < number : number < best) best = number;
    }
    return best;
}

// A text's count is its UnicodeString size; a binding's count is the number of its controls.
TValue Count(const TValue& value) {
    if (const auto* list = std::get_if<TList>(&value)) return TRational(std::int64_t(list->items.size()));
    if (const auto* text = std::get_if<UnicodeString>(&value)) return TRational(std::int64_t(text->size()));
    if (const auto* binding = std::get_if<std::shared_ptr<const TBinding>>(&value))
        return TRational(std::int64_t((*binding)->controls.size()));
    throw TScriptError(std::string("count() takes a list, a text or the labels of a call, got ") +
                       KindOf(value));
}

// The nearest whole number, halves to the even one, as the program rounds.
TValue RoundNumber(const TValue& value) {
    const TRational& number = AsNumber(value);
    // After the check below, below is the floor of number. For -2.5 it ends at -3, whether the
    // quotient gave -2 or -3.
    std::int64_t below = WholeQuotient(number.Numerator(), number.Denominator()).Numerator();
    if (number < below) --below;
    const TRational fraction = number - below;
    const TRational half = TRational::Fraction(1, 2);
    // 2.5 gives below 2 and fraction 1/2, and 2 is even, so the result is 2. 3.5 gives 4. For
    // -2.5, below is -3 and -3 % 2 is -1, so it rounds up to -2.
    const bool up = half < fraction || (fraction == half && below % 2 != 0);
    return TRational(below) + (up ? 1 : 0);
}

// least and most are the inclusive bounds on the argument count, and ExpectArguments checks them
// before call runs.
struct TFunction {
    std::string_view name;
    std::size_t least, most;
    TValue (*call)(const std::vector<TValue>&);
};

// The most for functions that take a variable number of arguments; a call with more than this is
// refused.
constexpr std::size_t kAny = 1000;

// CallFunction searches these in order by name, and ExpressionFunctionNames lists them in the same
// order.
const TFunction kFunctions[] = {
    {"digit", 2, 2, Digit},
    {"digits", 1, 1, DigitCount},
    {"pick", 2, kAny,
     [](const std::vector<TValue>& a) {
         // a[0] is the position and the rest are the choices, so the count is size - 1 and a[i]
         // skips a[0]. pick(2, "x", "y", "z") gives "y".
         return a[std::size_t(IndexArgument(a[0], a.size() - 1, "pick() chooses by a whole number:"))];
     }},
    {"min", 1, kAny, [](const std::vector<TValue>& a) { return Extreme(a, false); }},
    {"max", 1, kAny, [](const std::vector<TValue>& a) { return Extreme(a, true); }},
    {"abs", 1, 1,
     [](const std::vector<TValue>& a) {
         const TRational& n = AsNumber(a[0]);
         return TValue(n < 0 ? -n : n);
     }},
    {"count", 1, 1, [](const std::vector<TValue>& a) { return Count(a[0]); }},
    {"round", 1, 1, [](const std::vector<TValue>& a) { return RoundNumber(a[0]); }},
};

// Arguments are evaluated left to right before their count is checked, so an error inside an
// argument comes before a wrong count. Only errors thrown by the function body get the "name(): "
// prefix. An unknown name is reported without evaluating any argument.
TValue CallFunction(const TExpression& call, const TScope& scope, TWorkBudget& budget) {
    for (const TFunction& function : kFunctions) {
        if (function.name != call.name) continue;
        std::vector<TValue> arguments;
        for (const TExpressionPtr& operand : call.operands)
            arguments.push_back(Evaluate(*operand, scope, budget));
        ExpectArguments(call.name, arguments, function.least, function.most);
        try {
            return function.call(arguments);
        } catch (const TScriptError& error) {
            throw TScriptError(call.name + "(): " + error.what());
        }
    }
    throw TScriptError("unknown function " + Quoted(call.name) + "()");
}

// Every container counts from 1: [10, 20, 30][2] is 20, and "abc"[3] is the one-character text
// "c", not a code point.
TValue IndexInto(const TValue& container, const TValue& index) {
    if (const auto* list = std::get_if<TList>(&container))
        return list->items[std::size_t(IndexArgument(index, list->items.size(), "index") - 1)];
    if (const auto* binding = std::get_if<std::shared_ptr<const TBinding>>(&container))
        return (*binding)
            ->controls[std::size_t(IndexArgument(index, (*binding)->controls.size(), "label") - 1)];
    if (const auto* text = std::get_if<UnicodeString>(&container))
        return text->substr(std::size_t(IndexArgument(index, text->size(), "character") - 1), 1);
    throw TScriptError(std::string("only a list, a text or the labels of a call can be indexed, not ") +
                       KindOf(container));
}

bool Compare(TOp op, const TValue& left, const TValue& right) {
    const bool equality = op == TOp::Equal || op == TOp::NotEqual;
    // Two texts or two truths are compared directly, and any other pair of the same non-number
    // kind throws. Mixed kinds and every ordering go through AsNumber.
    if (equality && left.index() == right.index() && !std::holds_alternative<TRational>(left)) {
        bool same = false;
        if (const auto* text = std::get_if<UnicodeString>(&left))
            same = *text == std::get<UnicodeString>(right);
        else if (const auto* truth = std::get_if<bool>(&left))
            same = *truth == std::get<bool>(right);
        else
            throw TScriptError(std::string("cannot compare ") + KindOf(left));
        return (op == TOp::Equal) == same;
    }
    const TRational& a = AsNumber(left);
    const TRational& b = AsNumber(right);
    switch (op) {
        case TOp::Less:
            return a < b;
        case TOp::LessEq:
            // <= and >= are built from < alone, so TRational needs only < and == here.
            return !(b < a);
        case TOp::Greater:
            return b < a;
        case TOp::GreaterEq:
            return !(a < b);
        case TOp::Equal:
            return a == b;
        default:
            return a != b;
    }
}

TValue Arithmetic(TOp op, const TValue& left, const TValue& right) {
    // Only + of two texts joins them, checking the length first. A text added to a number goes
    // through AsNumber like any other operand.
    if (op == TOp::Add) {
        const auto* a = std::get_if<UnicodeString>(&left);
        const auto* b = std::get_if<UnicodeString>(&right);
        if (a && b) {
            if (a->size() + b->size() > expression_limits::kLongestText)
                throw TScriptError("a text too long");
            return *a + *b;
        }
    }
    const TRational& a = AsNumber(left);
    const TRational& b = AsNumber(right);
    switch (op) {
        case TOp::Add:
            return a + b;
        case TOp::Subtract:
            return a - b;
        case TOp::Multiply:
            return a * b;
        case TOp::Divide:
            return a / b;
        case TOp::Div:
            return WholeQuotient(a, b);
        // Only Mod reaches the default, because EvaluateBinary sends comparisons to Compare.
        default:
            return WholeRemainder(a, b);
    }
}

TValue EvaluateBinary(const TExpression& node, const TScope& scope, TWorkBudget& budget) {
    // Both sides are always evaluated, left first; only And and Or skip their right side.
    const TValue left = Evaluate(*node.operands[0], scope, budget);
    const TValue right = Evaluate(*node.operands[1], scope, budget);
    // Relies on the operator order, so a new arithmetic operator must go before Less.
    if (node.op >= TOp::Less) return Compare(node.op, left, right);
    return Arithmetic(node.op, left, right);
}

TValue EvaluateTemplate(const TExpression& node, const TScope& scope, TWorkBudget& budget) {
    UnicodeString text;
    for (const TExpressionPtr& part : node.operands) {
        // TextOf writes numbers out, and the length is checked after each part, before the next
        // part is evaluated.
        text += TextOf(Evaluate(*part, scope, budget));
        if (text.size() > expression_limits::kLongestText)
            throw TScriptError("a text longer than " + std::to_string(expression_limits::kLongestText) +
                               " characters");
    }
    return text;
}

TValue EvaluateList(const TExpression& node, const TScope& scope, TWorkBudget& budget) {
    // The length is checked before any item is evaluated or charged.
    if (node.operands.size() > expression_limits::kLongestList) throw TScriptError("a list too long");
    TList list;
    for (const TExpressionPtr& item : node.operands) list.items.push_back(Evaluate(*item, scope, budget));
    return list;
}

}  // namespace

// A new parser, and with it a new nesting count, for each call.
TExpressionPtr ParseExpression(std::string_view text) {
    return TParser(text).Whole();
}

TExpressionPtr ParseQuotedText(std::string_view word) {
    if (!IsQuoted(word)) throw TScriptError("expected a quoted text, got " + Quoted(word));
    const std::string_view inside = word.substr(1, word.size() - 2);
    std::vector<TExpressionPtr> parts;
    std::string literal;
    const auto flushLiteral = [&] {
        if (!literal.empty()) parts.push_back(Literal(DecodeUtf8(literal)));
        literal.clear();
    };
    for (std::size_t i = 0; i < inside.size(); ++i) {
        const char c = inside[i];
        if (c == '\\') {
            if (++i == inside.size() || std::string_view("\"\\{}").find(inside[i]) == std::string_view::npos)
                throw TScriptError("unknown escape in " + Quoted(word) + ": write \\\" \\\\ \\{ or \\}");
            literal += inside[i];
        } else if (c == '"') {
            throw TScriptError("expected a quoted text with \\\" for a quote inside, got " + Quoted(word));
        } else if (c == '}') {
            throw TScriptError("a '}' without its '{' in " + Quoted(word) + ": write \\} for a brace");
        } else if (c == '{') {
            // The value's expression runs to the matching brace; quotes inside it are written \".
            std::string expression;
            int depth = 1;
            bool quoted = false;
            for (++i; i < inside.size(); ++i) {
                char e = inside[i];
                // Inside braces, a backslash passes the next character on unchanged. \" also
                // toggles quoted, so braces between \"…\" do not count: "{pick(n, \"{\", \"b\")}"
                // yields the expression pick(n, "{", "b").
                if (e == '\\' && i + 1 < inside.size()) {
                    e = inside[++i];
                    if (e == '"') quoted = !quoted;
                } else if (!quoted && e == '{') {
                    ++depth;
                } else if (!quoted && e == '}' && --depth == 0) {
                    break;
                }
                expression += e;
            }
            // i reaches the end only if no brace closed depth 1. On a match, the break leaves i on
            // the '}' and the outer loop steps past it.
            if (i == inside.size()) throw TScriptError("a '{' without its '}' in " + Quoted(word));
            flushLiteral();
            parts.push_back(ParseExpression(expression));
        } else {
            literal += c;
        }
    }
    flushLiteral();
    // "" gives an empty text literal. "{5}" gives a single expression part, so it stays a Template
    // and evaluates to the text "5".
    if (parts.empty()) return Literal(UnicodeString());
    // A text without values is its literal; one with values always gives a text, numbers written out.
    if (parts.size() == 1 && parts[0]->kind == TKind::Literal &&
        std::holds_alternative<UnicodeString>(parts[0]->literal))
        return parts[0];
    return Node(TKind::Template, std::move(parts));
}

TValue Evaluate(const TExpression& node, const TScope& scope, TWorkBudget& budget) {
    // Every node visited costs one unit, including function arguments, list items and template
    // parts, so the cost follows the number of nodes evaluated.
    budget.Spend();
    switch (node.kind) {
        case TKind::Literal:
            return node.literal;
        case TKind::Name:
            if (const TValue* value = scope.Find(node.name)) return *value;
            throw TScriptError("unknown name " + Quoted(node.name));
        case TKind::Template:
            return EvaluateTemplate(node, scope, budget);
        case TKind::Negate:
            return -AsNumber(Evaluate(*node.operands[0], scope, budget));
        case TKind::Not:
            return !AsTruth(Evaluate(*node.operands[0], scope, budget));
        case TKind::And:
            // && and || skip the right side when the left decides: its errors are not raised and
            // its nodes are not charged.
            return AsTruth(Evaluate(*node.operands[0], scope, budget)) &&
                   AsTruth(Evaluate(*node.operands[1], scope, budget));
        case TKind::Or:
            return AsTruth(Evaluate(*node.operands[0], scope, budget)) ||
                   AsTruth(Evaluate(*node.operands[1], scope, budget));
        case TKind::Binary:
            return EvaluateBinary(node, scope, budget);
        case TKind::Index:
            return IndexInto(Evaluate(*node.operands[0], scope, budget),
                             Evaluate(*node.operands[1], scope, budget));
        case TKind::Call:
            return CallFunction(node, scope, budget);
        case TKind::List:
            return EvaluateList(node, scope, budget);
        case TKind::LabelJob:
            // Only the job number is kept; which control it names is not looked up here.
            return TControlRef{TControlRef::TKind::StepJob, node.job, {}};
    }
    // Reached only for a kind outside the enum.
    return TValue();
}

// Walks the tree depth-first, left to right, and keeps duplicates. A call's own name is not
// collected, only its arguments, so "f(x)" gives x.
void CollectNames(const TExpression& expression, std::vector<std::string>& names) {
    if (expression.kind == TKind::Name) names.push_back(expression.name);
    for (const TExpressionPtr& operand : expression.operands) CollectNames(*operand, names);
}

// The kind test keeps out non-literal nodes, whose literal field holds only its default. The
// literal texts inside templates and lists are included.
void CollectLiteralTexts(const TExpression& expression, std::vector<UnicodeString>& texts) {
    if (const auto* text = std::get_if<UnicodeString>(&expression.literal);
        text && expression.kind == TKind::Literal)
        texts.push_back(*text);
    for (const TExpressionPtr& operand : expression.operands) CollectLiteralTexts(*operand, texts);
}

const std::vector<std::string_view>& ExpressionFunctionNames() {
    // Built once on first use; C++ runs this initializer only once, even across threads. The views
    // point at the names in kFunctions.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> all;
        for (const TFunction& function : kFunctions) all.push_back(function.name);
        return all;
    }();
    return names;
}
