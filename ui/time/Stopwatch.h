#pragma once
// Elapsed time on the monotonic clock, in whole milliseconds: a change of the
// computer's wall clock (by hand, a time zone, daylight saving, a network
// correction) never moves it. It reads no clock: it is given the moments.

#include <cstdint>

class TStopwatch {
public:
    // A stopwatch started at `nowUs`, a monotonic reading.
    static TStopwatch StartedAt(std::int64_t nowUs);

    // Whole milliseconds from its start to `nowUs`, at a millisecond clock's resolution.
    std::int64_t ElapsedMillisecondsAt(std::int64_t nowUs) const;

private:
    std::int64_t startMs_ = 0;
};
