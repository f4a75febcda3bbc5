#include <QtMath>
#include <cmath>

#include "ui/paint/Font_qt.h"
#include "ui/paint/TextPicture_qt.h"

namespace {

// Qt's own limit (QT_MAX_CACHED_GLYPH_SIZE) above which it fills glyphs as outlines.
constexpr double kLargestCachedGlyphPx = 64;
// A picture larger than this many pixels is not worth its memory: the text is drawn directly.
constexpr qint64 kLargestPicturePixels = qint64(2048) * 2048;

bool FilledAsOutlines(const QTransform& device, float sizePx) {
    return double(sizePx) * sizePx * std::abs(device.determinant()) >
           kLargestCachedGlyphPx * kLargestCachedGlyphPx;
}

// Only a scale and a shift keep a picture's pixels whole on the device.
bool ScalesAndShiftsOnly(const QTransform& device) {
    return device.type() <= QTransform::TxScale && device.m11() > 0 && device.m22() > 0;
}

}  // namespace

void TTextPicture::Draw(QPainter& painter, QPointF origin, const QStaticText& text, const QFont& font,
                        float sizePx, const QColor& colour) {
    madeAnew_ = false;
    const QTransform device = painter.deviceTransform();
    if (!FilledAsOutlines(device, sizePx) || !ScalesAndShiftsOnly(device))
        return DrawDirectly(painter, origin, text, font, colour);
    const double overhang = GlyphOverhang(sizePx);
    const QRectF ink =
        device.mapRect(QRectF(origin, text.size()).adjusted(-overhang, -overhang, overhang, overhang));
    const QPoint corner(qFloor(ink.left()), qFloor(ink.top()));
    const QSize size(qCeil(ink.right()) - corner.x(), qCeil(ink.bottom()) - corner.y());
    if (size.isEmpty() || qint64(size.width()) * size.height() > kLargestPicturePixels)
        return DrawDirectly(painter, origin, text, font, colour);

    const Key key{text,
                  font,
                  colour,
                  origin,
                  device.m11(),
                  device.m22(),
                  QPointF(device.dx() - corner.x(), device.dy() - corner.y()),
                  size,
                  LogicalDpiOf(painter),
                  painter.renderHints()};
    if (picture_.isNull() || !(key == key_)) Make(key);

    // Laid down pixel for pixel: only the device's own transform (its pixel ratio) is left to undo.
    painter.save();
    painter.resetTransform();
    painter.setWorldTransform(QTransform::fromTranslate(corner.x(), corner.y()) *
                              painter.deviceTransform().inverted());
    painter.drawImage(QPointF(0, 0), picture_);
    painter.restore();
}

void TTextPicture::DrawDirectly(QPainter& painter, QPointF origin, const QStaticText& text, const QFont& font,
                                const QColor& colour) {
    // Setting a font resolves it anew even when it is the one already set.
    if (painter.font() != font) painter.setFont(font);
    painter.setPen(colour);
    painter.drawStaticText(origin, text);
}

void TTextPicture::Make(const Key& key) {
    if (picture_.size() != key.size) {
        picture_ = QImage(key.size, QImage::Format_ARGB32_Premultiplied);
        const int dotsPerMeter = qRound(key.dpi / 0.0254);
        picture_.setDotsPerMeterX(dotsPerMeter);
        picture_.setDotsPerMeterY(dotsPerMeter);
    }
    picture_.fill(Qt::transparent);
    QPainter painter(&picture_);
    painter.setRenderHints(key.hints);
    // Drawn as on the device, shifted by whole pixels: Qt rounds glyph positions the same way, so the
    // outlines fall at the same place within a pixel.
    painter.setTransform(QTransform(key.scaleX, 0, 0, key.scaleY, key.shift.x(), key.shift.y()));
    painter.setFont(key.font);
    painter.setPen(key.colour);
    painter.drawStaticText(key.origin, key.text);
    key_ = key;
    madeAnew_ = true;
}
