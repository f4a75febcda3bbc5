// A line on a panel's canvas looks like a flat-capped stroke of it: filled as
// the box it covers where that is the same picture within rounding (the board
// at its own size), stroked wherever else.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>
#include <vector>

#include "tests/support/ImageDifference.h"
#include "ui/controls/Canvas.h"

namespace {

constexpr TAlphaColor kSkyBlue = TAlphaColors::Skyblue;

struct LineCase {
    const char* name;
    TPointF from, to;
    float thickness;
    QTransform placement;  // where the canvas stands on the image
    int tolerance;         // largest difference of any channel
};

QImage Painted(const std::function<void(QPainter&)>& paint, const QTransform& placement) {
    QImage image(120, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(placement);
    paint(painter);
    return image;
}

class CanvasLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(CanvasLineTest, LooksLikeAFlatCappedStroke) {
    const LineCase& c = GetParam();
    const QImage drawn = Painted(
        [&](QPainter& painter) {
            TCanvas canvas(painter);
            canvas.Stroke.Color = kSkyBlue;
            canvas.Stroke.Thickness = c.thickness;
            canvas.DrawLine(c.from, c.to, 1);
        },
        c.placement);
    const QImage stroked = Painted(
        [&](QPainter& painter) {
            painter.setPen(QPen(QColor::fromRgba(kSkyBlue), c.thickness, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(QPointF(c.from.X, c.from.Y), QPointF(c.to.X, c.to.Y));
        },
        c.placement);
    ASSERT_NE(drawn, Painted([](QPainter&) {}, c.placement)) << "the line was drawn at all";
    EXPECT_LE(LargestChannelDifference(drawn, stroked), c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CanvasLineTest,
    ::testing::Values(
        LineCase{"ThinVerticalGridLine", {44, 0}, {44, 100}, 0.4f, QTransform::fromTranslate(12, 6), 2},
        LineCase{"HeavierVerticalGridLine", {88, 0}, {88, 100}, 0.6f, QTransform::fromTranslate(12, 6), 2},
        LineCase{"HorizontalGridLine", {0, 44}, {100, 44}, 0.4f, QTransform::fromTranslate(12, 6), 2},
        LineCase{"LineDrawnRightToLeft", {100, 30}, {5, 30}, 1, QTransform(), 2},
        LineCase{"ThickLine", {10, 60.5f}, {90, 60.5f}, 3, QTransform(), 2},
        // Off the pixel grid the two differ by more than rounding, so these stay strokes.
        LineCase{"LineOnAScaledBoard", {44, 0}, {44, 70}, 0.6f, QTransform::fromScale(1.5, 1.5), 0},
        LineCase{"LineHalfAPixelOff", {44, 0}, {44, 100}, 0.4f, QTransform::fromTranslate(12.5, 6), 0},
        LineCase{"SlantedLine", {0, 0}, {100, 90}, 0.6f, QTransform(), 0}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// A frame repaints its areas one by one under their own clips, and a line
// that would leave no pixel in the clip is not drawn at all. Beside the
// clip's edge, at any scale, what it draws there is still its stroke's ink.
TEST(CanvasLineClipTest, ALineBesideTheClipLeavesWhatItsStrokeLeaves) {
    struct TCase {
        const char* name;
        QTransform placement;
        double gap;  // from the line's centre to the clip's left edge, in board units
    };
    // The first four gaps put the clip's edge past the stroke's box, in a pixel that its ink reaches; the 4K
    // board's is clear of its ink, and on a turned board no line is left out.
    const std::vector<TCase> cases = {
        {"board at its size", QTransform::fromTranslate(12, 6), 0.4},
        {"page board", QTransform::fromScale(0.9375, 0.9375), 0.25},
        {"small board", QTransform::fromScale(0.5, 0.5), 0.6},
        {"full-screen board", QTransform::fromScale(1.25, 1.25), 0.3},
        {"4K board, clear of the ink", QTransform::fromScale(2.8, 2.8), 1},
        {"turned board", QTransform().rotate(3), 0.25},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QRectF clip(44 + c.gap, 0, 30, 100);
        const auto clipped = [&](const std::function<void(QPainter&)>& paint) {
            return Painted(
                [&](QPainter& painter) {
                    painter.setClipRect(clip);
                    paint(painter);
                },
                c.placement);
        };
        const QImage drawn = clipped([](QPainter& painter) {
            TCanvas canvas(painter);
            canvas.Stroke.Color = kSkyBlue;
            canvas.Stroke.Thickness = 0.4f;
            canvas.DrawLine({44, 0}, {44, 100}, 1);
        });
        const QImage stroked = clipped([](QPainter& painter) {
            painter.setPen(QPen(QColor::fromRgba(kSkyBlue), 0.4, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(QPointF(44, 0), QPointF(44, 100));
        });
        EXPECT_LE(LargestChannelDifference(drawn, stroked), 2);
    }
}

}  // namespace
