#include "ui/controls/Label.h"

#include <QPainter>
#include <QStaticText>
#include <algorithm>
#include <cmath>
#include <optional>

#include "ui/paint/DesignResolution_qt.h"
#include "ui/paint/Font_qt.h"
#include "ui/paint/Fonts.h"
#include "ui/paint/TextPicture_qt.h"
#include "ui/paint/Text_qt.h"

// What a text is laid out for: the device's resolution, and the painter's mapping onto it less its shift.
// Qt places the glyphs of small text in the device's pixels; a text laid out for another mapping than the
// one it is drawn with is laid out again as it is drawn, which for a growing label is every frame.
struct TLabel::LayoutTarget {
    int dpi = 0;
    QTransform unshifted;
    bool operator==(const LayoutTarget&) const = default;
};

namespace {

// The mapping less its shift, as Qt compares it when it draws a static text.
QTransform Unshifted(const QTransform& m) {
    return QTransform(m.m11(), m.m12(), m.m13(), m.m21(), m.m22(), m.m23(), 0, 0, m.m33());
}

}  // namespace

// The text laid out once and reused until text, font or target change.
struct TLabel::TextLayoutCache {
    QStaticText text;
    QFont font;
    LayoutTarget target;
    bool valid = false;
    // Where the text was last painted, which a change must repaint too.
    std::optional<TRectF> painted;
    // Large on the device, the text is laid down from a picture of it.
    TTextPicture picture;
};

TLabel::TLabel(TComponent* AOwner) : TControl(AOwner), layout_(std::make_unique<TextLayoutCache>()) {}
TLabel::~TLabel() = default;

void TLabel::TextChanged() {
    layout_->valid = false;
    ContentChanged();
}

void TLabel::SetText(const UnicodeString& text) {
    if (text == text_) return;
    text_ = text;
    TextChanged();
}

void TLabel::SetStyledSettings(TStyledSettings settings) {
    if (settings == styled_) return;
    styled_ = settings;
    TextChanged();
}

void TLabel::SetFontFamily(const UnicodeString& family) {
    if (family == font_.Family) return;
    font_.Family = family;
    TextChanged();
}

void TLabel::SetFontSize(float size) {
    if (size == font_.Size) return;
    font_.Size = size;
    TextChanged();
}

void TLabel::SetFontColor(TAlphaColor color) {
    if (color == fontColor_) return;
    fontColor_ = color;
    ContentChanged();
}

void TLabel::SetHorzAlign(TTextAlign align) {
    if (align == horzAlign_) return;
    horzAlign_ = align;
    ContentChanged();
}

void TLabel::SetVertAlign(TTextAlign align) {
    if (align == vertAlign_) return;
    vertAlign_ = align;
    ContentChanged();
}

UnicodeString TLabel::EffectiveFamily() const {
    return (styled_ & StyledSet(TStyledSetting::Family)) || font_.Family.empty() ? DefaultUiFamily()
                                                                                 : font_.Family;
}

float TLabel::EffectiveFontSize() const {
    return (styled_ & StyledSet(TStyledSetting::Size)) ? 12.0f : font_.Size;
}

TAlphaColor TLabel::EffectiveFontColor() const {
    return (styled_ & StyledSet(TStyledSetting::FontColor)) ? TAlphaColors::Black : fontColor_;
}

TFloatPropertyAccess TLabel::FindFloatProperty(std::string_view path) {
    if (path == "Font.Size")
        return {[](TControl& c) { return static_cast<TLabel&>(c).Font().Size; },
                [](TControl& c, float v) { static_cast<TLabel&>(c).SetFontSize(v); }};
    return TControl::FindFloatProperty(path);
}

double AlignedOffset(TTextAlign align, double box, double content) {
    switch (align) {
        case TTextAlign::Leading:
            return 0;
        case TTextAlign::Trailing:
            return box - content;
        case TTextAlign::Center:
            break;
    }
    return (box - content) / 2;
}

bool TLabel::PrepareLayout(const LayoutTarget& target) {
    if (text_.empty()) return false;
    const float size = EffectiveFontSize();
    if (!(size > 0) || !std::isfinite(size)) return false;
    TextLayoutCache& cache = *layout_;
    if (!cache.valid || !(cache.target == target)) {
        cache.font = MakeFont(EffectiveFamily(), size, target.dpi);
        // The same static text keeps what Qt learnt drawing it: whether its glyphs go through the glyph
        // cache, which decides the coordinates it lays them out in.
        cache.text.setText(ToQString(text_));
        cache.text.setTextFormat(Qt::PlainText);
        cache.text.prepare(target.unshifted, cache.font);
        cache.target = target;
        cache.valid = true;
    }
    return true;
}

TRectF TLabel::TextRect() const {
    const QSizeF content = layout_->text.size();
    const float x = float(AlignedOffset(horzAlign_, Width(), content.width()));
    const float y = float(AlignedOffset(vertAlign_, Height(), content.height()));
    return {x, y, x + float(content.width()), y + float(content.height())};
}

void TLabel::Paint(QPainter& painter) {
    layout_->painted.reset();
    if (!PrepareLayout({LogicalDpiOf(painter), Unshifted(painter.deviceTransform())})) return;
    const TRectF at = TextRect();
    layout_->painted = at;
    layout_->picture.Draw(painter, QPointF(at.Left, at.Top), layout_->text, layout_->font,
                          EffectiveFontSize(), ToQColor(EffectiveFontColor()));
}

TRectF TLabel::FaceExtent() {
    std::optional<TRectF> text = layout_->painted;
    // Laid out for the device it was last painted on; the painting reuses the layout.
    if (PrepareLayout(layout_->target.dpi > 0 ? layout_->target : LayoutTarget{kDesignDpi, QTransform()}))
        text = text ? Union(*text, TextRect()) : TextRect();
    const TRectF box = TControl::FaceExtent();
    if (!text) return box;
    // A glyph's ink may stand a little outside the line it is laid out in.
    return Union(box, Inflated(*text, GlyphOverhang(EffectiveFontSize())));
}
