#pragma once
// UTF-8 as scripts and lesson files are written, checked and turned into the
// program's UTF-16 text, without the GUI library; and any bytes made safe to
// print in a message on a teacher's terminal.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "ui/Types.h"

// One step through UTF-8: the code point at the front of `bytes` and how many
// bytes it took, or nothing when the front is not a well-formed sequence
// (a stray or missing continuation byte, an overlong form, a surrogate, or a
// value past U+10FFFF).
struct TUtf8Step {
    char32_t codePoint;
    std::size_t length;
};
std::optional<TUtf8Step> NextUtf8(std::string_view bytes);

// Whether every byte belongs to a well-formed sequence.
bool IsValidUtf8(std::string_view bytes);

// A code point that must not stand raw in a message or a line: C0 and C1
// control characters and DEL. Tab counts, so callers that allow it check first.
bool IsControlCharacter(char32_t c);

// UTF-8 to UTF-16; an ill-formed sequence becomes U+FFFD, one per bad byte.
UnicodeString DecodeUtf8(std::string_view bytes);
// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string EncodeUtf8(const UnicodeString& text);
// One code point to UTF-8.
void AppendUtf8(std::string& out, char32_t c);

// The bytes as a message may show them: printable text as it is; control
// characters, invalid bytes and the marks that reorder or break a terminal's
// line escaped, \x1B, \xFF, \u202E; a tab as \t. Nothing of the input can
// retitle, clear or rearrange a terminal.
std::string PrintableText(std::string_view bytes);
