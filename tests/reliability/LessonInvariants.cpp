/*
 * Checks the rules that must hold after any user action, each returning a message that names what
 * is wrong or nothing. The number row and the product against the difficulty slider are read from
 * the lesson's labels and slider. The job table walk reads the engine's global arrays: pending job
 * numbers must rise strictly within the counter, and kNeedsByCode maps each job type code to the
 * per-job slots its dispatch reaches, so FreedEntryOf can name one that was emptied early.
 * FreshProblemFault compares weak references taken by PresentationObjects before a draw with what
 * remains after it, so callers must collect those objects before the draw happens.
 */
#include "tests/reliability/LessonInvariants.h"

#include <set>
#include <sstream>

#include "animation/uf_AnimationEffect.h"
#include "app/MultipleDemo.h"
#include "ui/controls/GlowEffect.h"
#include "ui/controls/Label.h"
#include "ui/controls/Rectangle.h"
#include "ui/shell/Runtime.h"
#include "ui/time/FloatAnimation.h"
#include "ui/time/Scheduler.h"

namespace {

// One entry of a job's row that the dispatcher reaches when the job runs.
struct TNeededEntry {
    // Appears in the fault message after "names a freed", so it reads as the thing that is gone.
    const char* name;
    // Given job number z, true while the slot that job reads still holds an object.
    bool (*alive)(int z);
};

// One row per job type code; a code that has no row has no needs and is never reported.
struct TJobNeeds {
    int code;
    std::vector<TNeededEntry> entries;
};

// The hide-glow row looks through Animation_ReferenceNbr[z] at another job's glow, so it fails
// when the job that created the glow has already freed it.
const TJobNeeds kNeedsByCode[] = {
    {Animation_JobType_isLabel,
     {{"Animation_Label", [](int z) { return bool(Animation_Label[z]); }},
      {"Animation_FontSize", [](int z) { return bool(Animation_FontSize[z]); }},
      {"Animation_Opacity", [](int z) { return bool(Animation_Opacity[z]); }}}},
    {Animation_JobType_isHideLabel, {{"Animation_Hide", [](int z) { return bool(Animation_Hide[z]); }}}},
    {Animation_JobType_isRectangle,
     {{"Animation_Rectangle", [](int z) { return bool(Animation_Rectangle[z]); }},
      {"Animation_Opacity", [](int z) { return bool(Animation_Opacity[z]); }}}},
    {Animation_JobType_isHideRectangle, {{"Animation_Hide", [](int z) { return bool(Animation_Hide[z]); }}}},
    {Animation_JobType_isMoveX, {{"Animation_MoveX", [](int z) { return bool(Animation_MoveX[z]); }}}},
    {Animation_JobType_isMoveY, {{"Animation_MoveY", [](int z) { return bool(Animation_MoveY[z]); }}}},
    {Animation_JobType_isChangeLabelColor,
     {{"Animation_JobParent", [](int z) { return bool(Animation_JobParent[z]); }}}},
    {Animation_JobType_isChangeLabelSize,
     {{"Animation_FontSize", [](int z) { return bool(Animation_FontSize[z]); }}}},
    {Animation_JobType_isRotate, {{"Animation_Rotate", [](int z) { return bool(Animation_Rotate[z]); }}}},
    {Animation_JobType_isCreateGlowEffect,
     {{"Animation_GlowEffect", [](int z) { return bool(Animation_GlowEffect[z]); }}}},
    {Animation_JobType_isHideGlowEffect,
     {{"the glow it names", [](int z) { return bool(Animation_GlowEffect[Animation_ReferenceNbr[z]]); }}}},
};

// The name of an entry that job z needs and that has been freed, if any.
const char* FreedEntryOf(int z) {
    // Scans every row instead of stopping at the first match, so a code listed twice would be
    // checked against both rows.
    for (const TJobNeeds& needs : kNeedsByCode) {
        if (needs.code != Animation_JobType[z]) continue;
        for (const TNeededEntry& entry : needs.entries)
            if (!entry.alive(z)) return entry.name;
    }
    // Also reached when the job's code has no row in the table.
    return nullptr;
}

// Streams each part in turn, so Text("product ", 60, " at ", 1.5f) gives "product 60 at 1.5".
template <class... Parts>
std::string Text(const Parts&... parts) {
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}

// Enough of a text to show in a message: ASCII as it is, the rest as '?'.
std::string Printable(const UnicodeString& text) {
    std::string printable;
    // Works per UTF-16 unit, so a character outside the BMP shows as two '?'.
    for (char16_t c : text) printable += c < 0x80 ? char(c) : '?';
    return printable;
}

// Depth first: each owned component is pushed before its own descendants, so a fault index counts
// in that order.
void CollectOwned(const TComponent& owner, std::vector<TWeak<TComponent>>& into) {
    for (int i = 0; i < owner.ComponentCount(); ++i) {
        into.emplace_back(owner.Components(i));
        CollectOwned(*owner.Components(i), into);
    }
}

}  // namespace

