/*
 * Plays a lesson on the lesson window by taking over its controls. The constructor snapshots the
 * window, binds its step buttons, timers, keys and activation to this host, and loads the source
 * given to PlayLessonOnCreation. A draw solves the problem for the current level, fills the number
 * row and arms the first step's timer, and PressStep plays one step through the loaded lesson's
 * player and arms the timer of the button that follows. A watched file is read again once quiet,
 * keeping the drawn numbers and replaying the steps already pressed. Leave frees the controls
 * added past the compiled lesson's and restores the snapshot.
 */
#include "app/LessonHost.h"

#include <algorithm>
#include <filesystem>

#include "animation/uf_AnimationEffect.h"
#include "app/LessonTimetable.h"
#include "app/MultipleDemo.h"
#include "lesson/BuiltinLessons.h"
#include "lesson/SourceText.h"
#include "lesson/Utf8.h"
#include "ui/host/FileWatcher.h"
#include "ui/paint/FontCoverage.h"
#include "ui/shell/Runtime.h"

// Cleared by the destructor only while it still points at the host being destroyed.
TfLessonHost* fLessonHost = nullptr;

namespace {

// Set by PlayLessonOnCreation and copied into source_ by the next host's constructor; it is never
// cleared, so a later host created without a new call plays the same source.
TLessonSource requestedLesson;

// The buttons' row: its height, its pitch, where "出題" stands while the steps fit to its right, and
// where the compiled row ends.
constexpr float kButtonTop = 700, kButtonWidth = 161, kButtonHeight = 49, kButtonPitch = 168;
// The last button's left edge: 848 + 161 makes the row end at 1009.
constexpr float kDrawButtonLeft = 512, kLastButtonLeft = 848;
// The number row: the compiled labels' place, and the gap between two items.
constexpr float kRowLeft = 20, kRowTop = 87, kRowHeight = 45, kRowGap = 7;
// The row font size that the compiled offsets and widths were made for; ShowRow scales them by
// rowSize / 36, so a rowSize of 18 halves every width, height and gap.
constexpr float kRowSizeOfDesign = 36;
// Said over the top of the board while a file has errors.
constexpr int kBandLines = 3;
// The band is 8 pixels of margin plus one line height per line shown, so at most 8 + 3 × 24 = 80
// pixels high.
constexpr float kBandLineHeight = 24;
constexpr TAlphaColor kBandColour = 0xF0A0001C;
// Editors save a file in several writes; the file is read once it has been quiet this long.
constexpr int kQuietBeforeReloadMs = 200;
// The compiled lesson's step buttons after "出題", and the items of its number row.
constexpr std::size_t kCompiledSteps = 2, kCompiledRowItems = 5;
// Between replaying one earlier step and the next: the dispatcher's first tick comes within 5 ms.
constexpr int kReplayPauseMs = 20;

// Lets the loader check a lesson against the fonts at hand: which families exist and which
// characters cannot be drawn.
TFontQueries LessonFonts() {
    return {FontFamilyAvailable, UndrawableCharacters};
}

}  // namespace

// The name both finds the lesson and becomes the source's name; the empty file is what makes error
// lines call it "NAME.lesson".
std::optional<TLessonSource> BuiltinLessonSource(const std::string& name) {
    const TBuiltinLesson* lesson = FindBuiltinLesson(name);
    if (!lesson) return std::nullopt;
    return TLessonSource{name, "", std::string(lesson->bytes)};
}

// Any failure of ReadSourceFile under kLessonFileLimits gives nothing; Reload turns that into a
// single error line.
std::optional<TLessonSource> LessonFileSource(const std::string& path) {
    std::optional<std::string> bytes = ReadSourceFile(path, kLessonFileLimits);
    if (!bytes) return std::nullopt;
    // The path's bytes are taken as UTF-8 so that stem() also splits non-ASCII names:
    // "lessons/分数.lesson" gives the name "分数".
    const std::filesystem::path name(
        std::u8string(reinterpret_cast<const char8_t*>(path.data()), path.size()));
    const std::u8string stem = name.stem().u8string();
    return TLessonSource{std::string(stem.begin(), stem.end()), path, std::move(*bytes)};
}

