// The scheduler wakes the program only while a timer runs or an animation
// moves; otherwise there is no deadline and the program sleeps.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>

#include "tests/support/VirtualTime.h"
#include "ui/controls/Form.h"
#include "ui/controls/Label.h"
#include "ui/time/FloatAnimation.h"
#include "ui/time/Timer.h"

namespace {

// A label with a half-second fade of its Opacity and a 100 ms timer, both left off. The form owns
// them, and TearDown destroys the form before the virtual time base is torn down.
class SchedulerTest : public VirtualTimeTest {
protected:
    void SetUp() override {
        VirtualTimeTest::SetUp();
        label = new TLabel(form.get());
        label->SetParent(form.get());
        fade = new TFloatAnimation(label);
        fade->SetParent(label);
        fade->PropertyName = "Opacity";
        fade->Duration = 0.5f;
        timer = new TTimer(form.get());
        timer->SetInterval(100);
    }
    void TearDown() override {
        form.reset();
        VirtualTimeTest::TearDown();
    }

    std::int64_t NowUs() { return clock.MonotonicUs(); }

    std::unique_ptr<TForm> form = RootForm();
    TLabel* label = nullptr;
    TFloatAnimation* fade = nullptr;
    TTimer* timer = nullptr;
};

// A running timer's deadline is one interval from enabling, and a running animation's is the next
// frame. After 600 ms the 500 ms fade has finished and left the scheduler.
TEST_F(SchedulerTest, NothingWaitsWhenNoTimerRunsAndNoAnimationMoves) {
    EXPECT_FALSE(scheduler().NextDeadlineUs());

    timer->SetEnabled(true);
    EXPECT_EQ(scheduler().NextDeadlineUs(), NowUs() + 100'000);
    timer->SetEnabled(false);
    EXPECT_FALSE(scheduler().NextDeadlineUs());

    fade->SetEnabled(true);
    EXPECT_EQ(scheduler().NextDeadlineUs(), NowUs() + TScheduler::kAnimationFrameUs);
    WaitMs(600);
    EXPECT_FALSE(scheduler().NextDeadlineUs());
    EXPECT_EQ(scheduler().RunningAnimationCount(), 0u);
}

TEST_F(SchedulerTest, AnimationClockTicksAtTheDisplayRateWhileAnAnimationRuns) {
    fade->SetEnabled(true);
    const std::int64_t startUs = NowUs();

    // Deadlines fall on whole frames counted from the start, with no drift.
    for (int frame = 1; frame <= 5; ++frame) {
        EXPECT_EQ(scheduler().NextDeadlineUs(), startUs + frame * TScheduler::kAnimationFrameUs);
        WaitUs(TScheduler::kAnimationFrameUs);
    }
}

// Stopping the last animation and the handler's own timer from inside the tick must leave no
// deadline.
TEST_F(SchedulerTest, HandlerThatStopsTheLastAnimationAndItsOwnTimerLeavesNothingToWaitFor) {
    fade->SetEnabled(true);
    timer->OnTimer = [this](TObject*) {
        fade->SetEnabled(false);
        timer->SetEnabled(false);
    };
    timer->SetEnabled(true);

    WaitMs(100);

    EXPECT_FALSE(fade->Running());
    EXPECT_FALSE(scheduler().NextDeadlineUs());
}

TEST_F(SchedulerTest, HandlerThatFreesARunningAnimationLeavesNothingToWaitFor) {
    fade->SetEnabled(true);
    timer->OnTimer = [this](TObject*) {
        // Freeing the animation mid-turn must also remove it from the running count.
        fade->Free();
        timer->SetEnabled(false);
    };
    timer->SetEnabled(true);

    WaitMs(100);

    EXPECT_EQ(scheduler().RunningAnimationCount(), 0u);
    EXPECT_FALSE(scheduler().NextDeadlineUs());
    WaitMs(1000);
}

TEST_F(SchedulerTest, AnimationStartedByATimerHandlerRunsOnTheHandlersMoment) {
    timer->OnTimer = [this](TObject*) {
        fade->SetEnabled(true);
        timer->SetEnabled(false);
    };
    timer->SetEnabled(true);
    fade->StartValue = 0;
    fade->StopValue = 1;

    WaitMs(100);
    EXPECT_EQ(label->Opacity(), 0.0f);
    // Both opacity checks depend on the frames being counted from the tick at 100 ms.
    WaitUs(15 * TScheduler::kAnimationFrameUs);  // frames count from the tick, not from zero

    // The fade runs from 0 to 1 over 500,000 µs, so after 15 frames the opacity is 15 frame
    // lengths divided by 500,000.
    EXPECT_NEAR(label->Opacity(), 15.0 * TScheduler::kAnimationFrameUs / 500'000, 1e-4);
}

}  // namespace

namespace {

// However long a script waits, time stays a defined number: a step back, or
// one that would carry the clock past its range, is not taken.
TEST_F(SchedulerTest, TheVirtualClockTakesNoStepBackOrPastItsRange) {
    timer->SetEnabled(true);
    const std::int64_t before = NowUs();
    // A negative step, the full range, and a step just over a quarter of the range are each
    // refused: AdvanceBy returns false and the time does not move.
    for (const std::int64_t us : {std::int64_t(-1), std::numeric_limits<std::int64_t>::max(),
                                  std::numeric_limits<std::int64_t>::max() / 4 + 1}) {
        EXPECT_FALSE(clock.AdvanceBy(scheduler(), us)) << us;
        EXPECT_EQ(NowUs(), before);
    }
    EXPECT_TRUE(clock.AdvanceBy(scheduler(), 1'000'000'000'000)) << "eleven and a half days";
    // After a large accepted step, the timer's next deadline lies one interval past the new time.
    EXPECT_EQ(scheduler().NextDeadlineUs(), NowUs() + 100'000) << "the timer kept its step";
}

}  // namespace
