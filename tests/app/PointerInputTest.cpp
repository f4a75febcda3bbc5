// Mouse presses reach the board as a teacher expects: only the primary button
// presses anything, and while the view is blank a press acts on nothing.
#include "tests/support/LessonFixture.h"

namespace {

// The fixture seeds the draw, activates the lesson and waits one second so that "出題" and "排列方法"
// are in view. It then records the drawn problem as the baseline that ExpectNothingPressed
// compares against.
class PointerInputTest : public LessonTest {
protected:
    void SetUp() override {
        LessonTest::SetUp();
        RandSeed(5);
        lesson().Activate();
        Wait(1);  // "出題" and "排列方法" in view
        // The snapshot is taken after the wait, so any later change in Problem() can only come
        // from a new problem being drawn.
        problem = Problem();
    }
    // Joins the three number texts in order. For example, a row of 3, 4, 5 reads "345".
    UnicodeString Problem() {
        return lesson().txtNbr1->Text() + lesson().txtNbr2->Text() + lesson().txtNbr3->Text();
    }
    // The press and release land on the same point with no move between them, so a slider under it
    // sees no drag. The primary button is the default.
    void ClickAt(TPointF at, TMouseButton button = TMouseButton::Left) {
        lesson().PointerDown(button, at);
        lesson().PointerUp(button, at);
    }
    // Nothing on the board changed: same problem, no presentation, still open.
    void ExpectNothingPressed() {
        EXPECT_EQ(Problem(), problem);
        EXPECT_EQ(Animation_JobCounter, 0);
        EXPECT_TRUE(lesson().btnStep3->Visible());
        EXPECT_FALSE(lesson().Closed());
    }

    // This is set once in SetUp and never refreshed, so within one test any press that acts fails
    // every check after it.
    UnicodeString problem;
};

TEST_F(PointerInputTest, ThePrimaryButtonPressesAStepButton) {
    ClickAt(MiddleOf(*lesson().btnStep3));
    EXPECT_FALSE(lesson().btnStep3->Visible());
    // The walkthrough queues 60 jobs, so seeing that count shows the click reached the step's
    // handler.
    EXPECT_EQ(Animation_JobCounter, 60) << "the walkthrough began";
}

TEST_F(PointerInputTest, OtherButtonsPressNothing) {
    // Three buttons times three targets gives nine presses on one unchanged board.
    for (TMouseButton button : {TMouseButton::Right, TMouseButton::Middle, TMouseButton::Other})
        for (TControl* target :
             {static_cast<TControl*>(lesson().btnStep1), static_cast<TControl*>(lesson().btnStep3),
              static_cast<TControl*>(lesson().Button1)}) {
            SCOPED_TRACE(target->Name);
            ClickAt(MiddleOf(*target), button);
            ExpectNothingPressed();
        }
}

TEST_F(PointerInputTest, OtherButtonsDoNotMoveASlider) {
    const float before = lesson().tbTimeScale->Value();
    // This point is 95 units in from the slider's left edge, at mid-height. The same offset is
    // used below as the far end of a drag.
    const TPointF rightEnd{lesson().tbTimeScale->Position().X + 95, MiddleOf(*lesson().tbTimeScale).Y};
    ClickAt(rightEnd, TMouseButton::Right);
    EXPECT_FLOAT_EQ(lesson().tbTimeScale->Value(), before);
}

TEST_F(PointerInputTest, PressesOnTheBlankViewActOnNothing) {
    lesson().KeyDown(vk::Period);
    ASSERT_TRUE(lesson().Blanked());
    for (TControl* target :
         {static_cast<TControl*>(lesson().btnStep1), static_cast<TControl*>(lesson().btnStep3),
          static_cast<TControl*>(lesson().Button1), static_cast<TControl*>(lesson().tbTimeScale)}) {
        SCOPED_TRACE(target->Name);
        ClickAt(MiddleOf(*target));
        ExpectNothingPressed();
    }
    // The slider was clicked at its middle in the loop above, yet its value must still read 3.
    EXPECT_FLOAT_EQ(lesson().tbTimeScale->Value(), 3);
    lesson().KeyDown(vk::B);
    EXPECT_FALSE(lesson().Blanked()) << "the keys that unblank still do";
    // Checking that the timer is off first makes its enabling below attributable to this one
    // click.
    ASSERT_FALSE(lesson().timStep3->Enabled());
    ClickAt(MiddleOf(*lesson().btnStep1));
    EXPECT_TRUE(lesson().timStep3->Enabled()) << "a new problem was drawn";
}

// The press starts on Button1 before the view goes blank. Period is then pressed twice, to blank
// the view and bring it back. The release, back in view on the same button, must not close the
// lesson.
TEST_F(PointerInputTest, APressHeldWhileTheViewGoesBlankEndsWithoutActing) {
    const TPointF exit = MiddleOf(*lesson().Button1);
    lesson().PointerDown(TMouseButton::Left, exit);
    lesson().KeyDown(vk::Period);
    lesson().KeyDown(vk::Period);
    lesson().PointerUp(TMouseButton::Left, exit);
    EXPECT_FALSE(lesson().Closed());
}

// Whatever comes over the board while a press is held (the blank view, the
// about text) ends the press: released on a button it does not fire, and a
// slider held by it stays where the press put it.
TEST_F(PointerInputTest, APressHeldWhileTheBoardIsCoveredEndsWithoutActing) {
    // Each cover is a name for the trace and the key that both shows and hides it.
    const struct {
        const char* name;
        int coverKey;
    } covers[] = {{"the blank view", vk::Period}, {"the about text", vk::F1}};
    for (const auto& cover : covers)
        for (TControl* target :
             {static_cast<TControl*>(lesson().btnStep3), static_cast<TControl*>(lesson().Button1)}) {
            SCOPED_TRACE(std::string(cover.name) + " over " + target->Name);
            lesson().PointerDown(TMouseButton::Left, MiddleOf(*target));
            lesson().KeyDown(cover.coverKey);
            lesson().PointerUp(TMouseButton::Left, MiddleOf(*target));
            lesson().KeyDown(cover.coverKey);  // uncovered again
            // These checks confirm the cover is gone before the next iteration, so no state leaks
            // from one cover into the next.
            ASSERT_FALSE(lesson().Blanked());
            ASSERT_FALSE(lesson().AboutShown());
            ExpectNothingPressed();
        }

    const float y = MiddleOf(*lesson().tbTimeScale).Y, left = lesson().tbTimeScale->Position().X;
    lesson().PointerDown(TMouseButton::Left, {left + 50, y});
    // The value is read after the press, so the press may set it. Only the drag made while the
    // about card is up must have no effect.
    const float pressedAt = lesson().tbTimeScale->Value();
    lesson().KeyDown(vk::F1);
    lesson().PointerMove({left + 95, y});
    lesson().PointerUp(TMouseButton::Left, {left + 95, y});
    EXPECT_FLOAT_EQ(lesson().tbTimeScale->Value(), pressedAt) << "the slider was not dragged under the card";
}

}  // namespace
