#include "ui/time/Stopwatch.h"

namespace {
// Whole milliseconds of a monotonic reading, as a millisecond clock would show them.
std::int64_t WholeMs(std::int64_t us) {
    return us / 1000;
}
}  // namespace

TStopwatch TStopwatch::StartedAt(std::int64_t nowUs) {
    TStopwatch stopwatch;
    stopwatch.startMs_ = WholeMs(nowUs);
    return stopwatch;
}

std::int64_t TStopwatch::ElapsedMillisecondsAt(std::int64_t nowUs) const {
    return WholeMs(nowUs) - startMs_;
}
