// The real program started from a terminal: --help and --version answer without a display, what it does
// not understand ends it with one line and status 2, and a machine with no display ends it with one line
// and status 1, never the platform's abort. Where a display is needed, Qt's offscreen platform stands in.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "app/Version.h"

#ifdef Q_OS_LINUX
#include <unistd.h>
#endif

namespace {

// A program that is to open its window: it still runs once it has painted it.
constexpr int kStillRunning = -1;
// Asked to (QT_LOGGING_RULES, below), Qt says on standard error when it puts a window's picture on the
// screen: the sign that the lesson's window is open.
constexpr char kWindowShown[] = "qt.widgets.painting: Flushing";
// Generous, for a sanitizer build on a busy machine.
constexpr int kWindowDeadlineMs = 60'000;

enum class Output { Empty, Help, Version, OneLine, LastLine };

struct CommandLineCase {
    const char* name;
    // Whether the case is about X11's or Wayland's display server, which only
    // those systems have: on Windows the program always has its desktop.
    bool displayServer;
    std::vector<const char*> arguments;
    std::vector<const char*> environment;  // "NAME=value", on top of a machine with no display
    int exitStatus;                        // or kStillRunning
    Output out;
    Output err;
    const char* errContains = "";
};

const CommandLineCase kCases[] = {
    {"--help", false, {"--help"}, {}, 0, Output::Help, Output::Empty},
    {"-h", false, {"-h"}, {}, 0, Output::Help, Output::Empty},
    {"--help wins over a platform option",
     false,
     {"-platform", "xcb", "--help"},
     {},
     0,
     Output::Help,
     Output::Empty},
    {"--version", false, {"--version"}, {}, 0, Output::Version, Output::Empty},
    {"-v", false, {"-v"}, {}, 0, Output::Version, Output::Empty},
    {"an unknown option", false, {"--bogus"}, {}, 2, Output::Empty, Output::OneLine, "bogus"},
    {"-v? is no version option", false, {"-v?"}, {}, 2, Output::Empty, Output::OneLine, "v?"},
    {"an unknown option beside --help",
     false,
     {"--help", "--bogus"},
     {},
     2,
     Output::Empty,
     Output::OneLine,
     "bogus"},
    {"an argument", false, {"lesson"}, {}, 2, Output::Empty, Output::OneLine, "'lesson'"},
    {"two lesson files",
     false,
     {"a.lesson", "b.lesson"},
     {},
     2,
     Output::Empty,
     Output::OneLine,
     "'b.lesson'"},
    {"an unknown built-in lesson",
     false,
     {"--lesson", "no-such-lesson"},
     {},
     2,
     Output::Empty,
     Output::OneLine,
     "no built-in lesson 'no-such-lesson'; there are: column-addition, column-subtraction, "
     "continued-multiplication, vertical-multiplication."},
    {"a built-in lesson opens",
     false,
     {"-platform", "offscreen", "--lesson", "continued-multiplication"},
     {},
     kStillRunning,
     Output::Empty,
     Output::Empty},
    {"checking a file that is not there",
     false,
     {"--check", "no-such.lesson"},
     {},
     1,
     Output::Empty,
     Output::OneLine,
     "no-such.lesson:1: cannot read the lesson file"},
    {"-platform without its name", false, {"-platform"}, {}, 2, Output::Empty, Output::OneLine, "platform"},
    {"no display", true, {}, {}, 1, Output::Empty, Output::OneLine, "no display to open the lesson on"},
    {"-platform xcb with no display",
     true,
     {"-platform", "xcb"},
     {},
     1,
     Output::Empty,
     Output::OneLine,
     "no display"},
    {"QT_QPA_PLATFORM=xcb with no display",
     true,
     {},
     {"QT_QPA_PLATFORM=xcb"},
     1,
     Output::Empty,
     Output::OneLine,
     "no display"},
    {"a display that does not answer",
     true,
     {},
     {"DISPLAY=:4093"},
     1,
     Output::Empty,
     Output::LastLine,
     "no display to open the lesson on"},
    {"-platform offscreen opens the lesson",
     false,
     {"-platform", "offscreen"},
     {},
     kStillRunning,
     Output::Empty,
     Output::Empty},
    {"QT_QPA_PLATFORM=offscreen opens the lesson",
     false,
     {},
     {"QT_QPA_PLATFORM=offscreen"},
     kStillRunning,
     Output::Empty,
     Output::Empty},
};

// Waits until the program has shown its window, or has ended; whether it showed it.
bool ShowsItsWindow(QProcess& program) {
    program.setReadChannel(QProcess::StandardError);
    QByteArray said;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kWindowDeadlineMs && !said.contains(kWindowShown)) {
        if (!program.waitForReadyRead(1000) && program.state() != QProcess::Running) break;
        said += program.readAllStandardError();
    }
    return said.contains(kWindowShown);
}

