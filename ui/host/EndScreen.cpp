/*
 * Draws the end screen on a 1024 by 768 board fitted to the widget, and turns the first click or
 * forward key into one call of the start-again callback. The whole widget is filled navy before
 * the board's scale applies, so the margins FitBoard leaves match the board.
 */
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "ui/host/EndScreen_qt.h"
#include "ui/host/FormHost_qt.h"
#include "ui/paint/Font_qt.h"

namespace {
// Laid out on a board of the lesson's size, scaled to the screen as the lesson is.
constexpr QSizeF kBoard(1024, 768);
constexpr QRgb kNavy = 0xFF000080;
constexpr QRgb kLightBlue = 0xFFADD8E6;
}  // namespace

TEndScreenWidget::TEndScreenWidget(std::function<void()> startAgain) : startAgain_(std::move(startAgain)) {
    // Allowed because paintEvent fills every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Strong focus lets keyPressEvent receive the forward keys.
    setFocusPolicy(Qt::StrongFocus);
    setWindowFlag(Qt::FramelessWindowHint);
}

void TEndScreenWidget::ShowInPlaceOfTheLesson() {
    showFullScreen();
    activateWindow();
    setFocus();
}

void TEndScreenWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(rect(), QColor::fromRgba(kNavy));
    const QRectF board = FitBoard(kBoard, QSizeF(size()));
    painter.translate(board.topLeft());
    // Text is laid out in board units; on a 2048 by 1536 screen the scale is 2 and the title grows
    // with it.
    painter.scale(board.width() / kBoard.width(), board.height() / kBoard.height());
    painter.setFont(MakeFont(u"DFKai-SB", 96, logicalDpiY()));
    painter.setPen(Qt::white);
    painter.drawText(QRectF(0, 220, kBoard.width(), 160), Qt::AlignCenter, QStringLiteral("結束"));
    painter.setFont(MakeFont(u"DFKai-SB", 32, logicalDpiY()));
    painter.setPen(QColor::fromRgba(kLightBlue));
    painter.drawText(QRectF(0, 440, kBoard.width(), 60), Qt::AlignCenter, QStringLiteral("按一下，重新開始"));
}

void TEndScreenWidget::mousePressEvent(QMouseEvent* event) {
    event->accept();
    StartAgain();
}

// A presenter's forward key, as on the board; other keys (the browser's own F11, say) do nothing here.
void TEndScreenWidget::keyPressEvent(QKeyEvent* event) {
    switch (VirtualKeyOf(event->key())) {
        case vk::Next:
        case vk::Right:
        case vk::Space:
        case vk::Return:
            // A held key repeats; only its first press counts.
            if (!event->isAutoRepeat()) StartAgain();
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

void TEndScreenWidget::StartAgain() {
    // asked_ is never reset, so later clicks or keys do nothing.
    if (asked_) return;
    asked_ = true;
    if (startAgain_) startAgain_();
}
