/*
 * Exercises the four formula builders of TfAnimation through one member-function-pointer type, so
 * each case picks its operator by pointer and Write calls it on the shared engine and panel. Each
 * call records one label job per character of "first operand, operator sign, second operand", read
 * back through the Animation_* tables, which are indexed from 1 in slot order. The cases pin the
 * layout, the fonts, the timing, and how the time scale, the format settings and short or
 * non-finite operand lists change the result.
 */
#include <gtest/gtest.h>

#include <limits>

#include "tests/animation/EngineTestFixture.h"
#include "ui/shell/Runtime.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

using FormulaBuilder = void (TfAnimation::*)(TControl*, double, double, double, double, const TNbrArray&,
                                             const UnicodeString&, double, TAlphaColor, double, double,
                                             TTextAlign, TTextAlign);

// All four builders share one signature, which lets them sit in one FormulaBuilder list and be
// looped over.
constexpr FormulaBuilder kAddition = &TfAnimation::Create_AdditionFormula_Animation;
constexpr FormulaBuilder kSubtraction = &TfAnimation::Create_SubstractionFormula_Animation;
constexpr FormulaBuilder kMultiplication = &TfAnimation::Create_MultipleFormula_Animation;
constexpr FormulaBuilder kDivision = &TfAnimation::Create_DivisionFormula_Animation;

class FormulaAnimationsTest : public EngineTest {
protected:
    // Writes the formula at (100, 50) from start 0 over 0.8 s, in a family that
    // is not the operator's, with size and alignment arguments that must not matter.
    void Write(FormulaBuilder builder, const TNbrArray& operands) {
        TfAnimation& writing = *engine;  // `engine->*` trips a false vptr report in GCC's UBSan
        (writing.*builder)(panel, 100, 50, 0, 0.8, operands, u"DFKai-SB", 30, TAlphaColors::Navy, 7, 9,
                           TTextAlign::Leading, TTextAlign::Trailing);
    }
};

TEST_F(FormulaAnimationsTest, EachCharacterIsALabelInItsSlotEnteringAQuarterSecondAfterTheOneBefore) {
    struct Case {
        const char* name;
        FormulaBuilder builder;
        TNbrArray operands;
        std::vector<UnicodeString> texts;  // slot by slot
        // Index of the operator's label, the only slot drawn in "Ink Free" rather than the
        // requested family.
        int operatorSlot;
        // Expected scaled start per slot: first-operand characters 0.25 s apart, the operator 0.25
        // s after them, the second operand 0.5 s after the operator; "23 + 4" gives 0, 0.25, 0.5,
        // 1.0.
        std::vector<double> starts;
    };
    // clang-format off
    const Case cases[] = {
        {"23 + 4", kAddition, {23, 4}, {u"2", u"3", u"+", u"4"}, 2, {0, 0.25, 0.5, 1.0}},
        {"12.5 x 3", kMultiplication, {12.5, 3}, {u"1", u"2", u".", u"5", u"x", u"3"}, 4,
         {0, 0.25, 0.5, 0.75, 1.0, 1.5}},
        {"-7 - 2", kSubtraction, {-7, 2}, {u"-", u"7", u"-", u"2"}, 2, {0, 0.25, 0.5, 1.0}},
        {"6 / 3 writes the division sign, one character", kDivision, {6, 3}, {u"6", u"\u00F7", u"3"}, 1,
         {0, 0.25, 0.75}},
        {"0 + 0", kAddition, {0, 0}, {u"0", u"+", u"0"}, 1, {0, 0.25, 0.75}},
        {"a third operand is ignored", kMultiplication, {1, 2, 3}, {u"1", u"x", u"2"}, 1, {0, 0.25, 0.75}},
        {"1E15 is written in exponent form", kAddition, {1e15, 1}, {u"1", u"E", u"1", u"5", u"+", u"1"}, 4,
         {0, 0.25, 0.5, 0.75, 1.0, 1.5}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset(1) empties the job table and sets the scale back to 1; without it the counts of
        // earlier cases would add up.
        engine->Reset(1);
        Write(c.builder, c.operands);
        const int count = int(c.texts.size());
        // ASSERT rather than EXPECT, so a short table stops the case before the slot loop reads
        // rows that were never recorded.
        ASSERT_EQ(Animation_JobCounter, count);
        EXPECT_EQ(int(Animation_Job.size()), count);
        for (int slot = 0; slot < count; ++slot) {
            SCOPED_TRACE(slot);
            const int z = slot + 1;  // recorded in slot order
            EXPECT_EQ(Animation_JobType[z], Animation_JobType_isLabel);
            EXPECT_DOUBLE_EQ(Animation_JobStart[z], c.starts[std::size_t(slot)]);
            TLabel* label = Animation_Label[z].get();
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->Text(), c.texts[std::size_t(slot)]);
            // Cells touch: slot 3 of "23 + 4" sits at 100 + 44 * 3 = 232, and the width 7 passed
            // by Write plays no part.
            EXPECT_FLOAT_EQ(label->Position().X, 100 + 44 * slot);
            EXPECT_FLOAT_EQ(label->Position().Y, 50);
            EXPECT_FLOAT_EQ(label->Width(), 44);
            EXPECT_FLOAT_EQ(label->Height(), 44);
            EXPECT_EQ(label->HorzAlign(), TTextAlign::Center);
            EXPECT_EQ(label->VertAlign(), TTextAlign::Center);
            EXPECT_EQ(label->Font().Family, slot == c.operatorSlot ? u"Ink Free" : u"DFKai-SB");
            // 24 is four fifths of the requested 30, the size each label grows from.
            EXPECT_FLOAT_EQ(label->Font().Size, 24);
            EXPECT_EQ(label->FontColor(), TAlphaColors::Navy);
            EXPECT_FLOAT_EQ(Animation_Opacity[z]->Duration, 0.8f);
        }
    }
}

