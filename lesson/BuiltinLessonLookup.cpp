/*
 * Finds a built-in lesson by its exact name; null when no lesson matches.
 */
#include "lesson/BuiltinLessons.h"

const TBuiltinLesson* FindBuiltinLesson(std::string_view name) {
    for (const TBuiltinLesson& lesson : BuiltinLessons())
        if (lesson.name == name) return &lesson;
    return nullptr;
}
