#pragma once
// A lesson file read and checked as a whole, before it plays: its words, its
// fonts, whether every level's rules can be met, and every step planned for
// drawn problems, so that an error shows when the file is opened or checked
// rather than in front of the class.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lesson/LessonReader.h"
#include "lesson/ProblemDraw.h"
#include "lesson/StepPlayer.h"

// What a check may ask of the fonts, from the GUI layer; either may be empty.
struct TFontQueries {
    TFontCheck familyAvailable;
    // The characters of `text` that neither `family` nor any installed or embedded face can draw.
    std::function<std::u32string(const UnicodeString& family, const UnicodeString& text)> undrawable;
};

struct TLessonCheckDepth {
    // How many accepted problems of each level every step is planned for.
    std::int64_t problemsPerLevel;
    // Whether to name the characters no face can draw.
    bool characters;
};
// Opening a lesson in the window: quick enough to repeat at every save.
constexpr TLessonCheckDepth kCheckOnOpening{64, false};
// `--check`: every problem of a lesson like the compiled one, and its characters.
constexpr TLessonCheckDepth kCheckInFull{5'000, true};

// A lesson ready to play: the file read, its draws counted, its steps tried.
class TLoadedLesson {
public:
    TLoadedLesson(std::string_view bytes, const TFontQueries& fonts, TLessonCheckDepth depth);

    bool Valid() const { return errors_.empty(); }
    // Every error, in the order of their lines, at most kMostErrors of them.
    const std::vector<TLessonError>& Errors() const { return errors_; }
    static constexpr std::size_t kMostErrors = 50;

    // Only when valid:
    const TLesson& Lesson() const { return *lesson_; }
    const TProblemDrawer& Drawer(int level) const { return *drawers_[std::size_t(level - 1)]; }
    const TStepPlayer& Player() const { return *player_; }

private:
    void Add(const TLessonError& error);
    void CheckFonts(const TFontQueries& fonts);
    void TryProblems(int level, TLessonCheckDepth depth, const TFontQueries& fonts);
    void CheckCharacters(const std::vector<TWrittenText>& texts, const TFontQueries& fonts);

    std::shared_ptr<const TLesson> lesson_;
    std::array<std::unique_ptr<TProblemDrawer>, 2> drawers_;
    std::unique_ptr<TStepPlayer> player_;
    std::vector<TLessonError> errors_;
};

// "FILE:LINE: message", the way every error is shown.
std::string ErrorLine(const std::string& file, const TLessonError& error);
