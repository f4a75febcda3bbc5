#pragma once
// When a repaint asked for between turns (a click, a key) is painted. A click
// often starts something whose first moment is due a few milliseconds later:
// painting the click's own frame first would show buttons gone from an empty
// board, then the lesson starting. A browser without a graphics card blocks
// its page for several milliseconds at every frame it presents, so that
// extra frame would also hold back the first moment it was waiting for.
//
// So the repaint waits for a turn due within half a frame, and is painted at
// the end of it: one frame shows the click and what it started. Otherwise it
// is painted at the next turn, at once. Within a turn it is painted at the
// end of the turn, once for all the changes the turn made: a frame where
// thirty labels grow asks the window system once, not thirty times.

#include <cstdint>
#include <functional>

#include "ui/time/Scheduler.h"

class TRepaintHold {
public:
    // Half a frame at 60 Hz, 8.3 ms: longer than the engine's 5 ms beat, and
    // too short for the eye to tell from no wait.
    static constexpr std::int64_t kHoldUs = TScheduler::kAnimationFrameUs / 2;

    // `paint` asks the window system for the repaints held; the scheduler
    // must outlive the hold.
    TRepaintHold(TScheduler& scheduler, std::function<void()> paint);
    ~TRepaintHold();
    TRepaintHold(const TRepaintHold&) = delete;
    TRepaintHold& operator=(const TRepaintHold&) = delete;

    // Something needs repainting.
    void Request();

private:
    void Decide(std::int64_t nowUs);
    void Paint();

    TScheduler& scheduler_;
    std::function<void()> paint_;
    bool pending_ = false;
    // Armed to run at the end of the turn being run.
    bool atTurnEnd_ = false;
};
