// Scene scripts driving the whole program, and the state they dump.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/LessonFixture.h"
#include "tools/scene/SceneScript.h"
#include "ui/shell/UserData.h"

namespace {

// Each test gets a fresh lesson session from LessonTest and a temporary folder that dumps and
// frames go into.
class SceneScriptTest : public LessonTest {
protected:
    // A file name inside the test's temporary folder, as the script needs it.
    std::string Path(const char* name) const { return folder.filePath(name).toStdString(); }

    // Runs the script; the whole test fails at the first bad line.
    void Run(const std::string& script) {
        // Reports the script name and line on failure; ASSERT only leaves this helper, and the
        // test then stops at gtest's fatal-failure check only where it makes one.
        const auto failure = RunSceneScript(*session, script, "test.scene");
        ASSERT_FALSE(failure) << *failure;
    }

    // A file that will not open yields an empty object after a recorded failure, so later lookups
    // read as missing fields.
    QJsonObject ReadDump(const char* name) const {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        return QJsonDocument::fromJson(file.readAll()).object();
    }

    // Removed with its contents when the fixture is destroyed.
    QTemporaryDir folder;
};

TEST_F(SceneScriptTest, SetClickWaitAndDumpActAsAUserAndTheClockWould) {
    // The first click on btnStep3 comes before it shows and must change nothing; the second, after
    // 1.25 s, starts the walkthrough.
    Run("seed 3\n"
        "activate\n"
        "click btnStep3   # still hidden: ignored\n"
        "set Label2 \"Velmora 示範 \\\"2\\\"\"\n"
        "set tbTimeScale 4.4\n"
        "wait 1.25\n"
        "click btnStep3\n"
        "engine Create_AdditionFormula_Animation paneCAL 0 0 0 1 [7] \"Ink Free\" 30 0xFF000080 44 44 Center "
        "Center\n"
        "frames " +
        Path("frames") +
        " 4 0.5\n"
        "dump " +
        Path("state.json") + "\n");
    const QJsonObject state = ReadDump("state.json");
    // 1.25 s of waiting plus the 0.5 s the frames command records for.
    EXPECT_EQ(state["time"].toDouble(), 1.75);
    EXPECT_EQ(state["BoxSize"].toInt(), 44);
    EXPECT_EQ(state["vvTimeScale"].toDouble(), 0.5);  // the slider's OnChange ran

    const QJsonObject controls = state["controls"].toObject();
    EXPECT_EQ(controls["Label2"]["text"].toString(), u"Velmora 示範 \"2\"");
    EXPECT_EQ(controls["Label2"]["class"].toString(), "TLabel");
    // The slider keeps a float, so 4.4 comes back as the float nearest to it, widened to double.
    EXPECT_EQ(controls["tbTimeScale"]["value"].toDouble(), double(4.4f));
    // Pressing the button once it showed hid it again.
    EXPECT_FALSE(controls["btnStep3"]["visible"].toBool());
    EXPECT_EQ(controls["btnStep3"]["class"].toString(), "TButton");
    EXPECT_TRUE(controls["timStep4"]["enabled"].toBool());
    EXPECT_EQ(controls["timStep4"]["interval"].toInt(), 8500);  // last product at 17 s × 0.5
    EXPECT_EQ(controls["SeedNbr"]["items"].toArray().size(), 5);
    EXPECT_EQ(controls["StyleBook1"].toObject(), (QJsonObject{{"class", "TStyleBook"}}));

    const QJsonObject engine = state["engine"].toObject();
    // The walkthrough recorded 60 jobs; the engine line ended in a message and added none.
    EXPECT_EQ(engine["jobCounter"].toInt(), 60);
    EXPECT_EQ(engine["time_Scale"].toDouble(), 0.5);
    EXPECT_TRUE(engine["timerEnabled"].toBool());
    EXPECT_EQ(engine["jobs"].toArray().size(), 60);
    EXPECT_EQ(engine["jobs"][59].toObject(), (QJsonObject{{"z", 60}, {"type", 101}, {"start", 8.5}}));
    // Headings are due at once and products every 1.5 s from 1 s: at 0.5 s in, only products wait.
    EXPECT_EQ(engine["pending"].toArray().size(), 30);
    // Jobs 1 to 30 already ran as headings, so the first job still waiting is 31.
    EXPECT_EQ(engine["pending"][0].toInt(), 31);

    // The engine call's complaint went through the message handler into the dump.
    EXPECT_EQ(state["messages"].toArray(), QJsonArray{"Not sufficient parameters"});
    // Four frames a second for 0.5 s gives frames at 0 and 0.25 s, numbered from zero.
    EXPECT_EQ(QDir(folder.filePath("frames")).entryList({"frame_*.png"}, QDir::Files),
              (QStringList{"frame_00000.png", "frame_00001.png"}));
}

// Three 5, 6, 2 shown, walkthrough pressed, then 3.2 s: only the first product has entered.
TEST_F(SceneScriptTest, ThePanelAfterAWalkthroughHoldsHeadingsAndTheProductsDueSoFar) {
    Run("activate\n"
        "set txtNbr1 5\nset txtNbr2 6\nset txtNbr3 2\n"
        "wait 1\nclick btnStep3\nwait 3.2\n"  // products enter at 1.5 s, 3.75 s, …
        "dump " +
        Path("walk.json") + "\n");
    const QJsonArray panel = ReadDump("walk.json")["panel"].toArray();
    ASSERT_EQ(panel.size(), 60);  // six headings and six products, five characters each

    const QJsonObject firstHeading = panel[0].toObject();
    EXPECT_EQ(firstHeading["class"].toString(), "TLabel");
    EXPECT_EQ(firstHeading["text"].toString(), u"排");
    EXPECT_EQ(firstHeading["fontFamily"].toString(), u"標楷體");
    EXPECT_EQ(firstHeading["fontColor"].toString(), "0xFF000080");
    EXPECT_EQ(firstHeading["horzAlign"].toString(), "Center");
    EXPECT_EQ(firstHeading["vertAlign"].toString(), "Center");
    EXPECT_EQ(firstHeading["glow"], QJsonValue());
    EXPECT_EQ(firstHeading["rotation"].toDouble(), 0);
    // The fifth character of the first heading.
    EXPECT_EQ(panel[4]["text"].toString(), "1");
    EXPECT_EQ(panel[4]["x"].toDouble(), 176);

    const QJsonObject growth{{"property", "Font.Size"}, {"enabled", true}, {"running", false},
                             {"startValue", 26.4},      {"stopValue", 33}, {"duration", 0.3}};
    const QJsonObject fade{{"property", "Opacity"}, {"enabled", true}, {"running", false},
                           {"startValue", 0},       {"stopValue", 1},  {"duration", 0.6}};
    // The first product takes labels 30 to 34, one per character, right after the 30 heading
    // labels.
    const char* firstProduct[] = {"5", "x", "6", "x", "2"};
    for (int i = 0; i < 5; ++i) {
        const QJsonObject label = panel[30 + i].toObject();
        EXPECT_EQ(label["text"].toString(), firstProduct[i]);
        // Each character sits one box width further right: the third, "6", is at 44 + 88 = 132.
        EXPECT_EQ(label["x"].toDouble(), 44 + 44 * i);
        EXPECT_EQ(label["y"].toDouble(), 44);
        EXPECT_EQ(label["width"].toDouble(), 44);
        EXPECT_EQ(label["height"].toDouble(), 44);
        EXPECT_TRUE(label["visible"].toBool());
        EXPECT_EQ(label["opacity"].toDouble(), 1);
        EXPECT_EQ(label["fontSize"].toDouble(), 33);
        EXPECT_EQ(label["fontFamily"].toString(), "Ink Free");
        // Both animations have finished: enabled, no longer running, with the values they ended
        // on.
        EXPECT_EQ(label["animations"].toArray(), (QJsonArray{growth, fade}));
    }

    // Not yet due at 3.2 s, so it is still hidden with its font at the growth's start value and
    // its animations not started.
    const QJsonObject secondProduct = panel[35].toObject();  // 5x2x6 under the second heading
    EXPECT_EQ(secondProduct["text"].toString(), "5");
    EXPECT_EQ(secondProduct["y"].toDouble(), 264);
    EXPECT_FALSE(secondProduct["visible"].toBool());
    EXPECT_EQ(secondProduct["fontSize"].toDouble(), 26.4);
    EXPECT_FALSE(secondProduct["animations"][0]["enabled"].toBool());
}

TEST_F(SceneScriptTest, AMalformedLineStopsTheScriptNamingItsNumber) {
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"clik btnStep1", "test.scene:4: unknown command 'clik'"},
        {"wait", "test.scene:4: wait takes 1 argument, got 0"},
        {"wait soon", "test.scene:4: wait: expected a number, got 'soon'"},
        {"click btnStep1 twice", "test.scene:4: click takes 1 argument, got 2"},
        {"set txtNbr9 5", "test.scene:4: set: unknown component 'txtNbr9'"},
        {"click txtNbr1", "test.scene:4: click: cannot click 'txtNbr1': it is not a button"},
        {"engine Create_Label_Animation paneCAL 0", "Create_Label_Animation takes 13 arguments, got 2"},
        {"engine Hide_Label_Animation label:1 0 x",
         "Hide_Label_Animation argument 3: expected a number, got 'x'"},
        // Every number has its range: nothing overflows, nothing runs for ever, nothing passes unnoticed.
        {"wait 1e15", "wait: expected seconds from 0 up to 86400, got '1e15'"},
        {"wait 1e300", "wait: expected seconds from 0 up to 86400, got '1e300'"},
        {"wait -1", "wait: expected seconds from 0 up to 86400, got '-1'"},
        {"frames out 1e300 1", "frames: expected frames a second from 0.01 up to 120, got '1e300'"},
        {"frames out 1e-300 1", "frames: expected frames a second from 0.01 up to 120, got '1e-300'"},
        {"frames out 1 1e300", "frames: expected seconds above 0 up to 3600, got '1e300'"},
        {"frames out 1 0", "frames: expected seconds above 0 up to 3600, got '0'"},
        {"frames out 100 3600", "frames: at most 10000 frames a command, asked for 360000"},
        {"frames \"\" 1 1", "frames: expected a file or folder name, got '\"\"'"},
        {"png \"\"", "png: expected a file or folder name, got '\"\"'"},
        {"set tbTimeScale 7", "set: expected a value from 1 up to 6, got '7'"},
        {"dump /dev/full", "dump: cannot write '/dev/full'"},
        {"png /dev/full", "png: cannot write '/dev/full'"},
    };
    for (const Case& c : cases) {
        // SetUp is called again to rebuild the session the reset removed, so no case sees
        // another's state.
        session.reset();  // a fresh program for every line
        SetUp();
        // The wait after the bad line would move the clock if the script went on past its failure.
        const std::string script = std::string("activate\n# a comment\n\n") + c.line + "\nwait 5\n";
        const auto failure = RunSceneScript(*session, script, "test.scene");
        ASSERT_TRUE(failure) << c.line;
        EXPECT_NE(failure->find(c.message), std::string::npos) << *failure;
        // rfind at position 0 matches only a prefix: every message starts with the script name and
        // line.
        EXPECT_EQ(failure->rfind("test.scene:4: ", 0), 0u) << *failure;
        EXPECT_EQ(session->Seconds(), 0) << "the line after the bad one ran: " << c.line;
    }
}

