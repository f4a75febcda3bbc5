#include "ui/shell/CommandLine.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QStringList>
#include <QtGlobal>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

// Qt's own options, which QGuiApplication and QApplication take out of the command line themselves.
struct QtOption {
    const char* name;
    bool takesValue;
};

constexpr QtOption kQtOptions[] = {
    {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},     {"qwindowgeometry", true},
    {"qwindowicon", true},        {"qwindowtitle", true},  {"session", true},    {"display", true},
    {"geometry", true},           {"style", true},         {"stylesheet", true}, {"qmljsdebugger", true},
    {"reverse", false},           {"widgetcount", false},
};

// Whether the whole text reached the stream: a full disk, a closed descriptor or a reader that went away
// shows only when the buffer is written out.
bool Print(std::FILE* stream, const std::string& text) {
    const bool written = std::fputs(text.c_str(), stream) >= 0;
    return std::fflush(stream) == 0 && written && !std::ferror(stream);
}

// One line on standard error, after the program's name, as command-line tools write it.
void Complain(const std::string& programName, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", programName.c_str(), message.c_str());
    std::fflush(stderr);
}

// Prints an answer on standard output; one that cannot be written is a failure, said on standard error
// (where that still can be written).
int Answer(const TProgramInfo& program, const std::string& what, const std::string& text) {
    errno = 0;
    if (Print(stdout, text)) return exit_status::Answered;
    const int error = errno;
    std::string message = "could not write the " + what + " to standard output";
    if (error != 0) message += std::string(": ") + std::strerror(error);
    Complain(program.name, message + ".");
    return exit_status::WriteFailed;
}

std::string HelpText(const TProgramInfo& program, bool lessons) {
    const std::string& name = program.name;
    const std::string lessonOptions =
        lessons ? "  FILE              Play the lesson file FILE instead of the compiled lesson; saving\n"
                  "                    the file plays it again.\n"
                  "  --lesson NAME     Play the built-in lesson NAME.\n"
                  "  --check FILE      Check the lesson file FILE without opening a window: every error\n"
                  "                    as FILE:LINE: message, and exit status 1 if there is one.\n"
                : "";
    return "Usage: " + name + " [options]" + (lessons ? " [FILE]" : "") + "\n\n" + program.description +
           "\n\nOptions:\n" +
           "  -h, --help        Show this help and end.\n"
           "  -v, --version     Show the version number and end.\n" +
           lessonOptions +
           "  -platform NAME    Show the window on Qt's platform NAME (xcb, wayland, offscreen …).\n"
           "                    Qt's other options (-display NAME, -style NAME …) work as well.\n\n" +
           program.keys + "\n";
}

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID) && !defined(Q_OS_WASM)
bool EnvironmentHas(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// Wayland's client library connects to WAYLAND_DISPLAY, or else to "wayland-0" in the runtime folder.
bool WaylandCompositorReachable() {
    if (EnvironmentHas("WAYLAND_DISPLAY")) return true;
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    return runtimeDir && *runtimeDir && QFileInfo::exists(QString::fromLocal8Bit(runtimeDir) + "/wayland-0");
}

// Whether one of Qt's platforms has something to show a window on. Only the two that need a display
// server are judged here; the others (offscreen, eglfs, vnc …) need none, or report for themselves.
bool PlatformHasDisplay(const QString& platform, bool displayOptionGiven) {
    if (platform == "xcb") return displayOptionGiven || EnvironmentHas("DISPLAY");
    if (platform.startsWith("wayland")) return WaylandCompositorReachable();
    return true;
}

// The platforms Qt will try, as -platform or QT_QPA_PLATFORM name them ("wayland;xcb", "xcb:option=1");
// without either, Qt's default on this system is one of the two display servers' platforms.
bool SomePlatformHasDisplay(const QString& requested, bool displayOptionGiven) {
    const QString platforms = requested.isEmpty() ? qEnvironmentVariable("QT_QPA_PLATFORM") : requested;
    if (platforms.isEmpty())
        return PlatformHasDisplay("xcb", displayOptionGiven) || PlatformHasDisplay("wayland", false);
    for (const QString& entry : platforms.split(';', Qt::SkipEmptyParts))
        if (PlatformHasDisplay(entry.section(':', 0, 0).trimmed(), displayOptionGiven)) return true;
    return false;
}
#else
bool SomePlatformHasDisplay(const QString&, bool) {
    return true;
}
#endif

// The entries of a platform list ("wayland;xcb:option=1") by name alone.
QStringList PlatformNames(const QString& platforms) {
    QStringList names;
    for (const QString& entry : platforms.split(';', Qt::SkipEmptyParts))
        if (const QString name = entry.section(':', 0, 0).trimmed(); !name.isEmpty()) names << name;
    return names;
}

// Qt ends its last word on a platform that would not start with the list of those it has:
// "Available platform plugins are: minimal, offscreen, xcb."
QStringList PlatformsQtHas(const QString& qtMessage) {
    static const QString kListStart = QStringLiteral("Available platform plugins are: ");
    const qsizetype start = qtMessage.indexOf(kListStart);
    if (start < 0) return {};
    QString list = qtMessage.mid(start + kListStart.size()).section('\n', 0, 0).trimmed();
    if (list.endsWith('.')) list.chop(1);
    QStringList platforms;
    for (const QString& name : list.split(',', Qt::SkipEmptyParts)) platforms << name.trimmed();
    return platforms;
}

// A name as the terminal may show it: control characters (an escape sequence in a mistyped argument)
// are written out, not obeyed.
std::string Printable(const QString& text) {
    std::string printable;
    for (const char c : text.toStdString()) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", unsigned(byte));
            printable += escaped;
        } else {
            printable += c;
        }
    }
    return printable;
}

