// The one table of the engine's operations that scripts and lesson files go
// through: every builder's plan says exactly what its call then records.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "lesson/BuilderTable.h"
#include "tests/support/LessonFixture.h"
#include "tools/scene/EngineCommands.h"

namespace {

using Words = std::vector<std::string>;

// Gives these tests LessonTest's lesson window and engine unchanged, through lesson() and
// engine().
class BuilderTableTest : public LessonTest {};

// One call of every builder, with texts and operands of several characters.
const std::map<std::string, Words>& CallOfEveryBuilder() {
    // Keyed by operation name; each list holds one word per parameter, in the parameter's order,
    // and is read by ReadArgumentWord according to that parameter's type. The test indexes a list
    // by parameter position, so a list needs at least as many words as its builder has parameters.
    // Built once and shared by every lookup.
    static const std::map<std::string, Words> calls = {
        {"Create_Label_Animation",
         {"paneCAL", "0", "0", "0", "1", R"("a")", R"("Ink Free")", "33", "0xFF000080", "44", "44", "Center",
          "Center"}},
        {"Create_String_Animation",
         {"paneCAL", "0", "0", "0", "1", R"("排列方法")", R"("Ink Free")", "33", "0xFF000080", "44", "44",
          "Center", "Center"}},
        {"Create_Label_Animation_Right",
         {"paneCAL", "300", "0", "0", "1", R"("12")", R"("Ink Free")", "33", "0xFF000080", "44", "44",
          "Leading", "Center"}},
        {"Create_Label_Animation_Vertical",
         {"paneCAL", "0", "0", "0", "1", R"("abc")", R"("Ink Free")", "33", "0xFF000080", "44", "44",
          "Center", "Center"}},
        {"Create_Label_Animation_Horizontal",
         {"paneCAL", "0", "0", "0", "1", R"("abc")", R"("Ink Free")", "33", "0xFF000080", "44", "44",
          "Center", "Center"}},
        {"Create_Label_Animation_And_Hide",
         {"paneCAL", "0", "0", "0", "1", "3", "1", R"("a")", R"("Ink Free")", "33", "0xFF000080", "44", "44",
          "Center", "Center"}},
        {"Create_Label_Animation_Vertical_And_Hide",
         {"paneCAL", "0", "0", "0", "1", "3", "1", R"("abc")", R"("Ink Free")", "33", "0xFF000080", "44",
          "44", "Center", "Center"}},
        {"Create_Label_Animation_Horizontal_And_Hide",
         {"paneCAL", "0", "0", "0", "1", "3", "1", R"("abc")", R"("Ink Free")", "33", "0xFF000080", "44",
          "44", "Center", "Center"}},
        {"Create_Label_Animations",
         {"paneCAL", "0", "0", "44", "44", R"("a")", R"("Ink Free")", "33", "0xFF000080", "0", "1", "Center",
          "Center", "{isFontSizeAnimation,0,1,40}"}},
        {"Create_String_Animations",
         {"paneCAL", "0", "0", "0", "1", R"("abc")", R"("Ink Free")", "33", "0xFF000080", "44", "44",
          "Center", "Center", "{}"}},
        {"MoveXY_ExistLabelAnimation", {"label:1", "100", "100", "1", "1"}},
        {"ChangeLabelColor", {"label:1", "0xFFFF0000", "1", "1"}},
        {"ChangeLabelSize", {"label:1", "40", "1", "1"}},
        {"Hide_Label_Animation", {"label:1", "1", "1"}},
        {"Rotate_Animation", {"label:1", "90", "1", "1"}},
        {"AddGlowEffect", {"label:1", "0xFFFFD700", "1", "1"}},
        {"HideGlowEffect", {"1", "2"}},
        {"AddFontSizeAnimation", {"label:1", "40", "1"}},
        {"Create_Rectangle_Animation", {"paneCAL", "0", "0", "0", "1", "0xFF000000", "88", "2"}},
        {"Create_Rectangle_Animation_And_Hide",
         {"paneCAL", "0", "0", "0", "1", "3", "1", R"("")", R"("Ink Free")", "33", "0xFFFF0000", "88", "88",
          "Center", "Center"}},
        {"Create_AdditionFormula_Animation",
         {"paneCAL", "0", "0", "0", "1", "[23,4]", R"("Ink Free")", "33", "0xFF000080", "44", "44", "Center",
          "Center"}},
        {"Create_SubstractionFormula_Animation",
         {"paneCAL", "0", "0", "0", "1", "[-7,2.5]", R"("Ink Free")", "33", "0xFF000080", "44", "44",
          "Center", "Center"}},
        {"Create_MultipleFormula_Animation",
         {"paneCAL", "0", "0", "0", "1", "[123,45]", R"("Ink Free")", "33", "0xFF000080", "44", "44",
          "Center", "Center"}},
        {"Create_DivisionFormula_Animation",
         {"paneCAL", "0", "0", "0", "1", "[84,4]", R"("Ink Free")", "33", "0xFF000080", "44", "44", "Center",
          "Center"}},
        {"Formula_Multiple_Horizontal_TransformTo_Vertical",
         {"paneCAL", "0", "0", "0", "0", "440", "0", "0", R"("Ink Free")", "33", "[123,45]"}},
        {"Formula_Addition_Horizontal_TransformTo_Vertical",
         {"paneCAL", "0", "0", "0", "0", "440", "0", "0", R"("Ink Free")", "33", "[7,9]"}},
        {"Formula_Substraction_Horizontal_TransformTo_Vertical",
         {"paneCAL", "0", "0", "0", "0", "440", "0", "0", R"("Ink Free")", "33", "[305,47]"}},
    };
    return calls;
}

TEST_F(BuilderTableTest, EveryBuildersPlanIsWhatItsCallRecords) {
    // Turns a control word into a control: "paneCAL" is the lesson's pane, and any other word
    // (such as "label:1") is label 1, which each iteration creates afresh before reading
    // arguments.
    const auto control = [this](std::string_view word) -> TControl* {
        if (word == "paneCAL") return lesson().paneCAL;
        return Animation_Label[1].get();
    };
    for (const TEngineOperation& operation : EngineOperations()) {
        // Only operations that build are checked here; the others record nothing this test can
        // count.
        if (!operation.builds) continue;
        const auto call = CallOfEveryBuilder().find(std::string(operation.name));
        // ASSERT ends the whole test at the first builder without a case, so later builders go
        // unchecked until one is added.
        ASSERT_NE(call, CallOfEveryBuilder().end()) << "no case for " << operation.name;
        // Each builder starts from a reset engine, so the label below becomes job 1, as its
        // comment says, and nothing from the previous builder's call is left behind.
        engine().Reset(1);
        // A label for the effects to act on, as job 1, and a glow as job 2 for HideGlowEffect.
        engine().Create_Label_Animation(lesson().paneCAL, 0, 0, 0, 1, u"x", u"Ink Free", 33, 0xFF000080, 44,
                                        44, TTextAlign::Center, TTextAlign::Center);
        engine().AddGlowEffect(Animation_Label[1].get(), 0xFFFFD700, 0, 1);
        // Taken after the two setup jobs, so only what the builder's own call records is counted.
        // With the label as job 1 and the glow as job 2, this is 2.
        const int before = Animation_JobCounter;

        TArguments arguments;
        for (std::size_t i = 0; i < operation.parameters.size(); ++i)
            arguments.push_back(ReadArgumentWord(operation.parameters[i].type, call->second[i], control));
        // The plan is asked before the call, from the arguments alone, so it is a prediction that
        // the call is then held to.
        const TCallPlan plan = operation.plan(arguments);
        operation.call(engine(), arguments);

        // With before at 2, a call that records jobs 3 and 4 must have planned 2 jobs.
        EXPECT_EQ(Animation_JobCounter - before, plan.jobs) << operation.name;
        std::vector<int> created;
        // Positions are counted from 1 after before: job 3 becomes 1, job 4 becomes 2. Only labels
        // and rectangles count as created, and the list must match createdBy in the same order.
        for (int z = before + 1; z <= Animation_JobCounter; ++z)
            if (Animation_JobType[z] == Animation_JobType_isLabel ||
                Animation_JobType[z] == Animation_JobType_isRectangle)
                created.push_back(z - before);
        EXPECT_EQ(created, plan.createdBy) << operation.name;
    }
}

TEST_F(BuilderTableTest, ParametersHaveTheirBuildersOwnNamesOnce) {
    // Within one operation, every parameter needs a non-empty name, and no name may repeat; insert
    // returns false for a name already in the set.
    for (const TEngineOperation& operation : EngineOperations()) {
        std::set<std::string_view> names;
        for (const TParameter& parameter : operation.parameters) {
            EXPECT_FALSE(parameter.name.empty()) << operation.name;
            EXPECT_TRUE(names.insert(parameter.name).second) << operation.name << " " << parameter.name;
        }
    }
    const TEngineOperation* glowOff = FindEngineOperation("HideGlowEffect");
    // ASSERT because the spot checks below dereference the found operation.
    ASSERT_NE(glowOff, nullptr);
    // IndexOf looks a parameter up by name; "zz" must be HideGlowEffect's first parameter, and
    // that parameter must be an integer.
    EXPECT_EQ(glowOff->IndexOf("zz"), 0);
    EXPECT_EQ(glowOff->parameters[0].type, TParameterType::Integer);
    EXPECT_EQ(FindEngineOperation("Create_Label_Animations")->parameters[3].name, "aWidth");
    EXPECT_EQ(FindEngineOperation("Formula_Addition_Horizontal_TransformTo_Vertical")->parameters.back().type,
              TParameterType::Numbers);
}

// The reference of lesson files lists every builder with every parameter, in the builder's order.
TEST(BuilderReferenceTest, TheLessonReferenceNamesEveryBuildersParametersInTheirOrder) {
    // The reference is read from the source tree. A missing or unreadable file leaves the text
    // empty, which the ASSERT below reports.
    std::ifstream file(std::string(TARNWICK_SOURCE_DIR) + "/docs/lessons.md");
    std::stringstream text;
    text << file.rdbuf();
    const std::string reference = text.str();
    ASSERT_FALSE(reference.empty());
    for (const TEngineOperation& operation : EngineOperations()) {
        // Builders are checked, and AddJobScheduleTime as well, though it does not build.
        if (!operation.builds && operation.name != "AddJobScheduleTime") continue;
        // A builder's row in the reference's table begins with its name in backticks between the
        // first two pipes.
        const std::string row = "| `" + std::string(operation.name) + "` | ";
        const std::size_t at = reference.find(row);
        ASSERT_NE(at, std::string::npos) << operation.name;
        // The row runs up to the next newline. With no newline after it, npos minus at takes the
        // text to its end.
        const std::string line = reference.substr(at, reference.find('\n', at) - at);
        // Each search starts where the previous name was found, so the names must appear in the
        // builder's parameter order.
        std::size_t from = 0;
        for (const TParameter& parameter : operation.parameters) {
            const std::size_t found = line.find("`" + std::string(parameter.name) + "`", from);
            EXPECT_NE(found, std::string::npos) << operation.name << " " << parameter.name;
            // A missing name leaves the start where it was, so the parameters after it are still
            // looked for.
            from = found == std::string::npos ? from : found;
        }
    }
}

}  // namespace
