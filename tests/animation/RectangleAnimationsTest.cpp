/*
 * Covers the rectangle builders: Create_Rectangle_Animation records one hidden box job, filled and
 * outlined in one colour, with an opacity animation from 0 to 1 that runs once the job is
 * dispatched at its scaled start. Create_Rectangle_Animation_And_Hide adds a second job whose
 * animation, parented to the same box, fades it from its current opacity to 0, and its own
 * entrance stops at half opacity. The checks read the Animation_* tables by job row and play the
 * engine clock forward.
 */
#include <gtest/gtest.h>

#include <limits>

#include "tests/animation/EngineTestFixture.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

using RectangleAnimationsTest = EngineTest;

TEST_F(RectangleAnimationsTest, ABoxIsRecordedHiddenAndOutlinedInItsFillColour) {
    // Scale 0.5 halves the start 4 to 2 and the duration 2 to 1.
    engine->Reset(0.5);
    engine->Create_Rectangle_Animation(panel, 264, 87.5, 4, 2, TAlphaColors::Navy, 132, 2);

    ASSERT_EQ(Pending(), std::vector<int>{1});
    EXPECT_EQ(Animation_JobType[1], Animation_JobType_isRectangle);
    EXPECT_DOUBLE_EQ(Animation_JobStart[1], 2);
    EXPECT_EQ(Animation_JobParent[1].get(), nullptr);
    TRectangle* box = Animation_Rectangle[1].get();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Owner(), panel);
    EXPECT_EQ(box->Parent(), panel);
    EXPECT_FALSE(box->Visible());
    EXPECT_FLOAT_EQ(box->Opacity(), 1);
    EXPECT_FLOAT_EQ(box->Position().X, 264);
    EXPECT_FLOAT_EQ(box->Position().Y, 87.5);
    EXPECT_FLOAT_EQ(box->Width(), 132);
    EXPECT_FLOAT_EQ(box->Height(), 2);
    EXPECT_EQ(box->Fill().Color, TAlphaColors::Navy);
    EXPECT_EQ(box->Stroke().Color, TAlphaColors::Navy);
    TFloatAnimation* fade = Animation_Opacity[1].get();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->Parent(), box);
    EXPECT_EQ(fade->PropertyName, "Opacity");
    EXPECT_FALSE(fade->StartFromCurrent);
    EXPECT_FLOAT_EQ(fade->StartValue, 0);
    EXPECT_FLOAT_EQ(fade->StopValue, 1);
    EXPECT_FLOAT_EQ(fade->Duration, 1);
    // The fade stays disabled until its job is dispatched.
    EXPECT_FALSE(fade->Enabled());
}

TEST_F(RectangleAnimationsTest, ABoxShowsAtItsStartAndFadesInFromTransparent) {
    engine->Create_Rectangle_Animation(panel, 0, 0, 1, 2, TAlphaColors::Navy, 50, 50);
    TRectangle* box = Animation_Rectangle[1].get();
    // Start 1 s, fade 2 s: hidden until 1 s, nearly transparent just after, about 0.5 at 2.01 s
    // and full by 3.11 s.
    Play(0.999);
    EXPECT_FALSE(box->Visible());
    Wait(0.011);
    EXPECT_TRUE(box->Visible());
    EXPECT_LT(box->Opacity(), 0.01);
    Wait(1);
    EXPECT_NEAR(box->Opacity(), 0.5, 0.01);
    Wait(1.1);
    EXPECT_FLOAT_EQ(box->Opacity(), 1);
}

TEST_F(RectangleAnimationsTest, AFadingBoxStandsAtHalfOpacityUntilItsHideJob) {
    struct Case {
        const char* name;
        double hideStart;
        // Expected opacity after 2.5 s and after 4 s of play.
        float opacityAt2_5, opacityAt4;
    };
    const Case cases[] = {
        {"hide after the entrance", 3, 0.5f, 0},
        {"hide due before the entrance never starts", 0.5, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Scale 2 doubles every passed time, so the halved hideStart comes back whole in row 2,
        // and the 0.25 s hide becomes 0.5 s.
        engine->Reset(2);
        // Entrance at 1 s over 1 s, hide over 0.5 s, all doubled.
        engine->Create_Rectangle_Animation_And_Hide(panel, 5, 6, 0.5, 0.5, c.hideStart / 2, 0.25, u"ignored",
                                                    u"Ink Free", 99, TAlphaColors::Red, 30, 40,
                                                    TTextAlign::Leading, TTextAlign::Trailing);
        ASSERT_EQ(Pending(), (std::vector<int>{1, 2}));
        EXPECT_EQ(Animation_JobType[1], Animation_JobType_isRectangle);
        EXPECT_EQ(Animation_JobType[2], Animation_JobType_isHideRectangle);
        EXPECT_DOUBLE_EQ(Animation_JobStart[1], 1);
        EXPECT_DOUBLE_EQ(Animation_JobStart[2], c.hideStart);
        TRectangle* box = Animation_Rectangle[1].get();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->Fill().Color, TAlphaColors::Red);
        EXPECT_FLOAT_EQ(box->Width(), 30);
        EXPECT_FLOAT_EQ(box->Height(), 40);
        // Row 2 holds only the hide animation, not a second box.
        EXPECT_EQ(Animation_Rectangle[2].get(), nullptr);
        TFloatAnimation* hide = Animation_Hide[2].get();
        ASSERT_NE(hide, nullptr);
        EXPECT_EQ(hide->Parent(), box);
        EXPECT_TRUE(hide->StartFromCurrent);
        EXPECT_FLOAT_EQ(hide->StopValue, 0);
        EXPECT_FLOAT_EQ(hide->Duration, 0.5);

        Play(2.5);
        // The entrance from 1 s to 2 s ends at 0.5; a hide at 3 s over 0.5 s reaches 0 by 3.5 s,
        // while one due at 0.5 s, before the box is shown, never starts and leaves 0.5.
        EXPECT_FLOAT_EQ(box->Opacity(), c.opacityAt2_5);
        Wait(1.5);
        EXPECT_FLOAT_EQ(box->Opacity(), c.opacityAt4);
    }
}

// (A null control and the table's bound are HostileArgumentsTest's, for every builder.)
TEST_F(RectangleAnimationsTest, NaNAndNegativeDurationsShowTheBoxAtOnceInFull) {
    // NaN and −3 durations finish at once: 6 ms in, both boxes are visible and opaque.
    engine->Create_Rectangle_Animation(panel, 0, 0, 0, kNaN, TAlphaColors::Black, 10, 10);
    engine->Create_Rectangle_Animation(panel, 0, 0, 0, -3, TAlphaColors::Black, 10, 10);
    Play(0.006);
    for (int z : {1, 2}) {
        EXPECT_TRUE(Animation_Rectangle[z]->Visible());
        EXPECT_FLOAT_EQ(Animation_Rectangle[z]->Opacity(), 1);
    }
}

}  // namespace
