/*
 * Reads single script words as typed values and formats numbers for messages. Each reader must
 * consume the whole word; on any mismatch it throws through Expected, which quotes the word in
 * printable form. Numbers are read with std::from_chars, or with a classic-locale stream in the
 * browser build, and the extra checks keep both builds accepting the same text. Quoted words are
 * unescaped here, then converted from UTF-8.
 */
#include "lesson/ScriptValues.h"

#include <charconv>
#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>

#include "lesson/ScriptError.h"
#include "lesson/Utf8.h"

namespace {

[[noreturn]] void Expected(const char* what, std::string_view word) {
    throw TScriptError(std::string("expected ") + what + ", got " + Quoted(word));
}

// The browser build's C++ library has no floating-point from_chars and to_chars; there the classic "C"
// locale's stream stands in (the browser's C locale is never switched).
#ifdef __EMSCRIPTEN__
bool ParsesDouble(std::string_view text, double& value) {
    // std::from_chars takes neither a leading '+' nor leading whitespace, but a stream does;
    // refusing both keeps the browser build accepting the same words.
    if (text.empty() || text.front() == '+' || std::isspace(static_cast<unsigned char>(text.front())))
        return false;
    std::istringstream stream{std::string(text)};
    stream.imbue(std::locale::classic());
    stream >> value;
    // Reaching end of stream after the value means the whole text was a number, so "12abc" is
    // refused.
    return !stream.fail() && stream.peek() == std::char_traits<char>::eof();
}
#else
bool ParsesDouble(std::string_view text, double& value) {
    const char* end = text.data() + text.size();
    const std::from_chars_result result = std::from_chars(text.data(), end, value);
    // Requiring ptr == end rejects trailing text; an empty word is refused explicitly.
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}
#endif

template <class T>
bool ParsesWhole(std::string_view text, T& value, int base = 10) {
    // Floating-point types go to ParsesDouble, which ignores base.
    if constexpr (std::is_floating_point_v<T>) {
        return ParsesDouble(text, value);
    } else {
        const char* end = text.data() + text.size();
        const std::from_chars_result result = std::from_chars(text.data(), end, value, base);
        return !text.empty() && result.ec == std::errc() && result.ptr == end;
    }
}

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::string Quoted(std::string_view word) {
    // Appended, not added to a literal: GCC 12 at -O3 reports a false overlap (-Wrestrict) for that.
    return std::string("'").append(PrintableText(word)).append("'");
}

double ReadNumber(std::string_view word) {
    double value = 0;
    // std::from_chars reads "inf" and "nan"; the finiteness test refuses them. A value outside
    // double's range already fails with an error code.
    if (!ParsesWhole(word, value) || !std::isfinite(value)) Expected("a number", word);
    return value;
}

int ReadInteger(std::string_view word) {
    int value = 0;
    // A value outside int's range, such as 3000000000, fails with an error code and is refused.
    if (!ParsesWhole(word, value)) Expected("a whole number", word);
    return value;
}

std::uint64_t ReadUnsigned(std::string_view word) {
    std::uint64_t value = 0;
    // Parsing as unsigned refuses a leading minus, so "-1" is not accepted.
    if (!ParsesWhole(word, value)) Expected("a whole number from 0 up", word);
    return value;
}

TAlphaColor ReadColor(std::string_view word) {
    TAlphaColor value = 0;
    // std::from_chars in base 16 does not take a "0x" prefix itself, so the prefix is checked and
    // stripped here. It must be lowercase and followed by exactly eight digits.
    const bool prefixed = word.size() == 10 && word.substr(0, 2) == "0x";
    if (!prefixed || !ParsesWhole(word.substr(2), value, 16)) Expected("a colour 0xAARRGGBB", word);
    return value;
}

TTextAlign ReadAlignment(std::string_view word) {
    if (word == "Center") return TTextAlign::Center;
    if (word == "Leading") return TTextAlign::Leading;
    if (word == "Trailing") return TTextAlign::Trailing;
    // Expected never returns, so no value is needed after it.
    Expected("an alignment (Center, Leading or Trailing)", word);
}

bool IsQuoted(std::string_view word) {
    return word.size() >= 2 && word.front() == '"' && word.back() == '"';
}

UnicodeString ReadQuotedString(std::string_view word) {
    if (!IsQuoted(word)) Expected("a quoted string", word);
    const std::string_view inside = word.substr(1, word.size() - 2);
    std::string text;
    for (std::size_t i = 0; i < inside.size(); ++i) {
        char c = inside[i];
        // SplitScriptLine keeps a word like "a"b" whole; the bare quote inside it is refused here.
        if (c == '"') Expected("a quoted string with \\\" for a quote inside", word);
        if (c == '\\') {
            // A backslash as the last character inside the quotes has nothing to escape and is
            // refused.
            if (++i == inside.size()) Expected("a quoted string", word);
            c = inside[i];
            if (c != '"' && c != '\\') throw TScriptError("unknown escape '\\" + std::string(1, c) + "'");
        }
        text += c;
    }
    return DecodeUtf8(text);
}

UnicodeString ReadText(std::string_view word) {
    return IsQuoted(word) ? ReadQuotedString(word) : DecodeUtf8(word);
}

std::string ReadPath(std::string_view word) {
    // A quoted path is unescaped and then converted back to UTF-8; a bare word is used byte for
    // byte.
    std::string path = IsQuoted(word) ? EncodeUtf8(ReadQuotedString(word)) : std::string(word);
    if (path.empty()) Expected("a file or folder name", word);
    // The system reads a name up to its first NUL: "out/a\0b.png" would write "out/a". No name the
    // program writes needs any other control character either.
    for (std::string_view rest = path; !rest.empty();) {
        const auto step = NextUtf8(rest);
        // Invalid UTF-8 is refused along with control characters, since NextUtf8 then gives
        // nothing.
        if (!step || IsControlCharacter(step->codePoint))
            Expected("a file or folder name without control characters", word);
        rest.remove_prefix(step->length);
    }
    return path;
}

std::string_view Bracketed(std::string_view word, char open, char close, const char* expected) {
    // The size test refuses a lone "[" whose front and back are the same character.
    if (word.size() < 2 || word.front() != open || word.back() != close) Expected(expected, word);
    return word.substr(1, word.size() - 2);
}

std::vector<std::string_view> SplitTrimmed(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    // An all-blank text gives no parts, so "[]" and "[ ]" are empty lists. "[1,]" yields an empty
    // last part, which ReadNumber refuses.
    if (Trim(text).empty()) return parts;
    for (;;) {
        const auto at = text.find(separator);
        parts.push_back(Trim(text.substr(0, at)));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + 1);
    }
}

TNbrArray ReadNumberList(std::string_view word) {
    TNbrArray numbers;
    for (std::string_view part : SplitTrimmed(Bracketed(word, '[', ']', "a number list [a,b,...]"), ','))
        numbers.push_back(ReadNumber(part));
    return numbers;
}

std::string FormatNumber(double value) {
#ifdef __EMSCRIPTEN__
    // The shortest of the general forms that reads back as the same number.
    for (int digits = 1; digits <= 17; ++digits) {
        std::ostringstream text;
        text.imbue(std::locale::classic());
        text << std::setprecision(digits) << value;
        double back = 0;
        if (ParsesDouble(text.str(), back) && back == value) return text.str();
    }
    return std::to_string(value);
#else
    char text[32];
    // std::to_chars without a format writes the shortest text that reads back as the same double;
    // 32 bytes hold any such text.
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
#endif
}