std::vector<std::string> Lines(const QByteArray& text) {
    std::vector<std::string> lines;
    for (const QByteArray& line : text.split('\n'))
        if (!line.isEmpty()) lines.push_back(line.toStdString());
    return lines;
}

void ExpectOutput(const char* stream, QByteArray text, Output expected, const char* contains) {
    SCOPED_TRACE(stream);
    text.replace("\r\n", "\n");  // Windows ends its lines so
    const std::vector<std::string> lines = Lines(text);
    switch (expected) {
        case Output::Empty:
            EXPECT_TRUE(text.isEmpty()) << text.toStdString();
            break;
        case Output::Help:
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines.front(), "Usage: tarnwick [options] [FILE]");
            for (const char* part :
                 {"--version", "-platform NAME", "--lesson NAME", "--check FILE", "F1", "F11", "PageDown"})
                EXPECT_TRUE(text.contains(part)) << "the help names " << part;
            break;
        case Output::Version:
            EXPECT_EQ(text.toStdString(), std::string("tarnwick ") + TarnwickVersion + "\n");
            break;
        case Output::OneLine:
            ASSERT_EQ(lines.size(), 1u) << text.toStdString();
            if (std::string(contains).find(".lesson:") == std::string::npos) {
                EXPECT_TRUE(lines.front().starts_with("tarnwick: ")) << lines.front();
            }
            EXPECT_NE(lines.front().find(contains), std::string::npos) << lines.front();
            break;
        case Output::LastLine:
            ASSERT_FALSE(lines.empty());
            EXPECT_NE(lines.back().find(contains), std::string::npos) << text.toStdString();
            break;
    }
}

// The machine with no display that every case starts from, with `settings` ("NAME=value") on top.
QProcessEnvironment EnvironmentWithoutDisplay(const QTemporaryDir& runtimeDir,
                                              const std::vector<const char*>& settings) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
    environment.insert("XDG_RUNTIME_DIR", runtimeDir.path());
    for (const QString setting : settings)
        environment.insert(setting.section('=', 0, 0), setting.section('=', 1));
    return environment;
}

QStringList Arguments(const std::vector<const char*>& arguments) {
    QStringList list;
    for (const char* argument : arguments) list << argument;
    return list;
}

}  // namespace

