// A list chosen from over the board: where its entries stand, what a press lands on, how the selection and
// its window move, and how the form routes keys, clicks, the wheel and a dropped file to it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QWheelEvent>

#include "ui/controls/Form.h"
#include "ui/controls/Picker.h"
#include "ui/host/FormHost_qt.h"

namespace {

// The selection is set directly, without MovePickerSelection, so firstShown keeps its default
// until a move adjusts it.
TPicker PickerOf(int entries, int selected = 0) {
    TPicker picker;
    picker.heading = u"選擇";
    for (int i = 0; i < entries; ++i) picker.entries.push_back({u"entry", u"detail"});
    picker.selected = selected;
    return picker;
}

TPointF CentreOf(const TRectF& box) {
    return {(box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2};
}

TEST(PickerTest, TheCardStandsInTheMiddleOfTheBoardWithAWindowOfEntries) {
    for (int entries : {1, 4, kPickerEntriesShown, 20}) {
        SCOPED_TRACE(entries);
        const TPicker picker = PickerOf(entries);
        const TPickerLayout layout = LayOutPicker(picker, 1024, 768);
        // The sums of opposite edges equal the board's size only if the card is centred, at x 512
        // and y 384.
        EXPECT_FLOAT_EQ(layout.card.Left + layout.card.Right, 1024);
        EXPECT_FLOAT_EQ(layout.card.Top + layout.card.Bottom, 768);
        EXPECT_GE(layout.card.Top, 0);
        EXPECT_EQ(int(layout.entries.size()), std::min(entries, kPickerEntriesShown));
        for (std::size_t i = 1; i < layout.entries.size(); ++i)
            EXPECT_GT(layout.entries[i].Top, layout.entries[i - 1].Bottom) << "entries do not touch";
        EXPECT_GT(layout.note.Top, layout.entries.back().Bottom);
        EXPECT_LE(layout.note.Bottom, layout.card.Bottom);
        EXPECT_FALSE(layout.moreAbove);
        EXPECT_EQ(layout.moreBelow, entries > kPickerEntriesShown);
    }
}

TEST(PickerTest, ThePressLandsOnTheEntryInViewTheCardOrTheBoardAround) {
    TPicker picker = PickerOf(20);
    MovePickerSelection(picker, 12);
    // The window scrolls only far enough to bring entry 12 into view, so entry 12 becomes the last
    // one shown.
    ASSERT_EQ(picker.firstShown, 12 - kPickerEntriesShown + 1);
    const TPickerLayout layout = LayOutPicker(picker, 1024, 768);
    EXPECT_EQ(PickerHit(picker, 1024, 768, CentreOf(layout.entries[0])), picker.firstShown);
    EXPECT_EQ(PickerHit(picker, 1024, 768, CentreOf(layout.entries.back())), 12);
    EXPECT_EQ(PickerHit(picker, 1024, 768, CentreOf(layout.heading)), picker_hit::Card);
    EXPECT_EQ(PickerHit(picker, 1024, 768, {layout.card.Left - 1, layout.card.Top + 5}), picker_hit::Outside);
    EXPECT_EQ(PickerHit(picker, 1024, 768, {5, 5}), picker_hit::Outside);
    EXPECT_TRUE(layout.moreAbove);
    EXPECT_TRUE(layout.moreBelow);
}

TEST(PickerTest, TheSelectionStaysInTheListAndTheWindowFollowsIt) {
    struct Case {
        int entries, start, by, selected, firstShown;
    };
    const Case cases[] = {
        {5, 0, -1, 0, 0},    {5, 0, 1, 1, 0},     {5, 3, 10, 4, 0},   {20, 0, 8, 8, 1},
        {20, 0, 19, 19, 12}, {20, 19, -19, 0, 0}, {20, 10, 0, 10, 3}, {0, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        TPicker picker = PickerOf(c.entries, c.start);
        // A move of 0 first clamps the starting selection and sets the window. For example, {20,
        // 10, 0} ends at 10 with firstShown 3, the same count as 10 − kPickerEntriesShown + 1.
        // With 5 entries, 3 + 10 clamps to 4, and an empty list stays at 0.
        MovePickerSelection(picker, 0);
        MovePickerSelection(picker, c.by);
        EXPECT_EQ(picker.selected, c.selected) << c.entries << " " << c.start << " " << c.by;
        EXPECT_EQ(picker.firstShown, c.firstShown) << c.entries << " " << c.start << " " << c.by;
    }
}

class FormPickerTest : public ::testing::Test {
protected:
    // Each opening asks OnPicker afresh and counts the request. It gets three entries with entry 1
    // selected. The choose callback checks that the picker has already closed and records the
    // index.
    FormPickerTest() {
        form.SetClientSize(1024, 768);
        form.OnKeyDown = [this](TObject*, int& key) { lessonKeys.push_back(key); };
        form.OnPicker = [this] {
            ++asked;
            TPicker picker = PickerOf(3, 1);
            picker.choose = [this](int index) {
                EXPECT_FALSE(form.Picker()) << "the picker has closed when the choice runs";
                chosen.push_back(index);
            };
            return std::optional<TPicker>(picker);
        };
    }

    TForm form{nullptr};
    std::vector<int> lessonKeys, chosen;
    int asked = 0;
};

TEST_F(FormPickerTest, WhileThePickerShowsEveryKeyIsItsOwn) {
    form.KeyDown(vk::L);
    ASSERT_TRUE(form.Picker());
    EXPECT_EQ(lessonKeys, (std::vector<int>{vk::L})) << "L itself went to the lesson first";
    // Next goes to entry 2 and Prior back to 0. F11, B and F1 are swallowed, as the checks below
    // show. Down then selects entry 1.
    for (int key : {vk::Next, vk::Prior, vk::F11, vk::B, vk::F1, vk::Down}) form.KeyDown(key);
    EXPECT_EQ(form.Picker()->selected, 1) << "to the last, the first, and one down";
    EXPECT_FALSE(form.FullScreen());
    EXPECT_FALSE(form.Blanked());
    EXPECT_FALSE(form.AboutShown());
    form.KeyDown(vk::Space);
    EXPECT_EQ(lessonKeys.size(), 1u) << "no presenter key reached the lesson";
    EXPECT_EQ(chosen, (std::vector<int>{1})) << "Space chose the entry selected";

    // L opens the picker for the second request, and Down and Return choose entry 2. The third L
    // opens it and Escape closes it without a choice. The fourth L opens it, and the fifth, now
    // the picker's own key, closes it.
    form.KeyDown(vk::L);
    form.KeyDown(vk::Down);
    form.KeyDown(vk::Return);
    form.KeyDown(vk::L);
    form.KeyDown(vk::Escape);
    form.KeyDown(vk::L);
    form.KeyDown(vk::L);
    EXPECT_EQ(chosen, (std::vector<int>{1, 2}));
    EXPECT_FALSE(form.Picker());
    EXPECT_EQ(asked, 4) << "the entries are asked for afresh each time";

    // Neither a blanked view nor a missing OnPicker opens the picker, so asked stays at 4.
    form.SetBlanked(true);
    form.KeyDown(vk::L);
    EXPECT_FALSE(form.Picker()) << "nothing opens on a blanked view";
    form.OnPicker = nullptr;
    form.SetBlanked(false);
    form.KeyDown(vk::L);
    EXPECT_FALSE(form.Picker());
}

TEST_F(FormPickerTest, AClickChoosesAnEntryAndTheWheelScrollsTheList) {
    form.KeyDown(vk::L);
    // The layout is taken once. Three entries all fit in view, so the wheel only moves the
    // selection, and these boxes stay valid.
    const TPickerLayout layout = LayOutPicker(*form.Picker(), 1024, 768);
    form.PointerDown(TMouseButton::Right, CentreOf(layout.entries[2]));
    EXPECT_TRUE(chosen.empty()) << "only the primary button chooses";
    form.Wheel(-5);  // towards the user: down the list
    EXPECT_EQ(form.Picker()->selected, 2);
    form.PointerDown(TMouseButton::Left, CentreOf(layout.entries[0]));
    form.PointerUp(TMouseButton::Left, CentreOf(layout.entries[0]));
    EXPECT_EQ(chosen, (std::vector<int>{0}));
}

TEST(WindowDropTest, OnlyALocalLessonFileIsTakenAndReachesTheFormOnce) {
    QTemporaryDir folder;
    const QString lesson = folder.filePath("Mine.LESSON");
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(folder.filePath("notes.txt")), QUrl("https://example.org/a.lesson"),
                   QUrl::fromLocalFile(lesson)});
    // Among the three URLs, only the local file whose name ends in lesson, matched in any case, is
    // returned. The local text file and the remote URL are both passed over.
    EXPECT_EQ(DroppedLessonFile(&files), lesson);
    QMimeData text;
    text.setText("a.lesson");
    EXPECT_TRUE(DroppedLessonFile(&text).isEmpty());
    EXPECT_TRUE(DroppedLessonFile(nullptr).isEmpty());

    TForm form{nullptr};
    form.SetClientSize(1024, 768);
    TFormHostWidget window{form};
    window.show();  // Qt gives drops to shown windows only, after the drag has entered
    std::vector<std::string> dropped;
    // The result is whether the window accepted the drag's entry. The drop itself reaches the form
    // only through OnDropFile.
    const auto dragAndDrop = [&](const QMimeData* data) {
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &drop);
        QCoreApplication::processEvents();
        return enter.isAccepted();
    };
    EXPECT_FALSE(dragAndDrop(&files)) << "a form without OnDropFile takes nothing";
    form.OnDropFile = [&](const std::string& path) { dropped.push_back(path); };
    EXPECT_FALSE(dragAndDrop(&text));
    EXPECT_TRUE(dragAndDrop(&files));
    EXPECT_EQ(dropped, (std::vector<std::string>{lesson.toStdString()}));
}

TEST(WindowWheelTest, NotchesReachTheFormAndSmallStepsAddUpToOne) {
    TForm form{nullptr};
    form.SetClientSize(1024, 768);
    TFormHostWidget window{form};
    form.OnPicker = [] { return std::optional<TPicker>(PickerOf(20, 10)); };
    form.KeyDown(vk::L);
    // The wheel's y angle is given in eighths of a degree. In the checks below, 240 moves the
    // selection up two entries, from 10 to 8. One -60 turn alone does not move it, but a second
    // -60 turn completes a step and selects 9.
    const auto turn = [&](int eighths) {
        QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, eighths), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&window, &wheel);
    };
    turn(240);
    EXPECT_EQ(form.Picker()->selected, 8);
    turn(-60);
    EXPECT_EQ(form.Picker()->selected, 8);
    turn(-60);
    EXPECT_EQ(form.Picker()->selected, 9);
}

}  // namespace
