/*
 * Works out, without Qt, where a picker's card, heading, visible entries and note stand on the
 * board, moves the selection together with its window of entries, and judges presses against that
 * same layout so that hits match what is painted.
 */
#include "ui/controls/Picker.h"

#include <algorithm>

namespace {

constexpr float kCardWidth = 700;
constexpr float kPadding = 28;
constexpr float kHeadingHeight = 46;
constexpr float kEntryHeight = 50;
constexpr float kEntryGap = 4;
// Room above and below the entries for the marks that say more lie beyond.
constexpr float kScrollMark = 14;
constexpr float kNoteHeight = 44;

// Half-open on the right and bottom, so a point on a shared edge belongs to one box only.
bool Inside(const TRectF& box, TPointF at) {
    return at.X >= box.Left && at.X < box.Right && at.Y >= box.Top && at.Y < box.Bottom;
}

}  // namespace

TPickerLayout LayOutPicker(const TPicker& picker, float boardWidth, float boardHeight) {
    const int count = int(picker.entries.size());
    const int shown = std::min(count - picker.firstShown, kPickerEntriesShown);
    const float entriesHeight = float(std::max(shown, 0)) * (kEntryHeight + kEntryGap);
    // With eight entries shown the card is 56 + 46 + 28 + 8 × 54 + 44 = 606 high; each entry's
    // share includes its gap, so the last gap sits before the lower mark room. A firstShown past
    // the end gives a negative count, which is treated as none.
    const float height = 2 * kPadding + kHeadingHeight + 2 * kScrollMark + entriesHeight + kNoteHeight;
    TPickerLayout layout;
    const float left = (boardWidth - kCardWidth) / 2, top = (boardHeight - height) / 2;
    layout.card = {left, top, left + kCardWidth, top + height};
    const float inner = left + kPadding, innerRight = left + kCardWidth - kPadding;
    float y = top + kPadding;
    layout.heading = {inner, y, innerRight, y + kHeadingHeight};
    y += kHeadingHeight + kScrollMark;
    for (int i = 0; i < shown; ++i) {
        layout.entries.push_back({inner, y, innerRight, y + kEntryHeight});
        y += kEntryHeight + kEntryGap;
    }
    y += kScrollMark;
    layout.note = {inner, y, innerRight, y + kNoteHeight};
    layout.moreAbove = picker.firstShown > 0;
    layout.moreBelow = picker.firstShown + shown < count;
    return layout;
}

void MovePickerSelection(TPicker& picker, int by) {
    const int count = int(picker.entries.size());
    if (count == 0) return;
    picker.selected = std::clamp(picker.selected + by, 0, count - 1);
    if (picker.selected < picker.firstShown) picker.firstShown = picker.selected;
    // The window moves just far enough: with firstShown 0 and selected going from 7 to 8,
    // firstShown becomes 1.
    if (picker.selected >= picker.firstShown + kPickerEntriesShown)
        picker.firstShown = picker.selected - kPickerEntriesShown + 1;
}

int PickerHit(const TPicker& picker, float boardWidth, float boardHeight, TPointF at) {
    const TPickerLayout layout = LayOutPicker(picker, boardWidth, boardHeight);
    for (std::size_t i = 0; i < layout.entries.size(); ++i)
        if (Inside(layout.entries[i], at)) return picker.firstShown + int(i);
    return Inside(layout.card, at) ? picker_hit::Card : picker_hit::Outside;
}
