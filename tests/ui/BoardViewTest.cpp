// The board scaled into a window of another size: where it stands, and where
// a click on the screen lands on it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <cmath>
#include <vector>

#include "ui/host/FormHost_qt.h"

namespace {

struct ScreenCase {
    const char* name;
    QSizeF window;
    QRectF expectedBoard;
};

const ScreenCase kScreens[] = {
    {"the board's own size", {1024, 768}, {0, 0, 1024, 768}},
    {"a 1080p projector", {1920, 1080}, {240, 0, 1440, 1080}},
    {"a 1080p screen at 150 % (1280 x 720 offered)", {1280, 720}, {160, 0, 960, 720}},
    {"a 5:4 monitor", {1280, 1024}, {0, 32, 1280, 960}},
};

}  // namespace

TEST(BoardViewTest, TheBoardIsScaledUniformlyAndCentred) {
    for (const ScreenCase& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        EXPECT_EQ(FitBoard({1024, 768}, screen.window), screen.expectedBoard);
    }
}

TEST(BoardViewTest, AClickLandsWhereTheBoardIsSeen) {
    // The middle of "計算結果" (848, 700, 161 x 49) and the board's corners.
    const QPointF onBoard[] = {{928.5, 724.5}, {0, 0}, {1024, 768}};
    for (const ScreenCase& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        const QRectF shown = FitBoard({1024, 768}, screen.window);
        const double scale = shown.width() / 1024;
        for (QPointF point : onBoard) {
            const QPointF seen = shown.topLeft() + point * scale;
            const TPointF landed = BoardPointAt({1024, 768}, screen.window, seen);
            EXPECT_NEAR(landed.X, point.x(), 1e-3);
            EXPECT_NEAR(landed.Y, point.y(), 1e-3);
        }
    }
}

// The window never reaches past the screen's work area, whatever scale the
// desktop uses: Qt offers the area in device-independent pixels, rounded.
TEST(BoardViewTest, TheWindowFitsTheWorkAreaAtEveryScale) {
    const struct {
        const char* name;
        QSize devicePixels;
        double scale;
        QSize expectedWindow;
    } screens[] = {
        {"the board's own size", {1024, 768}, 1, {1024, 768}},
        {"a large screen", {1920, 1040}, 1, {1024, 768}},
        {"a laptop with a task bar", {1366, 728}, 1, {970, 728}},
        {"1024 pixels at 150 %", {1024, 768}, 1.5, {682, 512}},
        {"1280 x 800 at 125 %", {1280, 800}, 1.25, {853, 640}},
        {"a 4K screen at 200 %", {3840, 2120}, 2, {1024, 768}},
    };
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.name);
        const QSize offered = (QSizeF(screen.devicePixels) / screen.scale).toSize();
        const QSize window = FitWindow({1024, 768}, offered, screen.scale);
        EXPECT_EQ(window, screen.expectedWindow);
        EXPECT_LE(std::lround(window.width() * screen.scale), screen.devicePixels.width());
        EXPECT_LE(std::lround(window.height() * screen.scale), screen.devicePixels.height());
    }
}

// Every screen at every scale factor, whole or fractional: the window, in
// the screen's own pixels as Qt maps it there, lies wholly inside the work
// area, keeps the board's shape and is as large as fits (the board's own
// size where that fits). Qt offers the area divided by the factor and
// rounded, and rounds the window's position and size back the same way.
TEST(BoardViewTest, TheWindowStaysInsideEveryScreenAtEveryScale) {
    const QSize screens[] = {{1024, 768}, {1023, 767}, {1280, 1024}, {1279, 1023}, {1366, 768},
                             {1280, 800}, {800, 600},  {1440, 900},  {1920, 1080}, {3840, 2160}};
    const double scales[] = {1, 1.25, 1.5, 1.75, 2, 2.25, 2.5, 3, 4};
    const QSizeF board(1024, 768);
    for (const QSize& screen : screens)
        for (double scale : scales) {
            SCOPED_TRACE(::testing::Message()
                         << screen.width() << " x " << screen.height() << " at " << scale);
            const QRect area(0, 0, int(std::lround(screen.width() / scale)),
                             int(std::lround(screen.height() / scale)));
            const QRect window = PlaceWindow(board, area, scale);
            const long left = std::lround(window.x() * scale), top = std::lround(window.y() * scale);
            const long width = std::lround(window.width() * scale),
                       height = std::lround(window.height() * scale);
            EXPECT_GE(left, 0);
            EXPECT_GE(top, 0);
            EXPECT_LE(left + width, screen.width()) << "spills on the right";
            EXPECT_LE(top + height, screen.height()) << "spills at the bottom";
            // As large as fits: within a pixel of the board scaled into the screen, in Qt's pixels.
            const QSizeF largest =
                screen.width() >= board.width() * scale && screen.height() >= board.height() * scale
                    ? board
                    : FitBoard(board, QSizeF(screen) / scale).size();
            EXPECT_GE(window.width(), std::floor(largest.width()) - 1);
            EXPECT_GE(window.height(), std::floor(largest.height()) - 1);
            EXPECT_LE(window.width(), board.width());
            EXPECT_NEAR(window.width() * board.height() / board.width(), window.height(), 1)
                << "the board's shape";
            // Centred: the room left over is shared within a pixel.
            const long room = screen.width() - width;
            EXPECT_LE(std::abs(2 * left - room), long(std::ceil(2 * scale)) + 1);
        }
}

class WindowKeysTest : public ::testing::Test {
protected:
    WindowKeysTest() {
        form.SetClientSize(1024, 768);
        form.OnKeyDown = [this](TObject*, int& key) { received.push_back(key); };
    }
    void Press(int qtKey, bool autoRepeat = false) {
        QKeyEvent event(QEvent::KeyPress, qtKey, Qt::NoModifier, QString(), autoRepeat);
        QCoreApplication::sendEvent(&window, &event);
    }

    TForm form{nullptr};
    TFormHostWidget window{form};
    std::vector<int> received;
};

// What the window passes on of the keyboard: the presenter's and the picker's keys, once per
// press (a held key's repeats are not presses), and nothing else.
TEST_F(WindowKeysTest, OnlyTheKeysTheProgramUsesReachTheFormOncePerPress) {
    for (int key : {Qt::Key_PageDown, Qt::Key_Escape, Qt::Key_Q, Qt::Key_Enter, Qt::Key_Return, Qt::Key_Tab,
                    Qt::Key_L, Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End, Qt::Key_Period})
        Press(key);
    Press(Qt::Key_PageDown, true);
    EXPECT_EQ(received, (std::vector<int>{vk::Next, vk::Escape, vk::Return, vk::Return, vk::L, vk::Up,
                                          vk::Down, vk::Home, vk::End, vk::Period}));
    EXPECT_TRUE(form.Blanked()) << "the blank key reached the form";
}

// The about text goes with any key, also one the program has no use for, but
// not with a modifier alone (Alt on the way to Alt+Tab); the key does nothing else.
TEST_F(WindowKeysTest, AnyKeyButAModifierTakesTheAboutTextAway) {
    Press(Qt::Key_F1);
    ASSERT_TRUE(form.AboutShown());
    for (int modifier : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_Meta}) Press(modifier);
    EXPECT_TRUE(form.AboutShown());
    Press(Qt::Key_Q);
    EXPECT_FALSE(form.AboutShown());
    Press(Qt::Key_F1);
    Press(Qt::Key_PageDown);
    EXPECT_FALSE(form.AboutShown());
    EXPECT_EQ(received, (std::vector<int>{vk::F1, vk::F1})) << "the keys that took it away did nothing else";
}
