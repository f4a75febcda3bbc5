#pragma once
// Plays a lesson file in the lesson window. A window that is never shown,
// like the engine's: created after the lesson window, it takes over that
// window's title, number row, step buttons, timers, keys and activation, and
// leaves the compiled lesson's own handlers untouched (they are simply no
// longer bound).
//
// The buttons stand in one row at the compiled lesson's height, 168 pixels
// apart: "出題" at 512 and the steps to its right while they fit (one or two
// steps: the compiled btnStep3 and btnStep4 at their places); with three or
// four steps the row ends where the compiled one ends (1009) and "出題" moves
// left.
//
// The lifecycle is the compiled lesson's: a draw (by "出題", a key or
// activation) ends everything pending of the old problem but the timer that
// brings "出題" back, and the first step's button comes one second later; a
// pressed step hides every button, and the next one comes back when the last
// of its jobs to start has started; after the last step "出題" comes back so.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/WindowSnapshot.h"
#include "lesson/LessonLoad.h"
#include "ui/controls/Form.h"

class TButton;
class TLabel;
class TRectangle;
class TTimer;
class TFileWatcher;
class TfMultipleDemo;

// Which lesson a host plays: a built-in one by name, or a file.
struct TLessonSource {
    std::string name;   // the built-in name, or the file's name without its folder and ".lesson"
    std::string file;   // the path, empty for a built-in lesson
    std::string bytes;  // what was read when the source was chosen
};

// A built-in lesson by name, or a file (read at once); nothing when neither is there.
std::optional<TLessonSource> BuiltinLessonSource(const std::string& name);
std::optional<TLessonSource> LessonFileSource(const std::string& path);

// Where "出題" (step 0) and the buttons of steps 1 … `steps` stand in the lesson window.
TRectF StepButtonBounds(int step, int steps);

class TfLessonHost : public TForm {
public:
    // Plays the lesson given to PlayLessonOnCreation in fMultipleDemo.
    explicit TfLessonHost(TComponent* AOwner);
    ~TfLessonHost() override;

    // What the scene dump shows.
    const TLessonSource& Source() const { return source_; }
    int StepsPressed() const { return stepsPressed_; }
    // The drawn numbers and the computed values, by name (empty before a draw).
    const std::vector<std::pair<std::string, TValue>>& Values() const;
    // The errors shown in the band over the board ("FILE:LINE: message"); empty when none.
    const std::vector<std::string>& ShownErrors() const { return shownErrors_; }
    bool Playable() const { return loaded_ != nullptr; }
    // The lesson as last loaded soundly, or null.
    const TLoadedLesson* Loaded() const { return loaded_.get(); }

    // Gives the lesson window back as it was before this host took it over
    // (another lesson is chosen); the host then lies idle until it is freed.
    void Leave();

    // Reads the file again, as when it is saved: a valid file replays the
    // current step with the same problem, an invalid one leaves the last
    // valid version playing and shows its errors until it is mended.
    void Reload();

    // The handlers bound to the lesson window.
    void Activated();
    void DrawProblem();
    // Puts the problem of these numbers on the board as a draw would, without asking the level's rules:
    // the scene tool's `problem` and the tests choose one so. Every name the level draws is given once;
    // otherwise nothing changes and the error says which name is wrong.
    std::optional<std::string> UseProblem(const std::vector<std::pair<std::string, std::int64_t>>& numbers);
    void PressStep(int step);
    void KeyDown(int& key);

    // The later step buttons, in order.
    const std::vector<TButton*>& StepButtons() const { return stepButtons_; }

private:
    void BindStep(std::size_t index);
    void EnsureStepButtons(std::size_t count);
    void EnsureRowLabels(std::size_t count);
    void Load(const std::string& bytes);
    void ApplyLook();
    void LayOutButtons();
    void ShowRow();
    // The band shows the file's errors, then the error of the last draw or step, if any.
    void ShowErrors();
    void ShowError(const TLessonError& error);
    // Ends the old problem and shows `draw` (empty: draw one now).
    void StartProblem(const std::optional<TDraw>& draw);
    // Step 0 is the draw ("出題").
    TButton* ButtonOf(int step) const;
    TTimer* TimerOf(int step) const;
    void ArmTimer(TTimer* timer, double seconds);
    int Level() const;
    void ReplayNext();

    TfMultipleDemo& window_;
    // Taken before anything of the window changes.
    const TWindowSnapshot compiledWindow_;
    TLessonSource source_;
    std::unique_ptr<const TLoadedLesson> loaded_;
    std::unique_ptr<TProblem> problem_;
    int stepsPressed_ = 0;
    std::vector<TButton*> stepButtons_;
    std::vector<TTimer*> stepTimers_;
    std::vector<TLabel*> rowLabels_;
    TRectangle* band_ = nullptr;
    std::vector<TLabel*> bandLines_;
    std::vector<std::string> loadErrors_, shownErrors_;
    std::string runtimeError_;
    TTimer* reloadTimer_ = nullptr;
    TTimer* replayTimer_ = nullptr;
    int replayTarget_ = 0, replayedUpTo_ = 0;
    std::unique_ptr<TFileWatcher> watcher_;
    bool left_ = false;
};

extern TfLessonHost* fLessonHost;

// The lesson the next TfLessonHost plays.
void PlayLessonOnCreation(TLessonSource source);