// A script is input from anyone: a name cut short at a NUL must not write another file, and nothing of
// a script reaches the terminal raw.
TEST_F(SceneScriptTest, ABadByteStopsTheScriptAtItsLineAndShowsEscaped) {
    using namespace std::string_literals;
    struct Case {
        const char* what;
        std::string line;
        const char* message;
    };
    // The s literal keeps the NUL inside the std::string; the name before it is a real path, so a
    // line cut at the NUL would create the file "nul".
    const Case cases[] = {
        {"a quoted name with a NUL", "png \"" + Path("nul") + "\0x.png\""s,
         "test.scene:2: a NUL byte (\\x00)"},
        {"a bare name with a NUL", "png " + Path("nul") + "\0x.png"s, "test.scene:2: a NUL byte (\\x00)"},
        {"a name with another control character", "dump " + Path("nul") + "\x01.json",
         "test.scene:2: a control character (\\x01)"},
        {"an escape sequence that would retitle the terminal", "clik \x1B]0;pwned\x07",
         "test.scene:2: a control character (\\x1B) at column 6 of 'clik \\x1B]0;pwned\\x07'"},
        {"invalid UTF-8", "clik \xFF\xFE", "test.scene:2: invalid UTF-8 (byte \\xFF)"},
    };
    for (const Case& c : cases) {
        session.reset();
        SetUp();
        const auto failure = RunSceneScript(*session, "activate\n" + c.line + "\nwait 1\n", "test.scene");
        ASSERT_TRUE(failure) << c.what;
        EXPECT_EQ(failure->rfind(c.message, 0), 0u) << c.what << ": " << *failure;
        // char is signed here, so bytes from 0x80 up are negative and pass; only bytes 0 to 31
        // fail.
        for (char byte : *failure) EXPECT_FALSE(byte >= 0 && byte < 0x20) << c.what << ": a raw control byte";
        // Shows the line was refused whole instead of acted on with the part before the NUL.
        EXPECT_FALSE(QFile::exists(folder.filePath("nul"))) << c.what << ": wrote the name cut at the NUL";
        EXPECT_EQ(session->Seconds(), 0) << c.what;
    }
}

