#pragma once
// A script or lesson file as lines of text. A file is input from anyone,
// written in any editor: a byte-order mark and Windows or old Mac line ends
// are read as the author meant them, UTF-16 and UTF-32 (told by their
// byte-order mark) are read too, and bytes that are no text (invalid UTF-8, a
// NUL, a control character) or a file past its limits give the line they
// stand on an error that shows the bad bytes escaped.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How much a reader takes in before it stops with an error.
struct TSourceLimits {
    std::size_t mostBytes;
    std::size_t mostLineBytes;
    int mostLines;
    // Lines with bad bytes before the reader gives up on the file as text.
    int mostBadLines;
};

// A lesson file: far more than any lesson needs, far less than could slow a
// load down.
constexpr TSourceLimits kLessonFileLimits{1 << 20, 4096, 20'000, 20};
// A scene script: recordings and tests write long ones.
constexpr TSourceLimits kSceneScriptLimits{16 << 20, 64 << 10, 1'000'000, 20};

struct TSourceLine {
    int number = 0;
    // Well-formed UTF-8, no line end, no control character but the tab.
    std::string text;
    // What is wrong with the line's bytes; `text` is empty then.
    std::string error;
};

// Every line in order. Reading stops at a limit, with the error on the line
// where the limit was crossed. No bytes give no lines.
std::vector<TSourceLine> ReadSourceLines(std::string_view bytes, const TSourceLimits& limits);

// A file's bytes, no more than the limits let the reader see (enough for it
// to tell that the file is too long, in any of its encodings), or nothing when it cannot be read
// (no such file, a folder, no permission).
std::optional<std::string> ReadSourceFile(const std::string& path, const TSourceLimits& limits);
