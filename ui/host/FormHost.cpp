#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QTouchEvent>
#include <QUrl>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstdio>

#if defined(TARNWICK_HAS_XCB)
#include <xcb/xcb.h>
#endif

#include "ui/host/ActiveWindow_qt.h"
#include "ui/host/FormHost_qt.h"
#include "ui/paint/Color_qt.h"
#include "ui/paint/Text_qt.h"

#ifdef Q_OS_WASM
#include <emscripten/html5.h>
#endif

namespace {

TMouseButton ButtonOf(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return TMouseButton::Left;
        case Qt::RightButton:
            return TMouseButton::Right;
        case Qt::MiddleButton:
            return TMouseButton::Middle;
        default:
            return TMouseButton::Other;
    }
}

// A web page has no desktop to place a window on: the window is the whole page, at whatever size the
// browser gives it, and the board is scaled to fit as in the full-screen view. F11 there is the browser's
// own full screen, which only changes that size.
#ifdef Q_OS_WASM
constexpr bool kWindowFillsThePage = true;

// The browser's window losing and regaining the focus, handed to the host through Qt's event loop.
template <bool kFocused>
EM_BOOL OnPageFocus(int, const EmscriptenFocusEvent*, void* host) {
    auto* widget = static_cast<TFormHostWidget*>(host);
    QMetaObject::invokeMethod(
        widget, [widget] { widget->PageFocusChanged(kFocused); }, Qt::QueuedConnection);
    return EM_FALSE;
}

void WatchPageFocus(TFormHostWidget* host) {
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, host, EM_FALSE,
                                 host ? OnPageFocus<false> : nullptr);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, host, EM_FALSE,
                                  host ? OnPageFocus<true> : nullptr);
}
#else
constexpr bool kWindowFillsThePage = false;

void WatchPageFocus(TFormHostWidget*) {}
#endif

}  // namespace

QRectF FitBoard(QSizeF board, QSizeF window) {
    if (board.isEmpty() || window.isEmpty()) return QRectF(QPointF(0, 0), board);
    const double scale = std::min(window.width() / board.width(), window.height() / board.height());
    const QSizeF shown = board * scale;
    return QRectF(QPointF((window.width() - shown.width()) / 2, (window.height() - shown.height()) / 2),
                  shown);
}

TPointF BoardPointAt(QSizeF board, QSizeF window, QPointF windowPoint) {
    const QRectF shown = FitBoard(board, window);
    const double scale = board.width() > 0 ? shown.width() / board.width() : 1;
    return {float((windowPoint.x() - shown.left()) / scale), float((windowPoint.y() - shown.top()) / scale)};
}

int VirtualKeyOf(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return vk::Return;
        case Qt::Key_Space:
            return vk::Space;
        case Qt::Key_PageUp:
            return vk::Prior;
        case Qt::Key_PageDown:
            return vk::Next;
        case Qt::Key_Left:
            return vk::Left;
        case Qt::Key_Right:
            return vk::Right;
        case Qt::Key_Escape:
            return vk::Escape;
        case Qt::Key_Up:
            return vk::Up;
        case Qt::Key_Down:
            return vk::Down;
        case Qt::Key_Home:
            return vk::Home;
        case Qt::Key_End:
            return vk::End;
        case Qt::Key_L:
            return vk::L;
        case Qt::Key_B:
            return vk::B;
        case Qt::Key_Period:
            return vk::Period;
        case Qt::Key_F1:
            return vk::F1;
        case Qt::Key_F11:
            return vk::F11;
        default:
            return 0;
    }
}

bool IsModifierKey(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
            return true;
        default:
            return false;
    }
}

TFormHostWidget::TFormHostWidget(TForm& form) : form_(form) {
    if (TScheduler* scheduler = form.Scheduler()) repaintHold_.emplace(*scheduler, [this] { PaintHeld(); });
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_AcceptTouchEvents);
    if (form.BorderStyle == TFmxFormBorderStyle::None) setWindowFlag(Qt::FramelessWindowHint);
    setWindowTitle(ToQString(form.Caption));
    if (!kWindowFillsThePage) setFixedSize(NormalGeometry().size());
    setAcceptDrops(true);
    form_.SetHost(TFormHost{[this] { Repaint(rect()); },
                            [this](const TRectF& area) { RepaintBoardArea(area); }, [this] { CloseOnce(); },
                            [this] { ShowTheFormsView(); },
                            [this] { setWindowTitle(ToQString(form_.Caption)); }});
    WatchPageFocus(this);
    // A projector plugged in or out, a mirrored screen changing its resolution, another scale: the
    // window fits itself to the screen again, as at start.
    WatchPrimaryScreen();
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, [this] {
        WatchPrimaryScreen();
        FitToScreen();
    });
}

