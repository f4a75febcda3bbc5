// Reads a screenshot of the lesson window and reports, as name=value lines for a shell to evaluate, what the
// end-to-end tests look for: which step buttons are drawn, how much of the title is drawn, a fingerprint of
// the number row, how far the speed slider's groove is filled, how much navy text stands in each row of each
// arrangement block of the panel, and over the whole board how much is the title band's navy, navy of any
// kind, or black (blanked). With --geometry it reports where the tests click instead: the board's size and
// the boxes of the step buttons, the speed slider and "離開", in window pixels.
//
//   lesson_screen SCREENSHOT WINDOW_X WINDOW_Y
//   lesson_screen --geometry
//
// Every place comes from the program's own layout (the lesson window built, never shown), so that a moved
// button moves the tests' clicks with it.
#include <QImage>
#include <QRect>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

#include "app/LessonTimetable.h"
#include "app/MultipleDemo.h"

namespace {

// Where a control stands in the window.
QRect WindowBox(const TControl& control) {
    const TPointF origin = control.WindowToLocal({0, 0});
    return QRect(int(-origin.X), int(-origin.Y), int(control.Width()), int(control.Height()));
}

// The places on the board that the tests click and measure, in window pixels.
struct TBoardLayout {
    explicit TBoardLayout(const TfMultipleDemo& lesson)
        : board(0, 0, int(lesson.ClientWidth()), int(lesson.ClientHeight())),
          panel(WindowBox(*lesson.paneCAL)),
          numberRow(WindowBox(*lesson.txtNbr1).united(WindowBox(*lesson.txtNbr3))),
          band(WindowBox(*lesson.Rectangle6)),
          slider(WindowBox(*lesson.tbTimeScale)),
          exit(WindowBox(*lesson.Button1)),
          problemButton(WindowBox(*lesson.btnStep1)),
          arrangeButton(WindowBox(*lesson.btnStep3)),
          resultButton(WindowBox(*lesson.btnStep4)) {}

    QRect board, panel, numberRow, band, slider, exit, problemButton, arrangeButton, resultButton;
    // The grid's pitch once the lesson has started.
    int box = lesson::kBoxSizeOnActivation;
};

class Screen {
public:
    Screen(QImage image, int windowX, int windowY) : image_(std::move(image)), x_(windowX), y_(windowY) {}

    // Pixels of a window rectangle whose colour meets `test`.
    int Count(const QRect& box, const std::function<bool(QRgb)>& test) const {
        int n = 0;
        for (int row = box.top(); row <= box.bottom(); ++row)
            for (int column = box.left(); column <= box.right(); ++column) {
                const QPoint at(x_ + column, y_ + row);
                if (image_.valid(at) && test(image_.pixel(at))) ++n;
            }
        return n;
    }