void PlayLessonOnCreation(TLessonSource source) {
    requestedLesson = std::move(source);
}

// compiledWindow_ is built from window_ before the body changes anything; this relies on window_
// being declared before it.
TfLessonHost::TfLessonHost(TComponent* AOwner)
    : TForm(AOwner), window_(*fMultipleDemo), compiledWindow_(window_), source_(requestedLesson) {
    Name = "fLessonHost";
    // One-shot timers owned by the host: each switches itself off before running its action, so an
    // action that arms the same timer again stays armed.
    const auto makeTimer = [this](std::function<void()> fire) {
        auto* timer = new TTimer(this);
        timer->SetEnabled(false);
        timer->OnTimer = [timer, fire](TObject*) {
            timer->SetEnabled(false);
            fire();
        };
        return timer;
    };
    // The compiled btnStep3 and btnStep4 become steps 1 and 2; index i is step i + 1 in both
    // vectors, which must stay the same length.
    stepButtons_ = {window_.btnStep3, window_.btnStep4};
    stepTimers_ = {window_.timStep3, window_.timStep4};
    for (std::size_t i = 0; i < stepButtons_.size(); ++i) BindStep(i);
    // The compiled row's five items in screen order; ShowRow fills them from the left and
    // EnsureRowLabels appends more after them.
    rowLabels_ = {window_.txtNbr1, window_.Label1, window_.txtNbr2, window_.Label3, window_.txtNbr3};
    // Owned by the host but parented to the window so it covers the board; it keeps a fixed
    // kBandLines lines, and ShowErrors changes only their text and the band's height.
    band_ = new TRectangle(this);
    band_->SetParent(&window_);
    band_->SetFillColor(kBandColour);
    band_->SetStrokeVisible(false);
    band_->SetVisible(false);
    for (int i = 0; i < kBandLines; ++i) {
        auto* line = new TLabel(this);
        line->SetParent(band_);
        line->SetStyledSettings(StyledSet(TStyledSetting::Family) | StyledSet(TStyledSetting::Style));
        line->SetFontSize(16);
        line->SetFontColor(TAlphaColors::White);
        // Each line is as wide as paneCAL less 8 pixels on either side, measured once here.
        line->SetBounds(8, 4 + kBandLineHeight * float(i), window_.paneCAL->Width() - 16, kBandLineHeight);
        bandLines_.push_back(line);
    }
    reloadTimer_ = makeTimer([this] { Reload(); });
    replayTimer_ = makeTimer([this] { ReplayNext(); });

    window_.OnActivate = [this](TObject*) { Activated(); };
    window_.OnKeyDown = [this](TObject*, int& key) { KeyDown(key); };
    window_.btnStep1->OnClick = [this](TObject*) { DrawProblem(); };
    // The compiled second button no longer does anything; the lesson's steps go through
    // stepButtons_ only.
    window_.btnStep2->OnClick = nullptr;
    // Step 0 is the window's own button, so its timer is bound here rather than by BindStep; it
    // only brings "出題" back.
    window_.timStep1->OnTimer = [this](TObject*) {
        window_.timStep1->SetEnabled(false);
        window_.btnStep1->SetVisible(true);
    };
    // An invalid first load leaves loaded_ null: the window then shows only the band, and every
    // draw stops at ShowErrors.
    Load(source_.bytes);
    // Only lesson files are watched; each change arms reloadTimer_ for kQuietBeforeReloadMs, and
    // Reload runs when it fires.
    if (!source_.file.empty())
        watcher_ = std::make_unique<TFileWatcher>(source_.file, [this] {
            reloadTimer_->SetInterval(kQuietBeforeReloadMs);
            reloadTimer_->SetEnabled(true);
        });
}

