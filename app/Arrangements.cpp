// The six orders of the three numbers and where each block stands on the panel.
#include "animation/uf_AnimationEffect.h"
#include "app/LessonTimetable.h"
#include "app/MultipleDemo.h"

using lesson::kBlockColumnStep, lesson::kBlockRowStep;

TPointF TfMultipleDemo::SelectArrangement(int i) {
    struct Row {
        int TfMultipleDemo::*first;
        int TfMultipleDemo::*second;
        int TfMultipleDemo::*third;
        int column;  // block left in BoxSize units
        int row;     // block top in BoxSize units
    };
    static constexpr Row kArrangements[] = {
        {&TfMultipleDemo::AA, &TfMultipleDemo::BB, &TfMultipleDemo::CC, 0, 0},
        {&TfMultipleDemo::AA, &TfMultipleDemo::CC, &TfMultipleDemo::BB, 0, kBlockRowStep},
        {&TfMultipleDemo::BB, &TfMultipleDemo::AA, &TfMultipleDemo::CC, kBlockColumnStep, 0},
        {&TfMultipleDemo::BB, &TfMultipleDemo::CC, &TfMultipleDemo::AA, kBlockColumnStep, kBlockRowStep},
        {&TfMultipleDemo::CC, &TfMultipleDemo::AA, &TfMultipleDemo::BB, 2 * kBlockColumnStep, 0},
        {&TfMultipleDemo::CC, &TfMultipleDemo::BB, &TfMultipleDemo::AA, 2 * kBlockColumnStep, kBlockRowStep},
    };
    const Row& r = kArrangements[i - 1];
    A = this->*r.first;
    B = this->*r.second;
    C = this->*r.third;
    return {float(r.column * BoxSize), float(r.row * BoxSize)};
}
