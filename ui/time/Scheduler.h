#pragma once
// The one source of events of an application: its timers and the animation
// clock. It reads its clock once per turn and passes that moment down to
// everything it runs. The real program arms a single host timer for
// NextDeadlineUs(); tests and the scene tool move a virtual clock, which runs
// every due event in deadline order, exactly as the real loop would.

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "ui/time/Clock.h"

class TScheduler {
public:
    // About 60 Hz; the animation clock ticks only while an animation runs.
    static constexpr std::int64_t kAnimationFrameUs = 16'667;

    // What a timer does when it is due, given the moment of the turn.
    using TFire = std::function<void(std::int64_t nowUs)>;
    // What an animation does at a frame, given itself and the frame's moment;
    // false once it is over. A plain function: thousands start in one tick.
    using TAdvance = bool (*)(void* animation, std::int64_t nowUs);

    // The clock must outlive the scheduler.
    explicit TScheduler(TClock& clock) : clock_(clock) {}
    TScheduler(const TScheduler&) = delete;
    TScheduler& operator=(const TScheduler&) = delete;

    TClock& Clock() { return clock_; }
    // The present moment on the monotonic clock: while a turn runs, the
    // moment it was run for, which everything it runs is given; between
    // turns (a click, a key), the clock's reading.
    std::int64_t NowUs() { return turnUs_ ? *turnUs_ : clock_.MonotonicUs(); }

    // Timers: `fire` runs at `deadlineUs` and then every `intervalUs`.
    // Arming a timer that is armed moves it; `timer` only names it.
    void Arm(const void* timer, std::int64_t deadlineUs, std::int64_t intervalUs, TFire fire);
    void Disarm(const void* timer);
    // The animation clock advances each running animation at every frame.
    // An animation reports its start only when it was not running.
    void AnimationStarted(void* animation, TAdvance advance);
    void AnimationStopped(const void* animation);

    // The earliest moment at which something is due; empty when nothing
    // waits, and then the program sleeps.
    std::optional<std::int64_t> NextDeadlineUs() const;

    // One turn: runs everything due at the clock's present reading, or at
    // `nowUs`, each event once, earliest first.
    void RunDue() { RunDueAt(clock_.MonotonicUs()); }
    void RunDueAt(std::int64_t nowUs);

    // Called whenever the next deadline may have changed (the host re-arms).
    void SetWakeHook(std::function<void()> hook) { wakeHook_ = std::move(hook); }

    // Whether a turn is being run: what is asked for now is part of it.
    bool InTurn() const { return turnUs_.has_value(); }

    std::size_t ArmedTimerCount() const { return timers_.size(); }
    std::size_t RunningAnimationCount() const { return animations_.size(); }

private:
    // The order events run in: by deadline, and events due at the same moment
    // in the order they were armed.
    struct TDueKey {
        std::int64_t deadlineUs;
        std::uint64_t sequence;
        auto operator<=>(const TDueKey&) const = default;
    };
    struct TTimerEntry {
        const void* timer;
        TDueKey due;
        std::int64_t intervalUs;
        TFire fire;
    };
    struct TAnimationEntry {
        void* animation;
        TAdvance advance;
    };

    TDueKey KeyAt(std::int64_t deadlineUs) { return {deadlineUs, nextSequence_++}; }
    void FireTimer(std::size_t index, std::int64_t nowUs);
    void TickAnimations(std::int64_t nowUs);
    void Wake();

    TClock& clock_;
    std::vector<TTimerEntry> timers_;
    std::vector<TAnimationEntry> animations_;
    std::optional<TDueKey> animationDue_;
    std::uint64_t nextSequence_ = 0;
    // The moment of the turn being run; empty between turns.
    std::optional<std::int64_t> turnUs_;
    std::function<void()> wakeHook_;
};
