/*
 * Turns each component the panel owns into a JSON object, in ownership order. Each object holds
 * the class name, the placement and visibility if it is a control, the drawn text and font if it
 * is a label, the fill colour if it is a rectangle, and the float animations and glow it owns.
 * Placement and font keys that do not apply are null, while fillColor appears only on rectangles.
 */
#include "tools/scene/PanelDump.h"

#include <QJsonObject>

#include "tools/scene/ComponentClass.h"
#include "tools/scene/JsonValues.h"
#include "ui/controls/GlowEffect.h"
#include "ui/controls/Label.h"
#include "ui/controls/Panel.h"
#include "ui/controls/Rectangle.h"
#include "ui/paint/Text_qt.h"
#include "ui/time/FloatAnimation.h"

namespace {

// Every item carries every key, null where it does not apply, so that a
// reader can index any item the same way.
void AddPlacement(QJsonObject& json, const TControl* control) {
    // value calls the given reader only when there is a control, so a component that is not a
    // control gets null for every placement key and is never dereferenced.
    const auto value = [control](auto read) { return control ? FloatJson(read(*control)) : QJsonValue(); };
    json["x"] = value([](const TControl& c) { return c.Position().X; });
    json["y"] = value([](const TControl& c) { return c.Position().Y; });
    json["width"] = value([](const TControl& c) { return c.Width(); });
    json["height"] = value([](const TControl& c) { return c.Height(); });
    json["opacity"] = value([](const TControl& c) { return c.Opacity(); });
    json["rotation"] = value([](const TControl& c) { return c.RotationAngle(); });
    // visible is a bool, so it bypasses FloatJson.
    json["visible"] = control ? QJsonValue(control->Visible()) : QJsonValue();
}

// What is drawn, after the style has had its say.
void AddText(QJsonObject& json, const TLabel* label) {
    // text is the label's own Text, while the font fields use the Effective readers.
    json["text"] = label ? ToQString(label->Text()) : QString();
    json["fontFamily"] = label ? QJsonValue(ToQString(label->EffectiveFamily())) : QJsonValue();
    json["fontSize"] = label ? FloatJson(label->EffectiveFontSize()) : QJsonValue();
    json["fontColor"] = label ? QJsonValue(ColorJson(label->EffectiveFontColor())) : QJsonValue();
    json["horzAlign"] = label ? QJsonValue(AlignmentJson(label->HorzAlign())) : QJsonValue();
    json["vertAlign"] = label ? QJsonValue(AlignmentJson(label->VertAlign())) : QJsonValue();
}

QJsonObject AnimationJson(const TFloatAnimation& animation) {
    return {{"property", QString::fromStdString(animation.PropertyName)},
            {"enabled", animation.Enabled()},
            {"running", animation.Running()},
            {"startValue", FloatJson(animation.StartValue)},
            {"stopValue", FloatJson(animation.StopValue)},
            {"duration", FloatJson(animation.Duration)}};
}

// Animations and effects are owned by the control they act on. A control
// given a glow twice shows the last one.
void AddOwnedEffects(QJsonObject& json, const TComponent& component) {
    QJsonArray animations;
    QJsonValue glow;
    // Each float animation is appended in ownership order. glow stays null when no glow effect is
    // owned, and animations is an empty array when there are none.
    for (int i = 0; i < component.ComponentCount(); ++i) {
        const TComponent* owned = component.Components(i);
        if (auto* animation = dynamic_cast<const TFloatAnimation*>(owned))
            animations.append(AnimationJson(*animation));
        if (auto* effect = dynamic_cast<const TGlowEffect*>(owned))
            glow = QJsonObject{{"enabled", effect->Enabled()}, {"color", ColorJson(effect->GlowColor)}};
    }
    json["animations"] = animations;
    json["glow"] = glow;
}

QJsonObject PanelItemJson(const TComponent& component) {
    QJsonObject json{{"class", ClassNameOf(component)}};
    // These casts give null for components that are not controls or labels, and that null is how
    // the helpers know to write null values.
    AddPlacement(json, dynamic_cast<const TControl*>(&component));
    AddText(json, dynamic_cast<const TLabel*>(&component));
    if (auto* rectangle = dynamic_cast<const TRectangle*>(&component))
        json["fillColor"] = ColorJson(rectangle->Fill().Color);
    AddOwnedEffects(json, component);
    return json;
}

}  // namespace

// Lists what the panel owns through Components, not its Children.
QJsonArray PanelJson(const TPanel& panel) {
    QJsonArray items;
    for (int i = 0; i < panel.ComponentCount(); ++i) items.append(PanelItemJson(*panel.Components(i)));
    return items;
}
