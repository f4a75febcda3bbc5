/*
 * Turns a lesson file's raw bytes into numbered lines, each holding either its text or a message
 * saying why it cannot be read. ReadSourceFile reads a capped number of bytes. ReadSourceLines
 * looks for a byte-order mark, converts UTF-16 or UTF-32 to UTF-8, and records the first
 * conversion fault of each line by number. TLineCounter breaks lines exactly as TLineReader does,
 * so those numbers match the lines the reader later cuts and judges. Reading stops at the line,
 * byte or bad-line limit, and the line where it stopped carries the reason.
 */
#include "lesson/SourceText.h"

#include <filesystem>
#include <fstream>
#include <map>

#include "lesson/Utf8.h"

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
// How much of a bad line a message quotes.
constexpr std::size_t kQuotedBytes = 60;

enum class TEncoding { Utf8, Utf16LE, Utf16BE, Utf32LE, Utf32BE };

struct TByteOrderMark {
    std::string_view bytes;
    TEncoding encoding;
};

// UTF-32's marks first: the little-endian one begins with UTF-16's.
constexpr TByteOrderMark kMarks[] = {
    {std::string_view("\xFF\xFE\x00\x00", 4), TEncoding::Utf32LE},
    {std::string_view("\x00\x00\xFE\xFF", 4), TEncoding::Utf32BE},
    {"\xFF\xFE", TEncoding::Utf16LE},
    {"\xFE\xFF", TEncoding::Utf16BE},
    {kUtf8ByteOrderMark, TEncoding::Utf8},
};

// Counts lines as the splitter does: \r\n, \n and \r each end one.
class TLineCounter {
public:
    void Take(char32_t c) {
        // A \n right after \r belongs to the same break, so "\r\n" counts one line but "\n\r"
        // counts two.
        if (c == '\n' && previous_ == '\r') {
        } else if (c == '\n' || c == '\r') {
            ++line_;
        }
        previous_ = c;
    }
    int Line() const { return line_; }

private:
    int line_ = 1;
    char32_t previous_ = 0;
};

// Text in UTF-16 or UTF-32, as UTF-8, with the first fault of each line.
struct TTranscoded {
    std::string utf8;
    // emplace leaves an existing entry in place, so only the first fault of a line is kept.
    std::map<int, std::string> faults;
};

std::uint32_t CodeUnit(std::string_view bytes, std::size_t at, std::size_t width, bool littleEndian) {
    std::uint32_t unit = 0;
    for (std::size_t i = 0; i < width; ++i) {
        // Bytes are assembled most significant first, so a little-endian unit is read from its
        // last byte backward: FF FE as UTF-16LE gives 0xFEFF.
        const auto byte =
            std::uint32_t(static_cast<unsigned char>(bytes[at + (littleEndian ? width - 1 - i : i)]));
        unit = (unit << 8) | byte;
    }
    return unit;
}

std::string UnitText(std::uint32_t unit, std::size_t width) {
    std::string text = "0x";
    // Writes width·2 hex digits, so a UTF-16 unit 0xD800 prints as "0xD800".
    for (int shift = int(width) * 8 - 4; shift >= 0; shift -= 4)
        text += "0123456789ABCDEF"[(unit >> shift) & 0xF];
    return text;
}

