// A lesson file played in the lesson window: its buttons, their lifecycle,
// keys, activation, errors shown over the board, and a file saved while it plays.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <fstream>
#include <string>

#include "app/LessonHost.h"
#include "tests/support/LessonFixture.h"

namespace {

// Two numbers and `steps` steps; step k writes its number k at column k, the last job of
// step 1 starting at 2 s and an earlier-recorded one at 5 s, so that the latest start is not the last job's.
std::string LessonWithSteps(int steps) {
    std::string text =
        "title \"測試\"\n"
        "numbers a b from 1 to 9 distinct\n"
        "row a \"+\" b\n";
    for (int k = 1; k <= steps; ++k) {
        text += "step \"第" + std::to_string(k) + "步\"\n";
        text += "write \"{a}\" column=" + std::to_string(k) + " row=0 start=5\n";
        text += "write \"{b}\" column=" + std::to_string(k) + " row=1 start=2\n";
    }
    return text;
}

class LessonHostTest : public LessonTest {
protected:
    TfLessonHost& Play(const std::string& text, const std::string& file = "") {
        return session->PlayLesson(TLessonSource{"test", file, text});
    }
    TfLessonHost& host() { return *session->LessonHost(); }
    TButton* DrawButton() { return lesson().btnStep1; }
    TButton* StepButton(int step) { return host().StepButtons()[std::size_t(step - 1)]; }
    // Which buttons show: "出題" first, then the lesson's step buttons.
    std::string Shown() {
        std::string shown = DrawButton()->Visible() ? "D" : "-";
        for (TButton* button : host().StepButtons()) shown += button->Visible() ? "S" : "-";
        return shown;
    }
};

TEST_F(LessonHostTest, TheButtonsStandInOneRowForOneToFourSteps) {
    struct Case {
        int steps;
        float drawLeft;
    };
    for (const Case& c : {Case{1, 512}, Case{2, 512}, Case{3, 344}, Case{4, 176}}) {
        session.reset();
        SetUp();
        Play(LessonWithSteps(c.steps));
        lesson().Activate();
        EXPECT_EQ(DrawButton()->Position().X, c.drawLeft) << c.steps;
        EXPECT_EQ(DrawButton()->Position().Y, 700);
        for (int k = 1; k <= c.steps; ++k) {
            EXPECT_EQ(StepButton(k)->Position().X, c.drawLeft + 168 * float(k)) << c.steps;
            EXPECT_EQ(StepButton(k)->Width(), 161);
            EXPECT_EQ(StepButton(k)->Text(), u"第" + IntToStr(k) + u"步");
        }
        // With two steps they are the compiled buttons at their places.
        if (c.steps == 2) {
            EXPECT_EQ(StepButton(1), lesson().btnStep3);
            EXPECT_EQ(StepButton(2), lesson().btnStep4);
            EXPECT_EQ(lesson().btnStep3->Position().X, 680);
            EXPECT_EQ(lesson().btnStep4->Position().X, 848);
        }
        EXPECT_EQ(lesson().Label2->Text(), u"測試");
        // Past the compiled two, the window's own buttons, named as scripts name the others.
        for (int k = 3; k <= c.steps; ++k) {
            const std::string name = "btnStep" + std::to_string(k + 2);
            bool named = false;
            for (int i = 0; i < lesson().ComponentCount(); ++i)
                named |= lesson().Components(i) == StepButton(k) && lesson().Components(i)->Name == name;
            EXPECT_TRUE(named) << name;
        }
    }
}

TEST_F(LessonHostTest, EachButtonComesBackWhenTheLatestStartOfTheStepBeforeHasPassed) {
    Play(LessonWithSteps(3));
    lesson().tbTimeScale->SetValue(2);  // time scale 1
    lesson().Activate();
    EXPECT_EQ(Shown(), "D---");
    Wait(0.99);
    EXPECT_EQ(Shown(), "D---");
    Wait(0.02);
    EXPECT_EQ(Shown(), "DS--");
    StepButton(1)->Click();
    EXPECT_EQ(Shown(), "----") << "never back during its own presentation";
    EXPECT_EQ(host().StepsPressed(), 1);
    Wait(4.99);  // the step's last job starts at 2 s, its latest at 5 s
    EXPECT_EQ(Shown(), "----");
    Wait(0.02);
    EXPECT_EQ(Shown(), "--S-");
    StepButton(2)->Click();
    Wait(5.01);
    StepButton(3)->Click();
    EXPECT_EQ(Shown(), "----");
    Wait(5.01);
    EXPECT_EQ(Shown(), "D---") << "after the last step, 出題";
}

TEST_F(LessonHostTest, ANewProblemEndsWhatThePreviousOneHadPendingButTheDrawButtonsTimer) {
    Play(LessonWithSteps(2));
    lesson().tbTimeScale->SetValue(2);
    lesson().Activate();
    Wait(1.01);
    StepButton(1)->Click();
    Wait(5.01);
    StepButton(2)->Click();  // "出題" comes back 5 s from here
    Wait(1);
    lesson().Activate();  // a new problem 1 s into the last step
    EXPECT_EQ(host().StepsPressed(), 0);
    EXPECT_EQ(Animation_JobCounter, 0) << "the engine was reset";
    EXPECT_EQ(lesson().paneCAL->ComponentCount(), 0) << "the panel was cleared";
    Wait(1.01);
    StepButton(1)->Click();  // the new problem's first step, 2 s into the old step
    Wait(3.0);
    EXPECT_TRUE(DrawButton()->Visible()) << "the timer that brings 出題 back stays";
    EXPECT_FALSE(StepButton(2)->Visible());
    Wait(2.02);
    EXPECT_TRUE(StepButton(2)->Visible()) << "step 2 comes back for the new problem's own step 1";
}

TEST_F(LessonHostTest, ForwardKeysPressTheFurthestButtonInViewAndNeverAHiddenOne) {
    Play(LessonWithSteps(2));
    lesson().Activate();
    lesson().KeyDown(vk::Next);  // only 出題 shows: a new draw
    EXPECT_EQ(host().StepsPressed(), 0);
    Wait(1.01);
    lesson().KeyDown(vk::Space);
    EXPECT_EQ(host().StepsPressed(), 1) << "step 1, the furthest in view";
    lesson().KeyDown(vk::Next);  // nothing shows now
    EXPECT_EQ(host().StepsPressed(), 1);
    lesson().KeyDown(vk::Prior);  // 出題 is hidden
    EXPECT_EQ(host().StepsPressed(), 1);
    Wait(10);
    lesson().KeyDown(vk::Right);
    EXPECT_EQ(host().StepsPressed(), 2);
    Wait(10);
    lesson().KeyDown(vk::Prior);
    EXPECT_EQ(host().StepsPressed(), 0) << "PageUp draws when 出題 is in view";
}

TEST_F(LessonHostTest, AStepThatFailsForItsProblemRecordsNothingAndSaysWhy) {
    // Checked at load for 64 spread problems, none of them 537.
    Play(
        "title \"t\"\nnumbers a from 0 to 1000\nrow a\nstep \"s\"\n"
        "write \"ok\" column=0 row=0\nwrite \"{1 / (a - 537)}\" column=0 row=1\n");
    ASSERT_TRUE(host().ShownErrors().empty()) << host().ShownErrors().front();
    lesson().Activate();
    for (int draws = 0; draws < 100'000 && lesson().txtNbr1->Text() != u"537"; ++draws) host().DrawProblem();
    ASSERT_EQ(lesson().txtNbr1->Text(), u"537");
    Wait(1.01);
    StepButton(1)->Click();
    ASSERT_EQ(host().ShownErrors().size(), 1u);
    EXPECT_EQ(host().ShownErrors().front(), "test.lesson:6: division by zero");
    EXPECT_EQ(Animation_JobCounter, 0) << "not half a board";
    EXPECT_EQ(lesson().paneCAL->ComponentCount(), 0);
    EXPECT_TRUE(DrawButton()->Visible()) << "the teacher can draw again";
    host().DrawProblem();
    EXPECT_TRUE(host().ShownErrors().empty()) << "a new problem takes the error away";
}

class LessonReloadTest : public LessonHostTest {
protected:
    void Save(const std::string& text) { std::ofstream(file, std::ios::binary | std::ios::trunc) << text; }
    QTemporaryDir folder;
    std::string file = folder.filePath("live.lesson").toStdString();
};

TEST_F(LessonReloadTest, ASavedFileReplaysTheCurrentStepWithTheSameProblem) {
    Save(LessonWithSteps(2));
    Play(LessonWithSteps(2), file);
    lesson().tbTimeScale->SetValue(2);
    lesson().Activate();
    const std::u16string a = lesson().txtNbr1->Text(), b = lesson().txtNbr2->Text();
    Wait(1.01);
    StepButton(1)->Click();
    Wait(5.01);
    StepButton(2)->Click();
    Wait(6);

    std::string changed = LessonWithSteps(2);
    changed.replace(changed.find("write \"{b}\" column=2"), 20, "write \"{b}!\" column=2");
    Save(changed);
    host().Reload();
    EXPECT_TRUE(host().ShownErrors().empty());
    EXPECT_EQ(lesson().txtNbr1->Text(), a) << "the same problem";
    EXPECT_EQ(lesson().txtNbr2->Text(), b);
    Wait(1);  // the first step is replayed at once, then the second as when it was pressed
    EXPECT_EQ(host().StepsPressed(), 2);
    Wait(6);
    std::u16string written;
    for (int i = 0; i < lesson().paneCAL->ComponentCount(); ++i)
        if (auto* label = dynamic_cast<TLabel*>(lesson().paneCAL->Components(i))) written += label->Text();
    EXPECT_EQ(written, a + b + a + b + u"!") << "step 1's labels, then step 2's new ones";

    Save(changed + "wirte \"x\"\n");
    host().Reload();
    ASSERT_EQ(host().ShownErrors().size(), 1u);
    EXPECT_EQ(host().ShownErrors().front(), file + ":10: unknown command 'wirte'");
    host().DrawProblem();
    Wait(1.01);
    StepButton(1)->Click();
    EXPECT_EQ(host().StepsPressed(), 1) << "the last valid version plays on";
    EXPECT_EQ(host().ShownErrors().size(), 1u) << "the band stays until the file is mended";

    Save(changed);
    host().Reload();
    EXPECT_TRUE(host().ShownErrors().empty());
}

TEST_F(LessonReloadTest, SavingTheFileIsNoticedWithinASecond) {
    Save(LessonWithSteps(1));
    Play(LessonWithSteps(1), file);
    lesson().Activate();
    // As most editors save: a new file written beside it, then renamed over it.
    const std::string temporary = file + ".new";
    std::ofstream(temporary) << "title \"改過\"\n"
                             << LessonWithSteps(1).substr(LessonWithSteps(1).find('\n') + 1);
    std::filesystem::rename(temporary, file);
    QElapsedTimer elapsed;
    elapsed.start();
    while (lesson().Label2->Text() != u"改過" && elapsed.elapsed() < 3000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        Wait(0.05);
    }
    EXPECT_EQ(lesson().Label2->Text(), u"改過");
    EXPECT_EQ(lesson().Caption, u"改過") << "the window's title follows, the caption being the title's";
    EXPECT_LT(elapsed.elapsed(), 1000) << "noticed and read within a second";
}

}  // namespace
