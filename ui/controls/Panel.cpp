/*
 * Paints a panel's face and frame from its window's style book or its own colours, then lets
 * OnPaint draw over its children.
 */
#include "ui/controls/Panel.h"

#include <QPainter>
#include <cmath>

#include "ui/controls/Canvas.h"
#include "ui/controls/Form.h"
#include "ui/paint/Color_qt.h"
#include "ui/paint/PixelGrid_qt.h"

TPanelLook TPanel::Look() {
    // Without StyleLookup, a showing form, a style book or a look of that name, the panel's own
    // FaceColor and BorderColor apply.
    const TForm* form = StyleLookup.empty() ? nullptr : FormShowing(this);
    const TStyleBook* book = form ? form->StyleBook.get() : nullptr;
    if (const TPanelLook* styled = book ? book->FindStyle(StyleLookup) : nullptr) return *styled;
    return {FaceColor, BorderColor};
}

void TPanel::Paint(QPainter& painter) {
    const QRectF box(0, 0, Width(), Height());
    const TPanelLook look = Look();
    painter.fillRect(box, ToQColor(look.face));
    if (FillOnePixelOutline(painter, box, ToQColor(look.border))) return;
    painter.setPen(QPen(ToQColor(look.border), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
}

void TPanel::AfterPaintChildren(QPainter& painter) {
    if (!OnPaint) return;
    // Saved and restored so whatever the handler sets on the painter does not carry into later
    // painting.
    painter.save();
    TCanvas canvas(painter);
    OnPaint(this, canvas, TRectF{0, 0, Width(), Height()});
    painter.restore();
}