TEST(CommandLineTest, EachCommandLineEndsAsItShould) {
    QTemporaryDir runtimeDir;  // no Wayland compositor's socket in it
    ASSERT_TRUE(runtimeDir.isValid());
    for (const CommandLineCase& c : kCases) {
        SCOPED_TRACE(c.name);
#ifdef Q_OS_WIN
        if (c.displayServer) continue;
#endif
        QProcess program;
        QProcessEnvironment environment = EnvironmentWithoutDisplay(runtimeDir, c.environment);
        if (c.exitStatus == kStillRunning) {
            environment.insert("QT_LOGGING_RULES", "qt.widgets.painting=true");
            // Also where a program's debug output goes elsewhere.
            environment.insert("QT_FORCE_STDERR_LOGGING", "1");
        }
        program.setProcessEnvironment(environment);
        program.start(TARNWICK_PROGRAM, Arguments(c.arguments));
        ASSERT_TRUE(program.waitForStarted());

        if (c.exitStatus == kStillRunning) {
            EXPECT_TRUE(ShowsItsWindow(program));
            EXPECT_EQ(program.state(), QProcess::Running) << "ended with " << program.exitCode() << ": "
                                                          << program.readAllStandardError().toStdString();
            program.kill();
            program.waitForFinished();
            continue;
        }
        ASSERT_TRUE(program.waitForFinished(30'000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "no abort";
        EXPECT_EQ(program.exitCode(), c.exitStatus);
        ExpectOutput("standard output", program.readAllStandardOutput(), c.out, c.errContains);
        ExpectOutput("standard error", program.readAllStandardError(), c.err, c.errContains);
    }
}

// A platform that cannot start is explained in the program's own name, whatever file it was started as: a
// name Qt lacks is unknown, with the platforms Qt has, display or not; a platform Qt has that finds no
// display is the machine's lack of a display.
TEST(CommandLineTest, APlatformThatCannotStartIsExplainedUnderTheProgramsOwnName) {
    struct Case {
        const char* name;
        bool displayServer;  // as in kCases
        std::vector<const char*> arguments;
        std::vector<const char*> environment;
        const char* lastLineStart;
        bool unknown;  // then the line lists the platforms Qt has
    };
    // clang-format off
    const Case cases[] = {
        {"-platform bogus beside a display", true, {"-platform", "bogus"}, {"DISPLAY=:4093"},
         "tarnwick: unknown platform 'bogus'; ", true},
        {"-platform bogus", false, {"-platform", "bogus"}, {}, "tarnwick: unknown platform 'bogus'; ", true},
        {"QT_QPA_PLATFORM=bogus", true, {}, {"QT_QPA_PLATFORM=bogus"}, "tarnwick: unknown platform 'bogus'; ",
         true},
        {"two names Qt lacks", false, {"-platform", "bogus;nope"}, {},
         "tarnwick: unknown platforms 'bogus', 'nope'; ", true},
        {"a name with an escape sequence", false, {"-platform", "\x1b[2Jbogus"}, {},
         "tarnwick: unknown platform '\\x1B[2Jbogus'; ", true},
        {"xcb with a display that does not answer", true, {"-platform", "xcb"}, {"DISPLAY=:4093"},
         "tarnwick: no display to open the lesson on", false},
        {"the default platform with a display that does not answer", true, {}, {"DISPLAY=:4093"},
         "tarnwick: no display to open the lesson on", false},
    };
    // clang-format on
    QTemporaryDir runtimeDir;
    ASSERT_TRUE(runtimeDir.isValid());
    QString startedAs = TARNWICK_PROGRAM;
#ifndef Q_OS_WIN
    // Under another file name: a link, as a packager or a teacher's shortcut may make.
    startedAs = runtimeDir.filePath("lesson-board");
    ASSERT_TRUE(QFile::link(TARNWICK_PROGRAM, startedAs));
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
#ifdef Q_OS_WIN
        if (c.displayServer) continue;
#endif
        QProcess program;
        program.setProcessEnvironment(EnvironmentWithoutDisplay(runtimeDir, c.environment));
        program.start(startedAs, Arguments(c.arguments));
        ASSERT_TRUE(program.waitForStarted());
        ASSERT_TRUE(program.waitForFinished(30'000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "no abort";
        EXPECT_EQ(program.exitCode(), 1);
        EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
        QByteArray err = program.readAllStandardError();
        err.replace("\r\n", "\n");
        const std::vector<std::string> lines = Lines(err);
        ASSERT_FALSE(lines.empty());
        const std::string& last = lines.back();
        EXPECT_TRUE(last.starts_with(c.lastLineStart)) << err.toStdString();
        EXPECT_EQ(last.find('\x1b'), std::string::npos) << "the terminal is not sent an escape";
        if (c.unknown) {
            EXPECT_NE(last.find("; the platforms available are "), std::string::npos) << last;
            EXPECT_NE(last.find("'offscreen'"), std::string::npos) << last;
            EXPECT_EQ(last.find("no display"), std::string::npos) << last;
        } else {
            EXPECT_EQ(last.find("unknown"), std::string::npos) << last;
        }
    }
}

#ifdef Q_OS_LINUX
// An answer that cannot be written (a full disk, standard output closed) is no success: status 1, and one
// line on standard error while that can still be written.
TEST(CommandLineTest, AnAnswerThatCannotBeWrittenEndsWithStatusOne) {
    enum class Fault { FullDevice, OutputClosed, BothClosed };
    struct Case {
        const char* name;
        const char* option;
        Fault fault;
    };
    const Case cases[] = {
        {"--help to a full device", "--help", Fault::FullDevice},
        {"--version to a full device", "--version", Fault::FullDevice},
        {"--help with standard output closed", "--help", Fault::OutputClosed},
        {"-v with standard output closed", "-v", Fault::OutputClosed},
        {"--help with both outputs closed", "--help", Fault::BothClosed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QProcess program;
        if (c.fault == Fault::FullDevice) program.setStandardOutputFile("/dev/full");
        if (c.fault == Fault::OutputClosed) program.setChildProcessModifier([] { ::close(STDOUT_FILENO); });
        if (c.fault == Fault::BothClosed)
            program.setChildProcessModifier([] {
                ::close(STDOUT_FILENO);
                ::close(STDERR_FILENO);
            });
        program.start(TARNWICK_PROGRAM, {c.option});
        ASSERT_TRUE(program.waitForStarted());
        ASSERT_TRUE(program.waitForFinished(30'000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "no abort";
        EXPECT_EQ(program.exitCode(), 1);
        const std::vector<std::string> lines = Lines(program.readAllStandardError());
        if (c.fault == Fault::BothClosed) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(lines.front().starts_with("tarnwick: could not write the ")) << lines.front();
        EXPECT_NE(lines.front().find("standard output"), std::string::npos) << lines.front();
    }
}
#endif

// --check reads a lesson without a window and without a display: exit 0, or 1 with every error on its line.
TEST(CommandLineTest, CheckNamesEveryErrorOfALessonFileOnItsLine) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto write = [&](const char* name, const char* text) {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    };
    struct Case {
        QString file;
        int exitStatus;
        std::vector<std::string> errors;  // each line as it ends
    };
    const Case cases[] = {
        {QString(TARNWICK_SOURCE_DIR) + "/lessons/continued-multiplication.lesson", 0, {}},
        {write("bad.lesson",
               "title \"t\"\nnumbers a from 0 to 3\nrow a\nstep \"s\"\nwirte \"x\"\n"
               "write \"x\" column=0 row=0 font=\"No Such Face\"\n"),
         1,
         {":5: unknown command 'wirte'"}},
        {write("runtime.lesson",
               "title \"t\"\nnumbers a from 0 to 3\nrow a\nstep \"s\"\nwrite \"{6 / a}\" column=0 row=0\n"
               "write \"x\" column=0 row=1 font=\"No Such Face\"\n"),
         1,
         {":5: division by zero", ":6: font: no font \"No Such Face\" is installed or embedded"}},
        {write(
             "characters.lesson",
             "title \"t\"\nnumbers a from 0 to 3\nrow a\nstep \"s\"\nwrite \"x\U0010FFFD\" column=0 row=0\n"),
         1,
         {":5: no installed or embedded face can draw '\U0010FFFD' (U+10FFFD)"}},
        {write("escape.lesson", "title \"\x1B]0;pwned\x07\"\n"), 1, {":1: a control character (\\x1B)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(TARNWICK_PROGRAM, {"--check", c.file});
        ASSERT_TRUE(program.waitForFinished(60'000));
        EXPECT_EQ(program.exitCode(), c.exitStatus);
        EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
        const QByteArray errors = program.readAllStandardError();
        for (const std::string& error : c.errors)
            EXPECT_TRUE(errors.contains(QByteArray::fromStdString(c.file.toStdString() + error)))
                << error << " in:\n"
                << errors.toStdString();
        EXPECT_FALSE(errors.contains('\x1B')) << "a control character reached the terminal";
    }
}
