// A thousand whole lessons, each painted as the class sees it, end where the
// first one ended: the same components alive, no animation running, no timer
// armed, and the process no bigger (within 1 MB).
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>

#if defined(__linux__)
#include <malloc.h>
#include <unistd.h>
#endif

#include "animation/uf_AnimationEffect.h"
#include "app/MultipleDemo.h"
#include "tests/reliability/LessonInvariants.h"
#include "tools/scene/LessonSession.h"
#include "ui/shell/Application.h"
#include "ui/shell/Runtime.h"
#include "ui/time/Scheduler.h"

// AddressSanitizer holds freed memory back in quarantine, so the size of
// the process says nothing about leaks there (its own leak check does).
#if defined(__SANITIZE_ADDRESS__)
#define TARNWICK_MEMORY_QUARANTINED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARNWICK_MEMORY_QUARANTINED 1
#endif
#endif

namespace {

constexpr int kLessons = 1000;
// Not checked where AddressSanitizer quarantines freed memory (below).
[[maybe_unused]] constexpr long kAllowedGrowthBytes = 1 << 20;
// The fastest speed (time scale 0.125) keeps a thousand lessons short.
constexpr float kFastest = 6;
constexpr int kPollMs = 50;
constexpr int kPollLimit = 2000;  // 100 s of virtual time, far past any step

// What is alive in the program at one moment.
struct TLiveCount {
    int components = 0;          // everything the application owns, through any owner
    int presentation = 0;        // the panel's labels and their animations
    std::size_t animations = 0;  // running
    std::size_t timers = 0;      // armed
    bool operator==(const TLiveCount&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TLiveCount& c) {
    return out << c.components << " components (" << c.presentation << " on the panel), " << c.animations
               << " animations running, " << c.timers << " timers armed";
}

// Resident set size, after handing free memory back to the system so that
// only memory in use is counted; read from Linux's /proc, unknown elsewhere.
std::optional<long> ResidentBytes() {
#if defined(__linux__)
    malloc_trim(0);
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
#else
    return std::nullopt;
#endif
}

class LessonCycleLeakTest : public ::testing::Test {
protected:
    TfMultipleDemo& lesson() { return session.Lesson(); }

    TLiveCount Count() {
        return {OwnedComponentCount(*Application), OwnedComponentCount(*lesson().paneCAL),
                session.Scheduler().RunningAnimationCount(), session.Scheduler().ArmedTimerCount()};
    }

    // Virtual time runs in small steps until the condition holds.
    bool WaitUntil(const std::function<bool()>& condition) {
        for (int i = 0; i < kPollLimit && !condition(); ++i) session.WaitMs(kPollMs);
        return condition();
    }

    bool EngineIdle() {
        return Animation_Job.empty() && !session.Engine().timStepByStep->Enabled() &&
               session.Scheduler().RunningAnimationCount() == 0;
    }

    // From a drawn problem to the end of the working, then painted. Each
    // label on the panel owns its growth and its fade-in, nothing more.
    void PlayLesson() {
        ASSERT_TRUE(WaitUntil([&] { return lesson().btnStep3->Visible(); }));
        lesson().btnStep3->Click();
        ASSERT_TRUE(WaitUntil([&] { return lesson().btnStep4->Visible(); }));
        lesson().btnStep4->Click();
        const int workingLabels = Animation_JobCounter;
        ASSERT_TRUE(WaitUntil([&] { return lesson().btnStep1->Visible() && EngineIdle(); }));
        ASSERT_EQ(lesson().paneCAL->ComponentCount(), 60 + workingLabels);
        ASSERT_EQ(OwnedComponentCount(*lesson().paneCAL), 3 * (60 + workingLabels));
        QPainter painter(&picture);
        lesson().PaintWindow(painter);
    }

    // "出題", alternately easy and hard.
    void DrawProblem(int n) {
        lesson().tbDifficult->SetValue(n % 2 ? 2 : 1);
        lesson().btnStep1->Click();
        ASSERT_EQ(lesson().paneCAL->ComponentCount(), 0);
    }

    TLessonSession session;
    QImage picture{1024, 768, QImage::Format_ARGB32_Premultiplied};
};

TEST_F(LessonCycleLeakTest, AThousandLessonsEndWhereTheFirstEnded) {
    RandSeed(7);
    lesson().Activate();
    lesson().tbTimeScale->SetValue(kFastest);
    ASSERT_NO_FATAL_FAILURE(PlayLesson());
    ASSERT_NO_FATAL_FAILURE(DrawProblem(1));
    const TLiveCount afterFirst = Count();
    const std::optional<long> residentAfterFirst = ResidentBytes();

    for (int n = 2; n <= kLessons; ++n) {
        ASSERT_NO_FATAL_FAILURE(PlayLesson()) << "lesson " << n;
        ASSERT_NO_FATAL_FAILURE(DrawProblem(n)) << "lesson " << n;
    }
    const TLiveCount afterLast = Count();
    const std::optional<long> residentAfterLast = ResidentBytes();

    std::cout << "leak: after lesson 1: " << afterFirst << "; after lesson " << kLessons << ": " << afterLast;
    if (residentAfterFirst && residentAfterLast)
        std::cout << "; resident growth " << *residentAfterLast - *residentAfterFirst << " bytes";
    std::cout << "\n";
    EXPECT_EQ(afterLast, afterFirst);
    EXPECT_EQ(afterFirst.presentation, 0) << "the new problem cleared the panel";
    EXPECT_EQ(afterFirst.animations, 0u);
    if (!residentAfterFirst || !residentAfterLast)
        GTEST_SKIP()
            << "the counts held; the process's size is read from Linux's /proc and is not checked here";
#ifndef TARNWICK_MEMORY_QUARANTINED
    EXPECT_LE(*residentAfterLast - *residentAfterFirst, kAllowedGrowthBytes);
#endif
}

}  // namespace
