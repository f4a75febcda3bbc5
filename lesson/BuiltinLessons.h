#pragma once
// The lessons compiled into the program, from the files in lessons/: what
// `--lesson NAME`, the scene tool's `lesson NAME` and the web page's
// `?lesson=NAME` play.

#include <string_view>
#include <vector>

struct TBuiltinLesson {
    std::string_view name;   // the file's name without ".lesson"
    std::string_view bytes;  // the file as it is
};

// In the order of their names.
const std::vector<TBuiltinLesson>& BuiltinLessons();
// The lesson of that name, or null.
const TBuiltinLesson* FindBuiltinLesson(std::string_view name);
