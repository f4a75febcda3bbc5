// The warm-up paints a step's entrance where no one sees it, only once the board has been painted and
// while it stands still, and ends as soon as the lesson moves or the entrance is over.
#include "app/PaintingWarmUp.h"
#include "tests/support/LessonFixture.h"
#include "ui/host/Render_qt.h"
#include "ui/shell/Application.h"
#include "ui/time/Scheduler.h"

namespace {

class PaintingWarmUpTest : public LessonTest {
protected:
    // What the window does when it shows the board.
    void PaintTheBoard() {
        RenderForm(lesson());
        ASSERT_FALSE(lesson().NeedsRepaint());
    }
    // The problem shown, painted and still, as the teacher sees it before the first click.
    void ShowStillBoard() {
        ShowProblem(3, 4, 5);
        Wait(1);
        ASSERT_EQ(session->Scheduler().RunningAnimationCount(), 0u);
        PaintTheBoard();
    }
    TPaintingWarmUp& StartWarmUp() { return *new TPaintingWarmUp(*Application); }
};

TEST_F(PaintingWarmUpTest, OnceTheBoardIsPaintedAndStillItPaintsTheWholeEntranceOutOfSightAndEnds) {
    ShowProblem(3, 4, 5);
    Wait(1);
    TPaintingWarmUp& warmUp = StartWarmUp();
    Wait(1);
    EXPECT_EQ(warmUp.FramesPainted(), 0) << "before the board was painted";
    const int labelsBefore = session->LabelsShownOnPanel().visible;
    PaintTheBoard();
    Wait(2);
    EXPECT_EQ(warmUp.FramesPainted(), TPaintingWarmUp::kFrames);
    EXPECT_TRUE(warmUp.Finished());
    EXPECT_EQ(session->Scheduler().RunningAnimationCount(), 0u);
    EXPECT_EQ(session->LabelsShownOnPanel().visible, labelsBefore);
    EXPECT_FALSE(lesson().NeedsRepaint()) << "the window would have repainted for it";
    const std::size_t timersAfter = session->Scheduler().ArmedTimerCount();
    Wait(1);
    EXPECT_EQ(warmUp.FramesPainted(), TPaintingWarmUp::kFrames);
    EXPECT_EQ(session->Scheduler().ArmedTimerCount(), timersAfter);
}

TEST_F(PaintingWarmUpTest, WhileLabelsEnterItWaitsAndPaintsOnceTheBoardIsStill) {
    StartWalkthroughOf(3, 4, 5);
    PaintTheBoard();
    TPaintingWarmUp& warmUp = StartWarmUp();
    Wait(0.4);
    EXPECT_GT(session->Scheduler().RunningAnimationCount(), 0u);
    EXPECT_EQ(warmUp.FramesPainted(), 0);
    EXPECT_FALSE(warmUp.Finished());
    Wait(20);
    PaintTheBoard();
    Wait(2);
    EXPECT_EQ(warmUp.FramesPainted(), TPaintingWarmUp::kFrames);
}

TEST_F(PaintingWarmUpTest, AClickThatStartsAStepEndsItAndTheStepPlaysAsWithoutIt) {
    ShowStillBoard();
    TPaintingWarmUp& warmUp = StartWarmUp();
    Wait(1);
    const int painted = warmUp.FramesPainted();
    EXPECT_GT(painted, 0);
    EXPECT_LT(painted, TPaintingWarmUp::kFrames);
    lesson().btnStep3->Click();
    Wait(0.1);
    EXPECT_TRUE(warmUp.Finished());
    EXPECT_EQ(warmUp.FramesPainted(), painted);
    Wait(20);
    const TLessonSession::TShownLabels shown = session->LabelsShownOnPanel();
    EXPECT_EQ(shown.visible, 60);
    EXPECT_EQ(shown.opaque, 60);
}

}  // namespace
