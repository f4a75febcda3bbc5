#pragma once
// Animates one float property of its parent control, found by a dotted path
// ("Opacity", "Font.Size", "Position.X", ...), linearly from StartValue to
// StopValue over Duration seconds of the scheduler's clock.

#include <cstdint>
#include <string>

#include "ui/controls/Control.h"

class TFloatAnimation : public TFmxObject {
public:
    explicit TFloatAnimation(TComponent* AOwner) : TFmxObject(AOwner) {}
    ~TFloatAnimation() override;

    std::string PropertyName;
    bool StartFromCurrent = false;
    float StartValue = 0;
    float StopValue = 0;
    float Duration = 0.2f;  // seconds

    bool Enabled() const { return enabled_; }
    // Acts only on a change: false to true starts, true to false stops.
    void SetEnabled(bool enabled);
    bool Running() const { return running_; }

protected:
    // It shows nothing: joining or leaving a parent changes no picture.
    void RepaintWhereShown() override {}

private:
    void Start();
    void Stop();
    TControl* Target();
    // At each frame of the scheduler's animation clock; false once the animation is over.
    bool Advance(std::int64_t nowUs);

    bool enabled_ = false;
    bool running_ = false;
    std::int64_t startedUs_ = 0;
    TFloatPropertyAccess property_;
};