TFormHostWidget::~TFormHostWidget() {
    WatchPageFocus(nullptr);
    form_.SetHost(std::nullopt);
}

namespace {

// The screen pixels that a length Qt offers in its own pixels surely covers. Qt divides the screen's
// pixels by the scale factor and rounds to the nearest whole number (up or down, at a whole factor too:
// 1280 pixels at 3 are offered as 427), so the screen may hold up to half of Qt's pixel less.
int SureScreenPixels(int offered, double devicePixelRatio) {
    // A hair below, so that a product that should be whole is not taken for one a little above it.
    return int(std::ceil((offered - 0.5) * devicePixelRatio - 1e-6));
}

// The screen pixels that Qt maps a length of its own pixels to.
int ScreenPixels(int length, double devicePixelRatio) {
    return int(std::lround(length * devicePixelRatio));
}

// Where a window of `window` Qt pixels starts in an area of `area`, its screen pixels inside the sure ones.
int CentredStart(int area, int window, double devicePixelRatio) {
    const int room = SureScreenPixels(area, devicePixelRatio);
    int offset = std::max(0, (area - window) / 2);
    while (offset > 0 &&
           ScreenPixels(offset, devicePixelRatio) + ScreenPixels(window, devicePixelRatio) > room)
        --offset;
    return offset;
}

}  // namespace

QSize FitWindow(QSizeF board, QSize area, double devicePixelRatio) {
    if (!(devicePixelRatio > 0)) devicePixelRatio = 1;
    const QSizeF usable(SureScreenPixels(area.width(), devicePixelRatio) / devicePixelRatio,
                        SureScreenPixels(area.height(), devicePixelRatio) / devicePixelRatio);
    if (usable.width() >= board.width() && usable.height() >= board.height()) return board.toSize();
    // Whole Qt pixels no larger than the usable part map to screen pixels within it.
    const QSizeF fitted = FitBoard(board, usable).size();
    return QSize(int(std::floor(fitted.width())), int(std::floor(fitted.height())));
}

QRect PlaceWindow(QSizeF board, QRect area, double devicePixelRatio) {
    if (!(devicePixelRatio > 0)) devicePixelRatio = 1;
    const QSize size = FitWindow(board, area.size(), devicePixelRatio);
    return QRect(QPoint(area.x() + CentredStart(area.width(), size.width(), devicePixelRatio),
                        area.y() + CentredStart(area.height(), size.height(), devicePixelRatio)),
                 size);
}

// The board's own size, or less where the screen's work area is smaller, in the middle of that area.
QRect TFormHostWidget::NormalGeometry() const {
    const QSizeF board(form_.ClientWidth(), form_.ClientHeight());
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return QRect(QPoint(0, 0), board.toSize());
    return PlaceWindow(board, screen->availableGeometry(), screen->devicePixelRatio());
}

void TFormHostWidget::PlaceOnScreen() {
    const QRect geometry = NormalGeometry();
    setFixedSize(geometry.size());
    move(geometry.topLeft());
}

void TFormHostWidget::CoverScreen() {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Without a window manager the full-screen request alone changes
    // nothing, so the window also covers the screen by itself.
    if (QScreen* screen = this->screen()) setGeometry(screen->geometry());
}

void TFormHostWidget::WatchPrimaryScreen() {
    for (const QMetaObject::Connection& connection : screenWatch_) disconnect(connection);
    screenWatch_.clear();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const auto refit = [this] { FitToScreen(); };
    screenWatch_ = {connect(screen, &QScreen::geometryChanged, this, refit),
                    connect(screen, &QScreen::availableGeometryChanged, this, refit),
                    connect(screen, &QScreen::logicalDotsPerInchChanged, this, refit)};
}

void TFormHostWidget::FitToScreen() {
    // A page's window is the page, which the browser sizes itself.
    if (kWindowFillsThePage || closing_) return;
    if (form_.FullScreen()) {
        CoverScreen();
        // A full-screen window given a geometry of its own is no longer full screen to Qt.
        showFullScreen();
    } else {
        PlaceOnScreen();
    }
    update();
}

void TFormHostWidget::ShowAsMainWindow() {
    if (kWindowFillsThePage)
        showFullScreen();
    else {
        PlaceOnScreen();
        show();
    }
    // Without a window manager nobody activates a new window until it is clicked.
    activateWindow();
    raise();
}

void TFormHostWidget::CloseOnce() {
    if (closing_) return;
    closing_ = true;
    close();
}

