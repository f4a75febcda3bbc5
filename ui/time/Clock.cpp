/*
 * Reads the machine's clocks: a steady microsecond count for MonotonicUs, and local wall time as
 * TDateTime days; SystemClock shares one instance among all callers.
 */
#include "ui/time/Clock.h"

#include <QDateTime>
#include <chrono>

namespace {
// QDateTime counts from 1970-01-01; TDateTime from 1899-12-30.
constexpr double kUnixEpochDays = 25569.0;
}  // namespace

std::int64_t TRealClock::MonotonicUs() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

TDateTime TRealClock::WallNow() {
    const QDateTime now = QDateTime::currentDateTime();
    // Adding the UTC offset turns the UTC-based count into local time.
    const qint64 localMs = now.toMSecsSinceEpoch() + qint64(now.offsetFromUtc()) * 1000;
    return kUnixEpochDays + double(localMs) / kMillisecondsPerDay;
}

TClock& SystemClock() {
    static TRealClock clock;
    return clock;
}
