/*
 * Routes a window's input and view state. Key and pointer events come from the host; the about
 * card and blanking act on them first, and the remaining events go to the form's handler or to the
 * control that was pressed. View changes notify the host and request a repaint, and needsRepaint_
 * merges these requests until PaintWindow clears it.
 */
#include "ui/Form.h"

#include <QPainter>

#include "ui/AboutCard_qt.h"
#include "ui/Application.h"
#include "ui/Color_qt.h"

TForm::TForm(TComponent* AOwner) : TControl(AOwner) {}

TForm::~TForm() {
    // Controls and timers go before the host that shows them.
    DestroyComponents();
}

void TForm::SetCaption(const UnicodeString& caption) {
    if (caption == Caption) return;
    Caption = caption;
    if (host_) host_->CaptionChanged();
}

void TForm::Activate() {
    if (OnActivate) OnActivate(this);
}

void TForm::KeyDown(int key) {
    // The press that takes the about text away is swallowed, so OnKeyDown never sees it and F11,
    // "." or B do nothing on that press.
    if (aboutShown_) {
        SetAboutShown(false);
        return;
    }
    // The handler receives key by reference, so a handler that sets it to 0 stops the view toggles
    // below from matching.
    if (OnKeyDown) OnKeyDown(this, key);
    if (key == vk::F11)
        SetFullScreen(!fullScreen_);
    else if (key == vk::Period || key == vk::B)
        SetBlanked(!blanked_);
    else if (key == vk::F1)
        SetAboutShown(true);
}

void TForm::PointerDown(TMouseButton button, TPointF at) {
    if (aboutShown_) {
        SetAboutShown(false);
        return;
    }
    if (button != TMouseButton::Left || blanked_) return;
    TControl* target = ControlAt(at);
    // pressed_ is set even when nothing lies under the pointer. Later moves and the release go
    // only to the control the press started on, not to the controls the pointer crosses.
    pressed_ = target;
    if (target) target->MouseDown(target->WindowToLocal(at));
}

void TForm::PointerMove(TPointF at) {
    if (TControl* target = pressed_.get()) target->MouseMove(target->WindowToLocal(at));
}

void TForm::PointerUp(TMouseButton button, TPointF at) {
    if (button != TMouseButton::Left) return;
    TControl* target = pressed_.get();
    // The target is cleared before MouseUp runs, so a click handler reached through it starts with
    // no press held.
    pressed_.reset();
    if (target) target->MouseUp(target->WindowToLocal(at));
}

void TForm::SetFullScreen(bool fullScreen) {
    if (fullScreen == fullScreen_) return;
    fullScreen_ = fullScreen;
    if (host_) host_->ViewChanged();
}

void TForm::SetBlanked(bool blanked) {
    if (blanked == blanked_) return;
    blanked_ = blanked;
    // A press held while the view goes black ends without acting.
    if (TControl* target = pressed_.get()) target->MouseCancel();
    pressed_.reset();
    if (host_) host_->ViewChanged();
    Repaint();
}

void TForm::SetAboutShown(bool shown) {
    if (shown == aboutShown_) return;
    aboutShown_ = shown;
    // The card is created the first time it is shown and kept after that, along with the layout it
    // caches.
    if (shown && !aboutCard_) aboutCard_ = std::make_unique<TAboutCard>();
    Repaint();
}

void TForm::Close() {
    // closed_ ensures that the host and the application are told only once, however often Close is
    // called.
    if (closed_) return;
    closed_ = true;
    if (host_) host_->CloseWindow();
    if (Application && Application->MainForm() == this) Application->Terminate();
}

void TForm::Repaint() {
    // Repeated calls between two paints make only one host request.
    if (needsRepaint_) return;
    needsRepaint_ = true;
    if (host_) host_->RequestRepaint();
}

void TForm::PaintWindow(QPainter& painter) {
    if (blanked_) {
        // A presenter's pause: nothing of the board shows, and it goes on underneath.
        painter.fillRect(QRectF(0, 0, Width(), Height()), Qt::black);
        // The about card is drawn over the black as well, so F1 still shows it while the view is
        // blanked.
        if (aboutShown_) aboutCard_->Paint(painter, QSizeF(Width(), Height()), AboutText);
        needsRepaint_ = false;
        return;
    }
    painter.fillRect(QRectF(0, 0, Width(), Height()), ToQColor(Fill));
    for (TFmxObject* child : Children())
        if (TControl* control = child->AsControl()) control->PaintTree(painter);
    // The card is drawn last, so it lies over every control.
    if (aboutShown_) aboutCard_->Paint(painter, QSizeF(Width(), Height()), AboutText);
    needsRepaint_ = false;
}
