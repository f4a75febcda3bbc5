#pragma once
// The display tree: a parent shows its children. Ownership is separate
// (TComponent); a child may be owned by one object and shown by another.

#include <vector>

#include "ui/controls/Component.h"

class QPainter;
class TControl;

class TFmxObject : public TComponent {
public:
    explicit TFmxObject(TComponent* AOwner) : TComponent(AOwner) {}
    ~TFmxObject() override;

    TFmxObject* Parent() const { return parent_; }
    void SetParent(TFmxObject* AParent);

    const std::vector<TFmxObject*>& Children() const { return children_; }

    // A cheap type test for the paint and input walks.
    virtual TControl* AsControl() { return nullptr; }
    // An effect (a glow) draws around the control it is a child of, before the control's face; the
    // painter stands at the control's origin. Other objects draw nothing there.
    virtual void PaintAroundParent(QPainter&, TControl&) {}

    // Something visible changed: the window that shows this object repaints.
    virtual void Repaint();
    // Something changed inside `area`, given in this object's coordinates (a control's own; a parent's for
    // other objects): the window repaints at least that much of itself.
    virtual void RepaintArea(const TRectF& area);
    // How far beyond the box of the control it is a child of this object paints (a glow's halo).
    virtual float MarginAroundParent() const { return 0; }
    // Whether a window shows the tree this object is in: only then is an area worth working out.
    virtual bool ShownInAWindow() const { return parent_ && parent_->ShownInAWindow(); }

protected:
    // Asks for a repaint of wherever this object shows, on joining or leaving a parent. Unless a kind of
    // object knows better, that is the whole window.
    virtual void RepaintWhereShown() { Repaint(); }

private:
    TFmxObject* parent_ = nullptr;
    std::vector<TFmxObject*> children_;
};
