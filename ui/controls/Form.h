#pragma once
// A window: the root of a tree of controls, shown by a host (a real window,
// or nothing at all in the scene tool and tests).

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ui/controls/Control.h"
#include "ui/controls/Picker.h"

class TAboutCard;
class TStyleBook;

enum class TFmxFormBorderStyle { None, Single, Sizeable };

// How a form reaches the window that shows it: given by the Qt host (ui/host)
// while a window shows the form; the scene tool and tests give none.
struct TFormHost {
    std::function<void()> RequestRepaint;
    // Only this part of the window (in the form's coordinates) changed.
    std::function<void(const TRectF&)> RequestRepaintArea;
    std::function<void()> CloseWindow;
    // The form's view changed (full screen, blank): show it as the form says.
    std::function<void()> ViewChanged;
    // The form's Caption changed: the window's title shows it.
    std::function<void()> CaptionChanged;
};

// Virtual key codes of the keys the program listens to.
namespace vk {
constexpr int Return = 0x0D;
constexpr int Escape = 0x1B;
constexpr int Space = 0x20;
constexpr int Prior = 0x21;  // Page Up
constexpr int Next = 0x22;   // Page Down
constexpr int End = 0x23;
constexpr int Home = 0x24;
constexpr int Left = 0x25;
constexpr int Up = 0x26;
constexpr int Right = 0x27;
constexpr int Down = 0x28;
constexpr int B = 0x42;
constexpr int L = 0x4C;
constexpr int Period = 0xBE;
constexpr int F1 = 0x70;
constexpr int F11 = 0x7A;
}  // namespace vk

// Which mouse button a press comes from.
enum class TMouseButton { Left, Right, Middle, Other };

// A key handler sets Key to 0 when it has dealt with the key.
using TKeyEvent = std::function<void(TObject* Sender, int& Key)>;

class TForm : public TControl {
public:
    explicit TForm(TComponent* AOwner);
    ~TForm() override;

    UnicodeString Caption;
    // Tells the window that shows the form to show the Caption as it now is.
    void CaptionChanged() {
        if (host_) host_->CaptionChanged();
    }
    TFmxFormBorderStyle BorderStyle = TFmxFormBorderStyle::Sizeable;
    TAlphaColor Fill = TAlphaColors::White;
    // Where the window's controls look up the styles they name.
    TWeak<TStyleBook> StyleBook;

    float ClientWidth() const { return Width(); }
    float ClientHeight() const { return Height(); }
    void SetClientSize(float w, float h) { SetSize(w, h); }

    // Runs every time the window becomes the active window.
    TNotifyEvent OnActivate;
    void Activate();

    // A key pressed while the window is active. The form's OnKeyDown comes
    // first; a key it leaves alone may then change the view: F11 toggles the
    // full-screen view, "." and B blank the whole view and bring it back, F1
    // shows the about text, L the picker that OnPicker gives. While the about
    // text shows, any key (0 for one without a code) only takes it away;
    // while the view is blank, any key but F11 and F1 only brings it back;
    // while the picker shows, keys are the picker's: Up, Down, Home, End,
    // PageUp and PageDown move, Enter or Space chooses, Escape or L closes.
    TKeyEvent OnKeyDown;
    void KeyDown(int key);

    // Pointer input from the host, in the board's own coordinates. Only the
    // primary button acts; while the view is blanked a press acts on nothing
    // (a presenter's pause is safe to click through), and while the about
    // text shows a press only takes it away.
    void PointerDown(TMouseButton button, TPointF at);
    void PointerMove(TPointF at);
    void PointerUp(TMouseButton button, TPointF at);
    // Something came over the board (the blank view, the about text, a
    // message box): a press held on a control ends there without acting.
    void CancelPress();
    // A turn of the mouse wheel, in notches (positive away from the user):
    // it scrolls the picker's entries.
    void Wheel(int notches);

    // How the window is shown; neither changes what the form itself does.
    bool FullScreen() const { return fullScreen_; }
    void SetFullScreen(bool fullScreen);
    bool Blanked() const { return blanked_; }
    void SetBlanked(bool blanked);

    // What the program says about itself, shown over the board while the lesson
    // goes on underneath; the first line is its heading.
    UnicodeString AboutText;
    bool AboutShown() const { return aboutShown_; }
    void SetAboutShown(bool shown);

    // What L shows over the board, asked afresh each time; none: L does
    // nothing. A click on an entry chooses it, a click beside the card
    // closes it; the board goes on underneath.
    std::function<std::optional<TPicker>()> OnPicker;
    const TPicker* Picker() const { return picker_.get(); }
    void ShowPicker(TPicker picker);
    void ClosePicker();

    // A file dropped onto the window (its path in UTF-8); none: the window takes no drops.
    std::function<void(const std::string& path)> OnDropFile;

    // Closes the window; the application ends when its main form closes.
    void Close();
    bool Closed() const { return closed_; }
    // What closing does beyond the window: the application ends the program
    // when its main form closes.
    void SetOnClosed(std::function<void()> onClosed) { onClosed_ = std::move(onClosed); }

    // Every member of `host` set, or nothing: no window shows the form.
    void SetHost(std::optional<TFormHost> host) { host_ = std::move(host); }
    bool ShownInAWindow() const override { return host_.has_value(); }

    void Repaint() override;
    void RepaintArea(const TRectF& area) override;
    // Set by every change that shows; cleared by whoever paints the form.
    bool NeedsRepaint() const { return needsRepaint_; }
    void MarkPainted() { needsRepaint_ = wholeRepaintAsked_ = false; }

    // Paints the whole window with its painter at the window's origin.
    void PaintWindow(QPainter& painter);

protected:
    void RepaintWhereShown() override;

private:
    std::optional<TFormHost> host_;
    std::function<void()> onClosed_;
    // The control a primary press landed on, until the button is released.
    TWeak<TControl> pressed_;
    bool closed_ = false;
    bool fullScreen_ = false;
    bool blanked_ = false;
    bool aboutShown_ = false;
    std::unique_ptr<TAboutCard> aboutCard_;
    std::unique_ptr<TPicker> picker_;
    bool needsRepaint_ = true;
    // A repaint of the whole window is on its way: areas need not be asked for.
    bool wholeRepaintAsked_ = false;

    void PickerKey(int key);
    void MovePicked(int by);
    void ChoosePicked(int index);
};

// The window that shows `object`: the form among its parents, if any.
TForm* FormShowing(TFmxObject* object);
