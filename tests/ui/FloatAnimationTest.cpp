// A float animation drives one property of its parent from StartValue to
// StopValue over Duration, on the scheduler's animation clock.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/VirtualTime.h"
#include "ui/controls/Form.h"
#include "ui/controls/Label.h"
#include "ui/time/FloatAnimation.h"

namespace {

// One tick of the scheduler's animation clock; waits are given in whole frames so values land on
// frame boundaries.
constexpr std::int64_t kFrameUs = TScheduler::kAnimationFrameUs;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Everything an animation could touch on a label, to see that nothing moved.
struct LabelState {
    float opacity, fontSize, x, y, rotation, width, height;
    // The defaulted comparison checks every field, so a change to any one of them fails the
    // comparison.
    bool operator==(const LabelState&) const = default;
};

LabelState StateOf(const TLabel& label) {
    return {label.Opacity(),       label.Font().Size, label.Position().X, label.Position().Y,
            label.RotationAngle(), label.Width(),     label.Height()};
}

class FloatAnimationTest : public VirtualTimeTest {
protected:
    // The position, size and font size set here are the values the unresolved-path test expects to
    // find unchanged.
    void SetUp() override {
        VirtualTimeTest::SetUp();
        label = new TLabel(form.get());
        label->SetParent(form.get());
        label->SetText(u"7");
        label->SetStyledSettings(0);
        label->SetBounds(10, 20, 40, 50);
        label->SetFontSize(20);
    }
    void TearDown() override {
        form.reset();
        VirtualTimeTest::TearDown();
    }

    // Owned and parented by the label, so the label is the animated object and frees it. It is
    // returned disabled, leaving the caller to choose when it starts.
    TFloatAnimation* Animate(const std::string& path, float start, float stop, float durationS) {
        auto* animation = new TFloatAnimation(label);
        animation->SetParent(label);
        animation->PropertyName = path;
        animation->StartValue = start;
        animation->StopValue = stop;
        animation->Duration = durationS;
        return animation;
    }