    // A fingerprint of a window rectangle's pixels: equal while it shows the same.
    unsigned Fingerprint(const QRect& box) const {
        unsigned hash = 2166136261u;  // FNV-1a over the colours
        for (int row = box.top(); row <= box.bottom(); ++row)
            for (int column = box.left(); column <= box.right(); ++column) {
                const QPoint at(x_ + column, y_ + row);
                hash = (hash ^ (image_.valid(at) ? image_.pixel(at) : 0u)) * 16777619u;
            }
        return hash;
    }

private:
    QImage image_;
    int x_, y_;
};

bool NotWhite(QRgb p) {
    return qRed(p) < 230 || qGreen(p) < 230 || qBlue(p) < 230;
}
// The solid core of navy text; anti-aliased edges and the sky-blue grid do not count.
bool Navy(QRgb p) {
    return qBlue(p) >= 90 && qRed(p) <= 70 && qGreen(p) <= 70 && qBlue(p) > qRed(p) + 60;
}
bool Black(QRgb p) {
    return qRed(p) < 24 && qGreen(p) < 24 && qBlue(p) < 24;
}
// The title band's plain navy, not text drawn in it.
bool BandNavy(QRgb p) {
    return qRed(p) < 24 && qGreen(p) < 24 && qBlue(p) >= 112 && qBlue(p) <= 144;
}
// The title's green on the navy band.
bool Lime(QRgb p) {
    return qGreen(p) >= 200 && qRed(p) <= 100 && qBlue(p) <= 100;
}
// The blue with which the style fills the slider's groove up to the handle.
bool GrooveFill(QRgb p) {
    return qRed(p) < 100 && qGreen(p) > 120 && qBlue(p) > 180;
}

void Report(const char* name, int value) {
    std::printf("%s=%d\n", name, value);
}

// The names the end-to-end tests use. The step buttons stand in one row and are of one size, which the
// tests rely on; a layout where they are not is said at once, not found by a test's deadline.
int ReportGeometry(const TBoardLayout& layout) {
    for (const QRect& button : {layout.arrangeButton, layout.resultButton})
        if (button.y() != layout.problemButton.y() || button.size() != layout.problemButton.size()) {
            std::fprintf(stderr, "lesson_screen: the step buttons no longer share one row and one size\n");
            return 1;
        }
    Report("BOARD_WIDTH", layout.board.width());
    Report("BOARD_HEIGHT", layout.board.height());
    Report("SLIDER_X", layout.slider.x());
    Report("SLIDER_Y", layout.slider.y());
    Report("SLIDER_W", layout.slider.width());
    Report("SLIDER_H", layout.slider.height());
    Report("BUTTON_Y", layout.problemButton.y());
    Report("BUTTON_W", layout.problemButton.width());
    Report("BUTTON_H", layout.problemButton.height());
    Report("PROBLEM_BUTTON_X", layout.problemButton.x());
    Report("ARRANGE_BUTTON_X", layout.arrangeButton.x());
    Report("RESULT_BUTTON_X", layout.resultButton.x());
    Report("EXIT_X", layout.exit.x());
    Report("EXIT_Y", layout.exit.y());
    Report("EXIT_W", layout.exit.width());
    Report("EXIT_H", layout.exit.height());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const TfMultipleDemo lesson(nullptr);
    const TBoardLayout layout(lesson);
    if (argc == 2 && std::string_view(argv[1]) == "--geometry") return ReportGeometry(layout);
    if (argc != 4) {
        std::fprintf(stderr,
                     "usage: lesson_screen SCREENSHOT WINDOW_X WINDOW_Y\n       lesson_screen --geometry\n");
        return 2;
    }
    QImage image(QString::fromLocal8Bit(argv[1]));
    if (image.isNull()) {
        std::fprintf(stderr, "lesson_screen: cannot read %s\n", argv[1]);
        return 2;
    }
    const Screen screen(image.convertToFormat(QImage::Format_RGB32), std::atoi(argv[2]), std::atoi(argv[3]));

    const struct {
        const char* name;
        QRect box;
    } buttons[] = {{"problem_button", layout.problemButton},
                   {"arrange_button", layout.arrangeButton},
                   {"result_button", layout.resultButton}};
    for (const auto& [name, box] : buttons) Report(name, screen.Count(box, NotWhite));

    // Whether the problem changed: the number row's pixels.
    std::printf("number_row=%u\n", screen.Fingerprint(layout.numberRow));
    Report("title_lime", screen.Count(layout.band, Lime));

    // A filled stretch near the right end of the track means the handle stands at FAST.
    const QRect slider = layout.slider;
    Report("slider_fill_right", screen.Count(QRect(slider.x() + slider.width() * 66 / 100, slider.y(),
                                                   slider.width() * 16 / 100, slider.height()),
                                             GrooveFill));

    Report("title_band", screen.Count(layout.band, BandNavy));
    Report("navy_pixels", screen.Count(layout.board, Navy));
    Report("black_pixels", screen.Count(layout.board, Black));

    // Block i (1 … 6) stands at column kBlockColumnStep × ((i − 1) div 2), row kBlockRowStep × ((i − 1) mod
    // 2) of the grid; its rows are the heading, the product, and the two lines of working.
    const int box = layout.box;
    for (int block = 1; block <= 6; ++block)
        for (int row = 0; row < 4; ++row) {
            const int left = layout.panel.x() + (block - 1) / 2 * lesson::kBlockColumnStep * box;
            const int top = layout.panel.y() + ((block - 1) % 2 * lesson::kBlockRowStep + row) * box;
            const std::string name = "navy_block" + std::to_string(block) + "_row" + std::to_string(row);
            Report(name.c_str(), screen.Count(QRect(left, top, 6 * box, box), Navy));
        }
    return 0;
}
