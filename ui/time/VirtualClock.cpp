/*
 * Steps virtual time through each due deadline up to the target, running each turn, then lands on
 * the target.
 */
#include "ui/time/VirtualClock.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "ui/time/Scheduler.h"

TDateTime TVirtualClock::WallNow() {
    const std::int64_t ms = nowUs_ / 1000 + wallJumpMs_;
    return wallOriginDays_ + double(ms) / kMillisecondsPerDay;
}

bool TVirtualClock::AdvanceBy(TScheduler& scheduler, std::int64_t us) {
    assert(&scheduler.Clock() == this && "a scheduler runs on the clock it was made with");
    constexpr std::int64_t kFarthestUs = std::numeric_limits<std::int64_t>::max() / 4;
    // Written as a subtraction so that the check itself cannot overflow.
    if (us < 0 || us > kFarthestUs - nowUs_) return false;
    const std::int64_t target = nowUs_ + us;
    for (auto next = scheduler.NextDeadlineUs(); next && *next <= target; next = scheduler.NextDeadlineUs()) {
        // max keeps time from moving back when a deadline is already overdue.
        nowUs_ = std::max(nowUs_, *next);
        scheduler.RunDueAt(nowUs_);
    }
    nowUs_ = target;
    return true;
}