TfLessonHost::~TfLessonHost() {
    // The window outlives its host by a moment when the program ends: nothing of it may call back here.
    // A host that has left gave the window its own handlers back.
    if (!left_) {
        window_.OnActivate = nullptr;
        window_.OnKeyDown = nullptr;
        window_.btnStep1->OnClick = nullptr;
        window_.timStep1->OnTimer = nullptr;
        for (std::size_t i = 0; i < stepButtons_.size(); ++i) {
            stepButtons_[i]->OnClick = nullptr;
            stepTimers_[i]->OnTimer = nullptr;
        }
    }
    // Frees what the host owns (its timers, the band and its lines); the buttons and timers from
    // EnsureStepButtons belong to the window.
    DestroyComponents();
    if (fLessonHost == this) fLessonHost = nullptr;
}

void TfLessonHost::Leave() {
    // The watcher and every timer stop first, so nothing fires into the host while the added
    // controls are freed; the snapshot is restored after the hiding, so whatever it holds wins.
    watcher_.reset();
    for (TTimer* timer : {reloadTimer_, replayTimer_}) timer->SetEnabled(false);
    for (TTimer* timer : stepTimers_) timer->SetEnabled(false);
    for (TButton* button : stepButtons_) button->SetVisible(false);
    for (TLabel* label : rowLabels_) label->SetVisible(false);
    band_->SetVisible(false);
    // What this host added to the window goes with it: the compiled lesson has two step buttons and a row of
    // five.
    for (std::size_t i = kCompiledSteps; i < stepButtons_.size(); ++i) {
        stepButtons_[i]->Free();
        stepTimers_[i]->Free();
    }
    for (std::size_t i = kCompiledRowItems; i < rowLabels_.size(); ++i) rowLabels_[i]->Free();
    // Only the compiled controls remain; min leaves a vector that was already shorter as it is.
    stepButtons_.resize(std::min(stepButtons_.size(), kCompiledSteps));
    stepTimers_.resize(std::min(stepTimers_.size(), kCompiledSteps));
    rowLabels_.resize(std::min(rowLabels_.size(), kCompiledRowItems));
    compiledWindow_.Restore();
    left_ = true;
}

void TfLessonHost::BindStep(std::size_t i) {
    const int step = int(i) + 1;
    // The timer's lambda reads stepTimers_[i] when it fires, so it relies on the vectors still
    // holding that index.
    stepButtons_[i]->OnClick = [this, step](TObject*) { PressStep(step); };
    stepTimers_[i]->OnTimer = [this, i](TObject*) {
        stepTimers_[i]->SetEnabled(false);
        stepButtons_[i]->SetVisible(true);
    };
}

// Steps past the compiled lesson's two get buttons and timers of the window's own, made when a lesson has
// them, so that scripts can name them (btnStep5, btnStep6) as they name the others.
void TfLessonHost::EnsureStepButtons(std::size_t count) {
    while (stepButtons_.size() < count) {
        // Continues the compiled numbering: the third step button, at index 2, becomes btnStep5.
        const std::string number = std::to_string(stepButtons_.size() + 3);
        // Owned by the window, not the host, which is why Leave frees these itself.
        auto* button = new TButton(&window_);
        button->Name = "btnStep" + number;
        button->SetParent(&window_);
        button->SetVisible(false);
        auto* timer = new TTimer(&window_);
        timer->Name = "timStep" + number;
        timer->SetEnabled(false);
        stepButtons_.push_back(button);
        stepTimers_.push_back(timer);
        BindStep(stepButtons_.size() - 1);
    }
}

// Items past the compiled row's five get labels of the window's own (txtRow6 …), made when a row has them.
void TfLessonHost::EnsureRowLabels(std::size_t count) {
    while (rowLabels_.size() < count) {
        auto* label = new TLabel(&window_);
        // Numbered by position in the row, so the sixth item is txtRow6.
        label->Name = "txtRow" + std::to_string(rowLabels_.size() + 1);
        label->SetParent(&window_);
        // Takes the same style-driven font settings as txtNbr1, so ShowRow's font calls act on it
        // as they do on the compiled labels.
        label->SetStyledSettings(window_.txtNbr1->StyledSettings());
        label->SetHorzAlign(TTextAlign::Center);
        label->SetVisible(false);
        rowLabels_.push_back(label);
    }
}

