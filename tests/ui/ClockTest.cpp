// The virtual clock's wall reading: what the scene tool and the tests see as
// the date and time of day, moved by the monotonic clock and by jumps of the
// computer's clock.
#include <gtest/gtest.h>

#include <cstdint>

#include "ui/time/Scheduler.h"
#include "ui/time/VirtualClock.h"

namespace {

TEST(ClockTest, TheVirtualWallClockCountsWholeMillisecondsFromItsOriginAndFollowsJumps) {
    struct Case {
        std::int64_t monotonicUs;
        std::int64_t wallJumpMs;
        std::int64_t expectedMsAfterOrigin;
    };
    const Case cases[] = {
        {0, 0, 0},
        {1'500'000, 0, 1'500},
        {1'500'999, 0, 1'500},  // microseconds below a millisecond do not show
        {1'500'000, -60'000, -58'500},
        {86'400'000'000, 0, 86'400'000},
    };
    for (const Case& c : cases) {
        TVirtualClock clock;
        TScheduler scheduler(clock);
        clock.AdvanceBy(scheduler, c.monotonicUs);
        clock.JumpWallMs(c.wallJumpMs);
        const TDateTime expected = TVirtualClock::kDefaultWallOrigin + c.expectedMsAfterOrigin / 86'400'000.0;
        EXPECT_DOUBLE_EQ(clock.WallNow(), expected)
            << "monotonic " << c.monotonicUs << " us, jump " << c.wallJumpMs;
    }
}

}  // namespace
