#pragma once
// The two readings of time that the program uses, behind one interface so that
// tests and the scene tool can run the very same code on a virtual clock
// (ui/time/VirtualClock.h).

#include <cstdint>

#include "ui/Types.h"

class TClock {
public:
    virtual ~TClock() = default;
    // Monotonic time in microseconds; drives timers and animations.
    virtual std::int64_t MonotonicUs() = 0;
    // Local wall-clock date-time with millisecond resolution.
    virtual TDateTime WallNow() = 0;
};

// The machine's clocks. The only place in the program that reads them.
class TRealClock final : public TClock {
public:
    std::int64_t MonotonicUs() override;
    TDateTime WallNow() override;
};

// The machine's clocks, for an application that is given no other.
TClock& SystemClock();
