#pragma once
// What a lesson file's host takes over of the lesson window, as the window had it: the title, the banner,
// the number row, the step buttons, their timers, and the window's activation and key handlers. Kept when
// a host starts and given back when another lesson is chosen, so that the compiled lesson plays on as if
// no file had ever played.

#include <vector>

#include "ui/controls/Button.h"
#include "ui/controls/Form.h"
#include "ui/controls/Label.h"
#include "ui/time/Timer.h"

class TfMultipleDemo;

class TWindowSnapshot {
public:
    explicit TWindowSnapshot(TfMultipleDemo& window);
    void Restore() const;

private:
    struct TPlace {
        TControl* control;
        TRectF bounds;
        bool visible;
    };
    struct TLabelLook {
        TLabel* label;
        UnicodeString text;
        TStyledSettings styled;
        TFont font;
        TAlphaColor color;
        TTextAlign align;
    };
    struct TButtonLook {
        TButton* button;
        UnicodeString text;
        TFont font;
        TNotifyEvent onClick;
    };
    struct TTimerState {
        TTimer* timer;
        TNotifyEvent onTimer;
        int interval;
        bool enabled;
    };

    TfMultipleDemo& window_;
    UnicodeString caption_;
    TNotifyEvent onActivate_;
    TKeyEvent onKeyDown_;
    std::vector<TPlace> places_;
    std::vector<TLabelLook> labels_;
    std::vector<TButtonLook> buttons_;
    std::vector<TTimerState> timers_;
};