// What an editor's "Unicode" option writes: UTF-16 with its byte-order mark, read as the text it is.
TEST_F(SceneScriptTest, AScriptSavedAsUtf16RunsAndItsErrorsReadAsText) {
    // A byte-order mark and CRLF line endings, as such a file would hold them.
    const std::u16string script = u"\uFEFFactivate\r\nwait 1.5\r\nclik btnStep3\r\n";
    std::string bytes;
    // Low byte first, little-endian, so the mark becomes the bytes FF FE.
    for (char16_t unit : script) {
        bytes += char(unit & 0xFF);
        bytes += char(unit >> 8);
    }
    const auto failure = RunSceneScript(*session, bytes, "test.scene");
    ASSERT_TRUE(failure);
    EXPECT_EQ(*failure, "test.scene:3: unknown command 'clik'");
    EXPECT_EQ(session->Seconds(), 1.5) << "the lines before the bad one ran";
}

TEST_F(SceneScriptTest, ALessonLineBeforeActivatePlaysThatLesson) {
    // A lesson file whose fifth line has a misspelt command; the message gives only the first
    // error and a count of the rest.
    const std::string bad = Path("bad.lesson");
    std::ofstream(bad) << "title \"t\"\nnumbers a from 1 to 9\nrow a\nstep \"s\"\nwirte \"x\"\nwrite \"{q}\" "
                          "column=0 row=0\n";
    struct Case {
        std::string script;
        std::string message;  // empty: the script runs
    };
    // Only the first case succeeds and writes state.json, which is read after the loop.
    const Case cases[] = {
        {"lesson continued-multiplication\nactivate\nwait 1\nkey PageDown\ndump " + Path("state.json"), ""},
        {"activate\nlesson continued-multiplication",
         "test.scene:2: lesson: a lesson is chosen before activate"},
        {"lesson continued-multiplication\nlesson continued-multiplication",
         "test.scene:2: lesson: a script plays one lesson"},
        {"lesson no-such-lesson",
         "test.scene:1: lesson: no built-in lesson and no readable file 'no-such-lesson'"},
        {"lesson " + bad, "test.scene:1: lesson: " + bad + ":5: unknown command 'wirte' (and 1 more errors)"},
    };
    for (const Case& c : cases) {
        session.reset();
        SetUp();
        const auto failure = RunSceneScript(*session, c.script, "test.scene");
        // value_or("") turns a success into the empty string, so both outcomes compare against one
        // field.
        EXPECT_EQ(failure.value_or(""), c.message) << c.script;
    }
    const QJsonObject lesson = ReadDump("state.json")["lesson"].toObject();
    EXPECT_EQ(lesson["name"].toString(), "continued-multiplication");
    // PageDown pressed the first step of the chosen lesson, which then recorded its 60 jobs.
    EXPECT_EQ(lesson["step"].toInt(), 1);
    EXPECT_EQ(ReadDump("state.json")["engine"].toObject()["jobCounter"].toInt(), 60);
}

