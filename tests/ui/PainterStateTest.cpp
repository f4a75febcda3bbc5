// A control paints the same picture whatever was painted before it: labels
// leave their font and colour in the painter for the next label to reuse, and
// nothing they leave may show in anything painted after them.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "ui/controls/Button.h"
#include "ui/controls/Canvas.h"
#include "ui/controls/Form.h"
#include "ui/controls/Label.h"
#include "ui/controls/ListBox.h"
#include "ui/controls/Panel.h"
#include "ui/controls/Rectangle.h"
#include "ui/controls/TrackBar.h"
#include "ui/host/Render_qt.h"

namespace {

// The control that may be affected stands here, apart from what precedes it.
constexpr float kLeft = 150, kTop = 20, kWidth = 130, kHeight = 80;

using Maker = std::function<void(TForm&)>;

// Builds a label on the form at x, the shared top and the shared width and height, and turns every
// styled setting off first so that the family, size and colour passed in are the ones it paints
// with. The label is returned so that a caller can change it further, as the styled case does.
TLabel* MakeLabel(TForm& form, float x, const UnicodeString& family, float size, TAlphaColor colour,
                  float opacity) {
    auto* label = new TLabel(&form);
    label->SetParent(&form);
    label->SetBounds(x, kTop, kWidth, kHeight);
    label->SetStyledSettings(0);
    label->SetFontFamily(family);
    label->SetFontSize(size);
    label->SetFontColor(colour);
    label->SetText(u"8x7");
    label->SetOpacity(opacity);
    return label;
}

struct Before {
    const char* name;
    Maker make;
};

struct After {
    const char* name;
    Maker make;
};

// Each label here stands at x 10 and is 130 wide, so it ends at x 140, short of kLeft 150. The
// compared picture cannot contain any of its pixels, and only what it leaves in the painter can
// change that picture.
const Before kBefore[] = {
    {"NavyHandLabel", [](TForm& f) { MakeLabel(f, 10, u"Ink Free", 33, TAlphaColors::Navy, 1); }},
    {"HalfFadedRedKaiLabel", [](TForm& f) { MakeLabel(f, 10, u"標楷體", 40, TAlphaColors::Red, 0.5f); }},
};

// Each control here stands at kLeft and kTop, inside the region that PictureOf crops. Two of them
// reuse the "Ink Free" family of the first earlier label, so a font left in the painter and
// wrongly taken as already set would show.
const After kAfter[] = {
    {"LabelInAnotherFont", [](TForm& f) { MakeLabel(f, kLeft, u"DFKai-SB", 24, TAlphaColors::Black, 1); }},
    {"LabelInTheSameFont", [](TForm& f) { MakeLabel(f, kLeft, u"Ink Free", 33, TAlphaColors::Lime, 1); }},
    {"LabelInTheSameFamilySmaller",
     [](TForm& f) { MakeLabel(f, kLeft, u"Ink Free", 20, TAlphaColors::Navy, 1); }},
    {"StyledLabel",
     [](TForm& f) {
         // Turning all styled settings back on hands the font and colour to the style. The red
         // colour and empty family given here must then not appear, and neither may anything the
         // earlier label left behind.
         TLabel* label = MakeLabel(f, kLeft, u"", 12, TAlphaColors::Red, 1);
         label->SetStyledSettings(AllStyledSettings);
     }},
    {"Button",
     [](TForm& f) {
         auto* button = new TButton(&f);
         button->SetParent(&f);
         button->SetBounds(kLeft, kTop, kWidth, 40);
         button->SetText(u"出題");
     }},
    {"TrackBar",
     [](TForm& f) {
         auto* trackBar = new TTrackBar(&f);
         trackBar->SetParent(&f);
         trackBar->SetBounds(kLeft, kTop, 100, 20);
         trackBar->SetValue(4);
     }},
    {"ListBoxWithItems",
     [](TForm& f) {
         auto* list = new TListBox(&f);
         list->SetParent(&f);
         list->SetBounds(kLeft, kTop, kWidth, kHeight);
         list->Items.Add(u"7");
         list->Items.Add(u"8");
     }},
    {"OutlinedRectangle",
     [](TForm& f) {
         auto* rectangle = new TRectangle(&f);
         rectangle->SetParent(&f);
         rectangle->SetBounds(kLeft, kTop, kWidth, kHeight);
         rectangle->SetFillColor(TAlphaColors::Lightblue);
     }},
    {"PanelWithGridOverALabel",
     [](TForm& f) {
         auto* panel = new TPanel(&f);
         panel->SetParent(&f);
         panel->SetBounds(kLeft, kTop, kWidth, kHeight);
         auto* label = new TLabel(&f);
         label->SetParent(panel);
         label->SetBounds(0, 0, kWidth, kHeight);
         label->SetText(u"9");
         // The grid is drawn over the panel's child label, so the painter state comes from the
         // earlier label, then the child label, then this handler.
         panel->OnPaint = [](TObject*, TCanvas& canvas, const TRectF& r) {
             canvas.Stroke.Color = TAlphaColors::Skyblue;
             canvas.Stroke.Thickness = 0.6f;
             canvas.DrawLine({20, 0}, {20, r.Bottom}, 1);
             canvas.DrawLine({0, 30}, {r.Right, 60}, 1);
         };
     }},
};

struct Pairing {
    Before before;
    After after;
};

// This lets gtest name a failing parameter as "X then Y" instead of dumping its bytes.
void PrintTo(const Pairing& p, std::ostream* out) {
    *out << p.before.name << " then " << p.after.name;
}

// Each call builds a fresh 300 × 120 form and runs the makers in order. It then crops the 130 × 80
// region at (150, 20), which ends at (280, 100) inside the form. Only the painter state between
// controls in one render can make two pictures differ.
QImage PictureOf(const std::vector<Maker>& makers) {
    TForm form(nullptr);
    form.SetClientSize(300, 120);
    for (const Maker& make : makers) make(form);
    return RenderForm(form).copy(int(kLeft), int(kTop), int(kWidth), int(kHeight));
}

class PainterStateTest : public ::testing::TestWithParam<Pairing> {};

TEST_P(PainterStateTest, ControlLooksTheSameAfterALabelAsAlone) {
    const Pairing& p = GetParam();
    // QImage equality compares every pixel, so a single pixel that differs from the control drawn
    // alone fails the test.
    EXPECT_EQ(PictureOf({p.before.make, p.after.make}), PictureOf({p.after.make}));
}

// This is the full cross product: 2 earlier labels times 9 later controls gives 18 pairings.
std::vector<Pairing> EveryPairing() {
    std::vector<Pairing> pairings;
    for (const Before& before : kBefore)
        for (const After& after : kAfter) pairings.push_back({before, after});
    return pairings;
}

INSTANTIATE_TEST_SUITE_P(Pairings, PainterStateTest, ::testing::ValuesIn(EveryPairing()),
                         [](const ::testing::TestParamInfo<Pairing>& info) {
                             // The generated names, such as "NavyHandLabelThenButton", stay unique
                             // and alphanumeric, which gtest requires of parameter names.
                             return std::string(info.param.before.name) + "Then" + info.param.after.name;
                         });

}  // namespace
