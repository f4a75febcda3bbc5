/*
 * Builds the lesson states that the benchmarks measure, and paints a window into a raster image.
 * Every moment starts from ActivatedLesson. It then drives the lesson through its own text boxes
 * and buttons, or through the engine's builders directly, and waits on the session between steps
 * so that the recorded jobs can run. The plain paint and the fitted paint share one painter setup
 * in PaintFrameWith, so they differ only in the transform set before PaintWindow.
 */
#include "bench/LessonMoments.h"

#include <QPainter>
#include <algorithm>
#include <array>

#include "animation/uf_AnimationEffect.h"
#include "app/MultipleDemo.h"
#include "ui/controls/GlowEffect.h"
#include "ui/controls/Label.h"
#include "ui/paint/DesignResolution_qt.h"
#include "ui/shell/Runtime.h"

std::unique_ptr<TLessonSession> ActivatedLesson() {
    auto session = std::make_unique<TLessonSession>();
    session->Lesson().Activate();
    // Advances the session once after activation, so the first draw has happened before any caller
    // measures the moment.
    session->Wait(1);
    return session;
}

std::unique_ptr<TLessonSession> DensestLessonFrame() {
    auto session = ActivatedLesson();
    TfMultipleDemo& lesson = session->Lesson();
    // The largest products give the longest working lines: "=72x7" and "=504".
    lesson.txtNbr1->SetText(u"9");
    lesson.txtNbr2->SetText(u"8");
    lesson.txtNbr3->SetText(u"7");
    lesson.btnStep3->Click();
    // Each wait lets the animations recorded by the click before it play out before the next click
    // or the return.
    session->Wait(14);
    lesson.btnStep4->Click();
    session->Wait(28);
    return session;
}

std::unique_ptr<TLessonSession> DensestLessonFrameWithoutLabelsOrGrid() {
    auto session = DensestLessonFrame();
    TPanel* panel = session->Lesson().paneCAL;
    // Only children that are controls are hidden; other children stay as they are.
    for (TFmxObject* child : panel->Children())
        if (TControl* control = child->AsControl()) control->SetVisible(false);
    // Dropping the paint handler removes the grid that the panel paints; the stock scene also keys
    // its grid on this handler.
    panel->OnPaint = nullptr;
    return session;
}

void RecordStressLabels(TLessonSession& session, double startSeconds) {
    TfMultipleDemo& lesson = session.Lesson();
    static constexpr std::array<const char16_t*, 12> kCharacters = {u"0", u"1", u"2", u"3", u"4", u"5",
                                                                    u"6", u"7", u"8", u"9", u"x", u"="};
    // Integer division counts only whole cells. For example, a 600 × 400 panel with a BoxSize of
    // 40 gives 15 columns and 10 rows. The panel must hold at least one whole cell each way,
    // because the cell index below is taken modulo their product.
    const int columns = int(lesson.paneCAL->Width()) / BoxSize;
    const int rows = int(lesson.paneCAL->Height()) / BoxSize;
    for (int i = 0; i < kStressLabelCount; ++i) {
        // Once i passes the cell count the labels wrap and stack on earlier cells. With 15 × 10
        // cells, label 150 lands on cell 0 again, and cell 17 sits in column 2, row 1, at
        // (2·BoxSize, BoxSize).
        const int cell = i % (columns * rows);
        // Characters cycle through the 12 entries by i mod 12; each entrance lasts 0.8 and uses a
        // font three quarters of a box high.
        session.Engine().Create_Label_Animation(
            lesson.paneCAL, (cell % columns) * BoxSize, (cell / columns) * BoxSize, startSeconds, 0.8,
            kCharacters[std::size_t(i) % kCharacters.size()], u"Ink Free", BoxSize * 3.0 / 4,
            TAlphaColors::Navy, BoxSize, BoxSize, TTextAlign::Center, TTextAlign::Center);
    }
}

std::unique_ptr<TLessonSession> StressFrame() {
    auto session = ActivatedLesson();
    // Reset comes before recording, so the entrances count from a fresh schedule origin and start
    // at 0.
    session->Engine().Reset(1);
    RecordStressLabels(*session, 0);
    session->Engine().Start();
    session->Wait(2);
    return session;
}

std::unique_ptr<TLessonSession> ColumnTransformWithEveryGlowLit() {
    auto session = ActivatedLesson();
    TfAnimation& engine = session->Engine();
    TPanel* panel = session->Lesson().paneCAL;
    const double size = BoxSize * 3.0 / 4;
    const TNbrArray operands = {123, 45};
    // Records the formula's labels first, then the transform that moves their copies into a
    // column.
    engine.Reset(1);
    engine.Create_MultipleFormula_Animation(panel, BoxSize, 0, 0, 0.8, operands, u"Ink Free", size,
                                            TAlphaColors::Navy, BoxSize, BoxSize, TTextAlign::Center,
                                            TTextAlign::Center);
    engine.Formula_Multiple_Horizontal_TransformTo_Vertical(panel, BoxSize, 0, 0, 0, 10 * BoxSize, 0, 0,
                                                            u"Ink Free", size, operands);
    engine.Start();
    session->Wait(20);
    // Job numbers run from 1 to the job counter; jobs that have no glow leave a null slot, which
    // is skipped.
    for (int z = 1; z <= Animation_JobCounter; ++z)
        if (TGlowEffect* glow = Animation_GlowEffect[z].get()) glow->SetEnabled(true);
    return session;
}

void ClearPanel(TLessonSession& session) {
    session.Lesson().ClearComponents(nullptr);
}

QImage MakeBoardImage() {
    return DesignImage(QSize(kBoardWidth, kBoardHeight));
}

namespace {

void PaintFrameWith(TForm& form, QPainter& painter) {
    // Both paint paths set the same hints, so the fitted and unfitted frames are drawn at the same
    // quality.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    form.PaintWindow(painter);
}

}  // namespace

void PaintFrame(TForm& form, QImage& image) {
    QPainter painter(&image);
    PaintFrameWith(form, painter);
}

QImage MakeScreenImage(int width, int height) {
    return DesignImage(QSize(width, height));
}

void PaintFrameFitted(TForm& form, QImage& screen) {
    // Takes the smaller ratio so the whole board fits and keeps its aspect. For a 1920 × 1080
    // screen, 1920/1024 = 1.875 and 1080/768 = 1.40625, so the scale is 1.40625.
    const double scale =
        std::min(double(screen.width()) / kBoardWidth, double(screen.height()) / kBoardHeight);
    QPainter painter(&screen);
    // Translates before scaling, so the offset is in screen pixels. Continuing the example, the
    // board is 1440 wide, giving an x offset of (1920 − 1440)/2 = 240 and a y offset of 0.
    painter.translate((screen.width() - kBoardWidth * scale) / 2,
                      (screen.height() - kBoardHeight * scale) / 2);
    painter.scale(scale, scale);
    PaintFrameWith(form, painter);
}