TEST_F(SceneScriptTest, AProblemLinePutsThoseNumbersOnTheBoardAsADrawWould) {
    // A lesson and level 2 chosen before activate, as the lesson line requires.
    const std::string start = "lesson column-addition\nset tbDifficult 2\nactivate\n";
    struct Case {
        std::string lines;
        std::string message;  // empty: the script runs
    };
    // Names may come in any order; the first case gives b before a.
    const Case cases[] = {
        {"problem b=47 a=385\nwait 1\nkey PageDown\ndump " + Path("state.json"), ""},
        {"problem a=385", "test.scene:4: problem: give each of a b once"},
        {"problem a=385 b=47 a=1", "test.scene:4: problem: give each of a b once"},
        {"problem a=385 b=47 c=1", "test.scene:4: problem: the level draws a b only"},
        {"problem a=3.5 b=47",
         "test.scene:4: problem: expected a whole number from -1000000000 to 1000000000, got 'a=3.5'"},
        {"problem a b=47", "test.scene:4: problem: expected NAME=VALUE, got 'a'"},
    };
    for (const Case& c : cases) {
        session.reset();
        SetUp();
        const auto failure = RunSceneScript(*session, start + c.lines, "test.scene");
        EXPECT_EQ(failure.value_or(""), c.message) << c.lines;
    }
    const QJsonObject state = ReadDump("state.json");
    const QJsonObject lesson = state["lesson"].toObject();
    const QJsonObject values = lesson["values"].toObject();
    EXPECT_EQ(values["a"].toInt(), 385);
    EXPECT_EQ(values["b"].toInt(), 47);
    // The lesson worked out 385 + 47 = 432 itself from the given values.
    EXPECT_EQ(values["sum"].toInt(), 432);
    EXPECT_EQ(lesson["step"].toInt(), 1);
    // The first value reached the number row as a draw would put it there.
    EXPECT_EQ(state["controls"].toObject()["txtNbr1"].toObject()["text"].toString(), "385");

    // A problem line without a lesson line, or before activate, is refused.
    for (const char* script : {"activate\nproblem a=1 b=2", "lesson column-addition\nproblem a=1 b=2"}) {
        session.reset();
        SetUp();
        EXPECT_TRUE(RunSceneScript(*session, script, "test.scene")) << script;
    }
}

