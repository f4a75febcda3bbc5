// Reads a screenshot of the lesson window and reports, as name=value lines for a shell to evaluate, what the
// end-to-end tests look for: which step buttons are drawn, how much of the title is drawn, a fingerprint of
// the number row, how far the speed slider's groove is filled, how much navy text stands in each row of each
// arrangement block of the panel, and over the whole board how much is the title band's navy, navy of any
// kind, or black (blanked). With --geometry it reports where the tests click instead: the board's size and
// the boxes of the step buttons, the speed slider and "離開", in window pixels; with --step-buttons, where a
// lesson file's "出題" and step buttons stand. With --answer it reads a lesson played to its end: how much of
// each of its buttons is drawn, and whether the answer under the column looks as on a reference board that
// the scene tool drew of the same lesson and problem (its PNG, and its dump, which tells where the answer's
// digits stand and what they are).
//
//   lesson_screen SCREENSHOT WINDOW_X WINDOW_Y
//   lesson_screen --geometry
//   lesson_screen --step-buttons STEPS
//   lesson_screen --answer STEPS REFERENCE_DUMP REFERENCE_PNG SCREENSHOT WINDOW_X WINDOW_Y
//
// Every place comes from the program's own layout (the lesson window built, never shown), so that a moved
// button moves the tests' clicks with it.
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/LessonHost.h"
#include "app/LessonTimetable.h"
#include "app/MultipleDemo.h"
#include "tests/lessons/ColumnBoard.h"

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

    // Whether the pixel at a window point meets `test`; none outside the screenshot does.
    bool Is(int column, int row, bool (*test)(QRgb)) const {
        const QPoint at(x_ + column, y_ + row);
        return image_.valid(at) && test(image_.pixel(at));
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

QRect StepButtonBox(int step, int steps) {
    const TRectF bounds = StepButtonBounds(step, steps);
    return QRect(int(bounds.Left), int(bounds.Top), int(bounds.Width()), int(bounds.Height()));
}

int ReportStepButtons(int steps) {
    for (int step = 0; step <= steps; ++step)
        std::printf("STEP_BUTTON_X_%d=%d\n", step, StepButtonBox(step, steps).x());
    const QRect box = StepButtonBox(0, steps);
    Report("STEP_BUTTON_Y", box.y());
    Report("STEP_BUTTON_W", box.width());
    Report("STEP_BUTTON_H", box.height());
    return 0;
}

// Written on the board: darker or more coloured than the white and the grid's blues; Solid, the core of a
// stroke rather than its anti-aliased edge.
bool Ink(QRgb p) {
    return std::min({qRed(p), qGreen(p), qBlue(p)}) < 180;
}
bool Solid(QRgb p) {
    return std::min({qRed(p), qGreen(p), qBlue(p)}) < 96;
}

// How much of the strokes in a cell on one screen have nothing written within kReach pixels of them on the
// other, 0 (alike) to 1, the larger of the two ways round; two empty cells are alike. A pixel of other
// anti-aliasing, hinting or scaling barely moves it; another digit leaves strokes of its own unmatched.
constexpr int kReach = 1;
double UnmatchedInk(const Screen& from, const Screen& to, const QRect& cell) {
    const auto inkNear = [&](int x, int y) {
        for (int dy = -kReach; dy <= kReach; ++dy)
            for (int dx = -kReach; dx <= kReach; ++dx)
                if (to.Is(x + dx, y + dy, Ink)) return true;
        return false;
    };
    int ink = 0, unmatched = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            if (from.Is(x, y, Solid)) {
                ++ink;
                if (!inkNear(x, y)) ++unmatched;
            }
    return ink == 0 ? 0 : double(unmatched) / double(ink);
}
double Difference(const Screen& a, const Screen& b, const QRect& cell) {
    return std::max(UnmatchedInk(a, b, cell), UnmatchedInk(b, a, cell));
}
// Measured over the answers of sixteen problems of the addition and multiplication lessons: two different
// digits leave at least 0.14 unmatched (5 against 6, 6 against 8), the same digit scaled as the page
// scales the board, or moved by a pixel, nothing.
constexpr double kAlike = 0.08;

std::optional<TColumnReading> ReadReference(const char* dumpFile) {
    QFile file(QString::fromLocal8Bit(dumpFile));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QJsonObject dump = QJsonDocument::fromJson(file.readAll()).object();
    std::string why;
    auto reading = ReadColumn(VisibleItems(dump["panel"].toArray()), dump["BoxSize"].toDouble(), &why);
    if (!reading)
        std::fprintf(stderr, "lesson_screen: the reference board has no column to read: %s\n", why.c_str());
    return reading;
}

// The answer's digits and the cell left of them (which must be as empty, or as full, as the reference's),
// each compared with the reference board's.
int ReportAnswer(const TBoardLayout& layout, int steps, char** arguments) {
    const std::optional<TColumnReading> reading = ReadReference(arguments[0]);
    const QImage reference(QString::fromLocal8Bit(arguments[1]));
    const QImage shot(QString::fromLocal8Bit(arguments[2]));
    if (!reading || reference.isNull() || shot.isNull()) {
        std::fprintf(stderr, "lesson_screen: cannot read %s, %s or %s\n", arguments[0], arguments[1],
                     arguments[2]);
        return 2;
    }
    const Screen expected(reference.convertToFormat(QImage::Format_RGB32), 0, 0);
    const Screen seen(shot.convertToFormat(QImage::Format_RGB32), std::atoi(arguments[3]),
                      std::atoi(arguments[4]));
    for (int step = 0; step <= steps; ++step)
        std::printf("step_button_%d=%d\n", step, seen.Count(StepButtonBox(step, steps), NotWhite));

    // Inside each cell: the rule line above it and the grid round it are the same whatever the answer.
    constexpr int kInset = 4;
    std::vector<QRect> cells;
    for (const TBoardItem& digit : reading->answerDigits)
        cells.push_back(QRect(layout.panel.x() + int(digit.x), layout.panel.y() + int(digit.y),
                              int(digit.width), int(digit.height))
                            .adjusted(kInset, kInset, -kInset, -kInset));
    cells.insert(cells.begin(), cells.front().translated(-cells.front().width() - 2 * kInset, 0));
    int alike = 0;
    double worst = 0;
    for (const QRect& cell : cells) {
        const double difference = Difference(seen, expected, cell);
        worst = std::max(worst, difference);
        if (difference < kAlike) ++alike;
    }
    std::printf("answer=%s\n", reading->answer.c_str());
    Report("answer_cells", int(cells.size()));
    Report("answer_cells_alike", alike);
    Report("answer_worst_difference_permille", int(std::lround(worst * 1000)));
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    const TfMultipleDemo lesson(nullptr);
    const TBoardLayout layout(lesson);
    if (argc == 2 && std::string_view(argv[1]) == "--geometry") return ReportGeometry(layout);
    const int steps = argc > 2 ? std::atoi(argv[2]) : 0;
    const bool stepsGiven = steps >= 1 && steps <= 4;
    if (argc == 3 && std::string_view(argv[1]) == "--step-buttons" && stepsGiven)
        return ReportStepButtons(steps);
    if (argc == 8 && std::string_view(argv[1]) == "--answer" && stepsGiven)
        return ReportAnswer(layout, steps, argv + 3);
    if (argc != 4) {
        std::fprintf(stderr,
                     "usage: lesson_screen SCREENSHOT WINDOW_X WINDOW_Y\n       lesson_screen --geometry\n"
                     "       lesson_screen --step-buttons STEPS\n"
                     "       lesson_screen --answer STEPS REFERENCE_DUMP REFERENCE_PNG SCREENSHOT WINDOW_X "
                     "WINDOW_Y\n");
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
