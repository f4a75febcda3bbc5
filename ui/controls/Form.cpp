/*
 * Runs a window's root control: it routes keys, pointer and wheel input, and draws the controls,
 * the picker and the about card over one another. Key and pointer input are gated in a fixed
 * order: the about card takes any input first, then the blank view, then the picker, and only then
 * the controls or the view keys. Repaint requests go to the host if there is one, and the
 * needsRepaint_ and wholeRepaintAsked_ flags gather them until PaintWindow clears both through
 * MarkPainted. A press is tracked through a TWeak, so a control freed mid-press is never called.
 */
#include "ui/controls/Form.h"

#include <QPainter>

#include "ui/controls/AboutCard_qt.h"
#include "ui/controls/PickerCard_qt.h"
#include "ui/paint/Color_qt.h"

TForm::TForm(TComponent* AOwner) : TControl(AOwner) {}

// Starts at the object itself, so a form asked about itself returns itself.
TForm* FormShowing(TFmxObject* object) {
    for (TFmxObject* p = object; p; p = p->Parent())
        if (auto* form = dynamic_cast<TForm*>(p)) return form;
    return nullptr;
}

TForm::~TForm() {
    // Controls and timers go before the host that shows them.
    DestroyComponents();
}

void TForm::Activate() {
    if (OnActivate) OnActivate(this);
}

void TForm::KeyDown(int key) {
    if (aboutShown_) {
        SetAboutShown(false);
        return;
    }
    // A presenter's pause ends with the next key, which does nothing else: a
    // step pressed unseen would play on behind the black.
    if (blanked_ && key != vk::F11 && key != vk::F1) {
        SetBlanked(false);
        return;
    }
    if (picker_) return PickerKey(key);
    // The key is passed by reference, so a handler that sets it to 0 stops it matching any view
    // key below.
    if (OnKeyDown) OnKeyDown(this, key);
    if (key == vk::F11)
        SetFullScreen(!fullScreen_);
    else if (key == vk::Period || key == vk::B)
        SetBlanked(!blanked_);
    else if (key == vk::F1)
        SetAboutShown(true);
    else if (key == vk::L && OnPicker && !blanked_)
        if (std::optional<TPicker> picker = OnPicker()) ShowPicker(std::move(*picker));
}

void TForm::PickerKey(int key) {
    switch (key) {
        case vk::Up:
            return MovePicked(-1);
        case vk::Down:
            return MovePicked(1);
        case vk::Prior:
            return MovePicked(-kPickerEntriesShown);
        case vk::Next:
            return MovePicked(kPickerEntriesShown);
        case vk::Home:
            return MovePicked(-int(picker_->entries.size()));
        case vk::End:
            return MovePicked(int(picker_->entries.size()));
        case vk::Return:
        case vk::Space:
            return ChoosePicked(picker_->selected);
        case vk::Escape:
        case vk::L:
            return ClosePicker();
        default:
            return;
    }
}

void TForm::MovePicked(int by) {
    MovePickerSelection(*picker_, by);
    Repaint();
}

void TForm::ShowPicker(TPicker picker) {
    picker_ = std::make_unique<TPicker>(std::move(picker));
    // The picker now takes the pointer, so a press held on a control ends without acting.
    CancelPress();
    MovePickerSelection(*picker_, 0);
    Repaint();
}

void TForm::ClosePicker() {
    if (!picker_) return;
    picker_.reset();
    Repaint();
}

// The picker closes before its choice runs, which may change the whole window.
void TForm::ChoosePicked(int index) {
    if (index < 0 || index >= int(picker_->entries.size())) return;
    // The callback is moved out first because ClosePicker destroys the picker that holds it.
    const std::function<void(int)> choose = std::move(picker_->choose);
    ClosePicker();
    if (choose) choose(index);
}

void TForm::Wheel(int notches) {
    // One notch away from the user, +1, moves the selection up by one entry.
    if (picker_) MovePicked(-notches);
}

