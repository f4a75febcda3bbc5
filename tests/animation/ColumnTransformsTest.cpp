/*
 * Checks the three column transforms that rebuild a one-line formula as a right-aligned column on
 * 440 with 44-pixel boxes. For each character copy a transform records six jobs (label, glow on,
 * glow off, move X, move Y, colour), then one rectangle for the rule line. The tests read the
 * recorded places, job codes and scaled start times. They also play the jobs on virtual time, and
 * check that a transform refuses outright when it has too few operands or when the job table lacks
 * room.
 */
#include <gtest/gtest.h>

#include <limits>

#include "tests/animation/EngineTestFixture.h"

namespace {

// Used as an operand to see how a "NAN" text is laid out.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

using ColumnTransform = void (TfAnimation::*)(TControl*, double, double, double, double, double, double,
                                              double, const UnicodeString&, double, const TNbrArray&);

// All three transforms share one signature, so a single member pointer type lets one case table
// drive any of them.
constexpr ColumnTransform kTimes = &TfAnimation::Formula_Multiple_Horizontal_TransformTo_Vertical;
constexpr ColumnTransform kPlus = &TfAnimation::Formula_Addition_Horizontal_TransformTo_Vertical;
constexpr ColumnTransform kMinus = &TfAnimation::Formula_Substraction_Horizontal_TransformTo_Vertical;

// The six jobs of one copy, in the order they are recorded.
constexpr int kCopyCodes[] = {Animation_JobType_isLabel,          Animation_JobType_isCreateGlowEffect,
                              Animation_JobType_isHideGlowEffect, Animation_JobType_isMoveX,
                              Animation_JobType_isMoveY,          Animation_JobType_isChangeLabelColor};

// The colours the copies and the rule are checked against: a copy's first font colour, its glow,
// and the colour it turns last.
constexpr TAlphaColor kRed = 0xFFFF0000;
constexpr TAlphaColor kGold = 0xFFFFD700;
constexpr TAlphaColor kBlack = 0xFF000000;

// A copy's expected target: the stop values of its move-X and move-Y jobs.
struct Place {
    float left, top;
};

class ColumnTransformsTest : public EngineTest {
protected:
    // The column right-aligned on 440, with arguments that must change nothing
    // (aNewLeft, aStart, aDuration) set to values that would show if read.
    void Transform(ColumnTransform transform, const TNbrArray& operands, double aLeft = 0, double aTop = 0,
                   double aNewTop = 0) {
        TfAnimation& transforming = *engine;  // `engine->*` trips a false vptr report in GCC's UBSan
        (transforming.*transform)(panel, aLeft, aTop, 999, aNewTop, 440, 100, 50, u"DFKai-SB", 40, operands);
    }
    // After Reset the job numbers start at 1, so the six jobs of copy k begin at 1 + 6k. For
    // example, copy 3's label is job 19 and its move-X is job 22.
    static int CopyJob(int copy) { return 1 + 6 * copy; }
    // The label recorded by the copy's first job, or null if that job never recorded one.
    static TLabel* Copy(int copy) { return Animation_Label[CopyJob(copy)].get(); }
};

// With n copies a transform records 6n + 1 jobs, the last being the rule. In every case the rule
// width is 44 × the longest of the first operand's text plus one, the second's text plus one, and
// the result's text. For 23 x 4 that is max(3, 2, 2) = 3 boxes, 132 px ending at 440, so it starts
// at 308, where the sign stands.
TEST_F(ColumnTransformsTest, TheWorkedExamplesGiveTheirPlacesRuleLinesAndJobCounts) {
    struct Case {
        const char* name;
        ColumnTransform transform;
        TNbrArray operands;
        UnicodeString copies;  // one character each: first operand, operator, second operand
        std::vector<Place> targets;
        float ruleLeft, ruleWidth;
        int jobs;
    };
    // clang-format off
    const Case cases[] = {
        {"23 x 4", kTimes, {23, 4}, u"23x4", {{352, 0}, {396, 0}, {308, 44}, {396, 44}}, 308, 132, 25},
        {"123 x 45", kTimes, {123, 45}, u"123x45",
         {{308, 0}, {352, 0}, {396, 0}, {264, 44}, {352, 44}, {396, 44}}, 264, 176, 37},
        {"23 x 45 widens for a four-digit product", kTimes, {23, 45}, u"23x45",
         {{352, 0}, {396, 0}, {264, 44}, {352, 44}, {396, 44}}, 264, 176, 31},
        {"47 + 385", kPlus, {47, 385}, u"47+385",
         {{352, 0}, {396, 0}, {264, 44}, {308, 44}, {352, 44}, {396, 44}}, 264, 176, 37},
        {"305 - 47", kMinus, {305, 47}, u"305-47",
         {{308, 0}, {352, 0}, {396, 0}, {264, 44}, {352, 44}, {396, 44}}, 264, 176, 37},
        {"7 + 9", kPlus, {7, 9}, u"7+9", {{396, 0}, {352, 44}, {396, 44}}, 352, 88, 19},
        {"3 - 45 keeps the first operand on top", kMinus, {3, 45}, u"3-45",
         {{396, 0}, {308, 44}, {352, 44}, {396, 44}}, 308, 132, 25},
        {"-9 - 99 counts the sign of the result", kMinus, {-9, 99}, u"-9-99",
         {{352, 0}, {396, 0}, {264, 44}, {352, 44}, {396, 44}}, 264, 176, 31},
        {"1000 - 0.001 gives seven characters", kMinus, {1000, 0.001}, u"1000-0.001",
         {{264, 0}, {308, 0}, {352, 0}, {396, 0}, {132, 44},
          {220, 44}, {264, 44}, {308, 44}, {352, 44}, {396, 44}}, 132, 308, 61},
        {"1000 + 0.001 gives eight characters", kPlus, {1000, 0.001}, u"1000+0.001",
         {{264, 0}, {308, 0}, {352, 0}, {396, 0}, {88, 44},
          {220, 44}, {264, 44}, {308, 44}, {352, 44}, {396, 44}}, 88, 352, 61},
        {"-3 x 4", kTimes, {-3, 4}, u"-3x4", {{352, 0}, {396, 0}, {308, 44}, {396, 44}}, 308, 132, 25},
        {"1.5 x 2", kTimes, {1.5, 2}, u"1.5x2",
         {{308, 0}, {352, 0}, {396, 0}, {264, 44}, {396, 44}}, 264, 176, 31},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Reset(1) sets the scale to 1 and restarts job numbers at 1, so each case's numbers begin
        // again from the first copy.
        SCOPED_TRACE(c.name);
        engine->Reset(1);
        Transform(c.transform, c.operands);
        ASSERT_EQ(Animation_JobCounter, c.jobs);
        ASSERT_EQ(int(Animation_Job.size()), c.jobs);
        // One copy per character means the copy strings and target lists must be the same length.
        ASSERT_EQ(c.copies.size(), c.targets.size());
        for (int k = 0; k < int(c.copies.size()); ++k) {
            SCOPED_TRACE(k);
            const int z = CopyJob(k);
            // Every copy records its six jobs in the same order, as listed in kCopyCodes.
            for (int j = 0; j < 6; ++j) EXPECT_EQ(Animation_JobType[z + j], kCopyCodes[j]);
            TLabel* copy = Copy(k);
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(copy->Text(), c.copies.substr(std::size_t(k), 1));
            // Every copy appears in its character's slot of the one-line row.
            EXPECT_FLOAT_EQ(copy->Position().X, 44 * k);
            EXPECT_FLOAT_EQ(copy->Position().Y, 0);
            // Of a copy's six jobs, z+3 holds the horizontal move and z+4 the vertical one.
            EXPECT_FLOAT_EQ(Animation_MoveX[z + 3]->StopValue, c.targets[std::size_t(k)].left);
            EXPECT_FLOAT_EQ(Animation_MoveY[z + 4]->StopValue, c.targets[std::size_t(k)].top);
        }
        // The operator stands at the rule line's left end.
        EXPECT_DOUBLE_EQ(engine->signLeft, c.ruleLeft);
        // The sign stands on the second row, one box (44) below the column's top of 0.
        EXPECT_DOUBLE_EQ(engine->signTop, 44);
        // The rule is the last job, number 6n + 1, which equals the case's job count.
        EXPECT_EQ(Animation_JobType[c.jobs], Animation_JobType_isRectangle);
        TRectangle* rule = Animation_Rectangle[c.jobs].get();
        ASSERT_NE(rule, nullptr);
        EXPECT_FLOAT_EQ(rule->Position().X, c.ruleLeft);
        // The rule lies half a pixel above the bottom of the second row (2 × 44 = 88).
        EXPECT_FLOAT_EQ(rule->Position().Y, 87.5);
        EXPECT_FLOAT_EQ(rule->Width(), c.ruleWidth);
        EXPECT_FLOAT_EQ(rule->Height(), 2);
    }
}

// Reset(0.5) halves every time, and AddJobScheduleTime(2) adds 2 before the halving. The `at`
// lambda mirrors this, so the sign's glow-off at offset 11.5 falls at 0.5 × 13.5 = 6.75.
TEST_F(ColumnTransformsTest, EachCopyAppearsRedGlowsGoldAndTurnsBlackOnTheTimetable) {
    engine->Reset(0.5);
    engine->AddJobScheduleTime(2);
    Transform(kTimes, {23, 4});  // copies "2", "3", "x", "4"

    struct Times {
        double appear, glowOff, moveStart, moveDuration, black;
        float fontSize;
    };
    // Both first-operand copies share one timetable at font size 40; the sign and the
    // second-operand copy use 33. The fade-in lasts 1 s even under the 0.5 scale, while the moves
    // last half their listed duration.
    const Times first{0, 7, 3, 3, 6, 40}, sign{4.5, 11.5, 5.5, 2, 8.5, 33}, second{8, 15, 11, 3, 14, 33};
    const Times* perCopy[] = {&first, &first, &sign, &second};
    auto at = [](double offset) { return 0.5 * (2 + offset); };
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const Times& t = *perCopy[k];
        const int z = CopyJob(k);
        TLabel* copy = Copy(k);
        EXPECT_DOUBLE_EQ(Animation_JobStart[z], at(t.appear));
        EXPECT_DOUBLE_EQ(Animation_JobStart[z + 1], at(t.appear));
        EXPECT_DOUBLE_EQ(Animation_JobStart[z + 2], at(t.glowOff));
        EXPECT_DOUBLE_EQ(Animation_JobStart[z + 3], at(t.moveStart));
        EXPECT_DOUBLE_EQ(Animation_JobStart[z + 4], at(t.moveStart));
        EXPECT_DOUBLE_EQ(Animation_JobStart[z + 5], at(t.black));
        EXPECT_FLOAT_EQ(Animation_Opacity[z]->Duration, 1);
        EXPECT_FLOAT_EQ(Animation_MoveX[z + 3]->Duration, float(0.5 * t.moveDuration));
        EXPECT_FLOAT_EQ(Animation_MoveY[z + 4]->Duration, float(0.5 * t.moveDuration));
        EXPECT_FLOAT_EQ(Animation_FontSize[z]->StopValue, t.fontSize);
        EXPECT_EQ(copy->Font().Family, u"DFKai-SB");
        EXPECT_EQ(copy->FontColor(), kRed);
        EXPECT_FLOAT_EQ(copy->Width(), 44);
        EXPECT_EQ(copy->HorzAlign(), TTextAlign::Center);
        EXPECT_EQ(copy->VertAlign(), TTextAlign::Center);
        EXPECT_EQ(Animation_GlowEffect[z + 1]->Parent(), copy);
        EXPECT_EQ(Animation_GlowEffect[z + 1]->GlowColor, kGold);
        // Each glow-off job names the glow-on job just before it, z+1, as its reference.
        EXPECT_EQ(Animation_ReferenceNbr[z + 2], z + 1);
        EXPECT_EQ(Animation_MoveX[z + 3]->Parent(), copy);
        EXPECT_EQ(Animation_JobParent[z + 5].get(), copy);
        EXPECT_EQ(Animation_LabelColor[z + 5], kBlack);
    }
    // The rule fades in at offset 15, the same moment the second operand's glow goes off.
    EXPECT_DOUBLE_EQ(Animation_JobStart[25], at(15));
    EXPECT_FLOAT_EQ(Animation_Opacity[25]->Duration, 1);
    EXPECT_EQ(Animation_Rectangle[25]->Fill().Color, kBlack);
    EXPECT_DOUBLE_EQ(engine->JobSchedule_StartTime, 2);  // read, not moved
}

