/*
 * Names a component's class for scene dumps by testing it with dynamic_cast against a fixed list
 * of classes. The first test that matches gives the name, and a component that matches none is
 * reported as "TComponent".
 */
#include "tools/scene/ComponentClass.h"

#include "ui/controls/Button.h"
#include "ui/controls/Form.h"
#include "ui/controls/GlowEffect.h"
#include "ui/controls/Image.h"
#include "ui/controls/Label.h"
#include "ui/controls/ListBox.h"
#include "ui/controls/Panel.h"
#include "ui/controls/Rectangle.h"
#include "ui/controls/StyleBook.h"
#include "ui/controls/TrackBar.h"
#include "ui/time/FloatAnimation.h"
#include "ui/time/Timer.h"

namespace {
template <class T>
bool Is(const TComponent& component) {
    return dynamic_cast<const T*>(&component) != nullptr;
}
}  // namespace

// The order of the tests matters. A class listed before one of its bases hides that base, so
// TControl, which is tested after the specific controls, names only controls that match none of
// them.
const char* ClassNameOf(const TComponent& component) {
    if (Is<TLabel>(component)) return "TLabel";
    if (Is<TButton>(component)) return "TButton";
    if (Is<TTrackBar>(component)) return "TTrackBar";
    if (Is<TListBox>(component)) return "TListBox";
    if (Is<TPanel>(component)) return "TPanel";
    if (Is<TRectangle>(component)) return "TRectangle";
    if (Is<TImage>(component)) return "TImage";
    if (Is<TForm>(component)) return "TForm";
    if (Is<TControl>(component)) return "TControl";
    if (Is<TTimer>(component)) return "TTimer";
    if (Is<TFloatAnimation>(component)) return "TFloatAnimation";
    if (Is<TGlowEffect>(component)) return "TGlowEffect";
    if (Is<TStyleBook>(component)) return "TStyleBook";
    return "TComponent";
}
