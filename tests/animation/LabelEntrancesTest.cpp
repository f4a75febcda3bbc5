// The entrance builders: a label (or one label per character) placed hidden,
// shown at its scaled start, fading in and growing from four fifths of its size.
#include <gtest/gtest.h>

#include "tests/animation/EngineTestFixture.h"
#include "ui/controls/TextMeasure.h"

namespace {

using LabelEntrancesTest = EngineTest;

// Both alignments must come out Center; callers pass Leading and Trailing, which the builders
// tested with this helper override.
void ExpectCentredCell(const TLabel* label, float x, float y) {
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->Position().X, x);
    EXPECT_FLOAT_EQ(label->Position().Y, y);
    EXPECT_EQ(label->HorzAlign(), TTextAlign::Center);
    EXPECT_EQ(label->VertAlign(), TTextAlign::Center);
}

TEST_F(LabelEntrancesTest, AStringIsOneLabelPerCharacterBoxSizeApartUnderConsecutiveJobs) {
    // Four CJK characters, one label each, all sharing the start 2, in cells 44 apart: x = 0, 44,
    // 88, 132.
    engine->Create_String_Animation(panel, 0, 0, 2, 0.8, u"排列方法", u"標楷體", 33, TAlphaColors::Navy, 44,
                                    44, TTextAlign::Center, TTextAlign::Center);
    ASSERT_EQ(Pending(), (std::vector<int>{1, 2, 3, 4}));
    const UnicodeString text = u"排列方法";
    for (int z = 1; z <= 4; ++z) {
        SCOPED_TRACE(z);
        EXPECT_EQ(Animation_JobType[z], Animation_JobType_isLabel);
        EXPECT_DOUBLE_EQ(Animation_JobStart[z], 2);
        TLabel* label = Animation_Label[z].get();
        ASSERT_NE(label, nullptr);
        EXPECT_FLOAT_EQ(label->Position().X, 44.0f * (z - 1));
        EXPECT_EQ(label->Text(), text.substr(std::size_t(z - 1), 1));
        EXPECT_EQ(label->Owner(), panel);
        EXPECT_EQ(label->Parent(), panel);
    }
    EXPECT_EQ(Animation_JobCounter, 4);
}

TEST_F(LabelEntrancesTest, ALabelWaitsHiddenThenFadesInAndGrowsToItsSize) {
    engine->Create_Label_Animation(panel, 10, 20, 1, 0.8, u"5", u"Ink Free", 33, TAlphaColors::Navy, 44, 44,
                                   TTextAlign::Center, TTextAlign::Center);
    TLabel* label = Animation_Label[1].get();
    EXPECT_FALSE(label->Visible());
    // 26.4 is four fifths of 33, the size the label grows from.
    EXPECT_FLOAT_EQ(label->Font().Size, 26.4f);
    EXPECT_EQ(label->StyledSettings(), 0);
    EXPECT_EQ(label->FontColor(), TAlphaColors::Navy);
    // The job is due at 1 s, so just before that the label is still hidden.
    Play(0.995);
    EXPECT_FALSE(label->Visible());
    Wait(0.2);  // 0.19 s into the entrance: a quarter of the fade, half of the growth
    EXPECT_TRUE(label->Visible());
    EXPECT_NEAR(label->Opacity(), 0.19 / 0.8, 0.03);
    // The growth covers 33 − 26.4 = 6.6 over half the entrance, 0.4 s: 0.19 s in gives about 26.4
    // + 3.1 ≈ 29.5, and the opacity is near 0.19 / 0.8 ≈ 0.24.
    EXPECT_NEAR(label->Font().Size, 26.4 + 6.6 * 0.19 / 0.4, 0.4);
    Wait(1);
    EXPECT_FLOAT_EQ(label->Opacity(), 1);
    EXPECT_FLOAT_EQ(label->Font().Size, 33);
}

TEST_F(LabelEntrancesTest, TheTimeScaleStretchesStartFadeAndGrowth) {
    // Scale 2 doubles the start (1 to 2) and the 0.8 s fade (1.6 s); the growth stays half the
    // fade, 0.8 s.
    engine->Reset(2);
    engine->Create_Label_Animation(panel, 0, 0, 1, 0.8, u"x", u"Ink Free", 33, TAlphaColors::Navy, 44, 44,
                                   TTextAlign::Center, TTextAlign::Center);
    EXPECT_DOUBLE_EQ(Animation_JobStart[1], 2);
    EXPECT_FLOAT_EQ(Animation_Opacity[1]->Duration, 1.6f);
    EXPECT_FLOAT_EQ(Animation_FontSize[1]->Duration, 0.8f);
}

TEST_F(LabelEntrancesTest, AZeroDurationShowsTheLabelAtOnceInFull) {
    // A zero duration leaves nothing to animate: 6 ms in, the label is visible, opaque and at its
    // full 30.
    engine->Create_Label_Animation(panel, 0, 0, 0, 0, u"7", u"Ink Free", 30, TAlphaColors::Navy, 44, 44,
                                   TTextAlign::Center, TTextAlign::Center);
    Play(0.006);
    TLabel* label = Animation_Label[1].get();
    EXPECT_TRUE(label->Visible());
    EXPECT_FLOAT_EQ(label->Opacity(), 1);
    EXPECT_FLOAT_EQ(label->Font().Size, 30);
}

