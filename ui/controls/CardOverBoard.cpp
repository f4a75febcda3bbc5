#include "ui/controls/CardOverBoard_qt.h"

namespace {

constexpr double kCornerRadius = 14;
constexpr QColor kDimming(0, 0, 0, 110);
constexpr QColor kShadow(0, 0, 0, 70);

}  // namespace

// Leaves the painter antialiased, with the frame's pen: what the card's text is written with.
void PaintCardOverBoard(QPainter& painter, QSizeF board, const QRectF& card, const QColor& frame) {
    painter.fillRect(QRectF(QPointF(0, 0), board), kDimming);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kShadow);
    painter.drawRoundedRect(card.translated(6, 8), kCornerRadius, kCornerRadius);
    painter.setBrush(Qt::white);
    painter.setPen(QPen(frame, 3));
    painter.drawRoundedRect(card, kCornerRadius, kCornerRadius);
    painter.setPen(frame);
}
