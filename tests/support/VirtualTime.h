#pragma once
// A fixture for tests of single facilities: a scheduler of the test's own on a
// virtual clock, with no application around it, and message boxes that close
// at once.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ui/controls/Form.h"
#include "ui/shell/Dialogs.h"
#include "ui/time/Scheduler.h"
#include "ui/time/VirtualClock.h"

class VirtualTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetShowMessageHandler([this](const UnicodeString& text) { messages.push_back(text); });
    }
    void TearDown() override { SetShowMessageHandler(nullptr); }

    TScheduler& scheduler() { return scheduler_; }
    void WaitMs(std::int64_t ms) { clock.AdvanceBy(scheduler_, ms * 1000); }
    void WaitUs(std::int64_t us) { clock.AdvanceBy(scheduler_, us); }

    // A window of the test's own, owned by nothing, whose timers and
    // animations run on the test's scheduler.
    std::unique_ptr<TForm> RootForm() {
        auto form = std::make_unique<TForm>(nullptr);
        form->SetScheduler(&scheduler_);
        return form;
    }

    TVirtualClock clock;
    std::vector<UnicodeString> messages;

private:
    TScheduler scheduler_{clock};
};
