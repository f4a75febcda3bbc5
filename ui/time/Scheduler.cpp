#include "ui/time/Scheduler.h"

#include <algorithm>
#include <cassert>

void TScheduler::Arm(const void* timer, std::int64_t deadlineUs, std::int64_t intervalUs, TFire fire) {
    const TDueKey due = KeyAt(deadlineUs);
    auto it = std::find_if(timers_.begin(), timers_.end(), [&](const auto& e) { return e.timer == timer; });
    if (it != timers_.end())
        *it = {timer, due, intervalUs, std::move(fire)};
    else
        timers_.push_back({timer, due, intervalUs, std::move(fire)});
    Wake();
}

void TScheduler::Disarm(const void* timer) {
    auto it = std::find_if(timers_.begin(), timers_.end(), [&](const auto& e) { return e.timer == timer; });
    if (it == timers_.end()) return;
    timers_.erase(it);
    Wake();
}

// An animation reports its start only when it was not running, so the list
// needs no search: starting thousands at once stays linear.
void TScheduler::AnimationStarted(void* animation, TAdvance advance) {
    assert(std::none_of(animations_.begin(), animations_.end(),
                        [&](const auto& e) { return e.animation == animation; }));
    animations_.push_back({animation, advance});
    if (!animationDue_) {
        animationDue_ = KeyAt(NowUs() + kAnimationFrameUs);
        Wake();
    }
}

void TScheduler::AnimationStopped(const void* animation) {
    auto it = std::find_if(animations_.begin(), animations_.end(),
                           [&](const auto& e) { return e.animation == animation; });
    if (it != animations_.end()) animations_.erase(it);
    // Also from inside a handler: a tick that nothing would use must not wake the program.
    if (animations_.empty() && animationDue_) {
        animationDue_.reset();
        Wake();
    }
}

std::optional<std::int64_t> TScheduler::NextDeadlineUs() const {
    std::optional<std::int64_t> next;
    if (animationDue_) next = animationDue_->deadlineUs;
    for (const auto& entry : timers_)
        if (!next || entry.due.deadlineUs < *next) next = entry.due.deadlineUs;
    return next;
}

// Picks the earliest due event each round, so that a handler may enable,
// disable or free any timer (itself included) without upsetting the walk.
void TScheduler::RunDueAt(std::int64_t nowUs) {
    // A handler that runs a nested event loop (a modal box) may run a turn of its own meanwhile.
    const std::optional<std::int64_t> outerTurnUs = turnUs_;
    turnUs_ = nowUs;
    for (;;) {
        std::optional<std::size_t> timerIndex;
        for (std::size_t i = 0; i < timers_.size(); ++i)
            if (timers_[i].due.deadlineUs <= nowUs &&
                (!timerIndex || timers_[i].due < timers_[*timerIndex].due))
                timerIndex = i;
        const bool animationDue = animationDue_ && animationDue_->deadlineUs <= nowUs;
        if (animationDue && (!timerIndex || *animationDue_ < timers_[*timerIndex].due))
            TickAnimations(nowUs);
        else if (timerIndex)
            FireTimer(*timerIndex, nowUs);
        else
            break;
    }
    turnUs_ = outerTurnUs;
    Wake();
}

void TScheduler::FireTimer(std::size_t index, std::int64_t nowUs) {
    TTimerEntry& entry = timers_[index];
    // A late wake-up skips the missed ticks rather than firing a burst.
    std::int64_t next = entry.due.deadlineUs + entry.intervalUs;
    if (next <= nowUs) next = nowUs + entry.intervalUs;
    entry.due = KeyAt(next);
    // A copy: the handler may disarm, re-arm or free any timer, its own entry included.
    const TFire fire = entry.fire;
    fire(nowUs);
}

void TScheduler::TickAnimations(std::int64_t nowUs) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < animations_.size(); ++i) {
        const TAnimationEntry entry = animations_[i];
        if (entry.advance(entry.animation, nowUs)) animations_[kept++] = entry;
    }
    animations_.resize(kept);
    if (animations_.empty()) {
        animationDue_.reset();
        return;
    }
    std::int64_t next = animationDue_->deadlineUs + kAnimationFrameUs;
    if (next <= nowUs) next = nowUs + kAnimationFrameUs;
    animationDue_ = KeyAt(next);
}

void TScheduler::Wake() {
    if (!turnUs_ && wakeHook_) wakeHook_();
}
