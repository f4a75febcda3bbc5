/*
 * Cuts a script line into words in a single pass that tracks three things: whether it is inside a
 * quote, whether the previous quoted character was a backslash, and how deeply brackets are
 * nested. Whitespace ends a word only outside quotes at depth zero. A closer with no opener throws
 * during the scan; an open quote or group throws at the end of the line.
 */
#include "lesson/ScriptLine.h"

#include "lesson/ScriptError.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Walks a line once, tracking whether it stands inside a quote or a group.
class TLineSplitter {
public:
    explicit TLineSplitter(TLineGroups groups) : parentheses_(groups == TLineGroups::AlsoParentheses) {}

    std::vector<std::string> Split(std::string_view line) {
        for (char c : line) {
            // A '#' ends the line even inside a bracket group, as long as it is not quoted.
            if (!quoted_ && c == '#') break;
            Take(c);
        }
        if (quoted_) throw TScriptError("unterminated quoted string");
        if (depth_ > 0) throw TScriptError(parentheses_ ? "unclosed '(', '[' or '{'" : "unclosed '[' or '{'");
        EndWord();
        return std::move(words_);
    }

private:
    void Take(char c) {
        if (quoted_) {
            TakeQuoted(c);
            return;
        }
        if (IsBlank(c) && depth_ == 0) {
            EndWord();
            return;
        }
        if (c == '"') quoted_ = true;
        if (c == '[' || c == '{' || (parentheses_ && c == '(')) ++depth_;
        // All bracket kinds share one depth counter; a closer that takes the depth below zero
        // throws, as in "a]".
        if ((c == ']' || c == '}' || (parentheses_ && c == ')')) && --depth_ < 0)
            throw TScriptError(std::string("unexpected '") + c + "'");
        word_ += c;
    }

    void TakeQuoted(char c) {
        word_ += c;
        if (escaped_)
            escaped_ = false;
        else if (c == '\\')
            escaped_ = true;
        else if (c == '"')
            quoted_ = false;
    }

    void EndWord() {
        // Runs of blanks produce no empty words.
        if (!word_.empty()) words_.push_back(std::move(word_));
        word_.clear();
    }

    std::vector<std::string> words_;
    std::string word_;
    bool quoted_ = false;
    bool escaped_ = false;
    int depth_ = 0;
    const bool parentheses_;
};

}  // namespace

std::vector<std::string> SplitScriptLine(std::string_view line, TLineGroups groups) {
    return TLineSplitter(groups).Split(line);
}
