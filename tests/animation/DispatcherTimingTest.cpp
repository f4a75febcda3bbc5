// When the dispatcher starts a job: on the first 5 ms tick whose elapsed time
// is strictly past the job's start, in recording order, measured afresh at
// every tick on the monotonic clock, so that no change of the wall clock
// moves the schedule; and what it never starts: a job forgotten by a reset,
// or one whose label has been freed.
#include <vector>

#include "tests/animation/EngineTestFixture.h"

namespace {

struct Dispatch {
    int z;
    double passTimeSecond;
};

class DispatcherTimingTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine->OnJobDispatched = [this](int z, double pass) { dispatched.push_back({z, pass}); };
    }
    // Records one entrance of a one-character label; returns its job number.
    int RecordEntrance(double start) {
        engine->Create_Label_Animation(panel, 0, 0, start, 0.8, u"7", u"Ink Free", 33, TAlphaColors::Navy, 44,
                                       44, TTextAlign::Center, TTextAlign::Center);
        return Animation_JobCounter;
    }
    std::vector<int> DispatchedJobs() const {
        std::vector<int> jobs;
        for (const Dispatch& d : dispatched) jobs.push_back(d.z);
        return jobs;
    }

    std::vector<Dispatch> dispatched;
};

TEST_F(DispatcherTimingTest, JobAtTimeZeroStartsOnTheFirstTick) {
    const int z = RecordEntrance(0);
    engine->Start();
    WaitMs(4);
    EXPECT_TRUE(dispatched.empty());
    WaitMs(1);
    ASSERT_EQ(dispatched.size(), 1u);
    EXPECT_EQ(dispatched[0].z, z);
    EXPECT_DOUBLE_EQ(dispatched[0].passTimeSecond, 0.005);
    EXPECT_TRUE(Animation_Label[z]->Visible());
}

TEST_F(DispatcherTimingTest, JobWhoseStartEqualsTheElapsedTimeWaitsOneTick) {
    const int z = RecordEntrance(0.1);
    engine->Start();
    WaitMs(100);
    EXPECT_TRUE(dispatched.empty()) << "0.1 is not strictly before 0.1";
    EXPECT_FALSE(Animation_Label[z]->Visible());
    WaitMs(5);
    ASSERT_EQ(dispatched.size(), 1u);
    EXPECT_DOUBLE_EQ(dispatched[0].passTimeSecond, 0.105);
}

TEST_F(DispatcherTimingTest, JobsDueInOneTickStartInRecordingOrder) {
    const int first = RecordEntrance(0.05);
    const int second = RecordEntrance(0.03);
    const int late = RecordEntrance(0.5);
    const int third = RecordEntrance(0.05);
    engine->Start();
    WaitMs(35);
    EXPECT_EQ(DispatchedJobs(), std::vector<int>{second});
    WaitMs(20);
    EXPECT_EQ(DispatchedJobs(), (std::vector<int>{second, first, third}));
    EXPECT_EQ(Animation_Job, TNbrArray{double(late)}) << "the pending list keeps only what waits";
}

TEST_F(DispatcherTimingTest, TimerRunsExactlyOneTickPastTheLastJob) {
    RecordEntrance(0.02);
    engine->Start();
    WaitMs(25);
    ASSERT_EQ(dispatched.size(), 1u);
    EXPECT_TRUE(engine->timStepByStep->Enabled()) << "the tick that starts the last job leaves the timer on";
    WaitMs(5);
    EXPECT_FALSE(engine->timStepByStep->Enabled()) << "the next tick finds nothing pending";
}

TEST_F(DispatcherTimingTest, StartWithNothingRecordedStopsAtTheFirstTick) {
    engine->Start();
    WaitMs(4);
    EXPECT_TRUE(engine->timStepByStep->Enabled());
    WaitMs(1);
    EXPECT_FALSE(engine->timStepByStep->Enabled());
}