TEST_F(FormulaAnimationsTest, TheDecimalSeparatorFollowsTheFormatSettings) {
    // The separator comes from the global FormatSettings, restored before any assertion so a
    // failing ASSERT cannot leave ',' in place for later tests.
    const TFormatSettings saved = FormatSettings;
    FormatSettings.DecimalSeparator = u',';
    Write(kMultiplication, {12.5, 3});
    FormatSettings = saved;
    ASSERT_EQ(Animation_JobCounter, 6);
    EXPECT_EQ(Animation_Label[3]->Text(), u",");
}

TEST_F(FormulaAnimationsTest, TheTimeScaleAppliesToEveryStartAndDuration) {
    // Scale 0.5 halves every start (1.0 becomes 0.5), the 0.8 s fade (0.4 s) and the growth, which
    // lasts half the fade (0.2 s).
    engine->Reset(0.5);
    Write(kAddition, {23, 4});
    const double scaledStarts[] = {0, 0.125, 0.25, 0.5};
    for (int z = 1; z <= 4; ++z) {
        EXPECT_DOUBLE_EQ(Animation_JobStart[z], scaledStarts[z - 1]);
        EXPECT_FLOAT_EQ(Animation_Opacity[z]->Duration, 0.4f);
        EXPECT_FLOAT_EQ(Animation_FontSize[z]->Duration, 0.2f);
    }
}

TEST_F(FormulaAnimationsTest, TheRowIsWrittenOutCharacterByCharacter) {
    Write(kAddition, {23, 4});
    auto visible = [] {
        std::vector<bool> shown;
        for (int z = 1; z <= 4; ++z) shown.push_back(Animation_Label[z]->Visible());
        return shown;
    };
    // At 0.6 s the slots due at 0, 0.25 and 0.5 are shown while "4", due at 1.0 s, is still
    // hidden; by 1.1 s all four are.
    Play(0.6);
    EXPECT_EQ(visible(), (std::vector<bool>{true, true, true, false}));
    Wait(0.5);
    EXPECT_EQ(visible(), (std::vector<bool>{true, true, true, true}));
    // Another second lets every fade and growth finish, so each label ends opaque at the full 30.
    Wait(1);
    for (int z = 1; z <= 4; ++z) {
        EXPECT_FLOAT_EQ(Animation_Label[z]->Opacity(), 1);
        EXPECT_FLOAT_EQ(Animation_Label[z]->Font().Size, 30);
    }
}

TEST_F(FormulaAnimationsTest, FewerThanTwoOperandsTellTheUserAndRecordNothing) {
    for (FormulaBuilder builder : {kAddition, kSubtraction, kMultiplication, kDivision}) {
        // An empty list and a single operand are both refused: 4 builders times 2 calls give 8
        // identical messages, no job and no child control.
        Write(builder, {});
        Write(builder, {5});
    }
    EXPECT_EQ(messages, std::vector<UnicodeString>(8, u"Not sufficient parameters"));
    EXPECT_EQ(Animation_JobCounter, 0);
    EXPECT_TRUE(panel->Children().empty());
}

// (A null control and the table's bound are HostileArgumentsTest's, for every builder.)
TEST_F(FormulaAnimationsTest, OperandsThatAreNoNumberAreWrittenAsNanAndInf) {
    // NaN and infinity are spelled "NAN" and "INF", one label per letter, so 3 + 1 + 3 = 7 jobs
    // and no message.
    Write(kSubtraction, {kNaN, std::numeric_limits<double>::infinity()});
    ASSERT_EQ(Animation_JobCounter, 7);  // "NAN", "-", "INF"
    EXPECT_EQ(Animation_Label[1]->Text(), u"N");
    EXPECT_EQ(Animation_Label[7]->Text(), u"F");
    EXPECT_TRUE(messages.empty());
}

}  // namespace
