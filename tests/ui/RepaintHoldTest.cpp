// When the board repaints what a click changed: with the first moment of what
// the click started when that is due within half a frame, at once otherwise.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/VirtualTime.h"
#include "ui/controls/Form.h"
#include "ui/time/RepaintHold.h"
#include "ui/time/Timer.h"

namespace {

class RepaintHoldTest : public VirtualTimeTest {
protected:
    void TearDown() override {
        form.reset();
        VirtualTimeTest::TearDown();
    }

    // What happened, and when, in milliseconds since `originUs`.
    std::string At(const char* what) {
        return what + ("@" + std::to_string((clock.MonotonicUs() - originUs) / 1000));
    }

    // A timer like the engine's step timer, started by "the click".
    TTimer* StartTimer(int intervalMs) {
        auto* timer = new TTimer(form.get());
        timer->SetInterval(intervalMs);
        timer->OnTimer = [this](TObject*) { events.push_back(At("tick")); };
        timer->SetEnabled(true);
        return timer;
    }

    std::unique_ptr<TForm> form = RootForm();
    std::vector<std::string> events;
    std::int64_t originUs = 0;
    TRepaintHold hold{scheduler(), [this] { events.push_back(At("paint")); }};
};

TEST_F(RepaintHoldTest, AClickThatStartsATimerDueWithinHalfAFrameIsPaintedWithItsFirstTick) {
    hold.Request();
    StartTimer(5);
    hold.Request();  // many requests, one repaint
    EXPECT_TRUE(events.empty()) << "the rest of the click's handler runs first";

    WaitMs(12);
    EXPECT_EQ(events, (std::vector<std::string>{"tick@5", "paint@5", "tick@10"}));
}

TEST_F(RepaintHoldTest, ARepaintIsNotHeldForLongerThanHalfAFrame) {
    struct TCase {
        const char* name;
        int timerMs;  // 0: no timer
        std::vector<std::string> expected;
    };
    const std::vector<TCase> cases = {
        {"nothing due", 0, {"paint@0"}},
        {"a timer due later than half a frame", 20, {"paint@0", "tick@20"}},
        {"a timer due within half a frame", 8, {"tick@8", "paint@8"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        originUs = clock.MonotonicUs();
        TTimer* timer = c.timerMs ? StartTimer(c.timerMs) : nullptr;
        hold.Request();
        WaitMs(c.timerMs + 1);
        EXPECT_EQ(events, c.expected);
        delete timer;
    }
}

TEST_F(RepaintHoldTest, ARepaintHeldForATimerThatIsStoppedComesAtTheTimersMomentAnyway) {
    TTimer* timer = StartTimer(5);
    hold.Request();
    WaitMs(1);
    timer->SetEnabled(false);
    WaitMs(10);
    EXPECT_EQ(events, (std::vector<std::string>{"paint@5"}));
}

TEST_F(RepaintHoldTest, WithinATurnTheRepaintIsAskedForOnceAtItsEnd) {
    TTimer* first = StartTimer(5);
    first->OnTimer = [this](TObject*) {
        hold.Request();
        hold.Request();
        events.push_back("first");
    };
    TTimer* second = StartTimer(5);
    second->OnTimer = [this](TObject*) {
        hold.Request();
        events.push_back("second");
    };
    WaitMs(5);
    EXPECT_EQ(events, (std::vector<std::string>{"first", "second", "paint@5"}));
    WaitMs(5);
    EXPECT_EQ(events, (std::vector<std::string>{"first", "second", "paint@5", "first", "second", "paint@10"}))
        << "each turn asks once";
}

TEST_F(RepaintHoldTest, ATurnsRepaintIsNotHeldBackByAClickWaitingToBeDecided) {
    int dueNow = 0;
    scheduler().Arm(&dueNow, clock.MonotonicUs(), 5'000, [this](std::int64_t) {
        hold.Request();
        events.push_back(At("tick"));
    });
    hold.Request();  // a click, before the turn due at the same moment has run
    WaitMs(0);
    EXPECT_EQ(events, (std::vector<std::string>{"tick@0", "paint@0"}));
    scheduler().Disarm(&dueNow);
}

TEST_F(RepaintHoldTest, ARepaintHeldForATurnGoesWithTheRepaintsThatTurnAsksFor) {
    TTimer* timer = StartTimer(5);
    hold.Request();
    WaitMs(1);
    // The turn it waits for asks for repaints of its own: the held one goes with them.
    timer->OnTimer = [this, timer](TObject*) {
        hold.Request();
        timer->SetEnabled(false);
    };
    WaitMs(4);
    EXPECT_EQ(events, (std::vector<std::string>{"paint@5"}));
    WaitMs(20);
    EXPECT_EQ(events.size(), 1u) << "nothing held is painted twice";
}

}  // namespace