// Someone sets the computer's clock, daylight saving begins, a network time
// correction lands: the presentation keeps its own time.
TEST_F(DispatcherTimingTest, ChangingTheWallClockNeitherFreezesNorRushesTheSchedule) {
    const std::int64_t jumpsMs[] = {3'600'000, -3'600'000, 5'000, -500};
    for (const std::int64_t jumpMs : jumpsMs) {
        SCOPED_TRACE(jumpMs);
        engine->Reset(1);
        dispatched.clear();
        const int soon = RecordEntrance(0.2);
        const int later = RecordEntrance(2);
        engine->Start();
        WaitMs(100);
        clock.JumpWallMs(jumpMs);
        WaitMs(100);
        EXPECT_TRUE(dispatched.empty());
        WaitMs(5);
        ASSERT_EQ(DispatchedJobs(), std::vector<int>{soon});
        EXPECT_DOUBLE_EQ(dispatched[0].passTimeSecond, 0.205);
        WaitMs(1800);
        EXPECT_EQ(DispatchedJobs(), (std::vector<int>{soon, later}));
        EXPECT_DOUBLE_EQ(dispatched[1].passTimeSecond, 2.005);
    }
}

TEST_F(DispatcherTimingTest, StartingAgainMovesTheClockOrigin) {
    const int z = RecordEntrance(0.1);
    engine->Start();
    WaitMs(60);
    engine->Start();
    WaitMs(100);
    EXPECT_TRUE(dispatched.empty()) << "counted from the second Start";
    WaitMs(5);
    ASSERT_EQ(DispatchedJobs(), std::vector<int>{z});
}

// An action that reaches the dispatcher again (here through OnJobDispatched)
// finds the tick running: the inner tick does nothing, and what it would have
// started waits for the next tick, after the jobs of this one.
TEST_F(DispatcherTimingTest, ATickEnteredFromInsideATickDoesNothing) {
    const int first = RecordEntrance(0);
    const int second = RecordEntrance(0);
    int recordedInside = 0;
    engine->OnJobDispatched = [&](int z, double pass) {
        dispatched.push_back({z, pass});
        if (z != first) return;
        recordedInside = RecordEntrance(0);
        engine->timStepByStepTimer(engine->timStepByStep);
    };
    engine->Start();
    WaitMs(5);
    EXPECT_EQ(DispatchedJobs(), (std::vector<int>{first, second}));
    WaitMs(5);
    EXPECT_EQ(DispatchedJobs(), (std::vector<int>{first, second, recordedInside}));
}

TEST_F(DispatcherTimingTest, UnknownJobTypeLeavesThePendingListSilently) {
    const int z = RecordEntrance(0);
    Animation_JobType[z] = 150;
    engine->Start();
    WaitMs(5);
    EXPECT_TRUE(Animation_Job.empty());
    EXPECT_FALSE(Animation_Label[z]->Visible());
}

// A reset forgets what was pending, and the reused job numbers reach only the
// new presentation's objects.
TEST_F(DispatcherTimingTest, ResetForgetsPendingJobsWhoseNumbersAreReused) {
    auto record = [&](double start) { return TWeak<TLabel>(Animation_Label[RecordEntrance(start)].get()); };
    const TWeak<TLabel> oldFirst = record(0.5), oldSecond = record(0.6);
    engine->Start();
    Wait(0.2);

    engine->Reset(1);
    Wait(1);
    EXPECT_TRUE(dispatched.empty()) << "a reset engine is idle";
    const TWeak<TLabel> newFirst = record(0.1);
    engine->Start();
    Wait(2);

    ASSERT_EQ(DispatchedJobs(), std::vector<int>{1});
    EXPECT_EQ(Animation_Label[1].get(), newFirst.get());
    EXPECT_TRUE(newFirst->Visible());
    EXPECT_FALSE(oldFirst->Visible());
    EXPECT_FALSE(oldSecond->Visible());
}

TEST_F(DispatcherTimingTest, JobWhoseLabelWasFreedIsSkipped) {
    engine->Create_String_Animation(panel, 0, 0, 0.1, 0.8, u"ab", u"Ink Free", 33, TAlphaColors::Navy, 44, 44,
                                    TTextAlign::Center, TTextAlign::Center);
    TWeak<TLabel> kept = Animation_Label[2].get();
    Animation_Label[1]->Free();
    engine->Start();
    Wait(1);
    EXPECT_EQ(DispatchedJobs(), (std::vector<int>{1, 2}));
    EXPECT_EQ(Animation_Label[1].get(), nullptr);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->Visible());
    EXPECT_FLOAT_EQ(kept->Opacity(), 1);
}

}  // namespace
