// Timers on the virtual clock: when they tick, what restarts their count, and
// in which order timers due at the same moment run.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/VirtualTime.h"
#include "ui/controls/Form.h"
#include "ui/time/Timer.h"

namespace {

// The form owns every timer, and TearDown destroys it before the virtual time base is torn down.
class TimerTest : public VirtualTimeTest {
protected:
    void TearDown() override {
        form.reset();
        VirtualTimeTest::TearDown();
    }

    std::int64_t NowMs() { return clock.MonotonicUs() / 1000; }

    // A timer that records the moment of each of its ticks in `ticksMs`.
    TTimer* MakeRecordingTimer(int intervalMs) {
        auto* timer = new TTimer(form.get());
        timer->SetInterval(intervalMs);
        timer->OnTimer = [this](TObject*) { ticksMs.push_back(NowMs()); };
        return timer;
    }

    std::unique_ptr<TForm> form = RootForm();
    std::vector<std::int64_t> ticksMs;
};

// Enabled at 1500 ms with the default 1000 ms interval, so within 4000 ms it ticks at 2500 and
// 3500.
TEST_F(TimerTest, NewTimerIsOffWithAnIntervalOfOneSecond) {
    auto* timer = new TTimer(form.get());
    timer->OnTimer = [this](TObject*) { ticksMs.push_back(NowMs()); };
    EXPECT_EQ(timer->Interval(), 1000);
    EXPECT_FALSE(timer->Enabled());
    WaitMs(1500);
    timer->SetEnabled(true);

    WaitMs(2500);

    EXPECT_EQ(ticksMs, (std::vector<std::int64_t>{2500, 3500}));
}

TEST_F(TimerTest, FirstTickComesOneIntervalAfterEnablingThenEveryInterval) {
    TTimer* timer = MakeRecordingTimer(300);
    // The first tick then comes at 800 ms (500 + 300), and later ones every 300 ms.
    WaitMs(500);  // the count starts at enabling, not at creation
    timer->SetEnabled(true);

    WaitMs(1000);

    EXPECT_EQ(ticksMs, (std::vector<std::int64_t>{800, 1100, 1400}));
}

TEST_F(TimerTest, AssigningTheCurrentValueChangesNothingAndANewValueRestartsTheCount) {
    struct Case {
        std::string assignment;
        std::function<void(TTimer&)> assign;
        std::int64_t firstTickMs;
    };
    // A 300 ms timer, enabled at 0, is assigned to at 200 ms.
    const std::vector<Case> cases = {
        {"Enabled := true", [](TTimer& t) { t.SetEnabled(true); }, 300},
        {"Interval := 300", [](TTimer& t) { t.SetInterval(300); }, 300},
        {"Interval := 400", [](TTimer& t) { t.SetInterval(400); }, 600},
        {"Interval := 50", [](TTimer& t) { t.SetInterval(50); }, 250},
        {"Enabled := false, true", [](TTimer& t) { t.SetEnabled(false), t.SetEnabled(true); }, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.assignment);
        ticksMs.clear();
        // The virtual clock carries on across cases, so each case's moments are measured from its
        // own origin.
        const std::int64_t originMs = NowMs();
        TTimer* timer = MakeRecordingTimer(300);
        timer->SetEnabled(true);
        WaitMs(200);
        c.assign(*timer);
        WaitMs(c.firstTickMs - 200);
        // Waiting exactly to the expected first tick, a count of one shows that no earlier tick
        // happened.
        ASSERT_EQ(ticksMs.size(), 1u);
        EXPECT_EQ(ticksMs[0] - originMs, c.firstTickMs);
        // Freed so it cannot tick during a later case.
        timer->Free();
    }
}

// Disabling itself inside the handler leaves nothing armed, yet the handler is kept assigned.
TEST_F(TimerTest, OneShotTimerOf12750MsWhoseHandlerDisablesItRunsOnce12_75SecondsLater) {
    auto* timer = new TTimer(form.get());
    timer->OnTimer = [&](TObject*) {
        timer->SetEnabled(false);
        ticksMs.push_back(NowMs());
    };
    timer->SetInterval(12750);
    timer->SetEnabled(true);

    WaitMs(60'000);

    EXPECT_EQ(ticksMs, (std::vector<std::int64_t>{12750}));
    EXPECT_TRUE(timer->OnTimer);
    EXPECT_FALSE(scheduler().NextDeadlineUs());
}

// Both an interval of 0 or less set at enabling and one set while running disarm the timer.
TEST_F(TimerTest, IntervalZeroOrBelowNeverFires) {
    for (int intervalMs : {0, -1}) {
        SCOPED_TRACE(intervalMs);
        TTimer* switchedOnAtZero = MakeRecordingTimer(intervalMs);
        switchedOnAtZero->SetEnabled(true);
        TTimer* setToZeroWhileRunning = MakeRecordingTimer(100);
        setToZeroWhileRunning->SetEnabled(true);
        WaitMs(50);
        setToZeroWhileRunning->SetInterval(intervalMs);

        WaitMs(10'000);

        EXPECT_TRUE(ticksMs.empty());
        EXPECT_FALSE(scheduler().NextDeadlineUs());
        switchedOnAtZero->Free();
        setToZeroWhileRunning->Free();
    }
}

// Armed in the order b, c, a, and all due together every 100 ms. Re-arming each round keeps that
// order, so "bca" appears three times.
TEST_F(TimerTest, TimersDueAtTheSameMomentRunInTheOrderTheyWereArmed) {
    std::string order;
    auto makeTimer = [&](char name) {
        auto* timer = new TTimer(form.get());
        timer->SetInterval(100);
        timer->OnTimer = [&order, name](TObject*) { order += name; };
        return timer;
    };
    TTimer* a = makeTimer('a');
    TTimer* b = makeTimer('b');
    TTimer* c = makeTimer('c');
    b->SetEnabled(true);
    c->SetEnabled(true);
    a->SetEnabled(true);

    WaitMs(300);

    EXPECT_EQ(order, "bcabcabca");
}

// Both timers have the default 1000 ms interval and are due together. The first frees the second
// before it runs, and clearing the pointer stops later ticks from freeing it again.
TEST_F(TimerTest, HandlerThatFreesATimerDueAtTheSameMomentKeepsItFromTicking) {
    std::string order;
    auto* first = new TTimer(form.get());
    auto* second = new TTimer(form.get());
    first->OnTimer = [&](TObject*) {
        order += '1';
        if (second) second->Free();
        second = nullptr;
    };
    second->OnTimer = [&](TObject*) { order += '2'; };
    first->SetEnabled(true);
    second->SetEnabled(true);

    WaitMs(3000);

    EXPECT_EQ(order, "111");
}

TEST_F(TimerTest, TimerOfAWindowThatIsNeverShownStillTicks) {
    TTimer* timer = MakeRecordingTimer(5);
    timer->SetEnabled(true);
    ASSERT_FALSE(form->ShownInAWindow());

    WaitMs(20);

    // The tick due exactly at 20 ms is included, so waiting runs timers due at the final moment.
    EXPECT_EQ(ticksMs, (std::vector<std::int64_t>{5, 10, 15, 20}));
}

}  // namespace