// The round trip through IntToStr rejects text that parses but is not written plainly, such as
// "07" (7 gives back "7") or " 5".
TFault NumberRowFault(const TfMultipleDemo& lesson) {
    std::set<int> numbers;
    for (const TLabel* label : {lesson.txtNbr1, lesson.txtNbr2, lesson.txtNbr3}) {
        const int n = StrToInt(label->Text());
        if (n < 2 || n > 9 || IntToStr(n) != label->Text())
            return Text("number row holds \"", Printable(label->Text()), "\"");
        numbers.insert(n);
    }
    // Three valid labels but a set of fewer than three means two labels hold the same number.
    if (numbers.size() != 3) return Text("number row repeats a number");
    return std::nullopt;
}

// Assumes the row already passed NumberRowFault, since the labels are multiplied without their own
// check.
TFault ProductLevelFault(const TfMultipleDemo& lesson) {
    const int product = StrToInt(lesson.txtNbr1->Text()) * StrToInt(lesson.txtNbr2->Text()) *
                        StrToInt(lesson.txtNbr3->Text());
    const float slider = lesson.tbDifficult->Value();
    // Level 2 exactly when the slider rounds to 2: a slider at 1.5 rounds to 2, so a row of 5, 6,
    // 2 (product 60) is a fault there.
    const bool hard = Round(slider) == 2;
    if (hard != (product >= 100))
        return Text("product ", product, " drawn with the difficulty slider at ", slider);
    return std::nullopt;
}

TFault JobTableFault() {
    // The counter must stay within the table's size, maxAnimationJob included.
    if (Animation_JobCounter < 0 || Animation_JobCounter > maxAnimationJob)
        return Text("Animation_JobCounter is ", Animation_JobCounter);
    // Starting at 0 makes 1 the smallest allowed job number, and the strict rise below rules out
    // repeats.
    int previous = 0;
    for (double entry : Animation_Job) {
        const int z = int(entry);
        // A stored 3.5 truncates to 3 and fails the equality test, so only whole job numbers pass.
        if (double(z) != entry || z <= previous || z > Animation_JobCounter)
            return Text("pending job ", entry, " after ", previous, " with the counter at ",
                        Animation_JobCounter);
        // Run only after z is known to be within the counter, so the per-job arrays are indexed in
        // range.
        if (const char* freed = FreedEntryOf(z))
            return Text("pending job ", z, " (code ", Animation_JobType[z], ") names a freed ", freed);
        previous = z;
    }
    return std::nullopt;
}

// Checks in order panel, engine, scheduler, then earlier objects, and reports the first that
// fails.
TFault FreshProblemFault(const TfMultipleDemo& lesson, const TfAnimation& engine,
                         const std::vector<TWeak<TComponent>>& earlier) {
    if (lesson.paneCAL->ComponentCount() != 0)
        return Text("the panel still owns ", lesson.paneCAL->ComponentCount(), " components");
    if (Animation_JobCounter != 0 || !Animation_Job.empty() || engine.timStepByStep->Enabled())
        return Text("the engine is not idle: counter ", Animation_JobCounter, ", ", Animation_Job.size(),
                    " pending");
    // Asks the engine's scheduler, so animations of any owner are counted, not only those on the
    // panel.
    if (const std::size_t running = engine.Scheduler()->RunningAnimationCount(); running != 0)
        return Text(running, " animations still run");
    // A weak reference that still converts to true means its object was not freed by the new draw.
    for (std::size_t i = 0; i < earlier.size(); ++i)
        if (earlier[i])
            return Text("object ", i, " of ", earlier.size(), " of the earlier presentations lives on");
    return std::nullopt;
}

std::vector<TWeak<TComponent>> PresentationObjects(const TPanel& panel) {
    std::vector<TWeak<TComponent>> objects;
    CollectOwned(panel, objects);
    return objects;
}

// Direct plus nested: a panel owning 2 labels that each own 2 animations gives 2 + 2 + 2 = 6.
int OwnedComponentCount(const TComponent& owner) {
    int count = owner.ComponentCount();
    for (int i = 0; i < owner.ComponentCount(); ++i) count += OwnedComponentCount(*owner.Components(i));
    return count;
}