const std::vector<std::pair<std::string, TValue>>& TfLessonHost::Values() const {
    // A static empty vector gives callers a reference that stays valid while no problem is drawn.
    static const std::vector<std::pair<std::string, TValue>> none;
    return problem_ ? problem_->values : none;
}

// Each load replaces loadErrors_, so the errors of an earlier version vanish; an invalid lesson
// returns before loaded_ changes, leaving the last valid one playing beside the new errors.
void TfLessonHost::Load(const std::string& bytes) {
    auto loaded = std::make_unique<const TLoadedLesson>(bytes, LessonFonts(), kCheckOnOpening);
    std::vector<std::string> errors;
    const std::string file = source_.file.empty() ? source_.name + ".lesson" : source_.file;
    for (const TLessonError& error : loaded->Errors()) errors.push_back(ErrorLine(file, error));
    loadErrors_ = errors;
    ShowErrors();
    if (!loaded->Valid()) return;
    loaded_ = std::move(loaded);
    ApplyLook();
}

void TfLessonHost::ApplyLook() {
    const TLesson& lesson = loaded_->Lesson();
    const TLessonLook& look = lesson.look;
    window_.Caption = lesson.caption;
    window_.CaptionChanged();
    // Runs before the captions so that a four-step lesson has four buttons to name; buttons past
    // the lesson's steps keep their old captions and LayOutButtons hides them.
    EnsureStepButtons(lesson.steps.size());
    TLabel& banner = *window_.Label2;
    banner.SetText(lesson.title);
    banner.SetFontFamily(look.titleFont);
    banner.SetFontSize(float(look.titleSize));
    banner.SetFontColor(look.titleColor);
    for (TButton* button : stepButtons_) {
        button->SetFontFamily(look.buttonFont);
        button->SetFontSize(float(look.buttonSize));
    }
    window_.btnStep1->SetFontFamily(look.buttonFont);
    window_.btnStep1->SetFontSize(float(look.buttonSize));
    window_.btnStep1->SetText(lesson.drawCaption);
    for (std::size_t i = 0; i < stepButtons_.size(); ++i)
        if (i < lesson.steps.size()) stepButtons_[i]->SetText(lesson.steps[i].caption);
    LayOutButtons();
}

// Worked: with 2 steps drawLeft is min(512, 848 − 336) = 512, so the steps stand at 680 and 848;
// with 3 steps it is min(512, 344) = 344 and the steps stand at 512, 680 and 848.
TRectF StepButtonBounds(int step, int steps) {
    const float drawLeft = std::min(kDrawButtonLeft, kLastButtonLeft - float(steps) * kButtonPitch);
    const float left = drawLeft + kButtonPitch * float(step);
    return {left, kButtonTop, left + kButtonWidth, kButtonTop + kButtonHeight};
}

void TfLessonHost::LayOutButtons() {
    const int steps = int(loaded_->Lesson().steps.size());
    const auto place = [steps](TButton* button, int step) {
        const TRectF bounds = StepButtonBounds(step, steps);
        button->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    };
    place(window_.btnStep1, 0);
    for (std::size_t i = 0; i < stepButtons_.size(); ++i) {
        place(stepButtons_[i], int(i) + 1);
        // Buttons past the step count are hidden and their timers stopped, so a reload to fewer
        // steps leaves no stray button or pending timer.
        if (int(i) >= steps) {
            stepButtons_[i]->SetVisible(false);
            stepTimers_[i]->SetEnabled(false);
        }
    }
}

int TfLessonHost::Level() const {
    // A rounded slider value of 2 or more is level 2 and anything lower is level 1; callers index
    // problem[Level() - 1].
    return Round(window_.tbDifficult->Value()) >= 2 ? 2 : 1;
}