// What the window remembers is the window's: a script plays the compiled lesson unless it names another,
// and a choice made in it with L is kept nowhere.
TEST_F(SceneScriptTest, AScriptNeitherReadsNorKeepsTheLessonTheWindowRemembers) {
    // Points user settings at the temporary folder so the test reads and writes none of the real
    // ones.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    RememberSetting("lesson", "lesson:column-addition");
    session.reset();
    SetUp();
    // The lesson picked with keys in the script plays, but must not be remembered.
    Run("activate\nwait 1\nkey L\nkey End\nkey Return\nwait 1\ndump " + Path("state.json"));
    // The setting stored before the run is untouched by the choice made in it.
    EXPECT_EQ(RememberedSetting("lesson"), "lesson:column-addition");
    EXPECT_EQ(ReadDump("state.json")["lesson"].toObject()["name"].toString(), "vertical-multiplication");
    session.reset();
    SetUp();
    // A new script with no lesson line plays the compiled lesson, not the remembered one.
    Run("activate\ndump " + Path("state.json"));
    EXPECT_EQ(ReadDump("state.json")["lesson"].toObject()["name"].toString(), "compiled");
}

TEST_F(SceneScriptTest, TheToolReportsABadLineOnItsErrorStreamAndFails) {
    const std::string script = Path("bad.scene");
    std::ofstream(script) << "activate\nclik btnStep1\n";
    // RunSceneScriptFile builds its own program, so the fixture's is released first.
    session.reset();  // the tool makes its own program
    std::ostringstream errors;
    EXPECT_NE(RunSceneScriptFile(script, errors), 0);
    // Each error line goes to the stream given as the path, line number and message.
    EXPECT_EQ(errors.str(), script + ":2: unknown command 'clik'\n");

    std::ostringstream missing;
    // A missing script fails and its message names the file.
    EXPECT_NE(RunSceneScriptFile(Path("none.scene"), missing), 0);
    EXPECT_NE(missing.str().find("none.scene"), std::string::npos);

    std::ostringstream folderGiven;
    // A folder is refused as unreadable.
    EXPECT_NE(RunSceneScriptFile(folder.path().toStdString(), folderGiven), 0) << "a folder is not a script";
    EXPECT_NE(folderGiven.str().find("cannot read the script"), std::string::npos) << folderGiven.str();
}

}  // namespace