std::string Quoted(const QStringList& names) {
    std::string quoted;
    for (const QString& name : names) quoted += (quoted.empty() ? "'" : ", '") + Printable(name) + "'";
    return quoted;
}

}  // namespace

std::optional<int> AnswerCommandLine(int argc, char** argv, const TProgramInfo& program,
                                     TLessonRequest* lesson) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    if (arguments.isEmpty()) arguments << QString::fromStdString(program.name);

    QCommandLineParser parser;
    // Qt's options are written with one dash and a whole word ("-platform offscreen").
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{"h", "help"});
    const QCommandLineOption version(QStringList{"v", "version"});
    const QCommandLineOption platform("platform", QString(), "NAME");
    parser.addOptions({help, version, platform});
    const QCommandLineOption builtIn("lesson", QString(), "NAME");
    const QCommandLineOption check("check", QString(), "FILE");
    if (lesson) parser.addOptions({builtIn, check});
    for (const QtOption& option : kQtOptions)
        parser.addOption(QCommandLineOption(option.name, QString(), option.takesValue ? "VALUE" : ""));

    const std::string tryHelp = " Try '" + program.name + " --help'.";
    if (!parser.parse(arguments)) {
        Complain(program.name, parser.errorText().toStdString() + tryHelp);
        return exit_status::Usage;
    }
    const QStringList positional = parser.positionalArguments();
    const qsizetype allowed = lesson && !parser.isSet(builtIn) && !parser.isSet(check) ? 1 : 0;
    if (positional.size() > allowed) {
        Complain(program.name,
                 "unexpected argument '" + positional.at(allowed).toStdString() + "'." + tryHelp);
        return exit_status::Usage;
    }
    if (parser.isSet(help)) return Answer(program, "help", HelpText(program, lesson != nullptr));
    if (parser.isSet(version)) return Answer(program, "version", program.name + " " + program.version + "\n");
    if (lesson) {
        // File names as the system gave them, in UTF-8 as the lesson library takes them.
        if (!positional.isEmpty()) lesson->file = positional.constFirst().toStdString();
        lesson->name = parser.value(builtIn).toStdString();
        lesson->check = parser.value(check).toStdString();
        if (parser.isSet(builtIn) && parser.isSet(check)) {
            Complain(program.name, "--lesson and --check do not go together." + tryHelp);
            return exit_status::Usage;
        }
        // A check needs no display.
        if (parser.isSet(check)) return std::nullopt;
        if (lesson->refuse)
            if (const std::optional<std::string> refusal = lesson->refuse(*lesson)) {
                Complain(program.name, *refusal);
                return exit_status::Usage;
            }
    }
    if (!SomePlatformHasDisplay(parser.value(platform), parser.isSet("display"))) {
        ReportNoDisplay(program.name);
        return exit_status::NoDisplay;
    }
    return std::nullopt;
}

std::string RequestedPlatforms(int argc, char** argv) {
    // As Qt reads its own options: one dash or two, and the last one given wins.
    std::string requested;
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-platform" || argument == "--platform") requested = argv[++i];
    }
    return requested.empty() ? qEnvironmentVariable("QT_QPA_PLATFORM").toLocal8Bit().toStdString()
                             : requested;
}

void ReportPlatformFailure(const std::string& programName, const std::string& requested,
                           const std::string& qtMessage) {
    const QStringList names = PlatformNames(QString::fromLocal8Bit(requested));
    const QStringList available = PlatformsQtHas(QString::fromStdString(qtMessage));
    QStringList unknown;
    for (const QString& name : names)
        if (!available.contains(name)) unknown << name;
    // A platform Qt has that would not start wants a display; one it lacks is a mistyped name.
    if (names.isEmpty() || unknown.size() < names.size()) {
        ReportNoDisplay(programName);
        return;
    }
    const std::string what =
        (unknown.size() == 1 ? "unknown platform " : "unknown platforms ") + Quoted(unknown);
    const std::string offered = available.isEmpty() ? "Qt finds no platform plugins here"
                                                    : "the platforms available are " + Quoted(available);
    Complain(programName, what + "; " + offered + ".");
}

void ReportNoDisplay(const std::string& programName) {
    Complain(
        programName,
        "no display to open the lesson on; run it in a desktop session, where DISPLAY or WAYLAND_DISPLAY "
        "is set.");
}