TTranscoded Transcode(std::string_view bytes, TEncoding encoding) {
    const bool wide = encoding == TEncoding::Utf32LE || encoding == TEncoding::Utf32BE;
    const bool littleEndian = encoding == TEncoding::Utf16LE || encoding == TEncoding::Utf32LE;
    const std::size_t width = wide ? 4 : 2;
    const char* name = wide ? "UTF-32" : "UTF-16";
    TTranscoded out;
    TLineCounter lines;
    auto fault = [&](const std::string& message) { out.faults.emplace(lines.Line(), message); };
    std::size_t at = 0;
    for (; at + width <= bytes.size(); at += width) {
        char32_t c = CodeUnit(bytes, at, width, littleEndian);
        const bool high = c >= 0xD800 && c <= 0xDBFF;
        // A high surrogate followed by a low one is combined. A lone surrogate, and any surrogate
        // value in UTF-32, falls to the fault check below.
        if (!wide && high && at + 2 * width <= bytes.size()) {
            const std::uint32_t low = CodeUnit(bytes, at + width, width, littleEndian);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // For example, D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
                // 0x1F600.
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                at += width;
            }
        }
        if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
            fault(std::string("invalid ") + name + " code unit " + UnitText(c, width));
            // The replacement character keeps the text and the line count going, and the line is
            // reported from faults later.
            c = 0xFFFD;
        }
        lines.Take(c);
        AppendUtf8(out.utf8, c);
    }
    // Fewer than width bytes were left over after the last whole unit.
    if (at != bytes.size()) fault(std::string("the file ends inside a ") + name + " character");
    return out;
}

// The line cut to a length a message can quote, on a character's boundary.
std::string Excerpt(std::string_view line) {
    std::size_t length = 0;
    // Each step advances by one whole UTF-8 sequence, or one byte where the bytes are invalid. The
    // cut therefore never splits a character but may pass 60 bytes by a few.
    while (length < line.size() && length < kQuotedBytes) {
        const auto step = NextUtf8(line.substr(length));
        length += step ? step->length : 1;
    }
    return "'" + PrintableText(line.substr(0, length)) + (length < line.size() ? "…'" : "'");
}

// A NUL in every other byte is UTF-16 written without its byte-order mark.
bool LooksLikeUtf16(std::string_view line) {
    int evenNuls = 0, oddNuls = 0;
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '\0') ++(i % 2 ? oddNuls : evenNuls);
    // NULs must make up at least a quarter of the line at one parity; "a\0b\0" has two
    // odd-position NULs in four bytes, which qualifies.
    return std::max(evenNuls, oddNuls) * 4 >= int(line.size());
}

// What is wrong with a line's bytes, or nothing.
std::string LineFault(std::string_view line) {
    int column = 1;
    // Columns count characters, not bytes.
    for (std::string_view rest = line; !rest.empty(); ++column) {
        const auto step = NextUtf8(rest);
        const std::string where = " at column " + std::to_string(column) + " of " + Excerpt(line);
        if (!step) return "invalid UTF-8 (byte " + PrintableText(rest.substr(0, 1)) + ")" + where;
        if (step->codePoint == 0) {
            const std::string hint = LooksLikeUtf16(line)
                                         ? "; the file looks like UTF-16 without its byte-order "
                                           "mark: save it as UTF-8"
                                         : "";
            return "a NUL byte (\\x00)" + where + hint;
        }
        // A tab is allowed; any other control character makes the line unreadable.
        if (step->codePoint != '\t' && IsControlCharacter(step->codePoint)) {
            std::string shown;
            AppendUtf8(shown, step->codePoint);
            return "a control character (" + PrintableText(shown) + ")" + where;
        }
        rest.remove_prefix(step->length);
    }
    return {};
}

std::string Plural(std::size_t count, const char* unit) {
    return std::to_string(count) + " " + unit;
}

// Cuts text into lines and judges each, stopping at the limits.
class TLineReader {
public:
    TLineReader(const TSourceLimits& limits, std::map<int, std::string> faults)
        : limits_(limits), faults_(std::move(faults)) {}

