#pragma once
// The program's command line, read before any window or platform exists, so that it answers on a
// terminal without a display: --help and --version print and end, an option or argument it does not
// know ends it with one line, and a machine with no display to show the window on is told so in one
// line instead of the platform's abort. Qt's own options (-platform NAME, -display NAME, -style NAME …)
// pass through to the application.

#include <functional>
#include <optional>
#include <string>

struct TProgramInfo {
    std::string name;         // as typed on the command line: "tarnwick"
    std::string version;      // the project's one version number
    std::string description;  // what the program is: a paragraph for --help
    std::string keys;         // the keys of its window: a table for --help
};

// The lesson the command line asks for: a file, a built-in lesson by name, or a file to check without
// opening a window. All empty: the compiled lesson.
struct TLessonRequest {
    std::string file;   // tarnwick FILE
    std::string name;   // tarnwick --lesson NAME
    std::string check;  // tarnwick --check FILE
    // What is wrong with the file or name asked for, said before anything needs a display; nothing when
    // it can be played. Set by the caller.
    std::function<std::optional<std::string>(const TLessonRequest&)> refuse;
};

// Exit statuses of a program that ends before its window opens.
namespace exit_status {
constexpr int Answered = 0;     // --help or --version
constexpr int NoDisplay = 1;    // nothing to show the window on, or no platform Qt has
constexpr int WriteFailed = 1;  // the answer to --help or --version could not be written
constexpr int Usage = 2;        // an option or argument the program does not know
}  // namespace exit_status

// The exit status when the program ends here, or nothing when it goes on to open its window. With
// `lesson`, a lesson file and --lesson NAME and --check FILE are taken into it; without, any argument is
// refused.
std::optional<int> AnswerCommandLine(int argc, char** argv, const TProgramInfo& program,
                                     TLessonRequest* lesson = nullptr);

// The platforms Qt will be asked for, as the last -platform option or else QT_QPA_PLATFORM names them
// ("wayland;xcb"); empty for Qt's default.
std::string RequestedPlatforms(int argc, char** argv);

// One line on standard error when Qt could not start a platform, judged from what was asked for and Qt's
// own last word (which lists the platforms it has): a name Qt lacks is said to be unknown, with the ones
// available; a platform Qt has that would not start means there is no display.
void ReportPlatformFailure(const std::string& programName, const std::string& requested,
                           const std::string& qtMessage);

// One line on standard error: there is no display to open the lesson on, and how to run it.
void ReportNoDisplay(const std::string& programName);
