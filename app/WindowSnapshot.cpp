/*
 * Records the window's caption, its activation and key handlers, and the bounds, visibility, text,
 * fonts, handlers and timer settings of chosen labels, buttons and timers, then writes them all
 * back on Restore. It keeps a reference to the window and raw pointers to the controls, so these
 * must outlive the snapshot. Restore only copies stored values, so it can run any number of times.
 */
#include "app/WindowSnapshot.h"

#include "app/MultipleDemo.h"

TWindowSnapshot::TWindowSnapshot(TfMultipleDemo& window)
    : window_(window),
      caption_(window.Caption),
      onActivate_(window.OnActivate),
      onKeyDown_(window.OnKeyDown) {
    // Position and size become a rectangle: at (10, 20) and 100 × 30 it is (10, 20, 110, 50), and
    // Restore turns it back into SetBounds(10, 20, 100, 30).
    const auto keepPlace = [this](TControl* control) {
        const TPointF at = control->Position();
        places_.push_back(
            {control, {at.X, at.Y, at.X + control->Width(), at.Y + control->Height()}, control->Visible()});
    };
    for (TLabel* label :
         {window.Label2, window.txtNbr1, window.Label1, window.txtNbr2, window.Label3, window.txtNbr3}) {
        keepPlace(label);
        labels_.push_back({label, label->Text(), label->StyledSettings(), label->Font(), label->FontColor(),
                           label->HorzAlign()});
    }
    for (TButton* button : {window.btnStep1, window.btnStep2, window.btnStep3, window.btnStep4}) {
        keepPlace(button);
        buttons_.push_back({button, button->Text(), button->Font(), button->OnClick});
    }
    for (TTimer* timer : {window.timStep1, window.timStep3, window.timStep4})
        timers_.push_back({timer, timer->OnTimer, timer->Interval(), timer->Enabled()});
}

void TWindowSnapshot::Restore() const {
    window_.Caption = caption_;
    window_.OnActivate = onActivate_;
    window_.OnKeyDown = onKeyDown_;
    for (const TPlace& place : places_) {
        place.control->SetBounds(place.bounds.Left, place.bounds.Top, place.bounds.Width(),
                                 place.bounds.Height());
        place.control->SetVisible(place.visible);
    }
    for (const TLabelLook& look : labels_) {
        look.label->SetText(look.text);
        look.label->SetStyledSettings(look.styled);
        // Only the family and size of the kept font are written back.
        look.label->SetFontFamily(look.font.Family);
        look.label->SetFontSize(look.font.Size);
        look.label->SetFontColor(look.color);
        look.label->SetHorzAlign(look.align);
    }
    for (const TButtonLook& look : buttons_) {
        look.button->SetText(look.text);
        look.button->SetFontFamily(look.font.Family);
        look.button->SetFontSize(look.font.Size);
        look.button->OnClick = look.onClick;
    }
    for (const TTimerState& state : timers_) {
        state.timer->OnTimer = state.onTimer;
        // The interval goes in before the timer is switched on, so a running timer resumes with
        // its kept interval.
        state.timer->SetInterval(state.interval);
        state.timer->SetEnabled(state.enabled);
    }
}
