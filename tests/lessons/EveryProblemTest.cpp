// The built-in column lessons played to their end for every problem a level can draw (a large random sample
// where there are too many), each read from the board as the class would read it: the answer under the
// last rule line must be the sum, difference or product of the two numbers, no two labels may overlap
// after any step, and nothing may reach outside the drawing panel.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>

#include "app/LessonHost.h"
#include "tests/lessons/ColumnBoard.h"
#include "tests/support/LessonFixture.h"
#include "tools/scene/StateDump.h"

namespace {

struct TLessonCase {
    const char* name;
    int level;
    std::function<std::int64_t(std::int64_t, std::int64_t)> answer;
};

// Every problem of a level with up to this many; beyond, a random sample and problems spread evenly over
// all of them (the first and the last among them).
#ifdef TARNWICK_SANITIZED_BUILD
// Under the sanitizers a problem plays tens of times slower. They look for memory faults, which a spread
// over each level meets as all its problems would; the ordinary build plays every problem.
constexpr std::int64_t kEveryProblemUpTo = 0;
constexpr int kSampleSize = 0;
constexpr int kSpreadSize = 150;
#else
constexpr std::int64_t kEveryProblemUpTo = 10'000;
constexpr int kSampleSize = 3'000;
constexpr int kSpreadSize = 1'000;
#endif
// The fastest speed: a lesson plays in an eighth of its time.
constexpr float kFastest = 6;
// Virtual seconds within which a step's next button must come back.
constexpr double kLongestStep = 60;

class EveryProblemTest : public LessonTest, public ::testing::WithParamInterface<TLessonCase> {
protected:
    TfLessonHost& host() { return *session->LessonHost(); }

    // Waits, in small steps of virtual time, until the button shows.
    bool WaitFor(const TButton* button) {
        for (double waited = 0; waited < kLongestStep; waited += 0.05) {
            if (button->Visible()) return true;
            Wait(0.05);
        }
        return button->Visible();
    }

    std::vector<TBoardItem> Board() { return VisibleItems(LessonStateJson(*session)["panel"].toArray()); }

    // What the class sees after every step is sound; the failure says what is wrong, for which problem.
    void ExpectSoundBoard(const std::string& problem, int step) {
        const std::vector<TBoardItem> items = Board();
        const auto overlaps = OverlappingLabels(items);
        EXPECT_TRUE(overlaps.empty()) << problem << " after step " << step << ": " << overlaps.front();
        const auto outside = ItemsOutside(items, lesson().paneCAL->Width(), lesson().paneCAL->Height());
        EXPECT_TRUE(outside.empty()) << problem << " after step " << step << ": " << outside.front()
                                     << " reaches outside the panel";
    }

    void PlayToTheEnd(const TDraw& draw) {
        const std::string problem =
            GetParam().name + std::string(" ") + std::to_string(draw[0]) + ", " + std::to_string(draw[1]);
        ASSERT_FALSE(host().UseProblem({{"a", draw[0]}, {"b", draw[1]}}));
        const int steps = int(host().StepButtons().size());
        for (int step = 1; step <= 4 && step <= steps; ++step) {
            TButton* button = host().StepButtons()[std::size_t(step - 1)];
            ASSERT_TRUE(WaitFor(button)) << problem << ": step " << step << " never came";
            if (step > 1) ExpectSoundBoard(problem, step - 1);
            button->Click();
        }
        ASSERT_TRUE(WaitFor(lesson().btnStep1)) << problem << ": 出題 never came back";
        Wait(1);  // the last entrances reach their size
        ExpectSoundBoard(problem, 4);

        std::string why;
        const auto column = ReadColumn(Board(), BoxSize, &why);
        ASSERT_TRUE(column) << problem << ": " << why;
        EXPECT_EQ(column->top, std::to_string(draw[0])) << problem;
        EXPECT_EQ(column->bottom, std::to_string(draw[1])) << problem;
        EXPECT_EQ(column->answer, std::to_string(GetParam().answer(draw[0], draw[1]))) << problem;
        EXPECT_EQ(column->digitSize, 33) << problem;
    }
};

TEST_P(EveryProblemTest, TheAnswerUnderTheColumnIsRightAndNothingOverlapsOrLeavesThePanel) {
    const TLessonCase& lessonCase = GetParam();
    session->PlayLesson(*BuiltinLessonSource(lessonCase.name));
    ASSERT_TRUE(host().Loaded()) << host().ShownErrors().front();
    lesson().tbDifficult->SetValue(float(lessonCase.level));
    lesson().tbTimeScale->SetValue(kFastest);
    lesson().Activate();
    const TProblemDrawer& drawer = host().Loaded()->Drawer(lessonCase.level);
    ASSERT_EQ(drawer.Names(), (std::vector<std::string>{"a", "b"}));

    std::int64_t played = 0;
    const auto play = [&](const TDraw& draw) {
        if (::testing::Test::HasFailure()) return;
        PlayToTheEnd(draw);
        ++played;
    };
    const bool every = drawer.AcceptedDraws() <= kEveryProblemUpTo;
    if (every)
        drawer.VisitAccepted(drawer.AcceptedDraws(), play);
    else {
        drawer.VisitAccepted(kSpreadSize, play);
        RandSeed(20261213);
        for (int i = 0; i < kSampleSize; ++i) play(drawer.Draw());
    }
    EXPECT_EQ(played, every ? drawer.AcceptedDraws() : kSpreadSize + kSampleSize);
    std::cout << lessonCase.name << " level " << lessonCase.level << ": " << played << " of "
              << drawer.AcceptedDraws() << " problems played"
              << (every ? "" : " (spread evenly over all and drawn at random)") << "\n";
}

std::int64_t Sum(std::int64_t a, std::int64_t b) {
    return a + b;
}
std::int64_t Difference(std::int64_t a, std::int64_t b) {
    return a - b;
}
std::int64_t Product(std::int64_t a, std::int64_t b) {
    return a * b;
}

INSTANTIATE_TEST_SUITE_P(BuiltinLessons, EveryProblemTest,
                         ::testing::Values(TLessonCase{"column-addition", 1, Sum},
                                           TLessonCase{"column-addition", 2, Sum},
                                           TLessonCase{"column-subtraction", 1, Difference},
                                           TLessonCase{"column-subtraction", 2, Difference},
                                           TLessonCase{"vertical-multiplication", 1, Product},
                                           TLessonCase{"vertical-multiplication", 2, Product}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name + "_level" + std::to_string(info.param.level);
                         });

}  // namespace
