// A finger on a touch panel works the lesson window as the mouse does: a tap presses a button, a drag
// moves the speed slider, and a touch that ends off every button acts on nothing. The touches come in
// the way a touch screen's driver hands them to Qt, through the window system's input, so that what
// Qt and the window make of them is what is tested.
#include <QtGui/qtestsupport_gui.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTouchEvent>
#include <QWindow>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/LessonFixture.h"
#include "ui/host/FormHost_qt.h"
#include "ui/host/Render_qt.h"

namespace {

// The touch screen's events, one commit each: the points put down, moved, lifted or resting.
class TouchScreenEvent : public QTest::QTouchEventSequence {
public:
    TouchScreenEvent(QWindow* window, QPointingDevice* device) : QTouchEventSequence(window, device, false) {}
};

// What a finger does, in the board's coordinates; Cancel is the system taking every touch back.
struct Touch {
    enum Kind { Down, Move, Up, Cancel } kind;
    int finger;
    TPointF at;
};

struct Gesture {
    const char* name;
    std::vector<Touch> touches;
};

// A finger moved from `from` to `to` in a few steps, without lifting.
std::vector<Touch> Slide(int finger, TPointF from, TPointF to) {
    std::vector<Touch> moves;
    for (int step = 1; step <= 4; ++step) {
        const float f = float(step) / 4;
        moves.push_back({Touch::Move, finger, {from.X + (to.X - from.X) * f, from.Y + (to.Y - from.Y) * f}});
    }
    return moves;
}

std::vector<Touch> Join(std::vector<std::vector<Touch>> parts) {
    std::vector<Touch> all;
    for (const std::vector<Touch>& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

class TouchTest : public LessonTest {
protected:
    void SetUp() override {
        LessonTest::SetUp();
        RandSeed(5);
        device.reset(QTest::createTouchDevice());
        window = std::make_unique<TFormHostWidget>(lesson());
        // Shown and activated as at the program's start: the activation draws the first problem.
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window->windowHandle()));
        screen = std::make_unique<TouchScreenEvent>(window->windowHandle(), device.get());
        Wait(1.1);  // "出題" and "排列方法" in view
        ASSERT_TRUE(lesson().btnStep3->Visible());
    }
    void TearDown() override {
        screen.reset();
        down.clear();
        window.reset();
        device.reset();
        LessonTest::TearDown();
    }

    QPoint InWindow(TPointF at) {
        const QRectF board = window->BoardRect();
        return (board.topLeft() + QPointF(at.X, at.Y) * (board.width() / lesson().ClientWidth())).toPoint();
    }
    void Do(const Touch& touch) {
        if (touch.kind == Touch::Cancel) {
            // The event Qt gives the window when the system takes its touches back. (The mouse release
            // that Qt then makes up, for a window that leaves touch to Qt's mouse, is not made here.)
            QTouchEvent cancel(QEvent::TouchCancel, device.get());
            QCoreApplication::sendEvent(window->windowHandle(), &cancel);
            down.clear();
            return;
        }
        const QPoint at = InWindow(touch.at);
        if (touch.kind == Touch::Down) screen->press(touch.finger, at);
        if (touch.kind == Touch::Move) screen->move(touch.finger, at);
        if (touch.kind == Touch::Up) screen->release(touch.finger, at);
        // A driver reports every finger on the screen, the ones resting too.
        for (int finger : down)
            if (finger != touch.finger) screen->stationary(finger);
        screen->commit();
        if (touch.kind == Touch::Down) down.push_back(touch.finger);
        if (touch.kind == Touch::Up) std::erase(down, touch.finger);
    }
    void Perform(const std::vector<Touch>& touches) {
        for (const Touch& touch : touches) Do(touch);
    }
    void Tap(TPointF at) { Perform({{Touch::Down, 0, at}, {Touch::Up, 0, at}}); }

    UnicodeString Problem() {
        return lesson().txtNbr1->Text() + lesson().txtNbr2->Text() + lesson().txtNbr3->Text();
    }
    // Once the fingers are off the screen nothing stays pressed: Qt holds no button, and the slider,
    // the only control that follows the pointer, does not follow a pointer that merely passes over it.
    void ExpectNothingHeld() {
        EXPECT_EQ(QGuiApplication::mouseButtons(), Qt::NoButton);
        const float value = lesson().tbTimeScale->Value();
        for (const TPointF& over : {MiddleOf(*lesson().tbTimeScale), TPointF{SliderLeft() + 1, SliderY()},
                                    TPointF{SliderLeft() + 99, SliderY()}}) {
            const QPointF at = InWindow(over);
            QMouseEvent move(QEvent::MouseMove, at, window->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QCoreApplication::sendEvent(window.get(), &move);
        }
        EXPECT_FLOAT_EQ(lesson().tbTimeScale->Value(), value) << "the slider followed a pointer passing over";
    }
    float SliderLeft() { return lesson().tbTimeScale->Position().X; }
    float SliderY() { return MiddleOf(*lesson().tbTimeScale).Y; }

    std::unique_ptr<QPointingDevice> device;
    std::unique_ptr<TFormHostWidget> window;
    std::unique_ptr<TouchScreenEvent> screen;
    // The fingers on the screen.
    std::vector<int> down;
};

TEST_F(TouchTest, ATapPressesTheButtonUnderIt) {
    const struct {
        const char* name;
        TButton* TfMultipleDemo::*button;
        bool (*pressed)(TfMultipleDemo&);
    } taps[] = {
        {"排列方法: the walkthrough begins", &TfMultipleDemo::btnStep3,
         [](TfMultipleDemo& l) { return !l.btnStep3->Visible() && Animation_JobCounter == 60; }},
        {"離開: the lesson ends", &TfMultipleDemo::Button1, [](TfMultipleDemo& l) { return l.Closed(); }},
    };
    for (const auto& tap : taps) {
        SCOPED_TRACE(tap.name);
        TearDown();
        SetUp();
        Tap(MiddleOf(*(lesson().*tap.button)));
        EXPECT_TRUE(tap.pressed(lesson()));
        ExpectNothingHeld();
    }
}

// The value follows the finger while it moves, not only where it lifts.
TEST_F(TouchTest, ADragAlongTheSpeedSliderMovesItTheDragsWay) {
    const struct {
        const char* name;
        float to;  // from the slider's left end
        int direction;
    } drags[] = {{"to the right", 95, +1}, {"to the left", 5, -1}};
    for (const auto& drag : drags) {
        SCOPED_TRACE(drag.name);
        TearDown();
        SetUp();
        const TPointF from = MiddleOf(*lesson().tbTimeScale), to{SliderLeft() + drag.to, SliderY()};
        Do({Touch::Down, 0, from});
        const float pressed = lesson().tbTimeScale->Value();
        Perform(Slide(0, from, to));
        const float moved = lesson().tbTimeScale->Value();
        EXPECT_GT((moved - pressed) * float(drag.direction), 0) << "while the finger moved";
        Do({Touch::Up, 0, to});
        EXPECT_FLOAT_EQ(lesson().tbTimeScale->Value(), moved);
        ExpectNothingHeld();
    }
}

// Taps on the blank board, and touches that end off the button they began on, as a click or a mouse
// drag would: nothing on the board changes, now or once the lesson's timers have had their time.
TEST_F(TouchTest, TouchesThatEndOffEveryButtonActOnNothing) {
    const TPointF panel{510, 370}, margin{5, 400}, corner{1018, 762};
    const TPointF draw = MiddleOf(*lesson().btnStep1), arrange = MiddleOf(*lesson().btnStep3);
    const Gesture gestures[] = {
        {"taps on the empty panel, the margin and the corner",
         {{Touch::Down, 0, panel},
          {Touch::Up, 0, panel},
          {Touch::Down, 1, margin},
          {Touch::Up, 1, margin},
          {Touch::Down, 2, corner},
          {Touch::Up, 2, corner}}},
        {"a finger on 出題 that slides off onto the panel before lifting",
         Join({{{Touch::Down, 0, draw}}, Slide(0, draw, panel), {{Touch::Up, 0, panel}}})},
        {"a finger on the panel that slides onto 排列方法 and lifts there",
         Join({{{Touch::Down, 0, panel}}, Slide(0, panel, arrange), {{Touch::Up, 0, arrange}}})},
        {"a second finger tapping 排列方法 while the first rests on the panel",
         {{Touch::Down, 0, panel},
          {Touch::Down, 1, arrange},
          {Touch::Up, 1, arrange},
          {Touch::Up, 0, panel}}},
        {"a finger on 排列方法 that the system takes back",
         {{Touch::Down, 0, arrange}, {Touch::Cancel, 0, {}}}},
    };
    for (const Gesture& gesture : gestures) {
        SCOPED_TRACE(gesture.name);
        TearDown();
        SetUp();
        const UnicodeString problem = Problem();
        const QImage before = RenderForm(lesson());
        Perform(gesture.touches);
        EXPECT_EQ(RenderForm(lesson()), before) << "the board changed at once";
        ExpectNothingHeld();
        Wait(3);
        EXPECT_EQ(Problem(), problem);
        EXPECT_EQ(Animation_JobCounter, 0) << "no walkthrough began";
        EXPECT_TRUE(lesson().btnStep3->Visible());
        EXPECT_FALSE(lesson().Closed());
        EXPECT_EQ(RenderForm(lesson()), before) << "the board changed later";
    }
}

}  // namespace