void TFormHostWidget::ShowTheFormsView() {
    if (kWindowFillsThePage) {
        // Nothing but the picture changes.
        update();
        return;
    }
    if (form_.FullScreen() && !isFullScreen()) {
        CoverScreen();
        showFullScreen();
    } else if (!form_.FullScreen() && isFullScreen()) {
        showNormal();
        PlaceOnScreen();
    }
    update();
}

QRectF TFormHostWidget::BoardRect() const {
    return FitBoard(QSizeF(form_.ClientWidth(), form_.ClientHeight()), QSizeF(size()));
}

QTransform TFormHostWidget::BoardToWindow() const {
    const QRectF board = BoardRect();
    return QTransform::fromTranslate(board.left(), board.top())
        .scale(board.width() / form_.ClientWidth(), board.height() / form_.ClientHeight());
}

QRect TFormHostWidget::WindowAreaOf(const TRectF& boardArea) const {
    const QRectF area = BoardToWindow().mapRect(
        QRectF(QPointF(boardArea.Left, boardArea.Top), QPointF(boardArea.Right, boardArea.Bottom)));
    // Antialiased edges reach into the next pixel.
    constexpr int kEdge = 2;
    return area.toAlignedRect().adjusted(-kEdge, -kEdge, kEdge, kEdge).intersected(rect());
}

// A change inside the board repaints only where it shows, at any size of the board: a label entering a
// full-screen board costs what its cells cost, not what the screen does.
void TFormHostWidget::RepaintBoardArea(const TRectF& area) {
    const bool finite = std::isfinite(area.Left) && std::isfinite(area.Top) && std::isfinite(area.Right) &&
                        std::isfinite(area.Bottom);
    if (!finite) return Repaint(rect());
    if (area.Right <= area.Left || area.Bottom <= area.Top) return;
    const QRect windowArea = WindowAreaOf(area);
    if (!windowArea.isEmpty()) Repaint(windowArea);
}

void TFormHostWidget::Repaint(const QRect& area) {
    held_ += area;
    if (repaintHold_)
        repaintHold_->Request();
    else
        PaintHeld();
}

void TFormHostWidget::PaintHeld() {
    update(held_);
    held_ = QRegion();
}

TPointF TFormHostWidget::ToBoard(QPointF windowPoint) const {
    return BoardPointAt(QSizeF(form_.ClientWidth(), form_.ClientHeight()), QSizeF(size()), windowPoint);
}

void TFormHostWidget::PageFocusChanged(bool focused) {
    if (!focused) {
        pageLeft_ = true;
        return;
    }
    if (!pageLeft_) return;
    pageLeft_ = false;
    form_.Activate();
}

// The form's activation means the user came to the window: its first
// activation, and every return after activation went to another program's
// window. A change of view, a window manager settling after one, or a
// message box of our own closing is not a return.
bool TFormHostWidget::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
            Touch(static_cast<QTouchEvent*>(event));
            return true;
        default:
            break;
    }
    // A modal box over the board takes the pointer: a press held on the board ends there.
    if (event->type() == QEvent::WindowBlocked) {
        form_.CancelPress();
        finger_.reset();
    }
    if (event->type() == QEvent::WindowDeactivate && !QApplication::activeWindow() &&
        AnotherWindowIsActive(*this))
        returning_ = true;
    if (event->type() == QEvent::WindowActivate && returning_) {
        returning_ = false;
        form_.Activate();
    }
    return QWidget::event(event);
}

// On X11 another program can destroy the window under us; without it the
// lesson would run on unseen, so it ends as if closed.
bool TFormHostWidget::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
#if defined(TARNWICK_HAS_XCB)
    if (eventType == "xcb_generic_event_t") {
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // Closed once Qt has finished with this event, which still refers to the window.
        if ((event->response_type & ~0x80) == XCB_DESTROY_NOTIFY &&
            reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window == xcb_window_t(winId()))
            QMetaObject::invokeMethod(
                this, [this] { form_.Close(); }, Qt::QueuedConnection);
    }
#endif
    return QWidget::nativeEvent(eventType, message, result);
}