TEST_F(LabelEntrancesTest, ARightAlignedLabelEndsAtItsRightEdgeWhateverItsWidth) {
    TBitmap measuring;
    // The text is measured at the label's starting size, four fifths of 24 (19.2), in the same
    // font.
    measuring.Canvas.Font = {u"Ink Free", 24 * 4 / 5.0f};
    const float w = measuring.Canvas.TextWidth(u"7");
    ASSERT_GT(w, 0);
    for (double width : {10.0, 44.0, 500.0}) {
        engine->Reset(1);
        engine->Create_Label_Animation_Right(panel, 300, 0, 0, 0.9, u"7", u"Ink Free", 24, TAlphaColors::Navy,
                                             width, 44, TTextAlign::Leading, TTextAlign::Center);
        const TLabel* label = Animation_Label[1].get();
        // The label is sized to the measured width plus 4 and placed so its right edge falls at
        // 300 + 4 = 304, whatever width is passed; a measured width of 10 would put its left edge
        // at 290.
        EXPECT_NEAR(label->Position().X, 300 - w, 1e-3);
        EXPECT_NEAR(label->Position().X + label->Width(), 304, 1e-3);
        EXPECT_FLOAT_EQ(Animation_FontSize[1]->Duration, 0.3f) << "grows in a third of the entrance";
    }
}

TEST_F(LabelEntrancesTest, ColumnsAndRowsCentreEveryCharacterInTouchingCells) {
    engine->Create_Label_Animation_Vertical(panel, 5, 10, 0, 1, u"abc", u"Ink Free", 20, TAlphaColors::Navy,
                                            30, 40, TTextAlign::Leading, TTextAlign::Trailing);
    engine->Create_Label_Animation_Horizontal(panel, 5, 10, 0, 1, u"abc", u"Ink Free", 20, TAlphaColors::Navy,
                                              30, 40, TTextAlign::Leading, TTextAlign::Trailing);
    // Jobs 1–3 are the column and 4–6 the row.
    ASSERT_EQ(Animation_JobCounter, 6);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Column cells touch at the passed height (y = 10, 50, 90) and row cells at the passed
        // width (x = 5, 35, 65), each centred although Leading and Trailing were passed.
        ExpectCentredCell(Animation_Label[1 + i].get(), 5, 10 + 40.0f * i);
        ExpectCentredCell(Animation_Label[4 + i].get(), 5 + 30.0f * i, 10);
    }
}

TEST_F(LabelEntrancesTest, AHidingLabelTakesTwoJobsDimsAsItEntersAndFadesOutLater) {
    // Entrance at 1 s over 1 s, hide at 3 s over 1 s; the hide is its own job 2, with no label,
    // its animation parented to label 1.
    engine->Create_Label_Animation_And_Hide(panel, 0, 0, 1, 1, 3, 1, u"隱", u"標楷體", 30, TAlphaColors::Navy,
                                            44, 44, TTextAlign::Center, TTextAlign::Center);
    ASSERT_EQ(Pending(), (std::vector<int>{1, 2}));
    EXPECT_EQ(Animation_JobType[2], Animation_JobType_isHideLabel);
    EXPECT_DOUBLE_EQ(Animation_JobStart[2], 3);
    EXPECT_EQ(Animation_Label[2].get(), nullptr);
    TLabel* label = Animation_Label[1].get();
    EXPECT_EQ(Animation_Hide[2]->Parent(), label);
    // This entrance starts opaque and dims to 0.75 by 2 s; the hide then takes it from 0.75 to 0
    // between 3 s and 4 s, leaving the label visible but transparent.
    Play(1.01);
    EXPECT_NEAR(label->Opacity(), 1, 0.01) << "shows fully opaque first";
    Wait(1.5);
    EXPECT_FLOAT_EQ(label->Opacity(), 0.75f);
    Wait(1.5);
    EXPECT_FLOAT_EQ(label->Opacity(), 0);
    EXPECT_TRUE(label->Visible());
}

TEST_F(LabelEntrancesTest, AFadeOutDueBeforeItsEntranceNeverRuns) {
    // Entrances at 2 s and hides at 1 s; jobs alternate label, hide, label, hide, so the labels
    // are rows 1 and 3.
    engine->Create_Label_Animation_Horizontal_And_Hide(panel, 0, 0, 2, 1, 1, 1, u"ab", u"Ink Free", 30,
                                                       TAlphaColors::Navy, 44, 44, TTextAlign::Center,
                                                       TTextAlign::Center);
    ASSERT_EQ(Pending(), (std::vector<int>{1, 2, 3, 4}));
    Play(5);
    // The hides came due before their labels entered and never ran, so each label stays at the
    // entrance's 0.75.
    for (int z : {1, 3}) {
        EXPECT_TRUE(Animation_Label[z]->Visible());
        EXPECT_FLOAT_EQ(Animation_Label[z]->Opacity(), 0.75f) << "the label enters late and stays";
    }
}

// (Empty texts and a string past the table's bound are HostileArgumentsTest's, for every builder.)
TEST_F(LabelEntrancesTest, AnAstralCharacterTakesTwoLabelsInTwoCells) {
    engine->Create_String_Animation(panel, 0, 0, 0, 1, u"a\U0001F600", u"Ink Free", 30, TAlphaColors::Navy,
                                    44, 44, TTextAlign::Center, TTextAlign::Center);
    EXPECT_EQ(Animation_JobCounter, 3);
    // The two code units of U+1F600 take cells 2 and 3, so the third label sits at 2 × 44 = 88.
    EXPECT_FLOAT_EQ(Animation_Label[3]->Position().X, 88);
}

}  // namespace
