// Choosing the lesson in the window: the picker L shows over the board, its keys and clicks, the lessons
// it offers, a lesson file dropped onto the window, what a choice leaves for the next start, and the
// compiled lesson coming back exactly as it was after a lesson file has played.
#include <gtest/gtest.h>

#include <QJsonObject>
#include <QTemporaryDir>
#include <fstream>
#include <sstream>

#include "app/LessonChooser.h"
#include "tests/support/LessonFixture.h"
#include "tools/scene/StateDump.h"
#include "ui/shell/UserData.h"

namespace {

// A minimal sound lesson: a title, two numbers drawn from 1 to 9, one row and one step that writes
// their sum. Every user file below reuses it. Its title is what the picker and the caption show,
// and a file's name without ".lesson" is what Playing reports.
constexpr char kLessonFile[] =
    "title \"我的教材\"\n"
    "numbers a b from 1 to 9\n"
    "row a \"+\" b\n"
    "step \"寫\"\n"
    "write \"{a + b}\" column=1 row=1\n";

class LessonChooserTest : public LessonTest {
protected:
    // Clears the lesson places, so that no folder, lister or keeping callback set by a test
    // carries over into the next one.
    void TearDown() override {
        SetLessonPlaces({});
        LessonTest::TearDown();
    }

    TfLessonChooser& chooser() { return *fLessonChooser; }
    const TPicker* picker() { return lesson().Picker(); }
    void Key(int key) { lesson().KeyDown(key); }
    // Reads the name from the state dump: "compiled", a built-in lesson's name, or a file's name
    // without its extension.
    std::string Playing() {
        return LessonStateJson(*session)["lesson"].toObject()["name"].toString().toStdString();
    }
    // A press and release of the primary button at a point of the board.
    void Click(TPointF at) {
        lesson().PointerDown(TMouseButton::Left, at);
        lesson().PointerUp(TMouseButton::Left, at);
    }
    // The layout holds boxes only for the entries in view, so the index is offset by firstShown.
    // With firstShown 4, entry 12 is entries[8]. The picker must be open and the entry in view.
    TPointF EntryCentre(int index) {
        const TPickerLayout layout = LayOutPicker(*picker(), lesson().Width(), lesson().Height());
        const TRectF& box = layout.entries[std::size_t(index - picker()->firstShown)];
        return {(box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2};
    }
    // The temporary ofstream is flushed and closed at the end of the statement, so the file is
    // complete when its path is returned.
    std::string Write(const char* name, const char* text) {
        const std::string path = folder.filePath(name).toStdString();
        std::ofstream(path) << text;
        return path;
    }

    QTemporaryDir folder;
};

// "lesson 2" comes before "lesson 10", so the files are not in plain string order. notes.txt is
// left out because it is not a .lesson file. The broken file is still offered, under its file
// name.
TEST_F(LessonChooserTest, LOffersTheCompiledLessonFirstThenTheBuiltInOnesThenTheUsersFiles) {
    Write("lesson 10.lesson", kLessonFile);
    Write("lesson 2.lesson", "title \"broken\n");
    Write("notes.txt", kLessonFile);
    // The three places are the users' folder, the function that lists lesson files in it, and no
    // callback for keeping a choice.
    SetLessonPlaces({folder.path().toStdString(), LessonFilesIn, nullptr});
    lesson().Activate();
    Key(vk::L);
    ASSERT_TRUE(picker());
    std::vector<std::string> details, titles;
    for (const TPickerEntry& entry : picker()->entries) {
        details.push_back(Utf8(entry.detail));
        titles.push_back(Utf8(entry.title));
    }
    EXPECT_EQ(details,
              (std::vector<std::string>{"continued-multiplication", "column-addition", "column-subtraction",
                                        "vertical-multiplication", "lesson 2.lesson", "lesson 10.lesson"}));
    EXPECT_EQ(titles, (std::vector<std::string>{"Velmora　乘法結合性質示範教材", "直式加法", "直式減法",
                                                "直式乘法", "lesson 2.lesson", "我的教材"}))
        << "a file without a sound title shows its name";
    EXPECT_EQ(picker()->selected, 0) << "the lesson that plays";
    EXPECT_NE(Utf8(picker()->note).find(folder.path().toStdString()), std::string::npos)
        << "the note says where a teacher's own lessons go";
}

// There are four entries: the compiled lesson and three built-in ones, so End selects 3. Up at 0
// and Down at 3 stay where they are. Next then moves the choice from 2 back to 3.
TEST_F(LessonChooserTest, KeysMoveTheChoiceEnterOpensItAndEscapeOrLClosesWithoutAChange) {
    lesson().Activate();
    Wait(1);
    Key(vk::L);
    ASSERT_TRUE(picker());
    Key(vk::Up);
    EXPECT_EQ(picker()->selected, 0) << "the first entry stays the first";
    Key(vk::End);
    EXPECT_EQ(picker()->selected, 3);
    Key(vk::Down);
    EXPECT_EQ(picker()->selected, 3);
    Key(vk::Up);
    Key(vk::Next);  // a presenter's forward key moves the choice, and presses no step
    EXPECT_EQ(picker()->selected, 3);
    EXPECT_EQ(Animation_JobCounter, 0) << "no step was pressed under the picker";
    // Escape here, and L pressed a second time below, both close the picker and leave the lesson
    // unchanged, even after the choice was moved.
    Key(vk::Escape);
    EXPECT_FALSE(picker());
    EXPECT_EQ(Playing(), "compiled");
    Key(vk::L);
    Key(vk::Down);
    Key(vk::L);
    EXPECT_FALSE(picker());
    EXPECT_EQ(Playing(), "compiled");

    Key(vk::L);
    Key(vk::Down);
    Key(vk::Down);
    Key(vk::Return);
    EXPECT_FALSE(picker());
    EXPECT_EQ(Playing(), "column-subtraction");
    EXPECT_EQ(lesson().Label2->Text(), u"直式減法");
    // Label1 already shows the lesson's sign, so the problem was drawn the moment the lesson
    // opened.
    EXPECT_EQ(lesson().Label1->Text(), u"-") << "a problem was drawn at once";
    Wait(1);
    EXPECT_TRUE(session->LessonHost()->StepButtons()[0]->Visible()) << "its first step comes a second later";
    Key(vk::L);
    EXPECT_EQ(picker()->selected, 2) << "the picker opens on the lesson that plays";
}

// A click on the dimmed board outside the card closes the picker, a click on the card's heading is
// ignored, and a click on an entry opens it. A right-button press afterwards changes nothing.
TEST_F(LessonChooserTest, AClickOnAnEntryOpensItABesideTheCardClosesIt) {
    lesson().Activate();
    Key(vk::L);
    Click({lesson().Width() / 2, 4});  // the dimmed board above the card
    EXPECT_FALSE(picker());
    Key(vk::L);
    const TPickerLayout layout = LayOutPicker(*picker(), lesson().Width(), lesson().Height());
    Click({layout.heading.Left + 2, layout.heading.Top + 2});
    EXPECT_TRUE(picker()) << "a click on the card beside the entries does nothing";
    Click(EntryCentre(3));
    EXPECT_FALSE(picker());
    EXPECT_EQ(Playing(), "vertical-multiplication");
    lesson().PointerDown(TMouseButton::Right, {100, 100});
    EXPECT_EQ(Playing(), "vertical-multiplication");
}

// There are 12 files plus the 4 compiled and built-in entries, so End selects 15 and scrolls until
// the last entry is in view. Three wheel steps take the choice to 12. With the files in numeric
// order from index 4, entry 12 is the ninth file, l9.
TEST_F(LessonChooserTest, ManyFilesScrollWithTheChoiceAndTheWheel) {
    for (int i = 1; i <= 12; ++i) Write(("l" + std::to_string(i) + ".lesson").c_str(), kLessonFile);
    SetLessonPlaces({folder.path().toStdString(), LessonFilesIn, nullptr});
    lesson().Activate();
    Key(vk::L);
    EXPECT_EQ(LayOutPicker(*picker(), 1024, 768).entries.size(), std::size_t(kPickerEntriesShown));
    Key(vk::End);
    EXPECT_EQ(picker()->selected, 15);
    EXPECT_EQ(picker()->firstShown, 16 - kPickerEntriesShown) << "the last entry is in view";
    lesson().Wheel(3);  // away from the user: up the list
    EXPECT_EQ(picker()->selected, 12);
    Click(EntryCentre(12));
    EXPECT_EQ(Playing(), "l9");
}

TEST_F(LessonChooserTest, AChoiceIsKeptInWordsThatTheNextStartOpensWhileTheyCanStillBePlayed) {
    std::vector<std::string> kept;
    // There is no folder and no lister; the callback only collects the words each choice is kept
    // as.
    SetLessonPlaces({"", nullptr, [&](const std::string& words) { kept.push_back(words); }});
    const std::string file = Write("mine.lesson", kLessonFile);
    lesson().Activate();
    chooser().Choose({"column-addition", ""});
    chooser().Choose({"", file});
    // A file that cannot be read is not opened, so nothing is added to `kept`.
    chooser().Choose({"", folder.filePath("gone.lesson").toStdString()});  // unreadable: nothing changes
    chooser().Choose({});
    EXPECT_EQ(kept, (std::vector<std::string>{"lesson:column-addition", "file:" + file, "compiled"}));

    // Only words naming a built-in lesson that exists, or a file that can still be read, come back
    // as a choice. Everything else, "compiled" included, gives the empty choice, which is the
    // compiled lesson.
    EXPECT_EQ(ChoiceToStartWith("lesson:column-addition"), (TLessonChoice{"column-addition", ""}));
    EXPECT_EQ(ChoiceToStartWith("file:" + file), (TLessonChoice{"", file}));
    for (const std::string& words : {std::string("compiled"), std::string("lesson:no-such-lesson"),
                                     "file:" + folder.filePath("gone.lesson").toStdString(), std::string(""),
                                     std::string("lesson:"), std::string("anything")})
        EXPECT_EQ(ChoiceToStartWith(words), TLessonChoice{}) << words;
}

TEST_F(LessonChooserTest, ALessonFileDroppedOntoTheWindowOpens) {
    const std::string file = Write("dropped.lesson", kLessonFile);
    lesson().Activate();
    ASSERT_TRUE(lesson().OnDropFile);
    // No caption line is given, so both the heading and the window title take the lesson's title.
    lesson().OnDropFile(file);
    EXPECT_EQ(Playing(), "dropped");
    EXPECT_EQ(lesson().Label2->Text(), u"我的教材");
    EXPECT_EQ(lesson().Caption, u"我的教材");
}

// Every control of the window as it looks: place, visibility, text, font, colour; and the window's title.
std::string WindowLook(const TfMultipleDemo& window) {
    // One line per component in component order: its geometry, visibility, text, font, colour, and
    // whether its handlers are bound. A comparison of two such strings then catches a change in
    // any of these.
    std::ostringstream look;
    look << Utf8(window.Caption) << "\n";
    for (int i = 0; i < window.ComponentCount(); ++i) {
        const TComponent* component = window.Components(i);
        look << component->Name;
        if (const auto* control = dynamic_cast<const TControl*>(component))
            look << " " << control->Position().X << "," << control->Position().Y << " " << control->Width()
                 << "x" << control->Height() << (control->Visible() ? " shown" : " hidden");
        if (const auto* label = dynamic_cast<const TLabel*>(component))
            look << " '" << Utf8(label->Text()) << "' " << int(label->StyledSettings()) << " "
                 << Utf8(label->Font().Family) << " " << label->Font().Size << " " << label->FontColor()
                 << " " << int(label->HorzAlign());
        if (const auto* button = dynamic_cast<const TButton*>(component))
            look << " '" << Utf8(button->Text()) << "' " << Utf8(button->Font().Family) << " "
                 << button->Font().Size << (button->OnClick ? " bound" : " unbound");
        if (const auto* timer = dynamic_cast<const TTimer*>(component))
            look << (timer->Enabled() ? " on " : " off ") << timer->Interval()
                 << (timer->OnTimer ? " bound" : "");
        look << "\n";
    }
    return look.str();
}

// Everything the class sees of the window, and every job of the engine, after the same draw and the same
// walkthrough: the compiled lesson after a lesson file has played and been left, or never left at all.
TEST_F(LessonChooserTest, TheCompiledLessonComesBackExactlyAsItWas) {
    // The same seed gives the same draw. The window is captured right after the draw and again
    // after a 20 s walkthrough, and all of the engine state except its "time" entry is compared.
    const auto playCompiled = [this] {
        RandSeed(11);
        lesson().Activate();
        const std::string drawn = WindowLook(lesson());
        Wait(1);
        lesson().btnStep3->Click();
        Wait(20);
        QJsonObject state = LessonStateJson(*session);
        state.remove("time");
        return std::pair(drawn + WindowLook(lesson()), state);
    };
    const auto [untouchedLook, untouched] = playCompiled();

    // A fresh session for the second run, so the first run leaves nothing behind in it.
    session.reset();
    SetUp();
    // A lesson that changes every part of the window it may: its look, a longer row, four steps.
    const std::string file =
        Write("every-part.lesson",
              "title \"全部\"\ncaption \"視窗\"\ndraw \"新題\"\n"
              "look titleFont=\"Ink Free\" titleSize=20 titleColor=0xFFFF0000 rowFont=\"DFKai-SB\" "
              "rowSize=20 rowColor=0xFF00FF00 buttonFont=\"Ink Free\" buttonSize=12 box=30\n"
              "numbers a b c d from 1 to 9\nrow a \"+\" b \"+\" c \"+\" d \"=\"\n"
              "step \"一\"\nwrite \"{a}\" column=1 row=1\nstep \"二\"\nwrite \"{b}\" column=2 row=1\n"
              "step \"三\"\nwrite \"{c}\" column=3 row=1\nstep \"四\"\nwrite \"{d}\" column=4 row=1\n");
    lesson().Activate();
    chooser().Choose({"", file});
    ASSERT_EQ(Playing(), "every-part");
    Wait(1);
    session->LessonHost()->StepButtons()[0]->Click();
    Wait(3);
    // The difficulty slider is moved while the file plays and set back to 1 once the compiled
    // lesson is chosen again, before the second run draws its problem.
    lesson().tbDifficult->SetValue(2);
    chooser().Choose({});
    lesson().tbDifficult->SetValue(1);
    // Choosing the empty choice removes the lesson host, together with the step buttons the file
    // lesson had.
    EXPECT_EQ(session->LessonHost(), nullptr);
    const auto [look, state] = playCompiled();
    EXPECT_EQ(look, untouchedLook);
    EXPECT_EQ(state, untouched);
}

}  // namespace
