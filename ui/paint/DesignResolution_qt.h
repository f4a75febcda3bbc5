#pragma once
// The resolution every size of the layouts and the engine is given in: 96 dpi,
// a desktop's own, where the lesson was designed. Text is measured at it, and
// pictures of the board are made at it.

#include <QImage>
#include <QSize>
#include <QtMath>

constexpr int kDesignDpi = 96;

// A picture of `size` pixels at the design's resolution and device pixel ratio 1.
inline QImage DesignImage(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(1);
    const int dotsPerMeter = qRound(kDesignDpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}
