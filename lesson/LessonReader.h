#pragma once
// Reads a lesson file into a TLesson: one command a line, in the scene
// scripts' words (quoted UTF-8 texts, numbers, colours 0xAARRGGBB, [lists],
// {animation sets}, # comments), with (…) grouping an expression into one
// word. Every error names its line; reading goes on after one, so that all of
// a file's errors are found at once.

#include <memory>
#include <string_view>
#include <vector>

#include "lesson/Lesson.h"

struct TLessonRead {
    std::shared_ptr<const TLesson> lesson;  // null when there are errors
    std::vector<TLessonError> errors;
};

// The bytes of a lesson file, in any encoding the source reader takes.
TLessonRead ReadLesson(std::string_view bytes);

// Names an expression may use besides the lesson's own.
namespace lesson_names {
constexpr std::string_view kPanel = "paneCAL";    // the drawing panel, a control
constexpr std::string_view kBoxSize = "BoxSize";  // the look's box, in pixels
constexpr std::string_view kLevel = "level";      // 1 (淺) or 2 (深), the drawn problem's level
}  // namespace lesson_names

// A parameter's value when a call leaves it out, from the lesson's look (the
// panel for the control `Sender`), or nothing when the call must give it.
std::optional<TArgument> DefaultArgument(const TEngineOperation& operation, std::string_view parameter,
                                         const TLessonLook& look, TControl* panel);

// `write`'s own parameters, and which of them a call must give.
struct TWriteParameter {
    std::string_view name;
    bool required;
};
const std::vector<TWriteParameter>& WriteParameters();