TButton* TfLessonHost::ButtonOf(int step) const {
    // step must lie between 0 and the number of step buttons; nothing here checks it.
    return step == 0 ? window_.btnStep1 : stepButtons_[std::size_t(step - 1)];
}

TTimer* TfLessonHost::TimerOf(int step) const {
    return step == 0 ? window_.timStep1 : stepTimers_[std::size_t(step - 1)];
}

// The interval of a one-shot timer: the scaled seconds, rounded to milliseconds, and never 0 (a timer
// of 0 ms never fires).
void TfLessonHost::ArmTimer(TTimer* timer, double seconds) {
    // Worked: 0.0004 s rounds to 0 and becomes 1 ms; 1.5 s gives 1500 ms.
    timer->SetInterval(int(std::max<std::int64_t>(1, Round(seconds * 1000))));
    timer->SetEnabled(true);
}

void TfLessonHost::Activated() {
    // Without a loaded lesson the box size still gets its default, and the draw then only shows
    // the errors.
    BoxSize = loaded_ ? loaded_->Lesson().look.box : lesson::kBoxSizeOnActivation;
    window_.btnStep2->SetVisible(false);
    for (TButton* button : stepButtons_) button->SetVisible(false);
    window_.SeedNbr->SetVisible(false);
    vvTimeScale = lesson::kTimeScaleAtTheStartingSpeed;
    // Runs the slider's own change handler once, as a move of the slider would, after the speed is
    // reset.
    window_.tbTimeScaleChange(window_.tbTimeScale);
    DrawProblem();
}

void TfLessonHost::DrawProblem() {
    StartProblem(std::nullopt);
}

// The draw follows the level's name order, not the order given. Worked, for a level drawing a and
// b: a=3, b=4, c=5 passes the per-name loop and fails as "the level draws a b only"; giving a
// twice fails as "give each of a b once".
std::optional<std::string> TfLessonHost::UseProblem(
    const std::vector<std::pair<std::string, std::int64_t>>& numbers) {
    if (!loaded_) return "no lesson plays";
    const std::vector<std::string> names = loaded_->Lesson().problem[std::size_t(Level() - 1)].Names();
    std::string drawn;
    for (const std::string& name : names) drawn += (drawn.empty() ? "" : " ") + name;
    TDraw draw;
    for (const std::string& name : names) {
        const auto named = [&](const auto& number) { return number.first == name; };
        if (std::count_if(numbers.begin(), numbers.end(), named) != 1)
            return "give each of " + drawn + " once";
        draw.push_back(std::find_if(numbers.begin(), numbers.end(), named)->second);
    }
    if (numbers.size() != names.size()) return "the level draws " + drawn + " only";
    StartProblem(draw);
    return std::nullopt;
}

void TfLessonHost::StartProblem(const std::optional<TDraw>& chosen) {
    // A new problem ends everything pending of the old one, but the timer that brings "出題" back.
    for (std::size_t i = 0; i < stepButtons_.size(); ++i) {
        stepTimers_[i]->SetEnabled(false);
        stepButtons_[i]->SetVisible(false);
    }
    window_.btnStep2->SetVisible(false);
    replayTimer_->SetEnabled(false);
    stepsPressed_ = 0;
    runtimeError_.clear();
    // runtimeError_ was cleared above, so without a lesson the band is left with the load errors
    // only.
    if (!loaded_) return ShowErrors();
    const int level = Level();
    const TDraw draw = chosen ? *chosen : loaded_->Drawer(level).Draw();
    auto solved = loaded_->Player().Solve(level, draw);
    window_.ResetAndClear(window_.btnStep1);
    if (auto* error = std::get_if<TLessonError>(&solved)) {
        // With no problem, PressStep ignores every step until a draw succeeds.
        problem_.reset();
        return ShowError(*error);
    }
    problem_ = std::make_unique<TProblem>(std::move(std::get<TProblem>(solved)));
    ShowRow();
    ShowErrors();
    ArmTimer(TimerOf(1), 1.0);
}

