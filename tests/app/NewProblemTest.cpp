// However a new problem is drawn (the window activated again, "出題" clicked
// or pressed with a presenter's key), nothing of the old problem is left
// pending: "計算結果" comes back only once the new problem's own walkthrough
// has got as far, and the working is always that of the number row.
#include <string>

#include "tests/support/LessonFixture.h"
#include "ui/controls/Label.h"

namespace {

enum class TDrawnBy { Activation, Mouse, BackKey, ForwardKey };

struct NewProblemCase {
    const char* name;
    TDrawnBy drawnBy;
    // How far the walkthrough of the old problem had got, in seconds at the starting speed.
    double intoWalkthrough;
};

const NewProblemCase kCases[] = {
    {"ActivationAsTheWalkthroughStarts", TDrawnBy::Activation, 0},
    {"ActivationAfterTheHeadings", TDrawnBy::Activation, 1},
    {"ActivationAmongTheProducts", TDrawnBy::Activation, 7.5},
    {"ActivationJustBeforeTheResultButton", TDrawnBy::Activation, 12.7},
    {"ActivationWithTheResultButtonShown", TDrawnBy::Activation, 13},
    {"MouseAfterTheHeadings", TDrawnBy::Mouse, 1.5},
    {"MouseAmongTheProducts", TDrawnBy::Mouse, 6},
    {"MouseJustBeforeTheResultButton", TDrawnBy::Mouse, 12.7},
    {"BackKeyAmongTheProducts", TDrawnBy::BackKey, 3},
    {"ForwardKeyAmongTheProducts", TDrawnBy::ForwardKey, 9},
};

// Seconds at the starting speed (0.75) from "排列方法" to "計算結果", and from
// "計算結果" to the timer that brings "出題" back.
constexpr int kWalkthroughMs = 12750;
constexpr double kWorkingSeconds = 26.625;

class NewProblemTest : public LessonTest, public ::testing::WithParamInterface<NewProblemCase> {
protected:
    // The old problem's walkthrough, `seconds` in, when the new problem is drawn.
    void DrawNewProblemInto(const NewProblemCase& c) {
        if (c.drawnBy == TDrawnBy::Activation) {
            StartWalkthroughOf(5, 6, 2);
            Wait(c.intoWalkthrough);
            lesson().Activate();
            return;
        }
        // "出題" is hidden while a walkthrough plays; it is in view then only when
        // the timer of a working abandoned by an activation brings it back.
        StartWalkthroughOf(9, 8, 7);
        Wait(kWalkthroughMs / 1000.0);
        lesson().btnStep4->Click();
        Wait(kWorkingSeconds - 1 - c.intoWalkthrough);
        StartWalkthroughOf(5, 6, 2);
        Wait(c.intoWalkthrough);
        ASSERT_TRUE(lesson().btnStep1->Visible());
        ASSERT_FALSE(lesson().btnStep4->Visible());
        switch (c.drawnBy) {
            case TDrawnBy::Mouse:
                lesson().PointerDown(TMouseButton::Left, MiddleOf(*lesson().btnStep1));
                lesson().PointerUp(TMouseButton::Left, MiddleOf(*lesson().btnStep1));
                break;
            case TDrawnBy::BackKey:
                lesson().KeyDown(vk::Prior);
                break;
            default:
                lesson().KeyDown(vk::Space);
                break;
        }
    }

    int Row(TLabel* number) { return StrToInt(number->Text()); }

    // What block 1 shows in one of its rows (0 heading … 3 result), left to right.
    std::string FirstBlockRow(int row) {
        std::string text;
        for (float x = 0; x < 8 * BoxSize; x += BoxSize)
            for (int i = 0; i < lesson().paneCAL->ComponentCount(); ++i) {
                auto* label = dynamic_cast<TLabel*>(lesson().paneCAL->Components(i));
                if (label && label->Visible() && label->Position().X == x &&
                    label->Position().Y == row * BoxSize)
                    text += Utf8(label->Text());
            }
        return text;
    }
};

TEST_P(NewProblemTest, LeavesNothingOfTheOldProblemPending) {
    ASSERT_NO_FATAL_FAILURE(DrawNewProblemInto(GetParam()));
    const UnicodeString drawn =
        lesson().txtNbr1->Text() + lesson().txtNbr2->Text() + lesson().txtNbr3->Text();

    Wait(15);  // longer than any walkthrough's wait for "計算結果"
    EXPECT_FALSE(lesson().btnStep4->Visible()) << "no walkthrough of the new problem has begun";
    EXPECT_FALSE(lesson().timStep4->Enabled());
    EXPECT_EQ(lesson().txtNbr1->Text() + lesson().txtNbr2->Text() + lesson().txtNbr3->Text(), drawn);
    EXPECT_EQ(lesson().paneCAL->ComponentCount(), 0);
}

TEST_P(NewProblemTest, BringsTheResultButtonBackOnlyWithItsOwnWalkthrough) {
    ASSERT_NO_FATAL_FAILURE(DrawNewProblemInto(GetParam()));
    Wait(1);
    ASSERT_TRUE(lesson().btnStep3->Visible());
    lesson().btnStep3->Click();

    session->WaitMs(kWalkthroughMs - 1);
    EXPECT_FALSE(lesson().btnStep4->Visible());
    session->WaitMs(1);
    EXPECT_TRUE(lesson().btnStep4->Visible());
}

// A teacher who presses "計算結果" as soon as it is in view, and "排列方法" only
// when nothing else is left, sees the working of the numbers in the row.
TEST_P(NewProblemTest, WorksOutTheNumbersInTheNumberRow) {
    ASSERT_NO_FATAL_FAILURE(DrawNewProblemInto(GetParam()));
    const int n1 = Row(lesson().txtNbr1), n2 = Row(lesson().txtNbr2), n3 = Row(lesson().txtNbr3);
    for (int quarter = 0; quarter < 60 && !lesson().btnStep4->Visible(); ++quarter) Wait(0.25);
    if (!lesson().btnStep4->Visible()) {
        lesson().btnStep3->Click();
        Wait(kWalkthroughMs / 1000.0);
    }
    ASSERT_TRUE(lesson().btnStep4->Visible());
    lesson().btnStep4->Click();
    Wait(kWorkingSeconds + 1);

    EXPECT_EQ(std::tuple(lesson().AA, lesson().BB, lesson().CC), std::tuple(n1, n2, n3));
    const std::string product = std::to_string(n1) + "x" + std::to_string(n2) + "x" + std::to_string(n3);
    EXPECT_EQ(FirstBlockRow(0), "排列方法1");
    EXPECT_EQ(FirstBlockRow(1), product);
    EXPECT_EQ(FirstBlockRow(2), "=" + std::to_string(n1 * n2) + "x" + std::to_string(n3));
    EXPECT_EQ(FirstBlockRow(3), "=" + std::to_string(n1 * n2 * n3));
}

INSTANTIATE_TEST_SUITE_P(ByEveryWayAtSeveralMoments, NewProblemTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