// Copies start at aLeft + 44k on the formula's row aTop, while the move targets hang from aNewTop.
// In the last case the second row is 33.25 + 44 = 77.25, and the rule is at 33.25 + 87.5 = 120.75.
TEST_F(ColumnTransformsTest, EveryCopyStartsOnTheFormulaRowAndTheColumnHangsFromItsNewTop) {
    struct Case {
        const char* name;
        ColumnTransform transform;
        double aTop, aNewTop;
    };
    const Case cases[] = {
        {"both on the top row", kPlus, 0, 0},
        {"formula on row 5, column on the top row", kTimes, 220, 0},
        {"formula on the top row, column on row 5", kMinus, 0, 220},
        {"formula and column on row 5", kPlus, 220, 220},
        {"between the rows", kTimes, 200, 300},
        {"above the panel and off the pixel grid", kMinus, -10.5, 33.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine->Reset(1);
        // 47 + 385 makes six copies, so the rule is job 6 × 6 + 1 = 37.
        Transform(c.transform, {47, 385}, 10, c.aTop, c.aNewTop);  // copies 4, 7, the sign, 3, 8, 5
        const float rowTop = float(c.aNewTop), secondRowTop = float(c.aNewTop + 44);
        const float targetTops[] = {rowTop, rowTop, secondRowTop, secondRowTop, secondRowTop, secondRowTop};
        for (int k = 0; k < 6; ++k) {
            SCOPED_TRACE(k);
            EXPECT_FLOAT_EQ(Copy(k)->Position().X, float(10 + 44 * k));
            EXPECT_FLOAT_EQ(Copy(k)->Position().Y, float(c.aTop));
            EXPECT_FLOAT_EQ(Animation_MoveY[CopyJob(k) + 4]->StopValue, targetTops[k]);
        }
        EXPECT_DOUBLE_EQ(engine->signTop, c.aNewTop + 44);
        EXPECT_FLOAT_EQ(Animation_Rectangle[37]->Position().Y, float(c.aNewTop + 87.5));
    }
}

// Create_MultipleFormula_Animation records the row's own labels first, so every copy job is offset
// by rowLabels.
TEST_F(ColumnTransformsTest, AColumnOnALowerRowKeepsItsThreeRowsOneBoxApart) {
    constexpr double kRowFive = 5 * 44;
    engine->Create_MultipleFormula_Animation(panel, 0, kRowFive, 0, 0.8, {23, 4}, u"DFKai-SB", 40, kBlack, 44,
                                             44, TTextAlign::Center, TTextAlign::Center);
    const int rowLabels = Animation_JobCounter;
    engine->Formula_Multiple_Horizontal_TransformTo_Vertical(panel, 0, kRowFive, 0, kRowFive, 440, 0, 0,
                                                             u"DFKai-SB", 40, {23, 4});
    auto copy = [&](int k) { return Animation_Label[rowLabels + CopyJob(k)].get(); };

    // Each copy fades in on the formula's row, not on the panel's top edge.
    Play(10.1);
    // At 10.1 s, with scale 1, even the second operand (offset 8) has appeared, still on the
    // formula's row.
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(copy(k)->Visible()) << k;
    EXPECT_FLOAT_EQ(copy(3)->Position().Y, kRowFive);

    // By 17.1 s the last move (start 11, duration 3) has ended, and the pending list is empty.
    Wait(7);
    const float firstRow = copy(0)->Position().Y;
    EXPECT_FLOAT_EQ(firstRow, kRowFive);
    EXPECT_FLOAT_EQ(copy(1)->Position().Y, firstRow);
    EXPECT_FLOAT_EQ(copy(2)->Position().Y, firstRow + 44);  // the sign
    EXPECT_FLOAT_EQ(copy(3)->Position().Y, firstRow + 44);
    // The rule is job 25 of the transform, counted after the row's jobs.
    EXPECT_FLOAT_EQ(Animation_Rectangle[rowLabels + 25]->Position().Y, firstRow + 2 * 44 - 0.5f);
    EXPECT_TRUE(Animation_Job.empty());
}

// The transform adds copies and leaves the row's labels untouched: label z of the row still stands
// at 44(z − 1), 0.
TEST_F(ColumnTransformsTest, AfterSeventeenSecondsTheColumnStandsBesideTheUntouchedRow) {
    engine->Create_MultipleFormula_Animation(panel, 0, 0, 0, 0.8, {23, 4}, u"DFKai-SB", 40, kBlack, 44, 44,
                                             TTextAlign::Center, TTextAlign::Center);
    const int rowLabels = Animation_JobCounter;
    engine->Formula_Multiple_Horizontal_TransformTo_Vertical(panel, 0, 0, 0, 0, 440, 0, 0, u"DFKai-SB", 40,
                                                             {23, 4});
    auto copy = [&](int k) { return Animation_Label[rowLabels + CopyJob(k)].get(); };
    auto glow = [&](int k) { return Animation_GlowEffect[rowLabels + CopyJob(k) + 1].get(); };

    // At 1 s only the first copies (offset 0) have appeared, red and glowing; the sign appears at
    // 4.5.
    Play(1);
    EXPECT_TRUE(copy(0)->Visible());
    EXPECT_EQ(copy(0)->FontColor(), kRed);
    EXPECT_TRUE(glow(0)->Enabled());
    EXPECT_FALSE(copy(2)->Visible());

    Wait(16.1);
    const Place targets[] = {{352, 0}, {396, 0}, {308, 44}, {396, 44}};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(copy(k)->Visible());
        EXPECT_FLOAT_EQ(copy(k)->Opacity(), 1);
        EXPECT_FLOAT_EQ(copy(k)->Position().X, targets[k].left);
        EXPECT_FLOAT_EQ(copy(k)->Position().Y, targets[k].top);
        EXPECT_EQ(copy(k)->FontColor(), kBlack);
        EXPECT_FALSE(glow(k)->Enabled());
    }
    TRectangle* rule = Animation_Rectangle[rowLabels + 25].get();
    EXPECT_TRUE(rule->Visible());
    EXPECT_FLOAT_EQ(rule->Opacity(), 1);
    for (int z = 1; z <= rowLabels; ++z) {
        EXPECT_FLOAT_EQ(Animation_Label[z]->Position().X, 44 * (z - 1));
        EXPECT_FLOAT_EQ(Animation_Label[z]->Position().Y, 0);
    }
    EXPECT_TRUE(Animation_Job.empty());
}

