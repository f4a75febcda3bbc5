// Drawing a lesson's problem: the compiled lesson's way of drawing, uniform
// over what the level accepts, and bounded however rarely the rules accept.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "lesson/LessonLoad.h"
#include "ui/shell/Runtime.h"

namespace {

// Each problem text is placed between a title and a "row a" and step line, so every problem must
// declare a number named a.
TLoadedLesson Lesson(const std::string& problem) {
    return TLoadedLesson("title \"t\"\n" + problem + "row a\nstep \"s\"\n", {}, kCheckOnOpening);
}

// The same seed is set before Draw and before the replay, so the test relies on Draw and Random
// sharing the generator state that RandSeed sets. The replay picks Random(size) as an index three
// times, erasing each pick from the list of 2 to 9.
TEST(ProblemDrawTest, DistinctNumbersComeOneByOneFromAShrinkingListAsTheCompiledLessonDrawsThem) {
    const TLoadedLesson lesson = Lesson("numbers a b c from 2 to 9 distinct\n");
    ASSERT_TRUE(lesson.Valid());
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        RandSeed(seed);
        const TDraw drawn = lesson.Drawer(1).Draw();
        RandSeed(seed);
        std::vector<std::int64_t> list{2, 3, 4, 5, 6, 7, 8, 9}, expected;
        for (int i = 0; i < 3; ++i) {
            const int k = Random(int(list.size()));
            expected.push_back(list[std::size_t(k)]);
            list.erase(list.begin() + k);
        }
        EXPECT_EQ(drawn, expected) << "seed " << seed;
    }
}

// Each accepted draw about as often as any other, whether the attempts find it or the choice after them.
TEST(ProblemDrawTest, AProblemIsUniformOverTheDrawsTheLevelAccepts) {
    const TLoadedLesson lesson = Lesson("numbers a b from 1 to 6 distinct\nrule a + b == 7 or a * b == 6\n");
    ASSERT_TRUE(lesson.Valid());
    const TProblemDrawer& drawer = lesson.Drawer(1);
    EXPECT_EQ(drawer.AcceptedDraws(), 8);  // 1+6, 2+5, 3+4 and 2×3, each both ways
    // The same draws are counted twice, once allowing kMostDrawAttempts attempts and once allowing
    // 0. Each time all 8 accepted draws must appear, each within 5% of 80000/8 = 10000, so between
    // 9500 and 10500 times.
    for (int attempts : {lesson_limits::kMostDrawAttempts, 0}) {
        RandSeed(7);
        std::map<TDraw, int> counts;
        constexpr int kDraws = 80'000;
        for (int i = 0; i < kDraws; ++i) ++counts[drawer.Draw(attempts)];
        EXPECT_EQ(counts.size(), 8u) << attempts;
        for (const auto& [draw, count] : counts) {
            EXPECT_GT(count, kDraws / 8 * 0.95) << draw[0] << "," << draw[1] << " after " << attempts;
            EXPECT_LT(count, kDraws / 8 * 1.05) << draw[0] << "," << draw[1] << " after " << attempts;
        }
    }
}

TEST(ProblemDrawTest, ARuleThatAlmostNothingMeetsIsStillDrawnAtOnce) {
    // Only 1 of a million values is accepted, and each seed must still give exactly 777777.
    const TLoadedLesson lesson = Lesson("numbers a from 1 to 1000000\nrule a == 777777\n");
    ASSERT_TRUE(lesson.Valid());
    for (std::uint64_t seed : {1, 2}) {
        RandSeed(seed);
        EXPECT_EQ(lesson.Drawer(1).Draw(), TDraw{777777});
    }
}

TEST(ProblemDrawTest, ALevelWithoutRulesNeedsNoCountingHoweverLarge) {
    // Adding increasing to the same range turns it from valid to invalid. The expected message
    // tells why: an order counts as a rule, and this range gives too many draws to check.
    const TLoadedLesson lesson = Lesson("numbers a b c from -1000000000 to 1000000000 distinct increasing\n");
    EXPECT_FALSE(lesson.Valid()) << "an order is a rule: too many draws to check";
    const TLoadedLesson plain = Lesson("numbers a b c from -1000000000 to 1000000000 distinct\n");
    ASSERT_TRUE(plain.Valid());
    RandSeed(5);
    const TDraw draw = plain.Drawer(2).Draw();
    // Only neighbouring values are compared, so draw[0] against draw[2] is not checked.
    EXPECT_NE(draw[0], draw[1]);
    EXPECT_NE(draw[1], draw[2]);
}

}  // namespace
