/*
 * Builds a TLoadedLesson in a fixed order. It reads the file with ReadLesson, then creates one
 * step player and one problem drawer per level, checks the look's fonts and has each drawer check
 * its own level. Only when all of that passed does it play accepted draws of each level through
 * Solve, Row and Plan for every step, gathering the texts they write when characters are asked
 * for, and then asks which of those characters no face can draw. Every error goes through Add,
 * which drops repeats and caps the count.
 */
#include "lesson/LessonLoad.h"

#include <algorithm>
#include <map>
#include <set>

#include "lesson/Utf8.h"

namespace {

std::string CodePointName(char32_t c) {
    static const char* digits = "0123456789ABCDEF";
    std::string hex;
    // Four hex digits for a code point up to 0xFFFF and six above it: 0xE9 gives "U+00E9", 0x1F600
    // gives shifts 20 down to 0 and "U+01F600".
    for (int shift = c > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4) hex += digits[(c >> shift) & 0xF];
    return "U+" + hex;
}

// The code points of a text; an unpaired surrogate stands for itself.
std::u32string CodePoints(const UnicodeString& text) {
    std::u32string points;
    // The text goes through UTF-8 so that NextUtf8 can split it into code points.
    const std::string utf8 = EncodeUtf8(text);
    for (std::string_view rest = utf8; !rest.empty();) {
        const auto step = NextUtf8(rest);
        // A byte that starts no valid sequence becomes U+FFFD and is skipped alone, so the loop
        // always moves forward.
        points += step ? step->codePoint : U'\uFFFD';
        rest.remove_prefix(step ? step->length : 1);
    }
    return points;
}

}  // namespace

std::string ErrorLine(const std::string& file, const TLessonError& error) {
    return PrintableText(file) + ":" + std::to_string(error.line) + ": " + PrintableText(error.message);
}

TLoadedLesson::TLoadedLesson(std::string_view bytes, const TFontQueries& fonts, TLessonCheckDepth depth) {
    TLessonRead read = ReadLesson(bytes);
    for (const TLessonError& error : read.errors) Add(error);
    // Without a lesson there is nothing to play or check, so the player and the drawers stay null.
    if (!read.lesson) return;
    lesson_ = read.lesson;
    // The player gets the font query as given, which may be empty.
    player_ = std::make_unique<TStepPlayer>(*lesson_, fonts.familyAvailable);
    CheckFonts(fonts);
    for (int level = 1; level <= 2; ++level) {
        drawers_[std::size_t(level - 1)] =
            std::make_unique<TProblemDrawer>(lesson_->problem[std::size_t(level - 1)]);
        // A drawer's own check, such as a level whose rules cannot be met, is named with its
        // level; level 1 sits at index 0.
        if (const auto error = drawers_[std::size_t(level - 1)]->Check())
            Add({error->line, "level " + std::to_string(level) + ": " + error->message});
    }
    // Problems are only tried on a lesson whose words, fonts and levels all passed.
    if (!errors_.empty()) return;
    for (int level = 1; level <= 2; ++level) TryProblems(level, depth, fonts);
    // Stable, so errors on one line keep the order in which they were found.
    std::stable_sort(errors_.begin(), errors_.end(),
                     [](const TLessonError& a, const TLessonError& b) { return a.line < b.line; });
}

void TLoadedLesson::Add(const TLessonError& error) {
    // A repeat with the same line and message is dropped, and once kMostErrors are kept every
    // later error is lost.
    for (const TLessonError& known : errors_)
        if (known.line == error.line && known.message == error.message) return;
    if (errors_.size() < kMostErrors) errors_.push_back(error);
}

void TLoadedLesson::CheckFonts(const TFontQueries& fonts) {
    // With no font query given, the fonts are not checked.
    if (!fonts.familyAvailable) return;
    const TLessonLook& look = lesson_->look;
    for (const UnicodeString* family : {&look.font, &look.titleFont, &look.rowFont, &look.buttonFont})
        if (!fonts.familyAvailable(*family))
            Add({std::max(1, lesson_->lookLine),
                 "no font \"" + EncodeUtf8(*family) + "\" is installed or embedded"});
}

// Every step planned, in order, for problems spread over all the level accepts.
void TLoadedLesson::TryProblems(int level, TLessonCheckDepth depth, const TFontQueries& fonts) {
    std::vector<TWrittenText> texts;
    // A few failing problems say what is wrong; the rest would only repeat it, at the cost of a step's
    // whole budget of work each.
    constexpr int kMostFailingProblems = 3;
    int failing = 0;
    const auto fail = [&](const TLessonError& error) {
        ++failing;
        Add(error);
    };
    drawers_[std::size_t(level - 1)]->VisitAccepted(depth.problemsPerLevel, [&](const TDraw& draw) {
        // After enough errors or failing problems, the remaining visits return at once without
        // solving.
        if (errors_.size() >= kMostErrors || failing >= kMostFailingProblems) return;
        auto solved = player_->Solve(level, draw);
        if (auto* error = std::get_if<TLessonError>(&solved)) return fail(*error);
        TProblem& problem = std::get<TProblem>(solved);
        // The row's texts are kept with the row's line and font only when characters are to be
        // checked.
        if (auto row = player_->Row(problem); std::holds_alternative<TLessonError>(row))
            return fail(std::get<TLessonError>(row));
        else if (depth.characters)
            for (const UnicodeString& text : std::get<std::vector<UnicodeString>>(row))
                texts.push_back({lesson_->rowLine, lesson_->look.rowFont, text});
        // Steps are planned in order and the first error ends this problem, so one problem counts
        // once toward the failing limit.
        for (int step = 1; step <= int(lesson_->steps.size()); ++step)
            if (const auto error = player_->Plan(step, problem, depth.characters ? &texts : nullptr))
                return fail(*error);
    });
    // Characters are checked once per level, over every text gathered for it.
    if (depth.characters) CheckCharacters(texts, fonts);
}

void TLoadedLesson::CheckCharacters(const std::vector<TWrittenText>& texts, const TFontQueries& fonts) {
    if (!fonts.undrawable) return;
    std::vector<TWrittenText> all = texts;
    const TLessonLook& look = lesson_->look;
    all.push_back({1, look.titleFont, lesson_->title});
    all.push_back({1, look.buttonFont, lesson_->drawCaption});
    for (const TLessonStep& step : lesson_->steps) all.push_back({step.line, look.buttonFont, step.caption});
    // Each font asked once, for the characters written in it; each missing one named once, on the
    // first line that writes it.
    std::map<UnicodeString, std::map<char32_t, int>> firstLines;
    for (const TWrittenText& text : all) {
        auto& characters = firstLines[text.font];
        // emplace keeps the first line seen for a character within a font.
        for (const char32_t c : CodePoints(text.text)) characters.emplace(c, text.line);
    }
    std::map<char32_t, int> missing;
    for (const auto& [font, characters] : firstLines) {
        std::string text;
        // All of one font's characters go in one text, in code point order since the map is
        // sorted.
        for (const auto& [c, line] : characters) AppendUtf8(text, c);
        for (const char32_t c : fonts.undrawable(font, DecodeUtf8(text))) {
            const auto found = characters.find(c);
            const int line = found == characters.end() ? 1 : found->second;
            // A character missing in several fonts is named once, on the smallest of its lines.
            if (!missing.count(c) || line < missing[c]) missing[c] = line;
        }
    }
    for (const auto& [c, line] : missing) {
        std::string shown;
        AppendUtf8(shown, c);
        Add({line, "no installed or embedded face can draw '" + PrintableText(shown) + "' (" +
                       CodePointName(c) + ")"});
    }
}
