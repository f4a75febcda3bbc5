#pragma once
// `tarnwick --check FILE`: a lesson file read and checked as a whole, every
// problem of each level tried, without a window.

#include <ostream>
#include <string>

// Writes every error as FILE:LINE: message to `errors`; 0 when there is none, else 1.
int CheckLessonFile(const std::string& path, std::ostream& errors);