    std::vector<TSourceLine> Read(std::string_view text) {
        std::size_t offset = 0;
        // Once stopped_ is set, no further lines are cut or returned.
        while (offset < text.size() && !stopped_) {
            std::size_t end = text.find_first_of("\r\n", offset);
            if (end == std::string_view::npos) end = text.size();
            const std::string_view line = text.substr(offset, end - offset);
            std::size_t next = end;
            // "\r\n" is consumed as one break. A final break leaves the loop at the end of text,
            // so no empty last line is added.
            if (next < text.size()) next += text.compare(end, 2, "\r\n") == 0 ? 2 : 1;
            Take(line, next);
            offset = next;
        }
        return std::move(lines_);
    }

private:
    void Take(std::string_view line, std::size_t endOffset) {
        TSourceLine source;
        source.number = int(lines_.size()) + 1;
        source.error = Judge(line, source.number, endOffset);
        if (source.error.empty()) {
            source.text = std::string(line);
        } else if (!stopped_ && ++badLines_ >= limits_.mostBadLines) {
            source.error +=
                "; stopped after " + Plural(badLines_, "unreadable lines") + ": is it a text file?";
            stopped_ = true;
        }
        lines_.push_back(std::move(source));
    }

    std::string Judge(std::string_view line, int number, std::size_t endOffset) {
        // The whole-file limits come first and stop reading; an overlong line is reported but
        // reading goes on. A recorded transcoding fault comes next, because the replacement
        // character in its place is valid UTF-8.
        if (number > limits_.mostLines) {
            stopped_ = true;
            return "more than " + Plural(std::size_t(limits_.mostLines), "lines") +
                   ", the most a file may have";
        }
        // endOffset includes the line's break, so the break counts toward the byte limit.
        if (endOffset > limits_.mostBytes) {
            stopped_ = true;
            return "the file goes on past " + Plural(limits_.mostBytes, "bytes") +
                   ", the most a file may hold";
        }
        if (line.size() > limits_.mostLineBytes)
            return "the line is " + Plural(line.size(), "bytes") + " long; a line may have at most " +
                   std::to_string(limits_.mostLineBytes);
        if (const auto fault = faults_.find(number); fault != faults_.end()) return fault->second;
        return LineFault(line);
    }

    const TSourceLimits& limits_;
    std::map<int, std::string> faults_;
    std::vector<TSourceLine> lines_;
    int badLines_ = 0;
    bool stopped_ = false;
};

}  // namespace

std::vector<TSourceLine> ReadSourceLines(std::string_view bytes, const TSourceLimits& limits) {
    TEncoding encoding = TEncoding::Utf8;
    // The first matching mark wins, which is why the order of kMarks matters.
    for (const TByteOrderMark& mark : kMarks)
        if (bytes.starts_with(mark.bytes)) {
            encoding = mark.encoding;
            bytes.remove_prefix(mark.bytes.size());
            break;
        }
    if (encoding == TEncoding::Utf8) return TLineReader(limits, {}).Read(bytes);
    // The limit on the bytes applies to the file; on the text, to what it says.
    TTranscoded text =
        Transcode(bytes.substr(0, std::min(bytes.size(), 4 * (limits.mostBytes + 1))), encoding);
    return TLineReader(limits, std::move(text.faults)).Read(text.utf8);
}

std::optional<std::string> ReadSourceFile(const std::string& path, const TSourceLimits& limits) {
    // The name is UTF-8, whatever the system's own encoding of file names.
    const std::filesystem::path name(
        std::u8string(reinterpret_cast<const char8_t*>(path.data()), path.size()));
    std::error_code error;
    // A folder opens like a file on some systems and reads as empty.
    if (path.empty() || std::filesystem::is_directory(name, error)) return std::nullopt;
    std::ifstream file(name, std::ios::binary);
    if (!file) return std::nullopt;
    // Room for the most text in UTF-32, and one character more to see that it goes on.
    const std::size_t mostRawBytes = 4 * (limits.mostBytes + 1);
    std::string bytes;
    char chunk[1 << 16];
    // Reads in 64 KiB chunks. gcount() > 0 still takes the last partial chunk, on which read sets
    // eof, and std::min trims the final chunk to the cap.
    while (bytes.size() < mostRawBytes && file.read(chunk, sizeof chunk).gcount() > 0)
        bytes.append(chunk, std::min(std::size_t(file.gcount()), mostRawBytes - bytes.size()));
    // bad() reports a real read error; the eof and fail states left by a short last read are
    // expected.
    if (file.bad()) return std::nullopt;
    return bytes;
}
