#pragma once
// Shows a form in a real window: paints its control tree and turns mouse,
// touch, key and activation events into the form's own events. The board is drawn
// scaled to fit the window (full screen, or a screen smaller than the board),
// uniformly and centred on black, at the device's full resolution.

#include <QRegion>
#include <QTransform>
#include <QWidget>
#include <optional>
#include <vector>

#include "ui/controls/Form.h"
#include "ui/time/RepaintHold.h"

class QMimeData;
class QTouchEvent;

class TFormHostWidget final : public QWidget {
public:
    explicit TFormHostWidget(TForm& form);
    ~TFormHostWidget() override;

    // Shows the window as the main window: centred in the screen's work area
    // (scaled down if the board does not fit there) and asked to become
    // active, as a desktop's window manager would do.
    void ShowAsMainWindow();

    // The page showing this window lost or regained the browser's focus (in a
    // web build, where Qt reports no activation for it): a return after a
    // loss is the user coming back from another window, and activates the
    // form as a desktop window's activation does.
    void PageFocusChanged(bool focused);

    // Where the board stands in the window, and the reverse mapping of a click.
    QRectF BoardRect() const;
    TPointF ToBoard(QPointF windowPoint) const;

protected:
    bool event(QEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // A lesson file dragged from a file manager goes to the form's OnDropFile.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QRect NormalGeometry() const;
    // The window in the middle of the screen's work area, fitted to it.
    void PlaceOnScreen();
    // The window over the whole screen it stands on (the full-screen view).
    void CoverScreen();
    // Places the window anew for the view it shows, on the screen as it now is.
    void FitToScreen();
    void WatchPrimaryScreen();
    // What the form asks of its window (TFormHost).
    void CloseOnce();
    void ShowTheFormsView();
    // From the board's coordinates to the window's: the board scaled to fit, centred.
    QTransform BoardToWindow() const;
    // The window's pixels that show an area of the board, with its antialiased edges.
    QRect WindowAreaOf(const TRectF& boardArea) const;
    void RepaintBoardArea(const TRectF& area);
    // Board repaints go through the hold, which may keep them for a turn due soon.
    void Repaint(const QRect& area);
    void PaintHeld();
    // A finger on a touch screen, as the primary button.
    void Touch(QTouchEvent* event);

    TForm& form_;
    bool closing_ = false;
    // Whether the next activation is the user coming (back) to the window.
    bool returning_ = true;
    // Whether the page lost the browser's focus since it last had it (web builds).
    bool pageLeft_ = false;
    // The primary screen's changes of size and scale, which refit the window.
    std::vector<QMetaObject::Connection> screenWatch_;
    // What the wheel turned short of a whole notch.
    int wheelEighths_ = 0;
    // The finger that presses, while it is down; other fingers press nothing.
    std::optional<int> finger_;
    // The window's area still to be repainted, and what decides when (without a scheduler: at once).
    QRegion held_;
    std::optional<TRepaintHold> repaintHold_;
};

// Where a board of `board` size stands, scaled uniformly and centred, in a window of `window` size.
QRectF FitBoard(QSizeF board, QSizeF window);
// The window's size for the board on a screen whose work area is `area` (in Qt's device-independent
// pixels at `devicePixelRatio`): the board's own size, or shrunk to fit, never beyond the area.
QSize FitWindow(QSizeF board, QSize area, double devicePixelRatio);
// The window's place and size for the board in a work area (Qt's pixels at `devicePixelRatio`): fitted
// as above and centred in the area, its screen pixels inside the area's whatever Qt's rounding.
QRect PlaceWindow(QSizeF board, QRect area, double devicePixelRatio);
// The board's own coordinates of a point in such a window: where a click lands.
TPointF BoardPointAt(QSizeF board, QSizeF window, QPointF windowPoint);
// The virtual key code for a Qt key, or 0 for keys the program does not use.
int VirtualKeyOf(int qtKey);
// Whether a Qt key is a modifier or lock key, pressed alone.
bool IsModifierKey(int qtKey);
// The first local lesson file (*.lesson) among what is dragged, or an empty text.
QString DroppedLessonFile(const QMimeData* data);
