// Large text laid down from a picture shows the same pixels as text Qt fills as outlines, wherever on the
// pixel grid it falls, and the picture is made again only when something that decides its pixels changed.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QStaticText>
#include <QTransform>

#include "tests/support/ImageDifference.h"
#include "ui/paint/Font_qt.h"
#include "ui/paint/Fonts.h"
#include "ui/paint/TextPicture_qt.h"

namespace {

// A non-integer scale (2.8125), so glyph edges fall between device pixels.
constexpr double kBoardToFullScreen = 2160.0 / 768;

struct Text {
    QStaticText laidOut;
    QFont font;
    float sizePx;
};

// Plain-text format keeps markup characters literal. Preparing with the identity transform and the
// font fixes the layout before any drawing.
Text LaidOut(const char* text, float sizePx, const char* family = "Comic Sans MS") {
    Text t{QStaticText(QString::fromUtf8(text)), MakeFont(Utf8ToUtf16(family), sizePx), sizePx};
    t.laidOut.setTextFormat(Qt::PlainText);
    t.laidOut.prepare(QTransform(), t.font);
    return t;
}

// The window's own pixels: opaque, white.
QImage Window() {
    // RGB32 has no alpha channel, so both drawings are blended onto the same opaque white.
    QImage image = DesignImage(QSize(900, 500)).convertToFormat(QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

using Drawing = void (*)(QPainter&, const Text&, QPointF, const QColor&, TTextPicture&);

// Draws through Qt's own text path and ignores the picture, so that it matches the Drawing
// signature used by FromPicture.
void Outlines(QPainter& painter, const Text& text, QPointF at, const QColor& colour, TTextPicture&) {
    painter.setFont(text.font);
    painter.setPen(colour);
    painter.drawStaticText(at, text.laidOut);
}

void FromPicture(QPainter& painter, const Text& text, QPointF at, const QColor& colour,
                 TTextPicture& picture) {
    picture.Draw(painter, at, text.laidOut, text.font, text.sizePx, colour);
}

// Each call starts from a fresh window and an empty TTextPicture, so no picture carries over
// between the two drawings being compared.
QImage Drawn(Drawing drawing, const Text& text, const QTransform& transform, QPointF at, const QColor& colour,
             double opacity = 1) {
    QImage image = Window();
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setTransform(transform);
    painter.setOpacity(opacity);
    TTextPicture picture;
    drawing(painter, text, at, colour, picture);
    return image;
}

// Counts non-white pixels, so the comparisons cannot pass on blank images.
int InkedPixels(const QImage& image) {
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) inked += image.pixel(x, y) != qRgb(255, 255, 255);
    return inked;
}

}  // namespace

TEST(TextPictureTest, ShowsWhatTheOutlinesShowAtAnyScaleAndPlace) {
    const QColor navy(0, 0, 128), translucentRed(200, 0, 0, 140);
    struct Case {
        const char* text;
        float sizePx;
        double scale, dx, dy;
        QPointF at;
        QColor colour;
        // The cases mix a full-screen scale, fractional offsets in both the transform and the
        // position, non-Latin glyphs, a translucent colour and painter opacity.
        double opacity;
    } cases[] = {
        {"8 × 3 = 24", 36, kBoardToFullScreen, 480, 0, {3.3, 7.7}, navy, 1},
        {"排列方法 6", 32, kBoardToFullScreen, 480.4, 0.6, {10, 20.25}, navy, 1},
        {"2 , 4 , 3", 30, 2.0, 0.5, 0.25, {0.1, 0.9}, translucentRed, 1},
        {"=504", 90, 1.0, 0, 0, {5, 5}, navy, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Text text = LaidOut(c.text, c.sizePx);
        const QTransform transform = QTransform(c.scale, 0, 0, c.scale, c.dx, c.dy);
        const QImage outlines = Drawn(Outlines, text, transform, c.at, c.colour, c.opacity);
        const QImage picture = Drawn(FromPicture, text, transform, c.at, c.colour, c.opacity);
        EXPECT_GT(InkedPixels(outlines), 500);
        // A painter's opacity is applied to the picture after the coverage: one more rounding.
        EXPECT_LE(LargestChannelDifference(outlines, picture), c.opacity < 1 ? 1 : 0);
    }
}

// MadeAnew reports whether the last Draw rebuilt the picture. At this scale a dx of 7 moves the
// text by whole device pixels, so the picture is reused. A dx of 7.5 changes the sub-pixel offset,
// and a new glyph, colour or size each force a rebuild too.
TEST(TextPictureTest, IsMadeAgainOnlyWhenItsPixelsWouldChange) {
    QImage image = Window();
    QPainter painter(&image);
    const Text eight = LaidOut("8", 36), nine = LaidOut("9", 36);
    TTextPicture picture;
    auto draw = [&](const Text& text, double dx, QColor colour = QColor(0, 0, 128)) {
        painter.setTransform(QTransform(kBoardToFullScreen, 0, 0, kBoardToFullScreen, dx, 0));
        picture.Draw(painter, QPointF(10, 10), text.laidOut, text.font, text.sizePx, colour);
        return picture.MadeAnew();
    };
    EXPECT_TRUE(draw(eight, 0));
    EXPECT_FALSE(draw(eight, 0));
    EXPECT_FALSE(draw(eight, 7)) << "a shift by whole pixels reuses it";
    EXPECT_TRUE(draw(eight, 7.5)) << "another place within a pixel";
    EXPECT_TRUE(draw(nine, 7.5));
    EXPECT_TRUE(draw(nine, 7.5, Qt::red));
    EXPECT_TRUE(draw(LaidOut("9", 40), 7.5, Qt::red));
}

// 20 px at 2.8125 is about 56 device pixels, under Qt's 64, and a rotated transform also skips the
// picture. In both cases the text is still drawn.
TEST(TextPictureTest, SmallOrTurnedTextIsDrawnAsQtDrawsIt) {
    QImage image = Window();
    QPainter painter(&image);
    TTextPicture picture;
    const Text small = LaidOut("8", 20), large = LaidOut("8", 36);
    painter.setTransform(QTransform::fromScale(kBoardToFullScreen, kBoardToFullScreen));
    picture.Draw(painter, QPointF(10, 10), small.laidOut, small.font, small.sizePx, Qt::black);
    EXPECT_FALSE(picture.MadeAnew()) << "Qt keeps glyphs up to 64 device pixels itself";
    painter.setTransform(QTransform().rotate(30).scale(kBoardToFullScreen, kBoardToFullScreen));
    picture.Draw(painter, QPointF(10, 10), large.laidOut, large.font, large.sizePx, Qt::black);
    EXPECT_FALSE(picture.MadeAnew());
    // Ending the painter flushes the drawing before its pixels are counted.
    painter.end();
    EXPECT_GT(InkedPixels(image), 100);
}