// Each rectangle of what needs painting is painted on its own: Qt draws a scaled picture (a button's face)
// through another path under a clip of many rectangles, and its edges would come out unlike the same
// picture painted whole.
void TFormHostWidget::paintEvent(QPaintEvent* event) {
    // For the measurements of tools/perf: one line a painted frame, to count them by.
    static const bool logFrames = qEnvironmentVariableIsSet("TARNWICK_FRAME_LOG");
    if (logFrames) std::fputs("frame\n", stderr);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF board = BoardRect();
    const bool scaled = board.size() != QSizeF(size());
    for (const QRect& area : event->region()) {
        painter.save();
        painter.setClipRect(area);
        if (scaled) {
            painter.fillRect(area, Qt::black);
            // Controls that reach past the board's edges stay cut off, as in the window.
            painter.setClipRect(board, Qt::IntersectClip);
        }
        // Painted through the scale, not stretched afterwards: text stays crisp at any size.
        painter.setTransform(BoardToWindow(), true);
        form_.PaintWindow(painter);
        painter.restore();
    }
}

// The board moved or took another scale: all of it shows anew. A window that only shrank exposes nothing,
// and Qt would repaint nothing of what the old scale left.
void TFormHostWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    update();
}

void TFormHostWidget::mousePressEvent(QMouseEvent* event) {
    form_.PointerDown(ButtonOf(event->button()), ToBoard(event->position()));
}

void TFormHostWidget::mouseMoveEvent(QMouseEvent* event) {
    form_.PointerMove(ToBoard(event->position()));
}

void TFormHostWidget::mouseReleaseEvent(QMouseEvent* event) {
    form_.PointerUp(ButtonOf(event->button()), ToBoard(event->position()));
}

// Touch is taken here, not left to the mouse that Qt would make of it: when the system takes a touch
// back (a compositor's edge swipe, a browser's own gesture), Qt ends that mouse with a release where the
// finger last was, which would press the button under it. Here a taken-back touch presses nothing.
void TFormHostWidget::Touch(QTouchEvent* event) {
    event->accept();
    // No finger was down before a touch begins, whatever an earlier one left unfinished.
    if (event->type() == QEvent::TouchBegin) finger_.reset();
    if (event->type() == QEvent::TouchCancel) {
        if (finger_) form_.CancelPress();
        finger_.reset();
        return;
    }
    for (const QEventPoint& point : event->points()) {
        if (finger_ ? point.id() != *finger_ : point.state() != QEventPoint::State::Pressed) continue;
        const TPointF at = ToBoard(point.position());
        // One act per event and back: what it sets off may close the window.
        switch (point.state()) {
            case QEventPoint::State::Pressed:
                finger_ = point.id();
                form_.PointerDown(TMouseButton::Left, at);
                return;
            case QEventPoint::State::Updated:
                form_.PointerMove(at);
                return;
            case QEventPoint::State::Released:
                finger_.reset();
                form_.PointerUp(TMouseButton::Left, at);
                return;
            default:
                return;
        }
    }
}

void TFormHostWidget::keyPressEvent(QKeyEvent* event) {
    const int key = VirtualKeyOf(event->key());
    // Any key takes the about text away, also one the program has no code for; a modifier alone
    // (as of Alt+Tab on the way to another window) does not.
    const bool takesAboutAway = form_.AboutShown() && !IsModifierKey(event->key());
    if ((key == 0 && !takesAboutAway) || event->isAutoRepeat()) {
        QWidget::keyPressEvent(event);
        return;
    }
    form_.KeyDown(key);
}

void TFormHostWidget::wheelEvent(QWheelEvent* event) {
    // A notch is 120 eighths of a degree; a touchpad's small steps add up to one.
    wheelEighths_ += event->angleDelta().y();
    const int notches = wheelEighths_ / 120;
    wheelEighths_ -= notches * 120;
    if (notches != 0) form_.Wheel(notches);
    event->accept();
}

QString DroppedLessonFile(const QMimeData* data) {
    if (!data || !data->hasUrls()) return {};
    for (const QUrl& url : data->urls())
        if (url.isLocalFile() && url.toLocalFile().endsWith(".lesson", Qt::CaseInsensitive))
            return url.toLocalFile();
    return {};
}

void TFormHostWidget::dragEnterEvent(QDragEnterEvent* event) {
    if (form_.OnDropFile && !DroppedLessonFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TFormHostWidget::dropEvent(QDropEvent* event) {
    const QString file = DroppedLessonFile(event->mimeData());
    if (!form_.OnDropFile || file.isEmpty()) return;
    event->acceptProposedAction();
    // Later: the drop is still inside the system's drag-and-drop loop, and the lesson may change the window.
    QMetaObject::invokeMethod(
        this,
        [this, path = file.toStdString()] {
            if (form_.OnDropFile) form_.OnDropFile(path);
        },
        Qt::QueuedConnection);
}

void TFormHostWidget::closeEvent(QCloseEvent* event) {
    closing_ = true;
    form_.Close();
    event->accept();
}
