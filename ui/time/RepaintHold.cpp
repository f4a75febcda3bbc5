#include "ui/time/RepaintHold.h"

TRepaintHold::TRepaintHold(TScheduler& scheduler, std::function<void()> paint)
    : scheduler_(scheduler), paint_(std::move(paint)) {}

TRepaintHold::~TRepaintHold() {
    scheduler_.Disarm(this);
}

// Between turns the rest of the handler is yet to run, and it may start what
// the frame should wait for; a turn due now decides once it has. Within a
// turn, armed for the turn's own moment, the repaint runs after everything
// already due then, in place of any hold: one request carries all that the
// turn changed.
void TRepaintHold::Request() {
    if (scheduler_.InTurn()) {
        if (atTurnEnd_) return;
        pending_ = atTurnEnd_ = true;
        scheduler_.Arm(this, scheduler_.NowUs(), kHoldUs, [this](std::int64_t) { Paint(); });
        return;
    }
    if (pending_) return;
    pending_ = true;
    scheduler_.Arm(this, scheduler_.NowUs(), kHoldUs, [this](std::int64_t nowUs) { Decide(nowUs); });
}

// Armed after what is due at that moment, the repaint runs after it in the
// same turn. If that is disarmed meanwhile, the repaint still comes then.
void TRepaintHold::Decide(std::int64_t nowUs) {
    scheduler_.Disarm(this);
    const auto next = scheduler_.NextDeadlineUs();
    if (next && *next - nowUs <= kHoldUs)
        scheduler_.Arm(this, *next, kHoldUs, [this](std::int64_t) { Paint(); });
    else
        Paint();
}

void TRepaintHold::Paint() {
    if (pending_) scheduler_.Disarm(this);
    pending_ = atTurnEnd_ = false;
    paint_();
}