    // The label is owned by this form, so resetting the form in TearDown frees the label together
    // with every animation made by Animate.
    std::unique_ptr<TForm> form = RootForm();
    TLabel* label = nullptr;
};

TEST_F(FloatAnimationTest, NewAnimationIsOffWithAFifthOfASecondFromZeroToZero) {
    // Created with no owner and on the stack, only to read its defaults.
    TFloatAnimation animation(nullptr);
    EXPECT_FALSE(animation.Enabled());
    EXPECT_FLOAT_EQ(animation.Duration, 0.2f);
    EXPECT_EQ(animation.StartValue, 0.0f);
    EXPECT_EQ(animation.StopValue, 0.0f);
    EXPECT_FALSE(animation.StartFromCurrent);
}

TEST_F(FloatAnimationTest, EachDottedPathReachesItsPropertyFromStartToStop) {
    struct Case {
        std::string path;
        std::function<float(const TLabel&)> read;
        float start, stop;
    };
    const std::vector<Case> cases = {
        {"Opacity", [](const TLabel& l) { return l.Opacity(); }, 0, 1},
        {"Font.Size", [](const TLabel& l) { return l.Font().Size; }, 4, 40},
        {"Position.X", [](const TLabel& l) { return l.Position().X; }, -30, 300},
        {"Position.Y", [](const TLabel& l) { return l.Position().Y; }, 500, 5},
        {"RotationAngle", [](const TLabel& l) { return l.RotationAngle(); }, 0, 360},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Each path gets a fresh animation, freed at the end of its iteration, so no case sees
        // another's animation.
        TFloatAnimation* animation = Animate(c.path, c.start, c.stop, 0.2f);
        animation->SetEnabled(true);
        EXPECT_EQ(c.read(*label), c.start) << "written before Enabled returns";
        WaitUs(6 * kFrameUs);
        // After 6 frames the value is start + (stop − start) × 6 frames / 200 000 µs. The
        // tolerance is 1e-4 of the span, so for Position.X, which spans 330, it is 0.033.
        EXPECT_NEAR(c.read(*label), c.start + (c.stop - c.start) * 6 * kFrameUs / 200'000.0,
                    std::abs(c.stop - c.start) * 1e-4);
        // 6 frames plus 200 ms is past the 200 ms duration, so the stop value must be exact.
        WaitMs(200);
        EXPECT_EQ(c.read(*label), c.stop);
        animation->Free();
    }
}

TEST_F(FloatAnimationTest, EmptyOrUnresolvedPathDoesNothing) {
    // These paths fail in different ways: empty, the wrong case, a path that stops at an object
    // (Font, Position), a missing member, a member of a float, and a non-float property. Each is
    // expected to run nothing and move nothing, while Enabled still reads true.
    for (const std::string path : {"", "Font", "Font.Colour", "Opacity.X", "opacity", "Position", "Text"}) {
        SCOPED_TRACE("'" + path + "'");
        const LabelState before = StateOf(*label);
        TFloatAnimation* animation = Animate(path, 7, 9, 0.2f);
        animation->SetEnabled(true);
        EXPECT_EQ(scheduler().RunningAnimationCount(), 0u);
        WaitMs(500);
        EXPECT_EQ(StateOf(*label), before);
        EXPECT_TRUE(animation->Enabled());
        animation->Free();
    }
}

TEST_F(FloatAnimationTest, ValueMovesLinearlyWithTheTimeOfEachFrame) {
    // 30 frames long, so that frames fall on simple fractions.
    TFloatAnimation* animation = Animate("Position.X", 100, 400, float(30 * kFrameUs) / 1e6f);
    animation->SetEnabled(true);
    int framesSoFar = 0;
    for (int frame : {1, 10, 15, 24, 29}) {
        // Time accumulates, so each step waits only the frames since the last checkpoint.
        WaitUs((frame - framesSoFar) * kFrameUs);
        framesSoFar = frame;
        EXPECT_NEAR(label->Position().X, 100 + 300 * frame / 30.0, 0.01) << "frame " << frame;
    }
    // Frame 30 reaches the end exactly, so the value must equal the stop value with no tolerance.
    WaitUs(kFrameUs);
    EXPECT_EQ(label->Position().X, 400);
}

TEST_F(FloatAnimationTest, BetweenFramesThePropertyKeepsTheValueOfTheLastFrame) {
    Animate("Opacity", 0, 1, 1.0f)->SetEnabled(true);
    WaitUs(kFrameUs);
    const float afterOneFrame = label->Opacity();

    // One microsecond short of the next frame, so the property must not have moved since the last
    // tick.
    WaitUs(kFrameUs - 1);

    EXPECT_EQ(label->Opacity(), afterOneFrame);
}

TEST_F(FloatAnimationTest, AnimationEnabledWhileItsLabelIsHiddenNeverRunsEvenAfterTheLabelIsShown) {
    label->SetOpacity(0.3f);
    label->SetVisible(false);
    TFloatAnimation* fade = Animate("Opacity", 0, 1, 0.2f);

    fade->SetEnabled(true);
    label->SetVisible(true);
    fade->SetEnabled(true);  // already true: changes nothing
    WaitMs(1000);

    EXPECT_EQ(label->Opacity(), 0.3f);
    EXPECT_TRUE(fade->Enabled());
    EXPECT_FALSE(fade->Running());

    // Only a change from false to true starts it.
    fade->SetEnabled(false);
    fade->SetEnabled(true);
    // The restart writes the start value of 0 at once, replacing the 0.3 the label had kept.
    EXPECT_EQ(label->Opacity(), 0.0f);
    WaitMs(300);
    EXPECT_EQ(label->Opacity(), 1.0f);
}

TEST_F(FloatAnimationTest, GrowthFromCurrentStartsAtTheLabelsFontSizeNotAtZero) {
    // With StartFromCurrent set, enabling copies the label's 26.4 into StartValue, so the start
    // value of 0 given to Animate is never shown.
    label->SetFontSize(26.4f);
    TFloatAnimation* growth = Animate("Font.Size", 0, 40, 0.5f);
    growth->StartFromCurrent = true;

    growth->SetEnabled(true);
    EXPECT_EQ(label->Font().Size, 26.4f);
    EXPECT_EQ(growth->StartValue, 26.4f);

    float previous = label->Font().Size;
    // The font size must never shrink on any frame, and the test expects 30 frames to cover the
    // half-second duration.
    for (int frame = 1; frame <= 30; ++frame) {
        WaitUs(kFrameUs);
        EXPECT_GE(label->Font().Size, previous) << "frame " << frame;
        previous = label->Font().Size;
    }
    EXPECT_EQ(label->Font().Size, 40);
}

TEST_F(FloatAnimationTest, DurationBelowAMillisecondOrNotANumberShowsTheStopValueAtOnce) {
    // Durations of 0.5 ms, 0.9 ms, zero, a negative one and NaN are all expected to write 0.75 at
    // once and leave nothing running and no deadline pending.
    for (float durationS : {0.0005f, 0.0009f, 0.0f, -1.0f, kNaN}) {
        SCOPED_TRACE(durationS);
        label->SetOpacity(0.5f);
        TFloatAnimation* fade = Animate("Opacity", 0, 0.75f, durationS);
        fade->StartFromCurrent = true;

        fade->SetEnabled(true);

        EXPECT_EQ(label->Opacity(), 0.75f);
        EXPECT_TRUE(fade->Enabled());
        EXPECT_FALSE(fade->Running());
        EXPECT_FALSE(scheduler().NextDeadlineUs());
        fade->Free();
    }
}

TEST_F(FloatAnimationTest, DurationOfOneMillisecondStillRunsFromTheStartValue) {
    // A duration of exactly 1 ms still counts as running: the start value is shown first, and the
    // stop value one frame later.
    TFloatAnimation* fade = Animate("Opacity", 0, 1, 0.001f);
    fade->SetEnabled(true);
    EXPECT_EQ(label->Opacity(), 0.0f);
    WaitUs(kFrameUs);
    EXPECT_EQ(label->Opacity(), 1.0f);
}

TEST_F(FloatAnimationTest, FinishedAnimationLeavesTheStopValueAndStaysEnabled) {
    TFloatAnimation* fade = Animate("Opacity", 0.25f, 0.8f, 0.2f);
    fade->SetEnabled(true);
    WaitMs(250);

    EXPECT_EQ(label->Opacity(), 0.8f);
    EXPECT_TRUE(fade->Enabled());
    EXPECT_FALSE(fade->Running());

    // Enabled is already true, so enabling again does not restart the animation, and the hand-set
    // opacity of 0.1 survives.
    label->SetOpacity(0.1f);
    fade->SetEnabled(true);  // no change, no restart
    WaitMs(250);
    EXPECT_EQ(label->Opacity(), 0.1f);
}

TEST_F(FloatAnimationTest, DisablingMidwayLeavesThePropertyWhereItWas) {
    // 0 to 300 over 30 frames puts Y at 100 after 10 frames; the value is expected to stay there
    // once the animation is disabled.
    TFloatAnimation* move = Animate("Position.Y", 0, 300, float(30 * kFrameUs) / 1e6f);
    move->SetEnabled(true);
    WaitUs(10 * kFrameUs);

    move->SetEnabled(false);
    WaitMs(1000);

    EXPECT_NEAR(label->Position().Y, 100, 0.01);
    EXPECT_FALSE(move->Running());
    EXPECT_FALSE(scheduler().NextDeadlineUs());
}

TEST_F(FloatAnimationTest, FreedAnimationIsNoLongerAdvanced) {
    TFloatAnimation* move = Animate("Position.X", 0, 300, 1.0f);
    TFloatAnimation* spin = Animate("RotationAngle", 0, 90, 1.0f);
    move->SetEnabled(true);
    spin->SetEnabled(true);
    WaitMs(500);
    const float xWhenFreed = label->Position().X;

    move->Free();
    WaitMs(1000);

    EXPECT_EQ(label->Position().X, xWhenFreed);
    // At 1.5 s the spin, which was not freed, has finished at its stop value of 90.
    EXPECT_EQ(label->RotationAngle(), 90);
}

TEST_F(FloatAnimationTest, AnimationClockStopsWhenTheLastAnimationEnds) {
    // Durations of 0.2 s and 0.5 s: at 300 ms one is still running with a deadline pending, and at
    // 600 ms none is running and no deadline is left.
    Animate("Opacity", 0, 1, 0.2f)->SetEnabled(true);
    Animate("Position.X", 0, 1, 0.5f)->SetEnabled(true);

    WaitMs(300);
    EXPECT_EQ(scheduler().RunningAnimationCount(), 1u);
    EXPECT_TRUE(scheduler().NextDeadlineUs());

    WaitMs(300);
    EXPECT_EQ(scheduler().RunningAnimationCount(), 0u);
    EXPECT_FALSE(scheduler().NextDeadlineUs());
}

}  // namespace
