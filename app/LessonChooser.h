#pragma once
// Which lesson the lesson window plays, and the picker that L shows over the board to change it: the
// compiled lesson first, the other built-in lessons, then the lesson files in the user's own folder. A
// choice, or a lesson file dropped onto the window, replaces the lesson that plays: a file's host gives the
// window back as the compiled lesson had it, the next one takes it over, and a new problem is drawn as at
// the window's first activation. A window that is never shown, created after the engine; the lesson file's
// host is its own.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/LessonHost.h"
#include "ui/controls/Form.h"

// A lesson to choose: the compiled one (neither name nor file), a built-in one by name, or a file.
struct TLessonChoice {
    std::string name;
    std::string file;
    bool operator==(const TLessonChoice&) const = default;
};

// What a choice is, in words that can be kept between starts ("compiled", "lesson:NAME", "file:PATH"),
// and back; nothing for words that name no choice.
std::string ChoiceWords(const TLessonChoice& choice);
std::optional<TLessonChoice> ChoiceFromWords(const std::string& words);
// The lesson a choice plays, read now; nothing for the compiled lesson, or a file that cannot be read.
std::optional<TLessonSource> SourceOf(const TLessonChoice& choice);
// The choice a start without a lesson named opens, from the words kept at the last choice: the compiled
// lesson when they name no choice, or one that can no longer be played.
TLessonChoice ChoiceToStartWith(const std::string& keptWords);

// Where the choices come from and where a choice is kept; any of them may be left empty, and the scene
// tool and the tests leave the keeping empty: only the program's own window remembers.
struct TLessonPlaces {
    std::string userFolder;
    std::function<std::vector<std::string>(const std::string& folder)> filesIn;
    std::function<void(const std::string& words)> keep;
};

class TfLessonChooser : public TForm {
public:
    // Plays the lesson given to PlayFirst (the compiled one if none) in fMultipleDemo.
    explicit TfLessonChooser(TComponent* AOwner);

    // Every lesson the picker offers, in its order.
    std::vector<TLessonChoice> Choices() const;
    // The picker as L shows it, on the lesson that plays.
    TPicker MakePicker();
    const TLessonChoice& Current() const { return current_; }

    // Replaces the lesson that plays, before the window's activation draws a problem.
    void Play(const TLessonChoice& choice, std::optional<TLessonSource> source);
    // A teacher's choice: plays it, draws a problem at once and keeps the choice for the next start. A file
    // that cannot be read changes nothing.
    void Choose(const TLessonChoice& choice);

private:
    UnicodeString TitleOf(const TLessonChoice& choice) const;

    TLessonChoice current_;
};

extern TfLessonChooser* fLessonChooser;

// What the next TfLessonChooser plays first, and where it finds and keeps choices.
void PlayFirst(TLessonChoice choice, std::optional<TLessonSource> source);
void SetLessonPlaces(TLessonPlaces places);
