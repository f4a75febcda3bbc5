#pragma once
// A soft halo in GlowColor drawn around its parent control while enabled.

#include <cstdint>
#include <memory>

#include "ui/controls/FmxObject.h"

class QPainter;

class TGlowEffect : public TFmxObject {
public:
    explicit TGlowEffect(TComponent* AOwner);
    ~TGlowEffect() override;

    // An effect is created enabled; switching acts at once.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    TAlphaColor GlowColor = TAlphaColors::Gold;
    float Opacity = 0.9f;
    float Softness = 0.4f;

    // While enabled, draws the halo behind the control; the painter stands at its origin.
    void PaintAroundParent(QPainter& painter, TControl& control) override;
    // Enabled or not, so that switching it off repaints where it was.
    float MarginAroundParent() const override;

protected:
    void RepaintWhereShown() override;

private:
    struct HaloCache;
    // Renders the halo of a face `width` × `height` into the cache.
    void RenderHalo(TControl& control, int width, int height, float softness);
    bool enabled_ = true;
    std::unique_ptr<HaloCache> cache_;
};
