#pragma once
// A clock that moves only when told to, for tests and the scene tool. Moving it
// runs every due event of the scheduler made with it, in deadline order, as
// the real loop would: the code under test is the code that ships.

#include <cstdint>

#include "ui/time/Clock.h"

class TScheduler;

// Its wall reading follows the monotonic one from a fixed date, plus any jumps
// (a user changing the computer's clock).
class TVirtualClock final : public TClock {
public:
    // 2026-01-05 09:00:00, a Monday morning lesson.
    static constexpr TDateTime kDefaultWallOrigin = 46027.375;

    explicit TVirtualClock(TDateTime wallOrigin = kDefaultWallOrigin) : wallOriginDays_(wallOrigin) {}

    std::int64_t MonotonicUs() override { return nowUs_; }
    TDateTime WallNow() override;

    // Moves time forward by `us`, running on the way every event of
    // `scheduler` (the one made with this clock) when it falls due, in
    // deadline order, as the real loop would. A step back, or past a quarter
    // of the clock's range (so that every deadline armed on the way stays
    // representable), is not taken: it returns false.
    bool AdvanceBy(TScheduler& scheduler, std::int64_t us);
    // Shifts the wall reading only, forward or back.
    void JumpWallMs(std::int64_t deltaMs) { wallJumpMs_ += deltaMs; }

private:
    TDateTime wallOriginDays_;
    std::int64_t nowUs_ = 0;
    std::int64_t wallJumpMs_ = 0;
};
