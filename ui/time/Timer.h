#pragma once
// A repeating timer on the user-interface thread, run by its tree's scheduler.

#include <cstdint>

#include "ui/controls/FmxObject.h"

class TScheduler;

class TTimer : public TFmxObject {
public:
    explicit TTimer(TComponent* AOwner) : TFmxObject(AOwner) {}
    ~TTimer() override;

    // Timers are created switched off; the layouts switch them on explicitly.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Milliseconds; a new value restarts the count.
    int Interval() const { return intervalMs_; }
    void SetInterval(int intervalMs);

    TNotifyEvent OnTimer;

    // The moment of the tick being handled, on the monotonic clock, as the
    // scheduler passed it down: what a handler that measures time reads,
    // rather than asking a clock.
    std::int64_t TickUs() const { return tickUs_; }

protected:
    // It shows nothing: joining or leaving a parent changes no picture.
    void RepaintWhereShown() override {}

private:
    void Rearm();
    void Fire(std::int64_t nowUs);

    bool enabled_ = false;
    int intervalMs_ = 1000;
    std::int64_t tickUs_ = 0;
};
