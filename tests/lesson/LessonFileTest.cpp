// Reading lesson files: what each command says, and a clear FILE:LINE error
// for every way a file can be wrong, all of a file's errors at once.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "lesson/BuiltinLessons.h"
#include "lesson/LessonLoad.h"
#include "lesson/ScriptError.h"

namespace {

// A small valid lesson; cases add their lines after it.
constexpr char kSmallLesson[] =
    "title \"加法\"\n"                           // 1
    "numbers a b from 1 to 9 distinct\n"         // 2
    "rule a + b < 10\n"                          // 3
    "row a \"+\" b\n"                            // 4
    "let sum = a + b\n"                          // 5
    "step \"算\"\n"                              // 6
    "write \"{a}+{b}={sum}\" column=0 row=0\n";  // 7

// The loader gathers its errors in the lesson instead of throwing them, so tests read them through
// Valid and Errors. The second argument is left empty and the check level is kCheckOnOpening.
TLoadedLesson Load(const std::string& text) {
    return TLoadedLesson(text, {}, kCheckOnOpening);
}

// Each error becomes one "t.lesson:LINE: message" line. The tests search this joined text for that
// prefix and for their message.
std::string AllErrors(const TLoadedLesson& lesson) {
    std::string all;
    for (const TLessonError& error : lesson.Errors()) all += ErrorLine("t.lesson", error) + "\n";
    return all;
}

TEST(LessonFileTest, TheBuiltInLessonsAreValid) {
    ASSERT_FALSE(BuiltinLessons().empty());
    for (const TBuiltinLesson& lesson : BuiltinLessons()) {
        // Built-in lessons are checked at kCheckInFull, not at the kCheckOnOpening level that Load
        // uses.
        const TLoadedLesson loaded(lesson.bytes, {}, kCheckInFull);
        EXPECT_TRUE(loaded.Valid()) << lesson.name << ":\n" << AllErrors(loaded);
    }
    EXPECT_NE(FindBuiltinLesson("continued-multiplication"), nullptr);
    EXPECT_EQ(FindBuiltinLesson("no-such-lesson"), nullptr);
    // And the examples of the documentation.
    for (const char* example : {"column-addition"}) {
        // If the example file cannot be opened, the text stays empty, and the lesson then fails as
        // an empty file instead of passing.
        std::ifstream file(std::string(TARNWICK_SOURCE_DIR) + "/docs/examples/" + example + ".lesson");
        std::stringstream text;
        text << file.rdbuf();
        const TLoadedLesson loaded(text.str(), {}, kCheckInFull);
        EXPECT_TRUE(loaded.Valid()) << example << ":\n" << AllErrors(loaded);
    }
}

TEST(LessonFileTest, ASmallLessonSaysItsTitleProblemRowAndSteps) {
    // A look line after a step must make the lesson invalid. The same look with a color, placed
    // before the title, must load.
    const TLoadedLesson loaded = Load(std::string(kSmallLesson) + "look box=40 font=\"Ink Free\"\n");
    ASSERT_FALSE(loaded.Valid()) << "look after a step";
    const TLoadedLesson valid = Load("look box=40 color=0xFF800000\n" + std::string(kSmallLesson));
    ASSERT_TRUE(valid.Valid()) << AllErrors(valid);
    const TLesson& lesson = valid.Lesson();
    // With no caption given, the caption repeats the title.
    EXPECT_EQ(lesson.title, u"加法");
    EXPECT_EQ(lesson.caption, u"加法");
    EXPECT_EQ(lesson.drawCaption, u"出題");
    EXPECT_EQ(lesson.look.box, 40);
    // The expected text size for a box of 40 is 30.
    EXPECT_EQ(lesson.look.TextSize(), 30);
    EXPECT_EQ(lesson.look.color, 0xFF800000u);
    EXPECT_EQ(lesson.steps.size(), 1u);
    EXPECT_EQ(lesson.steps[0].caption, u"算");
    // Two different numbers from 1 to 9: 72 ordered pairs, 32 of them with a sum under 10.
    EXPECT_EQ(valid.Drawer(1).PossibleDraws(), 72);
    // 32 is the 36 ordered pairs with a + b ≤ 9, counted for a from 1 to 8 as 8+7+…+1, less the 4
    // pairs with a = b (1 to 4).
    EXPECT_EQ(valid.Drawer(1).AcceptedDraws(), 32);
}

TEST(LessonFileTest, EveryWayAFileCanBeWrongNamesItsLine) {
    struct Case {
        std::string text;
        int line;
        const char* message;
    };
    const std::string small = kSmallLesson;
    const Case cases[] = {
        {"", 1, "the file is empty"},
        {"\n\n", 1, "no title"},
        {"title \"x\"\nrow 1\nstep \"s\"\nwrite \"x\" column=0 row=0\n", 1, "no numbers"},
        {small + "wirte \"x\" column=0 row=0\n", 8, "unknown command 'wirte'"},
        {small + "write \"x\" column=0\n", 8, "write needs row"},
        {small + "write \"x\" column=0 row=0 colour=1\n", 8, "write has no parameter 'colour'"},
        {small + "write \"x\" column=0 row=0 column=1\n", 8, "column is given twice"},
        {small + "write \"{c}\" column=0 row=0\n", 8, "unknown name 'c'"},
        {small + "write \"x\" column=(0 row=0\n", 8, "unclosed '('"},
        {small + "Create_String_Animation aLeft=0 aTop=0\n", 8, "Create_String_Animation needs aString"},
        {small + "Create_String_Animation aLef=0 aTop=0 aString=\"x\"\n", 8, "has no parameter 'aLef'"},
        {small + "Create_String_Animation aLeft=0 aTop=0 aString=\"x\" aHorzAlign=Middle\n", 8,
         "aHorzAlign: expected an alignment"},
        {small + "Create_Label_Animations aLeft=0 aTop=0 aChar=\"x\" aAnimationSets={isBogus,0,1,2}\n", 8,
         "aAnimationSets: unknown animation kind"},
        {small + "Create_Bogus_Animation aLeft=0\n", 8, "unknown command 'Create_Bogus_Animation'"},
        {small + "reset aValue=1\n", 8, "the player's"},
        {small + "repeat i from 1 to 3\nwrite \"{i}\" column=i row=0\n", 8, "repeat without its end"},
        {small + "end\n", 8, "end without its repeat or if"},
        {small + "else\n", 8, "else without its if"},
        {small + "repeat i from 1 by 3\nend\n", 8, "expected repeat NAME from FIRST to LAST"},
        {small + "title \"again\"\n", 8, "title must come before the first step"},
        {small + "let a = 3\n", 8, "'a' is a name of the lesson already"},
        {small + "let digit = 3\n", 8, "is a word of the language"},
        {small + "step \"2\"\nstep \"3\"\nstep \"4\"\nstep \"5\"\n", 11, "at most 4 steps"},
        // Found by the fuzz target: a statement after a step line that was wrong read a step that was not
        // there.
        {small.substr(0, small.find("step")) + "step \"\"\"\"\nwrite \"x\" column=0 row=0\n", 6,
         "unexpected '\"\"' in '\"\"\"\"'"},
        {"title \"x\"\ntitle \"y\"\n" + small.substr(small.find('\n') + 1), 2, "title is given twice"},
        {"look box=1\n" + small, 1, "look box: expected a box size in pixels from 8 to 200"},
        {"look shade=3\n" + small, 1, "unknown setting"},
        {"numbers x from 9 to 1\n" + small, 1, "from a larger number to a smaller one"},
        {"numbers x from 1 to 2000000000000\n" + small, 1, "from -1000000000 to 1000000000"},
        {"numbers x y z from 1 to 2 distinct\n" + small, 1, "3 different numbers cannot come from 1 to 2"},
        {"level 3 numbers x from 1 to 2\n" + small, 1, "expected a level from 1 to 2"},
        {small.substr(0, small.find("let")) + "level 2 numbers d from 1 to 3\n" +
             small.substr(small.find("let")),
         5, "'d' is drawn at level 2 but not at level 1"},
        {"title \"t\"\nnumbers a from 1 to 9\nrule a > 9\nrow a\nstep \"s\"\nwrite \"x\" column=0 row=0\n", 3,
         "level 1: no draw meets the rules (none of 9 possible draws is accepted)"},
        {"title \"t\"\nnumbers a b from 0 to 9\nrule 10 / a > b\nrow a\nstep \"s\"\nwrite \"x\" column=0 "
         "row=0\n",
         3, "for a = 0, b = 0: division by zero"},
        {"title \"t\"\nnumbers a b from 1 to 2000\nrule a > b\nrow a\nstep \"s\"\nwrite \"x\" column=0 "
         "row=0\n",
         2, "too many possible draws to check the rules"},
        {"title \"t\"\nnumbers a from 1 to 9\nrule b > 1\nnumbers b from 1 to 9\nrow a\nstep \"s\"\n", 3,
         "unknown name 'b'"},
        {"title \"t\"\nnumbers a from 1 to 9\nlet r = 12 / (a - 5)\nrow a\nstep \"s\"\n", 3,
         "division by zero"},
        {"title \"t\"\nnumbers a from 0 to 9\nrow (10 / a)\nstep \"s\"\n", 3, "division by zero"},
        {small + "write \"{a * 1000000000000000}\" column=0 row=0\n", 8, "too large for a text"},
        {small + "write \"x\" column=0 row=0 start=4000\n", 8, "start: expected seconds from 0 to 3600"},
        {small + "advance 3000\nwrite \"x\" column=0 row=0 start=700\n", 9, "starts at 3700 s"},
        {small + "write \"x\" column=1e9 row=0\n", 8, "column: expected pixels"},
        {small + "write \"x\" column=0 row=0 size=0.5*1000\n", 8, ""},
        {small + "write \"x\" column=0 row=0 size=(600)\n", 8, "size: expected a font size from 0 to 500"},
        {small + "Create_MultipleFormula_Animation aLeft=0 aTop=0 aNbr=[a]\n", 8,
         "aNbr: needs two numbers, got 1"},
        {small + "ChangeLabelColor T=label:9 aFontColor=0xFFFF0000\n", 8, "label:9 is no label or rectangle"},
        {small + "ChangeLabelColor T=paneCAL aFontColor=0xFFFF0000 aStart=-1\n", 8,
         "aStart: expected seconds"},
        {small + "HideGlowEffect zz=99\n", 8, "zz: expected the number of a job recorded so far"},
        {small + "repeat i from 1 to 1100\nwrite \"排列方法\" column=0 row=0\nend\n", 9,
         "the step would record 4097 jobs here; the job table holds 4096"},
        {small + "repeat i from 1 to 10000000\nend\n", 8, "too much work"},
        {small + "repeat i from 1 to 3 by 0\nend\n", 8, "repeat by 0 never ends"},
        {"title \"t\"\nnumbers a b from 0 to 3\nrow a\nstep \"s\"\nwrite \"{a / b}\" column=0 row=0\n", 5,
         "division by zero"},
        {small + "write \"x\" column=0 row=0 as made\nstep \"2\"\nHideGlowEffect zz=made\n", 10,
         "job numbers start again at every step"},
        {"title \"t\xFF\"\n" + small, 1, "invalid UTF-8 (byte \\xFF)"},
        {std::string(20'001, '\n'), 20'001, "more than 20000 lines"},
        {std::string(5000, '#') + "\n" + small, 1, "the line is 5000 bytes long"},
    };
    for (const Case& c : cases) {
        const TLoadedLesson lesson = Load(c.text);
        const std::string errors = AllErrors(lesson);
        const std::string expected = "t.lesson:" + std::to_string(c.line) + ": ";
        // The "t.lesson:N: " prefix and the message are looked for separately in all the errors. A
        // case therefore passes when both appear, even if they belong to different errors.
        const bool found =
            errors.find(expected + "") != std::string::npos && errors.find(c.message) != std::string::npos;
        // An empty message marks a case that must load without errors. For it `found` is computed
        // but not used.
        if (std::string(c.message).empty()) {
            EXPECT_TRUE(lesson.Valid()) << c.text << "\n" << errors;
            continue;
        }
        EXPECT_FALSE(lesson.Valid()) << c.text;
        EXPECT_TRUE(found) << "expected " << expected << c.message << " in:\n"
                           << errors << "for:\n"
                           << c.text;
    }
}

TEST(LessonFileTest, AllOfAFilesErrorsAreFoundAtOnce) {
    const TLoadedLesson lesson = Load(std::string(kSmallLesson) +
                                      "wirte \"x\"\n"                      // 8
                                      "write \"x\" column=0\n"             // 9
                                      "let q = \n"                         // 10
                                      "write \"{zz}\" column=0 row=0\n");  // 11
    std::vector<int> lines;
    for (const TLessonError& error : lesson.Errors()) lines.push_back(error.line);
    EXPECT_EQ(lines, (std::vector<int>{8, 9, 10, 11})) << AllErrors(lesson);
}

}  // namespace
