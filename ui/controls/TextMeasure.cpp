#include "ui/controls/TextMeasure.h"

#include <QFontMetricsF>
#include <QImage>

#include "ui/paint/DesignResolution_qt.h"
#include "ui/paint/Font_qt.h"
#include "ui/paint/Text_qt.h"

namespace {
// A surface at the resolution the program's pixel sizes are given in.
const QImage& MeasuringSurface() {
    static const QImage surface = DesignImage(QSize(1, 1));
    return surface;
}
}  // namespace

float TBitmapCanvas::TextWidth(const UnicodeString& text) const {
    if (!(Font.Size > 0)) return 0;
    const QFontMetricsF metrics(MakeFont(Font.Family, Font.Size, kDesignDpi), &MeasuringSurface());
    return float(metrics.horizontalAdvance(ToQString(text)));
}
