#pragma once
// What is the user's rather than the program's: the folder of their own lessons, and the little the
// lesson window remembers from one start to the next. Paths are UTF-8.

#include <string>
#include <vector>

// The platform's application-data folder for lessons: ~/.local/share/tarnwick/lessons (or under
// $XDG_DATA_HOME), %APPDATA%\Tarnwick\lessons. Empty in a browser, which has none.
std::string UserLessonFolder();

// The lesson files (*.lesson) directly in a folder, ordered by name; none when it does not exist.
std::vector<std::string> LessonFilesIn(const std::string& folder);

// A remembered text (empty when nothing is remembered), and remembering one: in the user's settings
// (~/.config/tarnwick/tarnwick.conf; HKCU\Software\Tarnwick on Windows). A browser keeps nothing.
std::string RememberedSetting(const std::string& key);
void RememberSetting(const std::string& key, const std::string& value);
