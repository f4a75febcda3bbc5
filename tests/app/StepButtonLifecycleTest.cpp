// The step buttons follow the lesson: while a presentation plays, "出題" and
// "排列方法" stay hidden, whatever the order and timing of presses, by mouse
// or by a presenter's keys.
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>

#include "tests/support/LessonFixture.h"
#include "tools/scene/ComponentLookup.h"
#include "ui/controls/Label.h"

namespace {

struct PressCase {
    const char* name;
    std::function<void(TfMultipleDemo&)> pressArrangement;
};

void PrintTo(const PressCase& press, std::ostream* out) {
    *out << press.name;
}

const PressCase kPresses[] = {
    {"mouse", [](TfMultipleDemo& lesson) { lesson.btnStep3->Click(); }},
    {"PageDown", [](TfMultipleDemo& lesson) { lesson.KeyDown(vk::Next); }},
};

class StepButtonLifecycleTest : public LessonTest, public ::testing::WithParamInterface<PressCase> {};

// "出題" restarts its one-second timer for "排列方法"; pressing "排列方法"
// before that second is up must not let the timer bring it back mid-walkthrough.
TEST_P(StepButtonLifecycleTest, ANewProblemDrawnJustBeforeTheWalkthroughCannotBringItsButtonBack) {
    for (const double pressedAfter : {0.0, 0.2, 0.999}) {
        SCOPED_TRACE(pressedAfter);
        lesson().Activate();
        Wait(1.5);
        ASSERT_TRUE(lesson().btnStep3->Visible());
        lesson().btnStep1->Click();  // its timer runs again for a second
        Wait(pressedAfter);
        GetParam().pressArrangement(lesson());

        // Sampled every 5 ms until "計算結果" comes back at 12.75 s.
        for (int ms = 5; ms < 12'750; ms += 5) {
            session->WaitMs(5);
            ASSERT_FALSE(lesson().btnStep3->Visible()) << "at " << ms << " ms";
            ASSERT_FALSE(lesson().btnStep1->Visible()) << "at " << ms << " ms";
            ASSERT_FALSE(lesson().btnStep4->Visible()) << "at " << ms << " ms";
        }
        session->WaitMs(5);
        EXPECT_TRUE(lesson().btnStep4->Visible()) << "on time";
        Wait(0.1);
        EXPECT_EQ(lesson().paneCAL->ComponentCount(), 60) << "one walkthrough, never a second over it";
        EXPECT_EQ(session->LabelsShownOnPanel().visible, 60);
    }
}

INSTANTIATE_TEST_SUITE_P(ByMouseAndByKey, StepButtonLifecycleTest, ::testing::ValuesIn(kPresses),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

std::string SourceOf(const std::string& appFile) {
    std::ifstream file(TARNWICK_SOURCE_DIR "/app/" + appFile);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

using StepButtonTableTest = LessonTest;

// The table in app/MultipleDemo.h says what the lesson window does: each
// button bears its caption and has its click handler in the file named, and
// the timer named, once it fires, shows the button again, once.
TEST_F(StepButtonTableTest, SaysWhatEachStepButtonIsAndWhatBringsItBack) {
    for (const TStepButton& step : kStepButtons) {
        SCOPED_TRACE(step.button);
        auto* button = dynamic_cast<TButton*>(&NamedComponent(lesson(), step.button));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->Text(), step.caption);
        EXPECT_TRUE(button->OnClick);
        const std::string definition = std::string("void TfMultipleDemo::") + step.handler + "(";
        EXPECT_NE(SourceOf(step.file).find(definition), std::string::npos)
            << definition << " in " << step.file;
        if (!step.broughtBackBy) continue;
        auto* timer = dynamic_cast<TTimer*>(&NamedComponent(lesson(), step.broughtBackBy));
        ASSERT_NE(timer, nullptr);
        button->SetVisible(false);
        timer->SetInterval(10);
        timer->SetEnabled(true);
        session->WaitMs(10);
        EXPECT_TRUE(button->Visible());
        EXPECT_FALSE(timer->Enabled());
    }
}

}  // namespace
