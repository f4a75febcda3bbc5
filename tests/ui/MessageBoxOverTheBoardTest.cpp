// A message box over the board is the program's own window: the press that
// it interrupts ends without acting, and closing it gives the board back as it
// was, with no new activation (which would draw a new problem in the lesson).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QMouseEvent>

#include "ui/controls/Button.h"
#include "ui/controls/Form.h"
#include "ui/host/FormHost_qt.h"

namespace {

class MessageBoxOverTheBoardTest : public ::testing::Test {
protected:
    MessageBoxOverTheBoardTest() {
        form.SetClientSize(1024, 768);
        button = new TButton(&form);
        button->SetParent(&form);
        button->SetBounds(100, 100, 160, 50);
        button->OnClick = [this](TObject*) { ++clicks; };
        form.OnActivate = [this](TObject*) { ++activations; };
        window.ShowAsMainWindow();
        Settle();
    }
    ~MessageBoxOverTheBoardTest() override { window.close(); }

    static void Settle() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
    // Over the middle of the button, (180, 125) on the board, wherever the window shows the board.
    void Mouse(QEvent::Type type, Qt::MouseButtons held) {
        const QRectF board = window.BoardRect();
        const QPointF at = board.topLeft() + QPointF(180, 125) * (board.width() / 1024);
        QMouseEvent event(type, at, window.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &event);
    }
    // A box as the program shows one: modal, over the board, taking the keyboard.
    void ShowBox() {
        box.setWindowModality(Qt::ApplicationModal);
        box.show();
        box.activateWindow();
        Settle();
    }
    void CloseBox() {
        box.close();
        window.activateWindow();
        Settle();
    }

    TForm form{nullptr};
    TButton* button = nullptr;
    TFormHostWidget window{form};
    QMessageBox box{QMessageBox::NoIcon, "tarnwick", "Not sufficient parameters", QMessageBox::Ok};
    int clicks = 0;
    int activations = 0;
};

TEST_F(MessageBoxOverTheBoardTest, APressHeldWhenABoxComesUpEndsWithoutActing) {
    Mouse(QEvent::MouseButtonPress, Qt::LeftButton);
    ShowBox();
    CloseBox();
    Mouse(QEvent::MouseButtonRelease, Qt::NoButton);
    EXPECT_EQ(clicks, 0);

    Mouse(QEvent::MouseButtonPress, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, Qt::NoButton);
    EXPECT_EQ(clicks, 1) << "the next click acts as any other";
}

TEST_F(MessageBoxOverTheBoardTest, ClosingABoxIsNoReturnToTheWindow) {
    ASSERT_EQ(activations, 1) << "shown and activated once";
    for (int box = 0; box < 2; ++box) {
        ShowBox();
        CloseBox();
    }
    EXPECT_TRUE(window.isActiveWindow());
    EXPECT_EQ(activations, 1);
}

}  // namespace
