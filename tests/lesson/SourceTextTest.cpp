// Reading a script or lesson file's bytes as lines: what editors write is read
// as meant, and bytes that are no text give their line a printable error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lesson/SourceText.h"
#include "lesson/Utf8.h"

namespace {

using namespace std::string_literals;

// Each line collapses to its text, or to "ERROR " and its message when it has one, so a case
// compares texts and errors in a single vector.
std::vector<std::string> Texts(const std::vector<TSourceLine>& lines) {
    std::vector<std::string> texts;
    for (const TSourceLine& line : lines)
        texts.push_back(line.error.empty() ? line.text : "ERROR " + line.error);
    return texts;
}

// "ab\n" as UTF-16 or UTF-32, with the mark of its byte order.
std::string Wide(std::string_view mark, std::u32string_view text, int width, bool littleEndian) {
    // Each unit is written in `width` bytes. Above 0xFFFF, UTF-16 needs a surrogate pair: U+1F600
    // less 0x10000 is 0xF600, giving 0xD800+0x3D = 0xD83D and 0xDC00+0x200 = 0xDE00.
    std::string out(mark);
    for (char32_t c : text) {
        std::u32string units;
        if (width == 2 && c >= 0x10000)
            units = {char32_t(0xD800 + ((c - 0x10000) >> 10)), char32_t(0xDC00 + ((c - 0x10000) & 0x3FF))};
        else
            units = {c};
        for (char32_t unit : units)
            for (int i = 0; i < width; ++i) {
                // Little-endian puts the low byte first, so with width 2 the unit 0x0061 becomes
                // the bytes 61 00.
                const int shift = 8 * (littleEndian ? i : width - 1 - i);
                out += char((unit >> shift) & 0xFF);
            }
    }
    return out;
}

TEST(SourceTextTest, WhatEditorsWriteIsReadAsTheAuthorMeantIt) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> lines;
    };
    const std::u32string text = U"title \"加法\"\nrow a 😀\n";
    const std::vector<std::string> expected = {"title \"加法\"", "row a 😀"};
    // Every encoding of the same two lines must read the same. A byte-order mark is dropped, \r\n
    // and a lone \r each end one line, and a missing final line end still closes the last line.
    // The marks that contain NUL bytes use the s suffix, because building a std::string from a
    // plain literal stops at its first NUL.
    const Case cases[] = {
        {"plain UTF-8", "title \"加法\"\nrow a 😀\n", expected},
        {"a byte-order mark and Windows line ends", "\xEF\xBB\xBFtitle \"加法\"\r\nrow a 😀\r\n", expected},
        {"old Mac line ends", "title \"加法\"\rrow a 😀\r", expected},
        {"no line end at the end", "title \"加法\"\nrow a 😀", expected},
        {"UTF-16, little-endian", Wide("\xFF\xFE", text, 2, true), expected},
        {"UTF-16, big-endian", Wide("\xFE\xFF", text, 2, false), expected},
        {"UTF-32, little-endian", Wide("\xFF\xFE\x00\x00"s, text, 4, true), expected},
        {"UTF-32, big-endian", Wide("\x00\x00\xFE\xFF"s, text, 4, false), expected},
        {"a tab between words", "row\ta\n", {"row\ta"}},
        {"blank lines", "\n\r\n\n", {"", "", ""}},
        {"nothing at all", "", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Texts(ReadSourceLines(c.bytes, kLessonFileLimits)), c.lines) << c.what;
}

