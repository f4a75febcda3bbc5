/*
 * Builds the whole program inside one object on a virtual clock. The constructor resets the
 * engine's global state, creates the application with that clock and the program's forms, and
 * wraps the compiled lesson's handlers so that step presses are counted. Waits advance only the
 * virtual clock, and the scheduler is driven from it. The destructor tears the application down
 * and clears the form globals.
 */
#include "tools/scene/LessonSession.h"

#include <QApplication>
#include <QtGlobal>
#include <limits>

#include "animation/uf_AnimationEffect.h"
#include "app/LessonChooser.h"
#include "app/LessonHost.h"
#include "app/LessonTimetable.h"
#include "app/MultipleDemo.h"
#include "ui/controls/Label.h"
#include "ui/shell/Application.h"
#include "ui/shell/Dialogs.h"
#include "ui/time/Scheduler.h"

TLessonSession::TLessonSession() {
    // Every message box's text is collected in messages_ for Messages(), and the destructor
    // removes this handler again.
    SetShowMessageHandler([this](const UnicodeString& text) { messages_.push_back(text); });
    // The engine's load-time values, as at program start.
    BoxSize = kBoxSizeAtLoad;
    Animation_JobCounter = 0;
    Animation_Job.clear();
    vvTimeScale = lesson::kTimeScaleAtTheStartingSpeed;
    application_ = std::make_unique<TApplication>(argc_, argv_, clock_);
    application_->Initialize();
    application_->CreateForm(fMultipleDemo);
    application_->CreateForm(fAnimation);
    // The compiled lesson first; nothing of the user's is offered or kept.
    PlayFirst({}, std::nullopt);
    SetLessonPlaces({});
    application_->CreateForm(fLessonChooser);
    application_->CreateRegisteredForms();
    CountCompiledSteps();
}

void TLessonSession::CountCompiledSteps() {
    // before(event, count) replaces the handler with one that calls count first and then the
    // handler that was there before, if any, so the window's own behaviour is kept.
    const auto before = [](TNotifyEvent& event, std::function<void()> count) {
        event = [handler = event, count](TObject* sender) {
            count();
            if (handler) handler(sender);
        };
    };
    TfMultipleDemo& lesson = Lesson();
    // Activation draws a problem as "出題" does.
    before(lesson.OnActivate, [this] { compiledSteps_ = 0; });
    before(lesson.btnStep1->OnClick, [this] { compiledSteps_ = 0; });
    before(lesson.btnStep3->OnClick, [this] { compiledSteps_ = 1; });
    before(lesson.btnStep4->OnClick, [this] { compiledSteps_ = 2; });
}

TfLessonHost& TLessonSession::PlayLesson(const TLessonSource& source) {
    // A built-in lesson, which has an empty file, is passed by its name; a lesson file is passed
    // by its path with an empty name.
    fLessonChooser->Play({source.file.empty() ? source.name : "", source.file}, source);
    return *fLessonHost;
}

TfLessonHost* TLessonSession::LessonHost() {
    return fLessonHost;
}

TLessonSession::~TLessonSession() {
    // The application is destroyed first, while the form globals still point at its forms, and
    // only then are the globals cleared.
    application_.reset();
    fMultipleDemo = nullptr;
    fAnimation = nullptr;
    fLessonChooser = nullptr;
    fLessonHost = nullptr;
    SetShowMessageHandler(nullptr);
}

TfMultipleDemo& TLessonSession::Lesson() {
    return *fMultipleDemo;
}
TScheduler& TLessonSession::Scheduler() {
    return *application_->Scheduler();
}
TfAnimation& TLessonSession::Engine() {
    return *fAnimation;
}

void TLessonSession::Wait(double seconds) {
    // Within a century the conversion to milliseconds stays exact and defined.
    constexpr double kLongestSeconds = 100.0 * 365 * 86'400;
    // The value is rounded to the nearest millisecond, so 0.0125 s gives 12.5 + 0.5, which is 13
    // ms. Zero, negative and NaN seconds all fail the test and do nothing.
    if (seconds > 0 && seconds <= kLongestSeconds) WaitMs(std::int64_t(seconds * 1000 + 0.5));
}

void TLessonSession::WaitMs(std::int64_t ms) {
    constexpr std::int64_t kLongestMs = std::numeric_limits<std::int64_t>::max() / 1000;
    // ms * 1000 gives the microseconds the clock takes, and the upper bound keeps that product
    // from overflowing int64.
    if (ms > 0 && ms <= kLongestMs) clock_.AdvanceBy(Scheduler(), ms * 1000);
}

double TLessonSession::Seconds() {
    return double(clock_.MonotonicUs()) / 1e6;
}

TLessonSession::TShownLabels TLessonSession::LabelsShownOnPanel() {
    TShownLabels shown;
    for (TFmxObject* child : Lesson().paneCAL->Children()) {
        const auto* label = dynamic_cast<TLabel*>(child);
        if (!label || !label->Visible()) continue;
        ++shown.visible;
        if (label->Opacity() == 1) ++shown.opaque;
    }
    return shown;
}

std::unique_ptr<QApplication> StartHeadlessPlatform(int& argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QApplication>(argc, argv);
}