void TfLessonHost::ShowRow() {
    // Worked at rowSize 36: texts "12", "+", "7" get widths 53, 33, 33 and lefts 20, 80, 120;
    // labels past the texts are hidden, not freed.
    const auto row = loaded_->Player().Row(*problem_);
    if (const auto* error = std::get_if<TLessonError>(&row)) return ShowError(*error);
    const auto& texts = std::get<std::vector<UnicodeString>>(row);
    EnsureRowLabels(texts.size());
    const TLessonLook& look = loaded_->Lesson().look;
    const float scale = float(look.rowSize) / kRowSizeOfDesign;
    float left = kRowLeft;
    for (std::size_t i = 0; i < rowLabels_.size(); ++i) {
        TLabel* label = rowLabels_[i];
        label->SetVisible(i < texts.size());
        if (i >= texts.size()) continue;
        // One character takes the compiled row's 33 pixels; each more about a digit's width.
        const float width = (33 + 20 * float(std::max<std::size_t>(texts[i].size(), 1) - 1)) * scale;
        label->SetBounds(left, kRowTop, width, kRowHeight * scale);
        label->SetText(texts[i]);
        label->SetFontFamily(look.rowFont);
        label->SetFontSize(float(look.rowSize));
        label->SetFontColor(look.rowColor);
        left += width + kRowGap * scale;
    }
}

void TfLessonHost::PressStep(int step) {
    // Presses past the lesson's step count, or before a problem exists, do nothing.
    if (!loaded_ || !problem_ || step > int(loaded_->Lesson().steps.size())) return;
    const bool last = step == int(loaded_->Lesson().steps.size());
    window_.btnStep1->SetVisible(false);
    for (std::size_t i = 0; i < stepButtons_.size(); ++i) {
        stepButtons_[i]->SetVisible(false);
        stepTimers_[i]->SetEnabled(false);
    }
    // After the last step "出題" comes back only through the timer armed below, so any earlier
    // pending return is cancelled.
    if (last) window_.timStep1->SetEnabled(false);
    runtimeError_.clear();
    const TStepOutcome outcome =
        loaded_->Player().Play(step, *problem_, *fAnimation, window_.paneCAL, vvTimeScale);
    if (outcome.error) {
        // Nothing of the step was recorded; the teacher can draw again.
        window_.btnStep1->SetVisible(true);
        return ShowError(*outcome.error);
    }
    ShowErrors();
    stepsPressed_ = step;
    // Worked: step 2 of 3 arms stepTimers_[2] (step 3) for outcome.latestStart seconds; step 3 of
    // 3 arms timStep1.
    ArmTimer(TimerOf(last ? 0 : step + 1), outcome.latestStart);
}

void TfLessonHost::KeyDown(int& key) {
    switch (key) {
        case vk::Next:
        case vk::Right:
        case vk::Space:
        case vk::Return:
            // The highest-numbered visible button wins, with "出題" as step 0 tried last.
            for (int step = int(stepButtons_.size()); step >= 0; --step)
                if (ButtonOf(step)->Visible()) {
                    ButtonOf(step)->Click();
                    break;
                }
            key = 0;
            break;
        case vk::Prior:
        case vk::Left:
            if (window_.btnStep1->Visible()) window_.btnStep1->Click();
            key = 0;
            break;
        default:
            break;
    }
}

