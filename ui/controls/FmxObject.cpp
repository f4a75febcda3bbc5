/*
 * Keeps the display tree's links: SetParent moves an object between children lists and repaints
 * where it left and where it lands, and repaint requests climb parents until an override answers.
 */
#include "ui/controls/FmxObject.h"

#include <algorithm>

TFmxObject::~TFmxObject() {
    DestroyComponents();
    // Children that someone else owns go with the parent that shows them.
    while (!children_.empty()) delete children_.back();
    SetParent(nullptr);
}

void TFmxObject::SetParent(TFmxObject* AParent) {
    if (AParent == parent_) return;
    if (parent_) {
        // Repaints before leaving, while the parent can still map its area.
        RepaintWhereShown();
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    parent_ = AParent;
    if (parent_) {
        parent_->children_.push_back(this);
        RepaintWhereShown();
    }
}

void TFmxObject::Repaint() {
    if (parent_) parent_->Repaint();
}

void TFmxObject::RepaintArea(const TRectF& area) {
    if (parent_) parent_->RepaintArea(area);
}
