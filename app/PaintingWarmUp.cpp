#include "app/PaintingWarmUp.h"

#include <algorithm>
#include <cstdint>

#include "app/LessonTimetable.h"
#include "ui/controls/Form.h"
#include "ui/controls/Label.h"
#include "ui/host/Render.h"
#include "ui/shell/Application.h"
#include "ui/shell/Runtime.h"
#include "ui/time/FloatAnimation.h"
#include "ui/time/Timer.h"

using namespace lesson;

namespace {

constexpr double kCell = kBoxSizeOnActivation;
constexpr int kCharactersInALine = 5;

// How often it looks whether the board stands still, and how long it must have stood still, before the
// first frame: a weak device has the board on the screen first.
constexpr int kWaitMs = 100;
constexpr std::int64_t kStillBeforeStartUs = 500'000;
// At most a frame each animation frame, and the next no sooner than three times this one's painting time
// after it began: two thirds are left to the page.
constexpr int kFrameMs = 16;
constexpr std::int64_t kPeriodsOfPaintingTime = 3;

// What a step's labels are: one character in a cell, growing and fading in.
void AddEnteringCharacter(TForm& board, int line, int column, const UnicodeString& character,
                          const UnicodeString& family) {
    auto* label = new TLabel(&board);
    label->SetParent(&board);
    label->SetBounds(float(column * kCell), float(line * kCell), float(kCell), float(kCell));
    label->SetText(character);
    label->SetStyledSettings(StyledSet(TStyledSetting::Style));
    label->SetFontFamily(family);
    label->SetFontSize(0);
    label->SetFontColor(TAlphaColors::Navy);
    label->SetHorzAlign(TTextAlign::Center);
    label->SetOpacity(0);
    const auto animate = [label](const char* property, double stop, double seconds) {
        auto* animation = new TFloatAnimation(label);
        animation->SetParent(label);
        animation->PropertyName = property;
        animation->StopValue = float(stop);
        animation->Duration = float(seconds);
        animation->SetEnabled(true);
    };
    animate("Font.Size", kCell * kTextSizeOfBox, kEntranceSeconds / 2);
    animate("Opacity", 1, kEntranceSeconds);
}

// The walkthrough's six headings and six products, in their two fonts, a line each.
std::unique_ptr<TForm> EnteringBoard(TScheduler& scheduler) {
    auto board = std::make_unique<TForm>(nullptr);
    board->SetScheduler(&scheduler);
    board->SetClientSize(float(kCharactersInALine * kCell), float(12 * kCell));
    for (int i = 0; i < 6; ++i) {
        const UnicodeString heading = u"排列方法" + IntToStr(i + 1);
        const UnicodeString product = IntToStr(i + 2) + u"x" + IntToStr(i + 3) + u"x" + IntToStr(i + 4);
        for (int column = 0; column < kCharactersInALine; ++column) {
            AddEnteringCharacter(*board, 2 * i, column, heading.substr(column, 1), u"標楷體");
            AddEnteringCharacter(*board, 2 * i + 1, column, product.substr(column, 1), u"Ink Free");
        }
    }
    return board;
}

}  // namespace

const int TPaintingWarmUp::kFrames = int(kEntranceSeconds * 1'000'000 / TScheduler::kAnimationFrameUs + 0.5);

TPaintingWarmUp::TPaintingWarmUp(TApplication& application)
    : TComponent(&application),
      application_(application),
      board_(EnteringBoard(scheduler_)),
      timer_(new TTimer(this)) {
    timer_->OnTimer = [this](TObject*) { Tick(); };
    timer_->SetInterval(kWaitMs);
    timer_->SetEnabled(true);
}

TPaintingWarmUp::~TPaintingWarmUp() {
    DestroyComponents();
}

// It paints only while the board stands still, so that it takes no time from a frame anyone sees: it
// starts once the board has been shown and stood still for a while, and pauses while anything waits to
// be painted. Once the lesson animates after it began, a click has started a step: the step's labels now
// do the warming themselves.
void TPaintingWarmUp::Tick() {
    const bool animating = Scheduler()->RunningAnimationCount() > 0;
    if (animating && framesPainted_ > 0) {
        Finish();
        return;
    }
    const TForm* window = application_.MainForm();
    if (animating || !window || window->NeedsRepaint()) {
        stillSinceUs_.reset();
        return;
    }
    const std::int64_t nowUs = timer_->TickUs();
    if (!stillSinceUs_) stillSinceUs_ = nowUs;
    if (framesPainted_ > 0 || nowUs - *stillSinceUs_ >= kStillBeforeStartUs) PaintAFrame();
}

void TPaintingWarmUp::PaintAFrame() {
    TClock& clock = Scheduler()->Clock();
    const std::int64_t startedUs = clock.MonotonicUs();
    clock_.AdvanceBy(scheduler_, TScheduler::kAnimationFrameUs);
    PaintFormUnseen(*board_, 1);
    if (++framesPainted_ == kFrames) {
        Finish();
        return;
    }
    const std::int64_t paintedMs = (clock.MonotonicUs() - startedUs) / 1000;
    timer_->SetInterval(int(std::max<std::int64_t>(kFrameMs, kPeriodsOfPaintingTime * paintedMs)));
}

void TPaintingWarmUp::Finish() {
    timer_->SetEnabled(false);
    board_.reset();
}
