// tarnwick-message-box: a page for the browser test. The lesson as the page shows it, with a message box
// over it once the first problem is on the board, the box's OK button right over "排列方法". The page tells
// its console what the test needs to know: where the OK button is, when the box has gone, and every
// activation of the lesson window and every press of a step button, so that the test sees whether the click
// that closed the box did anything else.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <string>

#include "animation/uf_AnimationEffect.h"
#include "app/MultipleDemo.h"
#include "ui/host/FormHost_qt.h"
#include "ui/shell/Application.h"
#include "ui/shell/Dialogs.h"

namespace {

// Where "排列方法" is on the board, and the board's size.
constexpr QPointF kArrangementButtonMiddle(680 + 161 / 2.0, 700 + 49 / 2.0);
constexpr QSizeF kBoard(1024, 768);
// Long enough after the first activation for "排列方法" to have come back.
constexpr int kBoxAfterMs = 1500;

void Say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Shows the box as the lesson would, then moves it so that its OK button lies over "排列方法".
void ShowBoxOverTheArrangementButton() {
    ShowMessage(u"Not sufficient parameters");
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    QAbstractButton* ok = box ? box->button(QMessageBox::Ok) : nullptr;
    if (!ok) {
        Say("no box");
        return;
    }
    QObject::connect(box, &QObject::destroyed, [] { Say("box closed"); });
    const QRectF board = FitBoard(kBoard, QSizeF(box->screen()->geometry().size()));
    const QPointF target = board.topLeft() + kArrangementButtonMiddle * (board.width() / kBoard.width());
    box->move(box->pos() + target.toPoint() - ok->mapToGlobal(ok->rect().center()));
    const QPoint at = ok->mapToGlobal(ok->rect().center());
    Say("box OK at " + std::to_string(at.x()) + " " + std::to_string(at.y()));
}

// Every activation and every press of a step button, told to the console.
void ReportWhatTheLessonDoes(TfMultipleDemo& lesson) {
    lesson.OnActivate = [activate = lesson.OnActivate, first = true](TObject* sender) mutable {
        Say("activated");
        activate(sender);
        if (first) QTimer::singleShot(kBoxAfterMs, ShowBoxOverTheArrangementButton);
        first = false;
    };
    for (TButton* button : {lesson.btnStep1, lesson.btnStep3, lesson.btnStep4})
        button->OnClick = [click = button->OnClick, name = button->Name](TObject* sender) {
            Say("pressed " + name);
            click(sender);
        };
}

}  // namespace

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    Application->Initialize();
    Application->CreateForm(fMultipleDemo);
    Application->CreateForm(fAnimation);
    Application->CreateRegisteredForms();
    ReportWhatTheLessonDoes(*fMultipleDemo);
    return Application->Run();
}
