#include "ui/controls/Canvas.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui/paint/Color_qt.h"
#include "ui/paint/PixelGrid_qt.h"

namespace {

// The box that a flat-capped stroke of a horizontal or vertical line covers;
// empty for a slanted line or one not on the board at all.
QRectF StrokeBox(TPointF from, TPointF to, float thickness) {
    if (!std::isfinite(from.X) || !std::isfinite(from.Y) || !std::isfinite(to.X) || !std::isfinite(to.Y))
        return {};
    const double half = thickness / 2.0;
    if (from.X == to.X)
        return QRectF(from.X - half, std::min(from.Y, to.Y), thickness, std::abs(to.Y - from.Y));
    if (from.Y == to.Y)
        return QRectF(std::min(from.X, to.X), from.Y - half, std::abs(to.X - from.X), thickness);
    return {};
}

// A grid is drawn once for each rectangle a frame repaints, under that
// rectangle's clip: a line whose ink lies wholly outside the clip would
// leave no pixel, and is left out. Ink reaches a little past the stroke's
// box (antialiasing, a cosmetic pen), so two device pixels more count.
bool LeavesNoInkInClip(const QPainter& painter, TPointF from, TPointF to, float thickness) {
    constexpr double kInkPastTheBoxPixels = 2;
    if (!painter.hasClipping()) return false;
    if (!std::isfinite(from.X) || !std::isfinite(from.Y) || !std::isfinite(to.X) || !std::isfinite(to.Y) ||
        !std::isfinite(thickness))
        return false;
    const QTransform device = painter.deviceTransform();
    if (device.type() > QTransform::TxScale) return false;
    const double scale = std::min(std::abs(device.m11()), std::abs(device.m22()));
    if (!(scale > 0)) return false;
    const double reach = std::max(thickness, 0.0f) / 2 + kInkPastTheBoxPixels / scale;
    const QRectF ink = QRectF(QPointF(from.X, from.Y), QPointF(to.X, to.Y))
                           .normalized()
                           .adjusted(-reach, -reach, reach, reach);
    return !ink.intersects(painter.clipBoundingRect());
}

}  // namespace

void TCanvas::DrawLine(TPointF from, TPointF to, float AOpacity) {
    if (LeavesNoInkInClip(painter_, from, to, Stroke.Thickness)) return;
    painter_.save();
    painter_.setOpacity(painter_.opacity() * AOpacity);
    const QColor colour = ToQColor(Stroke.Color);
    // A grid line filled as the box it covers looks the same within a level of
    // rounding and costs a third of a stroke; the lesson draws 34 of them over
    // its labels at every frame. Scaled or thin cosmetic lines keep the stroke.
    const QRectF box =
        Stroke.Thickness > 0 && std::isfinite(Stroke.Thickness) && ShiftsByWholePixels(painter_)
            ? StrokeBox(from, to, Stroke.Thickness)
            : QRectF();
    if (!box.isNull()) {
        painter_.fillRect(box, colour);
    } else {
        painter_.setPen(QPen(colour, Stroke.Thickness, Qt::SolidLine, Qt::FlatCap));
        painter_.drawLine(QPointF(from.X, from.Y), QPointF(to.X, to.Y));
    }
    painter_.restore();
}
