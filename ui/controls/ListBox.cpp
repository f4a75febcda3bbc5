/*
 * Keeps a list box's strings in a TStringList that repaints its owning control after every change,
 * and paints them as fixed-height rows on a white face with a grey frame.
 */
#include "ui/controls/ListBox.h"

#include <QPainter>

#include "ui/paint/Color_qt.h"
#include "ui/paint/Font_qt.h"
#include "ui/paint/Fonts.h"
#include "ui/paint/Text_qt.h"

void TStringList::Clear() {
    items_.clear();
    owner_.Repaint();
}

void TStringList::Add(const UnicodeString& item) {
    items_.push_back(item);
    owner_.Repaint();
}

void TStringList::Delete(int index) {
    if (index < 0 || index >= Count()) return;
    items_.erase(items_.begin() + index);
    owner_.Repaint();
}

void TListBox::Paint(QPainter& painter) {
    const QRectF box(0, 0, Width(), Height());
    painter.fillRect(box, Qt::white);
    painter.setPen(QColor(0xAD, 0xAD, 0xAD));
    painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
    const int dpi = LogicalDpiOf(painter);
    painter.setFont(MakeFont(DefaultUiFamily(), 12, dpi));
    painter.setPen(Qt::black);
    constexpr double kRowHeight = 19;
    // Only rows that fit whole are drawn: with Height 100, rows 0 to 4 fit (5 × 19 = 95), and a
    // sixth would end at 114.
    for (int i = 0; i < Items.Count() && (i + 1) * kRowHeight <= Height(); ++i)
        painter.drawText(QRectF(4, i * kRowHeight, Width() - 8, kRowHeight), Qt::AlignVCenter,
                         ToQString(Items[i]));
}
