/*
 * Turns pointer positions into a clamped float value and paints the slider through the
 * application's Qt style. A press starts a drag, moves and the release set the value under the
 * pointer, and SetValue is where every change lands, repainting and calling OnChange only when the
 * value differs.
 */
#include "ui/controls/TrackBar.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>
#include <cmath>

namespace {
// The style works in integers; this many steps make the drag look continuous.
constexpr int kStyleSteps = 1000;
// Room for the thumb at both ends of the track.
constexpr float kThumbMargin = 6;
}  // namespace

void TTrackBar::SetRange(float min, float max) {
    min_ = min;
    // A max below min leaves a range one point wide; setting the value again clamps it into the
    // new range, which may fire OnChange.
    max_ = std::max(min, max);
    SetValue(value_);
}

void TTrackBar::SetValue(float value) {
    if (std::isnan(value)) return;
    value = std::clamp(value, min_, max_);
    if (value == value_) return;
    value_ = value;
    ContentChanged();
    if (OnChange) OnChange(this);
}

float TTrackBar::ValueAt(float localX) const {
    // At least one pixel, so a narrow control never divides by zero; at width 112 the track is
    // 100, and x 56 gives fraction 0.5, value 5 in 0..10.
    const float track = std::max(1.0f, Width() - 2 * kThumbMargin);
    const float fraction = std::clamp((localX - kThumbMargin) / track, 0.0f, 1.0f);
    return min_ + fraction * (max_ - min_);
}

void TTrackBar::MouseDown(TPointF local) {
    dragging_ = true;
    SetValue(ValueAt(local.X));
}

void TTrackBar::MouseMove(TPointF local) {
    if (dragging_) SetValue(ValueAt(local.X));
}

void TTrackBar::MouseUp(TPointF local) {
    if (dragging_) SetValue(ValueAt(local.X));
    dragging_ = false;
}

void TTrackBar::Paint(QPainter& painter) {
    QStyleOptionSlider option;
    option.rect = QRect(0, 0, int(Width()), int(Height()));
    option.orientation = Qt::Horizontal;
    option.minimum = 0;
    option.maximum = kStyleSteps;
    const float span = max_ - min_;
    // An empty span puts the thumb at the start.
    option.sliderPosition = span > 0 ? int(std::lround((value_ - min_) / span * kStyleSteps)) : 0;
    option.sliderValue = option.sliderPosition;
    option.state = QStyle::State_Enabled | QStyle::State_Horizontal;
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    option.palette = QApplication::palette();
    QApplication::style()->drawComplexControl(QStyle::CC_Slider, &option, &painter);
}
