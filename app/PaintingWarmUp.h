#pragma once
// In a browser, the program's code runs at first as the browser compiled it in a hurry, and is compiled
// again, optimised, once it has run for a while. The labels' code is busy for the first time when a step's
// labels enter, so it used to be compiled again just then: on a machine with two processors, that compiling
// took one of them from the page for a fifth of a second, and the page skipped frames. The warm-up plays such
// an entrance where no one sees it while the board stands still, so that the compiling is over before the
// teacher's first click.
//
// It waits until the board has been painted and stands still, and gives the page at least two thirds of
// the processor while it paints, so that a weak device shows the board no later than without it.

#include <cstdint>
#include <memory>
#include <optional>

#include "ui/controls/Component.h"
#include "ui/time/Scheduler.h"
#include "ui/time/VirtualClock.h"

class TApplication;
class TForm;
class TTimer;

class TPaintingWarmUp : public TComponent {
public:
    // Frames of the entrance it paints: the whole entrance at the animation clock's rate.
    static const int kFrames;

    // Watches the application's main window; the application's scheduler runs it, a frame at a time.
    explicit TPaintingWarmUp(TApplication& application);
    ~TPaintingWarmUp() override;

    int FramesPainted() const { return framesPainted_; }
    bool Finished() const { return !board_; }

private:
    void Tick();
    void PaintAFrame();
    void Finish();

    TApplication& application_;
    // The entrance runs on a clock of its own, moved a frame at each tick: nothing of it reaches the
    // lesson's scheduler or its window.
    TVirtualClock clock_;
    TScheduler scheduler_{clock_};
    std::unique_ptr<TForm> board_;
    TTimer* timer_ = nullptr;
    int framesPainted_ = 0;
    // Since when the board has stood still, as the ticks saw it.
    std::optional<std::int64_t> stillSinceUs_;
};
