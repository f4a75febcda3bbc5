#pragma once
// A list shown over the board to choose one entry from, as the about text is shown: the board dimmed, a
// card in its middle with a heading, the entries (a window of them when there are many) and a note. The
// form keeps it and routes keys and clicks to it; where everything stands is worked out here, without Qt,
// so that a click is judged against exactly what is painted.

#include <functional>
#include <vector>

#include "ui/Types.h"

struct TPickerEntry {
    UnicodeString title;   // large, on the left
    UnicodeString detail;  // small, on the right
};

struct TPicker {
    UnicodeString heading;
    std::vector<TPickerEntry> entries;
    int selected = 0;
    // The first entry in view: the window follows the selection.
    int firstShown = 0;
    UnicodeString note;
    // Runs with the chosen entry's index, once the picker has closed.
    std::function<void(int)> choose;
};

// How many entries stand in the card at once.
constexpr int kPickerEntriesShown = 8;

struct TPickerLayout {
    TRectF card;
    TRectF heading;
    // The entries in view, from firstShown on.
    std::vector<TRectF> entries;
    TRectF note;
    // Whether entries lie beyond the window, above and below.
    bool moreAbove = false, moreBelow = false;
};

// Where the picker's parts stand on a board of this size.
TPickerLayout LayOutPicker(const TPicker& picker, float boardWidth, float boardHeight);

// Moves the selection by `by` entries (clamped to the list) and the window with it.
void MovePickerSelection(TPicker& picker, int by);

// What a press at `at` lands on: the index of an entry, or one of these.
namespace picker_hit {
constexpr int Card = -1;     // the card, beside the entries
constexpr int Outside = -2;  // the dimmed board around it
}  // namespace picker_hit
int PickerHit(const TPicker& picker, float boardWidth, float boardHeight, TPointF at);
