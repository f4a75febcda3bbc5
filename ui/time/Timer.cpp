#include "ui/time/Timer.h"

#include "ui/time/Scheduler.h"

TTimer::~TTimer() {
    if (TScheduler* scheduler = Scheduler()) scheduler->Disarm(this);
}

void TTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Rearm();
}

void TTimer::SetInterval(int intervalMs) {
    if (intervalMs == intervalMs_) return;
    intervalMs_ = intervalMs;
    Rearm();
}

void TTimer::Rearm() {
    TScheduler* scheduler = Scheduler();
    if (!scheduler) return;
    if (!enabled_ || intervalMs_ <= 0) {
        scheduler->Disarm(this);
        return;
    }
    const std::int64_t intervalUs = std::int64_t(intervalMs_) * 1000;
    scheduler->Arm(this, scheduler->NowUs() + intervalUs, intervalUs,
                   [this](std::int64_t nowUs) { Fire(nowUs); });
}

void TTimer::Fire(std::int64_t nowUs) {
    tickUs_ = nowUs;
    if (!OnTimer) return;
    // The handler may free this timer, and OnTimer with it; the copy keeps the
    // handler's own state alive until it returns.
    const TNotifyEvent handler = OnTimer;
    handler(this);
}