// Six refused calls, one message each. Nothing is recorded and no control is added to the panel.
TEST_F(ColumnTransformsTest, FewerThanTwoOperandsTellTheUserAndRecordNothing) {
    for (ColumnTransform transform : {kTimes, kPlus, kMinus}) {
        Transform(transform, {});
        Transform(transform, {7});
    }
    EXPECT_EQ(messages, std::vector<UnicodeString>(6, u"Not sufficient parameters"));
    EXPECT_EQ(Animation_JobCounter, 0);
    EXPECT_TRUE(panel->Children().empty());
}

TEST_F(ColumnTransformsTest, HostileArgumentsNeitherCrashNorLeaveAHalfBuiltColumn) {
    // "NAN" operands and a "NAN" result: three characters each.
    Transform(kTimes, {kNaN, 2});
    EXPECT_EQ(Animation_JobCounter, 6 * 5 + 1);
    EXPECT_FLOAT_EQ(Animation_Rectangle[31]->Width(), 176);

    engine->Reset(1);
    // The call with a null panel adds nothing, and the emoji font name still gives 1 + 2 its 3
    // copies and rule. The total is therefore 19.
    engine->Formula_Addition_Horizontal_TransformTo_Vertical(nullptr, 0, 0, 0, 0, 440, 0, 0, u"Ink Free", 40,
                                                             {1, 2});
    engine->Formula_Addition_Horizontal_TransformTo_Vertical(panel, 0, 0, 0, 0, 440, 0, 0, u"\U0001F600", 40,
                                                             {1, 2});
    EXPECT_EQ(Animation_JobCounter, 19);

    // 23 x 4 needs 25 jobs: refused whole with 24 left, recorded with 25.
    engine->Reset(1);
    // Leaves exactly 24 free slots. The 25 jobs do not fit, so neither jobs nor controls are
    // added.
    FillJobTable(maxAnimationJob - 24);
    const std::size_t childrenBefore = panel->Children().size();
    Transform(kTimes, {23, 4});
    EXPECT_EQ(Animation_JobCounter, maxAnimationJob - 24);
    EXPECT_EQ(panel->Children().size(), childrenBefore);
    engine->Reset(1);
    // With 25 free slots the rule lands on the table's last slot, maxAnimationJob.
    FillJobTable(maxAnimationJob - 25);
    Transform(kTimes, {23, 4});
    EXPECT_EQ(Animation_JobCounter, maxAnimationJob);
    EXPECT_EQ(Animation_JobType[maxAnimationJob], Animation_JobType_isRectangle);
    // Neither the refused column nor any other call in this test posted a message.
    EXPECT_TRUE(messages.empty());
}

}  // namespace
