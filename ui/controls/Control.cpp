#include "ui/controls/Control.h"

#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>

#include "ui/paint/SimdState.h"

// A move repaints where the control was and where it is.
void TControl::SetPosition(float x, float y) {
    if (x == x_ && y == y_) return;
    if (visible_) RepaintWhereShown();
    x_ = x;
    y_ = y;
    if (visible_) RepaintWhereShown();
}

void TControl::SetSize(float w, float h) {
    if (w == width_ && h == height_) return;
    if (visible_) RepaintWhereShown();
    width_ = w;
    height_ = h;
    ContentChanged();
}

void TControl::SetBounds(float x, float y, float w, float h) {
    SetPosition(x, y);
    SetSize(w, h);
}

void TControl::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    RepaintWhereShown();
}

void TControl::SetOpacity(float opacity) {
    if (opacity == opacity_) return;
    opacity_ = opacity;
    if (visible_) RepaintWhereShown();
}

void TControl::SetRotationAngle(float degrees) {
    if (degrees == rotationDeg_) return;
    if (visible_) RepaintWhereShown();
    rotationDeg_ = degrees;
    if (visible_) RepaintWhereShown();
}

void TControl::ContentChanged() {
    ++contentVersion_;
    if (visible_) RepaintWhereShown();
}

TRectF TControl::PaintedExtent() {
    TRectF extent = FaceExtent();
    float margin = 0;
    for (TFmxObject* child : Children()) {
        margin = std::max(margin, child->MarginAroundParent());
        if (TControl* control = child->AsControl(); control && control->Visible())
            extent = Union(extent, control->MapToParent(control->PaintedExtent()));
    }
    return Union(extent, Inflated({0, 0, width_, height_}, margin));
}

TRectF TControl::MapToParent(const TRectF& area) const {
    if (rotationDeg_ == 0) return Offset(area, x_, y_);
    QTransform turn;
    turn.translate(x_ + width_ / 2, y_ + height_ / 2);
    turn.rotate(rotationDeg_);
    turn.translate(-width_ / 2, -height_ / 2);
    const QRectF bounds =
        turn.mapRect(QRectF(QPointF(area.Left, area.Top), QPointF(area.Right, area.Bottom)));
    return {float(bounds.left()), float(bounds.top()), float(bounds.right()), float(bounds.bottom())};
}

void TControl::RepaintArea(const TRectF& area) {
    if (TFmxObject* parent = Parent()) parent->RepaintArea(MapToParent(area));
}

// Without a window (the scene tool, the tests, the benchmarks) nothing is laid out for it.
void TControl::RepaintWhereShown() {
    if (!ShownInAWindow()) return Repaint();
    RepaintArea(PaintedExtent());
}

namespace {

// Moves the painter into a control's own coordinates, turned about its
// centre, and fades it by the control's opacity.
void EnterPlace(QPainter& painter, TPointF position, float width, float height, float rotationDeg,
                float opacity) {
    painter.translate(position.X, position.Y);
    if (rotationDeg != 0) {
        painter.translate(width / 2, height / 2);
        painter.rotate(rotationDeg);
        painter.translate(-width / 2, -height / 2);
    }
    painter.setOpacity(painter.opacity() * opacity);
}

void PaintEffects(QPainter& painter, TControl& control) {
    for (TFmxObject* child : control.Children()) child->PaintAroundParent(painter, control);
}

}  // namespace

void TControl::PaintTree(QPainter& painter, const TRectF* paintedArea) {
    if (!visible_) return;
    // A box that is not finite has no place on the board; handed to Qt it is
    // painted as a block anywhere in the window.
    if (!std::isfinite(x_) || !std::isfinite(y_) || !std::isfinite(width_) || !std::isfinite(height_)) return;
    if (paintedArea && !Intersect(MapToParent(PaintedExtent()), *paintedArea)) return;
    // Turned, the area in the control's own coordinates is not a rectangle: its children all paint.
    const TRectF localArea = paintedArea ? Offset(*paintedArea, -x_, -y_) : TRectF{};
    const TRectF* childArea = paintedArea && rotationDeg_ == 0 ? &localArea : nullptr;
    // Saving and restoring the whole painter costs more than a label's face;
    // a face that changes only font and pen needs just place and opacity put
    // back, and leaves its font for the next label, which mostly shares it.
    const bool isolated = !PaintChangesOnlyFontAndPen();
    const QTransform parentTransform = isolated ? QTransform() : painter.worldTransform();
    const qreal parentOpacity = painter.opacity();
    if (isolated) painter.save();
    EnterPlace(painter, Position(), width_, height_, rotationDeg_, opacity_);
    PaintEffects(painter, *this);
    SettleVectorUnit();
    Paint(painter);
    for (TFmxObject* child : Children())
        if (TControl* control = child->AsControl()) control->PaintTree(painter, childArea);
    AfterPaintChildren(painter);
    if (isolated) {
        painter.restore();
        return;
    }
    painter.setWorldTransform(parentTransform);
    painter.setOpacity(parentOpacity);
}

TControl* TControl::ControlAt(TPointF p) {
    if (!visible_) return nullptr;
    const TPointF local{p.X - x_, p.Y - y_};
    const auto& children = Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (TControl* control = (*it)->AsControl())
            if (TControl* hit = control->ControlAt(local)) return hit;
    const bool inside = local.X >= 0 && local.Y >= 0 && local.X < width_ && local.Y < height_;
    return inside && WantsClicks() ? this : nullptr;
}

TPointF TControl::WindowToLocal(TPointF point) const {
    for (const TFmxObject* p = this; p && p->Parent(); p = p->Parent()) {
        const auto* control = const_cast<TFmxObject*>(p)->AsControl();
        if (!control) break;
        point.X -= control->x_;
        point.Y -= control->y_;
    }
    return point;
}

TFloatPropertyAccess TControl::FindFloatProperty(std::string_view path) {
    if (path == "Opacity")
        return {[](TControl& c) { return c.Opacity(); }, [](TControl& c, float v) { c.SetOpacity(v); }};
    if (path == "Position.X")
        return {[](TControl& c) { return c.Position().X; }, [](TControl& c, float v) { c.SetPositionX(v); }};
    if (path == "Position.Y")
        return {[](TControl& c) { return c.Position().Y; }, [](TControl& c, float v) { c.SetPositionY(v); }};
    if (path == "RotationAngle")
        return {[](TControl& c) { return c.RotationAngle(); },
                [](TControl& c, float v) { c.SetRotationAngle(v); }};
    if (path == "Width")
        return {[](TControl& c) { return c.Width(); }, [](TControl& c, float v) { c.SetWidth(v); }};
    if (path == "Height")
        return {[](TControl& c) { return c.Height(); }, [](TControl& c, float v) { c.SetHeight(v); }};
    return {};
}
