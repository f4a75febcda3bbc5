#pragma once
// Large text, kept as a picture at the device's resolution (ui/ only).
//
// Qt keeps glyphs up to 64 device pixels in its glyph cache; larger text it fills
// as outlines every time it is drawn, and a fill of more than 96 rows it splits
// among its thread pool, waking threads and waiting for them. On a 4K screen most
// of the board's text is that large, and a frame repaints a dozen labels that have
// not changed. A picture made the same way and laid down by a plain copy gives the
// same pixels at a fraction of the cost.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QPointF>
#include <QStaticText>
#include <algorithm>

// How far a glyph's ink may stand outside the line it is laid out in, in the text's own units: what a
// label's repaint area and a picture of its text allow for.
inline float GlyphOverhang(float sizePx) {
    return std::max(2.0f, sizePx * 0.25f);
}

class TTextPicture {
public:
    // Draws `text` laid out in `font` with its top left at `origin` (the painter's coordinates), `sizePx`
    // high in the painter's units: through the picture where Qt would fill it as outlines on the device,
    // made anew when anything that decides its pixels changed; as Qt draws it otherwise.
    void Draw(QPainter& painter, QPointF origin, const QStaticText& text, const QFont& font, float sizePx,
              const QColor& colour);

    // Whether the last Draw made a new picture (for tests).
    bool MadeAnew() const { return madeAnew_; }

private:
    // Everything the picture's pixels follow from.
    struct Key {
        QStaticText text;
        QFont font;
        QColor colour;
        QPointF origin;
        // The device's transform, shifted to put the picture's corner at (0, 0).
        double scaleX = 0, scaleY = 0;
        QPointF shift;
        QSize size;
        int dpi = 0;
        QPainter::RenderHints hints;
        bool operator==(const Key&) const = default;
    };

    void Make(const Key& key);
    static void DrawDirectly(QPainter& painter, QPointF origin, const QStaticText& text, const QFont& font,
                             const QColor& colour);

    Key key_;
    QImage picture_;
    bool madeAnew_ = false;
};