void TForm::PointerDown(TMouseButton button, TPointF at) {
    if (aboutShown_) {
        SetAboutShown(false);
        return;
    }
    if (picker_) {
        if (button != TMouseButton::Left) return;
        const int hit = PickerHit(*picker_, Width(), Height(), at);
        // A hit of zero or more is an entry; Outside closes the picker; any other negative value,
        // on the card but off an entry, does nothing.
        if (hit >= 0) return ChoosePicked(hit);
        if (hit == picker_hit::Outside) ClosePicker();
        return;
    }
    if (button != TMouseButton::Left || blanked_) return;
    TControl* target = ControlAt(at);
    pressed_ = target;
    if (target) target->MouseDown(target->WindowToLocal(at));
}

void TForm::PointerMove(TPointF at) {
    if (TControl* target = pressed_.get()) target->MouseMove(target->WindowToLocal(at));
}

void TForm::PointerUp(TMouseButton button, TPointF at) {
    if (button != TMouseButton::Left) return;
    // The press is forgotten before MouseUp runs, so a CancelPress started by the handler cannot
    // call MouseCancel on the same target.
    TControl* target = pressed_.get();
    pressed_.reset();
    if (target) target->MouseUp(target->WindowToLocal(at));
}

void TForm::CancelPress() {
    if (TControl* target = pressed_.get()) target->MouseCancel();
    pressed_.reset();
}

void TForm::SetFullScreen(bool fullScreen) {
    if (fullScreen == fullScreen_) return;
    fullScreen_ = fullScreen;
    if (host_) host_->ViewChanged();
}

void TForm::SetBlanked(bool blanked) {
    if (blanked == blanked_) return;
    blanked_ = blanked;
    // Blanking and unblanking both end a held press.
    CancelPress();
    if (host_) host_->ViewChanged();
    Repaint();
}

void TForm::SetAboutShown(bool shown) {
    if (shown == aboutShown_) return;
    aboutShown_ = shown;
    if (shown) CancelPress();
    // The card is made on first showing and kept for later showings.
    if (shown && !aboutCard_) aboutCard_ = std::make_unique<TAboutCard>();
    Repaint();
}

void TForm::Close() {
    // Makes CloseWindow and onClosed_ run once, however often Close is called.
    if (closed_) return;
    closed_ = true;
    if (host_) host_->CloseWindow();
    if (onClosed_) onClosed_();
}

void TForm::Repaint() {
    // One whole-window request is enough until MarkPainted clears the flag.
    if (wholeRepaintAsked_) return;
    needsRepaint_ = wholeRepaintAsked_ = true;
    if (host_) host_->RequestRepaint();
}

void TForm::RepaintArea(const TRectF& area) {
    // A whole-window repaint already asked for covers any area.
    if (wholeRepaintAsked_) return;
    needsRepaint_ = true;
    if (host_) host_->RequestRepaintArea(area);
}

// The form's own box, size or visibility changed: all of it shows anew.
void TForm::RepaintWhereShown() {
    Repaint();
}

void TForm::PaintWindow(QPainter& painter) {
    if (blanked_) {
        // A presenter's pause: nothing of the board shows, and it goes on underneath.
        painter.fillRect(QRectF(0, 0, Width(), Height()), Qt::black);
        // aboutCard_ is set here, because SetAboutShown creates it before aboutShown_ can be true.
        if (aboutShown_) aboutCard_->Paint(painter, QSizeF(Width(), Height()), AboutText);
        MarkPainted();
        return;
    }
    painter.fillRect(QRectF(0, 0, Width(), Height()), ToQColor(Fill));
    // A window that repaints part of itself clips the painter to that part: what lies wholly outside is
    // left out. A picture of the whole form is not clipped.
    const QRectF clip = painter.hasClipping() ? painter.clipBoundingRect() : QRectF();
    const TRectF area{float(clip.left()), float(clip.top()), float(clip.right()), float(clip.bottom())};
    // Without a clip, PaintTree gets null and leaves no subtree out.
    const TRectF* paintedArea = painter.hasClipping() ? &area : nullptr;
    for (TFmxObject* child : Children())
        if (TControl* control = child->AsControl()) control->PaintTree(painter, paintedArea);
    // Drawn after the controls, so the picker and the about card cover them.
    if (picker_) PaintPicker(painter, QSizeF(Width(), Height()), *picker_);
    if (aboutShown_) aboutCard_->Paint(painter, QSizeF(Width(), Height()), AboutText);
    MarkPainted();
}