void TfLessonHost::Reload() {
    // An unreadable file leaves the current lesson and problem playing and shows one error line.
    const std::optional<TLessonSource> source = LessonFileSource(source_.file);
    if (!source) {
        loadErrors_ = {PrintableText(source_.file) +
                       ":1: cannot read the lesson file (no such file, or not a file)"};
        return ShowErrors();
    }
    const std::vector<std::pair<std::string, TValue>> drawn = Values();
    const bool hadLesson = loaded_ != nullptr;
    Load(source->bytes);
    // A version that reports any error is not put on the board while an earlier lesson exists;
    // with no earlier lesson a loadable version still plays.
    if (!loadErrors_.empty() && hadLesson) return;
    if (!loaded_) return;
    BoxSize = loaded_->Lesson().look.box;
    // The same problem, if the lesson still draws the same names; else a new one.
    const std::vector<std::string> names = loaded_->Lesson().problem[std::size_t(Level() - 1)].Names();
    TDraw draw;
    for (const std::string& name : names) {
        const auto found =
            std::find_if(drawn.begin(), drawn.end(), [&](const auto& value) { return value.first == name; });
        if (found == drawn.end() || !std::holds_alternative<TRational>(found->second)) return DrawProblem();
        draw.push_back(std::get<TRational>(found->second).Numerator());
    }
    // Clamped for a file that lost steps: 3 pressed against a new 2-step file replays up to step
    // 2.
    const int step = std::min(stepsPressed_, int(loaded_->Lesson().steps.size()));
    auto solved = loaded_->Player().Solve(Level(), draw);
    if (auto* error = std::get_if<TLessonError>(&solved)) return ShowError(*error);
    problem_ = std::make_unique<TProblem>(std::move(std::get<TProblem>(solved)));
    window_.ResetAndClear(window_.btnStep1);
    ShowRow();
    for (TButton* button : stepButtons_) button->SetVisible(false);
    if (step == 0) {
        stepsPressed_ = 0;
        return ArmTimer(TimerOf(1), 1.0);
    }
    window_.btnStep1->SetVisible(false);
    // ReplayNext plays steps 1 to step − 1 at once, then presses this step as usual.
    replayTarget_ = step;
    replayedUpTo_ = 0;
    ReplayNext();
}

// The steps before the current one are played at once (time scale 0: every job due at the first tick,
// every animation at its end), one after another, then the current one as when it was pressed.
void TfLessonHost::ReplayNext() {
    // Waits while any animation job remains, polling every kReplayPauseMs. Worked for target 3:
    // plays step 1, waits, plays step 2, waits, then PressStep(3); for target 1 it presses at
    // once.
    if (!Animation_Job.empty()) return ArmTimer(replayTimer_, kReplayPauseMs / 1000.0);
    if (replayedUpTo_ + 1 >= replayTarget_) return PressStep(replayTarget_);
    ++replayedUpTo_;
    const TStepOutcome outcome =
        loaded_->Player().Play(replayedUpTo_, *problem_, *fAnimation, window_.paneCAL, 0);
    if (outcome.error) {
        window_.btnStep1->SetVisible(true);
        return ShowError(*outcome.error);
    }
    ArmTimer(replayTimer_, kReplayPauseMs / 1000.0);
}

void TfLessonHost::ShowError(const TLessonError& error) {
    const std::string file = source_.file.empty() ? source_.name + ".lesson" : source_.file;
    // Replaces any earlier runtime error; only the latest one is kept.
    runtimeError_ = ErrorLine(file, error);
    ShowErrors();
}

void TfLessonHost::ShowErrors() {
    shownErrors_ = loadErrors_;
    if (!runtimeError_.empty()) shownErrors_.push_back(runtimeError_);
    const std::size_t count = shownErrors_.size();
    band_->SetVisible(count > 0);
    const std::size_t lines = std::min<std::size_t>(count, kBandLines);
    band_->SetBounds(window_.paneCAL->Position().X, window_.paneCAL->Position().Y, window_.paneCAL->Width(),
                     8 + kBandLineHeight * float(lines));
    for (std::size_t i = 0; i < bandLines_.size(); ++i) {
        std::string text = i < lines ? shownErrors_[i] : std::string();
        // Worked: with 5 errors the band shows the first two and a third line saying 5 − 3 + 1 = 4
        // more, since that line takes the third error's place.
        if (i + 1 == kBandLines && count > kBandLines)
            text = "… and " + std::to_string(count - kBandLines + 1) +
                   " more errors: tarnwick --check shows them all";
        bandLines_[i]->SetText(DecodeUtf8(text));
    }
}
