// The job table holds 4096 jobs between two resets: a full table plays every
// job, and a call past it records nothing. (That every builder records all
// its jobs or none at the bound is HostileArgumentsTest's.)
#include "tests/animation/EngineTestFixture.h"

namespace {

using JobTableCapacityTest = EngineTest;

TEST_F(JobTableCapacityTest, FullTablePlaysEveryJobAndRefusesMore) {
    engine->Create_String_Animation(panel, 0, 0, 0.01, 0.001, UnicodeString(maxAnimationJob, u'8'),
                                    u"Ink Free", 33, TAlphaColors::Navy, 44, 44, TTextAlign::Center,
                                    TTextAlign::Center);
    ASSERT_EQ(Animation_JobCounter, maxAnimationJob);
    engine->Create_Label_Animation(panel, 0, 0, 0, 0.8, u"x", u"Ink Free", 33, TAlphaColors::Navy, 44, 44,
                                   TTextAlign::Center, TTextAlign::Center);
    EXPECT_EQ(Animation_JobCounter, maxAnimationJob);

    int dispatched = 0;
    engine->OnJobDispatched = [&](int, double) { ++dispatched; };
    engine->Start();
    Wait(0.1);
    EXPECT_EQ(dispatched, maxAnimationJob);
    EXPECT_TRUE(Animation_Label[maxAnimationJob]->Visible());
    EXPECT_FALSE(engine->timStepByStep->Enabled());
}

}  // namespace
