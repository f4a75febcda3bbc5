/*
 * Decodes, checks and re-encodes UTF-8 through one decoder, NextUtf8, which the validator, the
 * UTF-16 converter and the message escaper all step with. The lead byte gives the length and the
 * overlong floor, each continuation byte adds six bits, and the result is refused if overlong, a
 * surrogate or past U+10FFFF. Callers differ only in what they do with a refusal: fail, put
 * U+FFFD, or escape the one byte and try again from the next.
 */
#include "lesson/Utf8.h"

#include <cstdint>

namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The sequence length a lead byte announces, the bits it carries and the
// smallest value that needs that many bytes (anything less is overlong).
struct TLead {
    std::size_t length;
    char32_t bits;
    char32_t smallest;
};

// Continuation bytes and F8 to FF match no pattern and give nothing. C0 and C1 pass here, but
// every value they can make is under 0x80 and is refused later as overlong.
std::optional<TLead> LeadOf(unsigned char byte) {
    if (byte < 0x80) return TLead{1, byte, 0};
    if ((byte & 0xE0) == 0xC0) return TLead{2, char32_t(byte & 0x1F), 0x80};
    if ((byte & 0xF0) == 0xE0) return TLead{3, char32_t(byte & 0x0F), 0x800};
    if ((byte & 0xF8) == 0xF0) return TLead{4, char32_t(byte & 0x07), 0x10000};
    return std::nullopt;
}

bool IsSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

// Marks that change the direction or the lines of what follows them.
bool ReordersText(char32_t c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069) || c == 0x2028 || c == 0x2029;
}

char HexDigit(unsigned value) {
    return "0123456789ABCDEF"[value & 0xF];
}

void AppendByteEscape(std::string& out, unsigned char byte) {
    out += "\\x";
    out += HexDigit(byte >> 4);
    out += HexDigit(byte);
}

void AppendCodePointEscape(std::string& out, char32_t c) {
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += HexDigit(unsigned(c >> shift));
}

}  // namespace

// E2 82 AC gives bits 0x2 from the lead, then (0x2 << 6) | 0x02 = 0x82, then (0x82 << 6) | 0x2C =
// 0x20AC, with length 3. A sequence cut short by the end of bytes gives nothing.
std::optional<TUtf8Step> NextUtf8(std::string_view bytes) {
    if (bytes.empty()) return std::nullopt;
    const auto lead = LeadOf(static_cast<unsigned char>(bytes[0]));
    if (!lead || bytes.size() < lead->length) return std::nullopt;
    char32_t c = lead->bits;
    for (std::size_t i = 1; i < lead->length; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (!IsContinuation(byte)) return std::nullopt;
        c = (c << 6) | (byte & 0x3F);
    }
    if (c < lead->smallest || IsSurrogate(c) || c > 0x10FFFF) return std::nullopt;
    return TUtf8Step{c, lead->length};
}

bool IsValidUtf8(std::string_view bytes) {
    while (!bytes.empty()) {
        const auto step = NextUtf8(bytes);
        if (!step) return false;
        bytes.remove_prefix(step->length);
    }
    return true;
}

bool IsControlCharacter(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// The encoded length follows the value: U+20AC is under 0x10000 and takes three bytes, E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// A refused front consumes one byte only, so the next is retried as a new start: E2 82 41 gives
// U+FFFD, U+FFFD, 'A'. Values past U+FFFF become a pair: U+1F600 gives D83D DE00.
UnicodeString DecodeUtf8(std::string_view bytes) {
    UnicodeString text;
    text.reserve(bytes.size());
    while (!bytes.empty()) {
        const auto step = NextUtf8(bytes);
        const char32_t c = step ? step->codePoint : 0xFFFD;
        bytes.remove_prefix(step ? step->length : 1);
        if (c < 0x10000) {
            text += char16_t(c);
        } else {
            text += char16_t(0xD800 + ((c - 0x10000) >> 10));
            text += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    return text;
}

// A high surrogate pairs only with a low one right after it: D83D DE00 gives 0x10000 + (0x3D <<
// 10) + 0x200 = U+1F600.
std::string EncodeUtf8(const UnicodeString& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        const bool high = c >= 0xD800 && c <= 0xDBFF;
        const bool pairs = high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
        if (pairs) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (IsSurrogate(c)) {
            c = 0xFFFD;
        }
        AppendUtf8(out, c);
    }
    return out;
}

std::string PrintableText(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    while (!bytes.empty()) {
        const auto step = NextUtf8(bytes);
        if (!step) {
            AppendByteEscape(out, static_cast<unsigned char>(bytes[0]));
            bytes.remove_prefix(1);
            continue;
        }
        const char32_t c = step->codePoint;
        if (c == '\t')
            out += "\\t";
        else if (c < 0x80 && IsControlCharacter(c))
            AppendByteEscape(out, static_cast<unsigned char>(c));
        else if (IsControlCharacter(c) || ReordersText(c))
            AppendCodePointEscape(out, c);
        else
            out.append(bytes.substr(0, step->length));
        bytes.remove_prefix(step->length);
    }
    return out;
}
