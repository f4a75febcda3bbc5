// The job table holds 4096 jobs between two resets. A builder call that
// would pass the bound is refused whole: nothing is created or recorded,
// and nothing is written outside the table.
#include <functional>

#include "tests/support/LessonFixture.h"
#include "ui/controls/Label.h"

namespace {

// `jobs` is the number of table slots one call takes. The tests leave exactly that many free, or
// one fewer.
struct BuilderCase {
    const char* name;
    int jobs;  // how many jobs one call records
    std::function<void(TfAnimation&, TControl*)> call;
};

// Records a one-slot entrance starting at time 0. It serves as a case and as the filler that
// brings the table near its bound.
void LabelEntrance(TfAnimation& engine, TControl* parent) {
    engine.Create_Label_Animation(parent, 0, 0, 0, 0.8, u"x", u"Ink Free", 33, TAlphaColors::Navy, 44, 44,
                                  TTextAlign::Center, TTextAlign::Center);
}

// The counts match one job per character ("5x6x2" takes 5, "123" takes 3) and two per character
// for the AndHide builders ("abc" takes 6).
const BuilderCase kBuilders[] = {
    {"Label", 1, LabelEntrance},
    {"String", 5,
     [](TfAnimation& e, TControl* p) {
         e.Create_String_Animation(p, 0, 0, 0, 0.8, u"5x6x2", u"Ink Free", 33, TAlphaColors::Navy, 44, 44,
                                   TTextAlign::Center, TTextAlign::Center);
     }},
    {"Right", 1,
     [](TfAnimation& e, TControl* p) {
         e.Create_Label_Animation_Right(p, 300, 0, 0, 0.8, u"7", u"Ink Free", 24, TAlphaColors::Navy, 44, 44,
                                        TTextAlign::Leading, TTextAlign::Center);
     }},
    {"Vertical", 3,
     [](TfAnimation& e, TControl* p) {
         e.Create_Label_Animation_Vertical(p, 0, 10, 0, 0.8, u"123", u"Ink Free", 33, TAlphaColors::Navy, 44,
                                           40, TTextAlign::Center, TTextAlign::Center);
     }},
    {"AndHide", 2,
     [](TfAnimation& e, TControl* p) {
         e.Create_Label_Animation_And_Hide(p, 0, 0, 0, 0.8, 2, 0.8, u"x", u"Ink Free", 33, TAlphaColors::Navy,
                                           44, 44, TTextAlign::Center, TTextAlign::Center);
     }},
    {"HorizontalAndHide", 6,
     [](TfAnimation& e, TControl* p) {
         e.Create_Label_Animation_Horizontal_And_Hide(p, 0, 0, 0, 0.8, 2, 0.8, u"abc", u"Ink Free", 33,
                                                      TAlphaColors::Navy, 44, 44, TTextAlign::Center,
                                                      TTextAlign::Center);
     }},
};

using JobTableCapacityTest = LessonTest;

class BuilderAtTheBound : public LessonTest, public ::testing::WithParamInterface<BuilderCase> {
protected:
    // Reset(1) empties the table, then one-slot entrances are added until exactly freeSlots slots
    // remain.
    void FillTableLeaving(int freeSlots) {
        engine().Reset(1);
        while (Animation_JobCounter < maxAnimationJob - freeSlots) LabelEntrance(engine(), lesson().paneCAL);
        ASSERT_EQ(Animation_JobCounter, maxAnimationJob - freeSlots);
    }
};

// Leaving jobs - 1 slots means the call falls one short. For String, 4 slots are left for a 5-job
// call, and the counter must stay at maxAnimationJob - 4.
TEST_P(BuilderAtTheBound, IsRefusedWholeWhenOneSlotShort) {
    const BuilderCase& builder = GetParam();
    FillTableLeaving(builder.jobs - 1);
    const int components = lesson().paneCAL->ComponentCount();
    const std::size_t pending = Animation_Job.size();

    builder.call(engine(), lesson().paneCAL);

    EXPECT_EQ(Animation_JobCounter, maxAnimationJob - builder.jobs + 1);
    EXPECT_EQ(Animation_Job.size(), pending);
    EXPECT_EQ(lesson().paneCAL->ComponentCount(), components) << "no label created";
}

// After this call, the pending list holds every job number, and its last entry is maxAnimationJob
// itself. The numbering therefore reaches the bound exactly and writes nothing past it.
TEST_P(BuilderAtTheBound, FillsTheLastSlotsExactly) {
    const BuilderCase& builder = GetParam();
    FillTableLeaving(builder.jobs);
    builder.call(engine(), lesson().paneCAL);
    EXPECT_EQ(Animation_JobCounter, maxAnimationJob);
    EXPECT_EQ(Animation_Job.size(), std::size_t(maxAnimationJob));
    EXPECT_EQ(Animation_Job.back(), double(maxAnimationJob));
}

// The name generator gives each instance its builder's name, such as
// EntranceBuilders/BuilderAtTheBound.String.
INSTANTIATE_TEST_SUITE_P(EntranceBuilders, BuilderAtTheBound, ::testing::ValuesIn(kBuilders),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JobTableCapacityTest, FullTablePlaysEveryJobAndRefusesMore) {
    engine().Reset(1);
    // A single string of maxAnimationJob characters fills the whole table in one call, with the
    // first entrance at 0.01 s.
    engine().Create_String_Animation(lesson().paneCAL, 0, 0, 0.01, 0.001,
                                     UnicodeString(maxAnimationJob, u'8'), u"Ink Free", 33,
                                     TAlphaColors::Navy, 44, 44, TTextAlign::Center, TTextAlign::Center);
    ASSERT_EQ(Animation_JobCounter, maxAnimationJob);
    // Once the table is full, a one-slot entrance is refused and the counter does not move.
    LabelEntrance(engine(), lesson().paneCAL);
    EXPECT_EQ(Animation_JobCounter, maxAnimationJob);

    // Every recorded job must be dispatched within 0.1 s, including the label of the highest job
    // number. The timer must then be off because nothing is left pending.
    int dispatched = 0;
    engine().OnJobDispatched = [&](int, double) { ++dispatched; };
    engine().Start();
    Wait(0.1);
    EXPECT_EQ(dispatched, maxAnimationJob);
    EXPECT_TRUE(Animation_Label[maxAnimationJob]->Visible());
    EXPECT_FALSE(engine().timStepByStep->Enabled());
}

}  // namespace
