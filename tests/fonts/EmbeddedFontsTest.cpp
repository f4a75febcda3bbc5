// With no font installed at all (run with tests/fonts/no-fonts.conf as the font configuration), as on a
// machine or in a browser that has none of the lesson's faces: every character the window draws is in
// the embedded subsets, of its own captions, the about text and the picker, and of every text of each
// built-in lesson played to its end.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

#include "app/LessonChooser.h"
#include "app/LessonHost.h"
#include "lesson/BuiltinLessons.h"
#include "tests/support/LessonFixture.h"
#include "ui/paint/FontCoverage.h"

namespace {

// A text and the family it is drawn in.
struct TDrawnText {
    UnicodeString family;
    UnicodeString text;
};

// Every text of the window's own controls, with the family each is drawn in.
std::vector<TDrawnText> WindowTexts(const TControl& parent) {
    std::vector<TDrawnText> texts;
    for (int i = 0; i < parent.ComponentCount(); ++i) {
        const TComponent* component = parent.Components(i);
        if (const auto* label = dynamic_cast<const TLabel*>(component))
            texts.push_back({label->EffectiveFamily(), label->Text()});
        if (const auto* button = dynamic_cast<const TButton*>(component))
            texts.push_back({button->Font().Family, button->Text()});
    }
    return texts;
}

// What the class would see as empty boxes: "text in family: characters", one a line.
std::string Undrawable(const std::vector<TDrawnText>& texts) {
    std::string missing;
    for (const TDrawnText& drawn : texts)
        if (const std::u32string lacking = UndrawableCharacters(drawn.family, drawn.text); !lacking.empty())
            missing += Utf8(drawn.text) + " in " + Utf8(drawn.family) + ": " +
                       Utf8(FromQString(QString::fromUcs4(lacking.data(), qsizetype(lacking.size())))) + "\n";
    return missing;
}

using EmbeddedFontsTest = LessonTest;

// Font configuration's generic names (Sans Serif, Monospace …) stay listed, but only the subsets answer them.
TEST_F(EmbeddedFontsTest, NoFontButTheEmbeddedSubsetsIsThere) {
    const QStringList embedded{"Tarnwick Hand", "Tarnwick Kai"};
    for (const QString& family : embedded)
        EXPECT_TRUE(QFontDatabase::hasFamily(family)) << Utf8(FromQString(family));
    for (const QString& family : QFontDatabase::families())
        EXPECT_TRUE(embedded.contains(QFontInfo(QFont(family)).family()))
            << Utf8(FromQString(family))
            << " is a face of its own: run with FONTCONFIG_FILE=tests/fonts/no-fonts.conf";
}

TEST_F(EmbeddedFontsTest, TheWindowsCaptionsTheAboutTextAndThePickerAreDrawnWhole) {
    lesson().Activate();
    std::vector<TDrawnText> texts = WindowTexts(lesson());
    texts.push_back({u"DFKai-SB", lesson().Caption});
    texts.push_back({u"DFKai-SB", lesson().AboutText});
    const TPicker picker = fLessonChooser->MakePicker();
    texts.push_back({u"DFKai-SB", picker.heading});
    texts.push_back({u"DFKai-SB", picker.note});
    for (const TPickerEntry& entry : picker.entries) {
        texts.push_back({u"DFKai-SB", entry.title});
        texts.push_back({u"Ink Free", entry.detail});
    }
    EXPECT_EQ(Undrawable(texts), "");
}

TEST_F(EmbeddedFontsTest, EveryTextOfEachBuiltInLessonIsDrawnWhole) {
    for (const TBuiltinLesson& builtIn : BuiltinLessons())
        for (int level = 1; level <= 2; ++level) {
            session.reset();
            SetUp();
            TfLessonHost& host = session->PlayLesson(*BuiltinLessonSource(std::string(builtIn.name)));
            lesson().tbDifficult->SetValue(float(level));
            lesson().tbTimeScale->SetValue(6);
            lesson().Activate();
            // Problems spread over the whole level: the widest and the narrowest numbers among them.
            host.Loaded()->Drawer(level).VisitAccepted(20, [&](const TDraw& draw) {
                std::vector<std::pair<std::string, std::int64_t>> numbers;
                const auto& names = host.Loaded()->Drawer(level).Names();
                for (std::size_t i = 0; i < names.size(); ++i) numbers.emplace_back(names[i], draw[i]);
                ASSERT_FALSE(host.UseProblem(numbers));
                std::vector<TDrawnText> texts = WindowTexts(lesson());
                for (std::size_t step = 1; step <= host.StepButtons().size(); ++step) {
                    Wait(60);
                    if (host.StepButtons()[step - 1]->Visible()) host.StepButtons()[step - 1]->Click();
                }
                Wait(60);
                for (const TDrawnText& drawn : WindowTexts(*lesson().paneCAL)) texts.push_back(drawn);
                EXPECT_EQ(Undrawable(texts), "") << builtIn.name << " level " << level;
            });
        }
}

}  // namespace