namespace {

using RecordingTest = SceneScriptTest;

// Two recordings into one folder, with PageDown between them, then F11.
TEST_F(RecordingTest, FramesAreWholeWindowsAndASecondRecordingContinuesTheSequence) {
    Run("activate\n"
        "wait 1\n"
        "frames " +
        Path("lesson") +
        " 10 0.3\n"
        "key PageDown\n"
        "frames " +
        Path("lesson") +
        " 10 0.25\n"
        "key F11\n"
        "dump " +
        Path("state.json") + "\n");
    const QStringList frames = QDir(folder.filePath("lesson")).entryList({"frame_*.png"}, QDir::Files);
    ASSERT_EQ(frames.size(), 6);  // 3 + 3, at 0, 0.1, 0.2 s of each recording
    // The second recording numbered on from the first's three frames.
    EXPECT_EQ(frames.back(), "frame_00005.png");
    const QImage frame(folder.filePath("lesson/" + frames.back()));
    // A frame holds the whole 1024 × 768 window, not only the board.
    EXPECT_EQ(frame.size(), QSize(1024, 768));
    const QJsonObject state = ReadDump("state.json");
    EXPECT_EQ(state["engine"]["jobCounter"].toInt(), 60) << "PageDown pressed 排列方法";
    // F11 switched to full screen without blanking the board.
    EXPECT_TRUE(state["view"]["fullScreen"].toBool());
    EXPECT_FALSE(state["view"]["blanked"].toBool());
}

// A teacher records the lesson again into the same folder: the video made
// from it must show this run's lesson only.
TEST_F(RecordingTest, ARunStartsAFreshSequenceInAFolderAnEarlierRunFilled) {
    // Fills the folder with stale frames, a gap at 00007, and a file that is not a frame.
    QDir().mkpath(folder.filePath("lesson"));
    for (const char* name : {"frame_00000.png", "frame_00001.png", "frame_00007.png", "notes.txt"})
        std::ofstream(folder.filePath(QString("lesson/") + name).toStdString()) << "earlier";
    Run("activate\n"
        "frames " +
        Path("lesson") +
        " 10 0.2\n"
        "frames " +
        Path("lesson") + " 10 0.1\n");
    // The old frames are gone and numbering starts again at zero, 2 + 1 frames in all; files that
    // are not frames stay.
    EXPECT_EQ(QDir(folder.filePath("lesson")).entryList(QDir::Files),
              (QStringList{"frame_00000.png", "frame_00001.png", "frame_00002.png", "notes.txt"}));
    // The stale files held text, so a readable image proves this run wrote frame 0.
    EXPECT_FALSE(QImage(folder.filePath("lesson/frame_00000.png")).isNull()) << "this run's own frame";
}

TEST_F(RecordingTest, AnUnknownKeyNameStopsTheScript) {
    const auto failure = RunSceneScript(*session, "activate\nkey NoSuchKey\n", "test.scene");
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("test.scene:2"), std::string::npos) << *failure;
}

}  // namespace
