// The window repaints only what changed: at every frame of a lesson, what it shows after painting just the
// changed areas is exactly what a repaint of the whole window shows, at the board's own size and scaled.
#include <QCoreApplication>
#include <QImage>
#include <QScreen>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

#include "app/LessonHost.h"
#include "tests/support/LessonFixture.h"
#include "ui/host/FormHost_qt.h"

namespace {

// The window as the screen shows it: what its painting has left so far.
QImage Shown(TFormHostWidget& window) {
    QCoreApplication::processEvents();
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// What it shows after a repaint of the whole window.
QImage ShownWhole(TFormHostWidget& window) {
    window.update();
    return Shown(window);
}

// Where the edge of a repainted area cuts an antialiased stroke, Qt may blend its pixels there one step
// lighter or darker than when the stroke is painted whole. Anything more is something left unrepainted.
constexpr int kBlendingSlack = 2;

bool Alike(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= kBlendingSlack &&
           std::abs(qGreen(a) - qGreen(b)) <= kBlendingSlack &&
           std::abs(qBlue(a) - qBlue(b)) <= kBlendingSlack;
}

// The first pixel that differs by more than that, if any.
std::optional<QPoint> FirstDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return QPoint(-1, -1);
    for (int y = 0; y < a.height(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if (!Alike(rowA[x], rowB[x])) return QPoint(x, y);
    }
    return std::nullopt;
}

struct WindowCase {
    const char* name;
    bool fullScreen;  // over the whole offscreen screen (800 x 600): the board scaled down
    QSize window;     // otherwise a window of this size
};

// Names the case in the test's name, not its bytes.
void PrintTo(const WindowCase& windowCase, std::ostream* out) {
    *out << windowCase.name;
}

const WindowCase kWindows[] = {{"OwnSize", false, {1024, 768}},
                               {"ScaledUpBesideBlackBars", false, {1920, 1080}},
                               {"FullScreenScaledDown", true, {}}};

}  // namespace

class PartialRepaintTest : public LessonTest, public ::testing::WithParamInterface<WindowCase> {
protected:
    // Plays for `seconds` in frames of `frame` seconds; at each, the window must show what a whole repaint
    // shows. Returns the frames in which something changed, or stops at the first that differs.
    int PlayAndCompare(TFormHostWidget& window, double seconds, double frame) {
        int changed = 0;
        QImage before = Shown(window);
        for (double t = 0; t < seconds; t += frame) {
            Wait(frame);
            const QImage shown = Shown(window);
            const QImage whole = ShownWhole(window);
            if (const std::optional<QPoint> at = FirstDifference(shown, whole)) {
                ADD_FAILURE() << "at " << t + frame
                              << " s the repainted areas left the window unlike a whole repaint, first at "
                              << at->x() << ", " << at->y();
                shown.save(QString::fromStdString(std::string(::testing::TempDir()) + "partial.png"));
                whole.save(QString::fromStdString(std::string(::testing::TempDir()) + "whole.png"));
                return changed;
            }
            if (whole != before) ++changed;
            before = whole;
        }
        return changed;
    }
};

TEST_P(PartialRepaintTest, EveryFrameOfTheLessonShowsWhatAWholeRepaintShows) {
    TFormHostWidget window(lesson());
    lesson().SetFullScreen(GetParam().fullScreen);
    window.show();
    if (!GetParam().fullScreen) window.setFixedSize(GetParam().window);
    ASSERT_EQ(Shown(window).size(), window.size()) << "the whole window is compared";
    RandSeed(7);
    lesson().Activate();
    ASSERT_GT(PlayAndCompare(window, 1.2, 0.1), 0) << "the problem was drawn";
    lesson().btnStep3->Click();
    EXPECT_GT(PlayAndCompare(window, 14, 0.1), 30) << "the walkthrough entered its labels";
    lesson().btnStep4->Click();
    EXPECT_GT(PlayAndCompare(window, 29, 0.1), 30) << "the working entered its labels";
    lesson().btnStep1->Click();
    EXPECT_GT(PlayAndCompare(window, 1.2, 0.1), 0) << "a new problem cleared the board";
}

// The column lessons move, glow and fade their digits where the compiled lesson only grows them.
TEST_P(PartialRepaintTest, EveryFrameOfTheColumnLessonsShowsWhatAWholeRepaintShows) {
    for (const char* name : {"column-addition", "column-subtraction", "vertical-multiplication"}) {
        SCOPED_TRACE(name);
        RandSeed(5);
        const std::optional<TLessonSource> source = BuiltinLessonSource(name);
        ASSERT_TRUE(source);
        TfLessonHost& host = session->PlayLesson(*source);
        TFormHostWidget window(lesson());
        lesson().SetFullScreen(GetParam().fullScreen);
        window.show();
        if (!GetParam().fullScreen) window.setFixedSize(GetParam().window);
        lesson().Activate();
        PlayAndCompare(window, 1.2, 0.1);
        for (TButton* step : host.StepButtons()) {
            ASSERT_TRUE(step->Visible());
            step->Click();
            EXPECT_GT(PlayAndCompare(window, 20, 0.2), 0);
            if (HasFailure()) return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, PartialRepaintTest, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.name); });
