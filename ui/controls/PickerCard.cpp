/*
 * Paints a picker from the layout LayOutPicker computes: the board dimmed with the card framed in
 * navy, the heading, each visible entry as a row, triangles above or below when entries lie
 * outside the window, and the word-wrapped note. The painter's state is saved first and restored
 * at the end.
 */
#include <QPainter>
#include <QPainterPath>

#include "ui/controls/CardOverBoard_qt.h"
#include "ui/controls/PickerCard_qt.h"
#include "ui/paint/Font_qt.h"

namespace {

constexpr const char16_t* kFamily = u"DFKai-SB";
// Lesson names and file names are Latin letters and digits, written as the board's digits are.
constexpr const char16_t* kDetailFamily = u"Ink Free";
constexpr float kHeadingSizePx = 30;
constexpr float kTitleSizePx = 26;
constexpr float kDetailSizePx = 16;
constexpr float kNoteSizePx = 16;
constexpr double kTextInset = 14;
constexpr QColor kDetail(90, 90, 110);
constexpr QColor kChosenDetail(210, 215, 240);
constexpr QColor kRowLine(220, 224, 236);

QRectF ToQRect(const TRectF& box) {
    return QRectF(box.Left, box.Top, box.Width(), box.Height());
}

// A small triangle in the middle of `box`'s top or bottom edge, pointing away from the entries.
void PaintScrollMark(QPainter& painter, const QRectF& entries, bool above) {
    // The mark is centred 9 px beyond the entries' top or bottom: above, with entries starting at
    // y 200, its base lies at 196 and its tip at 186, inside the 14 px room the layout leaves.
    const double x = entries.center().x(), y = above ? entries.top() - 9 : entries.bottom() + 9;
    const double tip = above ? -5 : 5;
    QPainterPath mark;
    mark.moveTo(x - 7, y - tip);
    mark.lineTo(x + 7, y - tip);
    mark.lineTo(x, y + tip);
    mark.closeSubpath();
    painter.fillPath(mark, ToQColor(TAlphaColors::Navy));
}

void PaintEntry(QPainter& painter, const QRectF& box, const TPickerEntry& entry, bool chosen, int dpi) {
    const QColor navy = ToQColor(TAlphaColors::Navy);
    if (chosen) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(navy);
        painter.drawRoundedRect(box, 6, 6);
    } else {
        painter.setPen(QPen(kRowLine, 1));
        // Unchosen rows get a separating line one pixel below the row, in the gap before the next.
        painter.drawLine(box.bottomLeft() + QPointF(0, 1), box.bottomRight() + QPointF(0, 1));
    }
    const QRectF text = box.adjusted(kTextInset, 0, -kTextInset, 0);
    painter.setFont(MakeFont(kDetailFamily, kDetailSizePx, dpi));
    painter.setPen(chosen ? kChosenDetail : kDetail);
    const QString detail = ToQString(entry.detail);
    painter.drawText(text, Qt::AlignRight | Qt::AlignVCenter, detail);
    // Read while the detail font is still set, so the title is shortened by the width of the
    // detail plus an inset on each side of it, and is elided rather than running under the detail.
    const double detailWidth = painter.fontMetrics().horizontalAdvance(detail) + 2 * kTextInset;
    painter.setFont(MakeFont(kFamily, kTitleSizePx, dpi));
    painter.setPen(chosen ? QColor(Qt::white) : navy);
    const QRectF titleBox = text.adjusted(0, 0, -detailWidth, 0);
    painter.drawText(
        titleBox, Qt::AlignLeft | Qt::AlignVCenter,
        painter.fontMetrics().elidedText(ToQString(entry.title), Qt::ElideRight, int(titleBox.width())));
}

}  // namespace

void PaintPicker(QPainter& painter, QSizeF board, const TPicker& picker) {
    const TPickerLayout layout = LayOutPicker(picker, float(board.width()), float(board.height()));
    const int dpi = LogicalDpiOf(painter);
    const QColor navy = ToQColor(TAlphaColors::Navy);
    painter.save();
    PaintCardOverBoard(painter, board, ToQRect(layout.card), navy);
    painter.setFont(MakeFont(kFamily, kHeadingSizePx, dpi));
    painter.drawText(ToQRect(layout.heading), Qt::AlignLeft | Qt::AlignVCenter, ToQString(picker.heading));
    for (std::size_t i = 0; i < layout.entries.size(); ++i) {
        // Entry rectangles start at firstShown and number at most as many entries as remain from
        // there, so the index stays within entries.
        const int index = picker.firstShown + int(i);
        PaintEntry(painter, ToQRect(layout.entries[i]), picker.entries[std::size_t(index)],
                   index == picker.selected, dpi);
    }
    if (!layout.entries.empty()) {
        // The marks are placed around the span from the first visible entry to the last.
        const QRectF entries = ToQRect(layout.entries.front()).united(ToQRect(layout.entries.back()));
        if (layout.moreAbove) PaintScrollMark(painter, entries, true);
        if (layout.moreBelow) PaintScrollMark(painter, entries, false);
    }
    painter.setPen(kDetail);
    painter.setFont(MakeFont(kFamily, kNoteSizePx, dpi));
    painter.drawText(ToQRect(layout.note), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                     ToQString(picker.note));
    painter.restore();
}