TEST(SourceTextTest, BytesThatAreNoTextGiveTheirLineAnErrorThatShowsThemEscaped) {
    struct Case {
        const char* what;
        std::string bytes;
        int line;
        const char* error;
    };
    // Columns count bytes from 1: "row " takes 4 bytes, so the bad byte is at column 5, and "png
    // \"out/nul" takes 12 bytes, so the NUL is at 13. The offending bytes must appear escaped in
    // the message.
    const Case cases[] = {
        {"invalid UTF-8", "ok\nrow \xFF\xFEx\n", 2,
         "invalid UTF-8 (byte \\xFF) at column 5 of 'row \\xFF\\xFEx'"},
        {"an overlong slash", "ok\n\xC0\xAF\n", 2, "invalid UTF-8 (byte \\xC0)"},
        {"a NUL byte", "png \"out/nul\0x.png\"\n"s, 1,
         "a NUL byte (\\x00) at column 13 of 'png \"out/nul\\x00x.png\"'"},
        {"an escape sequence", "title \"\x1B]0;pwned\x07\"\n", 1, "a control character (\\x1B) at column 8"},
        {"a C1 control character",
         "title \"\xC2\x9B"
         "2J\"\n",
         1, "a control character (\\u009B)"},
        {"UTF-16 without its mark",
         "s\0e\0e\0d\0 \0"
         "1\0\n\0"s,
         1, "the file looks like UTF-16 without its byte-order mark: save it as UTF-8"},
        {"an unpaired surrogate in UTF-16", Wide("\xFF\xFE", U"a\nb", 2, true) + "\x00\xD8"s, 2,
         "invalid UTF-16 code unit 0xD800"},
        {"half a UTF-16 character at the end", Wide("\xFE\xFF", U"a\nb", 2, false) + "\x00"s, 2,
         "the file ends inside a UTF-16 character"},
    };
    for (const Case& c : cases) {
        const std::vector<TSourceLine> lines = ReadSourceLines(c.bytes, kLessonFileLimits);
        ASSERT_GE(int(lines.size()), c.line) << c.what;
        const TSourceLine& bad = lines[std::size_t(c.line - 1)];
        EXPECT_EQ(bad.number, c.line) << c.what;
        EXPECT_NE(bad.error.find(c.error), std::string::npos) << c.what << ": " << bad.error;
        // A line with an error must keep no text, so none of its bytes reaches the parser.
        EXPECT_TRUE(bad.text.empty()) << c.what;
        for (const TSourceLine& line : lines)
            for (char byte : line.error)
                EXPECT_FALSE(byte >= 0 && byte < 0x20) << c.what << ": a raw control byte in the message";
    }
}

TEST(SourceTextTest, AFileBeyondItsLimitsStopsOnTheLineThatCrossesThem) {
    // The expected messages fix the meaning of each limit: 1000 bytes in the file, 100 bytes on a
    // line, 50 lines, and 3 unreadable lines before reading stops.
    const TSourceLimits limits{1000, 100, 50, 3};
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t lines;  // how many the reader gives, the last one with the error
        const char* error;
    };
    // Reading stops on the line that crosses a limit, and that line carries the error. A million
    // line ends give 51 lines. In the binary case the third control-byte line ends the reading, so
    // "ok" is never read.
    const Case cases[] = {
        {"a million lines", std::string(1'000'000, '\n'), 51, "more than 50 lines"},
        {"a huge file", std::string(60, 'x') + "\n" + std::string(2000, 'y'), 2, "goes on past 1000 bytes"},
        {"binary garbage", std::string(30, '\x01') + "\n" + std::string(30, '\x02') + "\n\x03\nok\n", 3,
         "stopped after 3 unreadable lines"},
    };
    for (const Case& c : cases) {
        const std::vector<TSourceLine> lines = ReadSourceLines(c.bytes, limits);
        ASSERT_EQ(lines.size(), c.lines) << c.what;
        EXPECT_NE(lines.back().error.find(c.error), std::string::npos)
            << c.what << ": " << lines.back().error;
    }
    // One long line is refused; the lines after it are still read.
    const std::vector<TSourceLine> lines = ReadSourceLines("a\n" + std::string(101, 'x') + "\nb\n", limits);
    EXPECT_EQ(Texts(lines), (std::vector<std::string>{
                                "a", "ERROR the line is 101 bytes long; a line may have at most 100", "b"}));
}

TEST(SourceTextTest, AMessageShowsEveryByteThatCouldActOnATerminalEscaped) {
    struct Case {
        std::string bytes;
        const char* shown;
    };
    const Case cases[] = {
        {"plain 排列 text", "plain 排列 text"},
        {"\x1B[2J\x07", "\\x1B[2J\\x07"},
        {"a\tb\r\n", "a\\tb\\x0D\\x0A"},
        {"nul\0x"s, "nul\\x00x"},
        {"\xFF\xFE"
         "s",
         "\\xFF\\xFEs"},
        {"\x7F", "\\x7F"},
        {"\xC2\x85", "\\u0085"},
        {"right\xE2\x80\xAEleft", "right\\u202Eleft"},
        {"\xE6\x8E", "\\xE6\\x8E"},  // a character cut in half
    };
    for (const Case& c : cases) EXPECT_EQ(PrintableText(c.bytes), c.shown);
}

}  // namespace
