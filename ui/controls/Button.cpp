/*
 * A push button that clicks when a press is released over it, or when Click is called. Every
 * visible change calls ContentChanged. Paint draws the button in the application's style and
 * palette, sunken while it is held down.
 */
#include "ui/controls/Button.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include "ui/paint/Font_qt.h"
#include "ui/paint/Text_qt.h"

void TButton::SetText(const UnicodeString& text) {
    // Equal values return early, so nothing is marked as changed.
    if (text == text_) return;
    text_ = text;
    ContentChanged();
}

void TButton::SetFontFamily(const UnicodeString& family) {
    if (family == font_.Family) return;
    font_.Family = family;
    ContentChanged();
}

void TButton::SetFontSize(float size) {
    if (size == font_.Size) return;
    font_.Size = size;
    ContentChanged();
}

bool TButton::ShownOnScreen() const {
    // Walks from the button itself up through every parent. Any hidden control on that path blocks
    // the click, and parents that are not controls are passed over.
    for (const TFmxObject* p = this; p; p = p->Parent()) {
        const TControl* control = const_cast<TFmxObject*>(p)->AsControl();
        if (control && !control->Visible()) return false;
    }
    return true;
}

void TButton::Click() {
    if (!ShownOnScreen() || !OnClick) return;
    // The handler may free this button, and OnClick with it; the copy keeps
    // the handler's own state alive until it returns.
    const TNotifyEvent handler = OnClick;
    handler(this);
}

void TButton::MouseDown(TPointF) {
    down_ = true;
    ContentChanged();
}

void TButton::MouseUp(TPointF local) {
    // Only a release inside the button's own bounds counts, with the right and bottom edges left
    // out: on an 80 × 30 button, (79.5, 29) clicks and (80, 10) does not.
    const bool inside = local.X >= 0 && local.Y >= 0 && local.X < Width() && local.Y < Height();
    down_ = false;
    // down_ is cleared and the change is marked before Click, so the button is already raised when
    // the handler runs.
    ContentChanged();
    if (inside) Click();
}

void TButton::MouseCancel() {
    // Ends the press without a click; the button only goes back to its raised look.
    down_ = false;
    ContentChanged();
}

void TButton::Paint(QPainter& painter) {
    QStyleOptionButton option;
    option.rect = QRect(0, 0, int(Width()), int(Height()));
    option.state = QStyle::State_Enabled | (down_ ? QStyle::State_Sunken : QStyle::State_Raised);
    option.text = ToQString(text_);
    const int dpi = LogicalDpiOf(painter);
    const QFont font = MakeFont(font_.Family, font_.Size, dpi);
    // The metrics are taken against the painter's device, so the style measures the text in the
    // same font and DPI it is drawn with.
    option.fontMetrics = QFontMetrics(font, painter.device());
    option.palette = QApplication::palette();
    painter.save();
    painter.setFont(font);
    QApplication::style()->drawControl(QStyle::CE_PushButton, &option, &painter);
    painter.restore();
}
