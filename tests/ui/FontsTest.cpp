/*
 * Checks that the lesson's text faces hold every caption it shows. Each Kai caption and each
 * handwritten caption, looked up by the family names the lesson asks for, must be held by the face
 * that answers for that name and must draw without missing-glyph boxes. FamilyAnsweringFor and
 * DefaultUiFamily are compared with what the Qt font database reports. The embedded subsets are
 * also read raw from the resources to check that each alone covers its captions plus printable
 * ASCII. The suite creates a QGuiApplication on the offscreen platform when no application exists,
 * and calls RegisterLessonFonts once before any test runs, so a later call in a test is a repeat.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QRawFont>
#include <QString>
#include <QStringList>
#include <QTextLayout>
#include <memory>
#include <string>
#include <vector>

#include "ui/paint/Fonts.h"
#include "ui/paint/Text_qt.h"

namespace {

// toStdString yields UTF-8, so gtest prints Chinese captions readably on failure.
std::string Utf8(const QString& text) {
    return text.toStdString();
}

// Two names for one Kai face; a later test expects both to be answered by the same family.
const UnicodeString kKaiNames[] = {u"DFKai-SB", u"標楷體"};
constexpr char16_t kHandName[] = u"Ink Free";

// Every text the lesson shows in a Kai face: buttons, banner, window caption, credit, block headings.
const UnicodeString kKaiCaptions[] = {
    u"出題",
    u"排列方法",
    u"計算結果",
    u"離開",
    u"Velmora　乘法結合性質示範教材",
    u"Velmora　聯乘示範教材",
    u"程式設計：Orsalind",
    u"排列方法1",
    u"排列方法2",
    u"排列方法3",
    u"排列方法4",
    u"排列方法5",
    u"排列方法6",
};

// Numbers, operands written by the formula builders, and the operator signs (the division sign too).
const UnicodeString kHandCaptions[] = {u"0123456789", u"x=,+-.E", u"-1.5E+15", u"\u00F7"};

// Texts whose family comes from the style.
const UnicodeString kUiCaptions[] = {u"SLOW", u"FAST", u"淺", u"深", u"Not sufficient parameters"};

QStringList Texts(const std::vector<UnicodeString>& texts) {
    QStringList list;
    for (const UnicodeString& text : texts) list << ToQString(text);
    return list;
}

// Characters 0x20 to 0x7E, the 95 printable ASCII characters.
QString PrintableAscii() {
    QString ascii;
    for (char16_t c = 0x20; c < 0x7F; ++c) ascii.append(QChar(c));
    return ascii;
}

struct CaptionSet {
    UnicodeString family;
    std::vector<UnicodeString> texts;
};

// One set for each Kai name, each holding every Kai caption, then one set for the handwritten
// name.
std::vector<CaptionSet> LessonCaptionSets() {
    std::vector<CaptionSet> sets;
    for (const UnicodeString& kai : kKaiNames)
        sets.push_back({kai, {std::begin(kKaiCaptions), std::end(kKaiCaptions)}});
    sets.push_back({kHandName, {std::begin(kHandCaptions), std::end(kHandCaptions)}});
    return sets;
}

// The characters of `texts` that the face answering for `font` lacks, before any fallback to other faces.
QString UncoveredCharacters(const QFont& font, const std::vector<UnicodeString>& texts) {
    const QFontMetrics metrics(font);
    QString uncovered;
    for (const UnicodeString& text : texts)
        for (char32_t c : ToQString(text).toUcs4())
            if (!metrics.inFontUcs4(c)) uncovered += QString::fromUcs4(&c, 1);
    return uncovered;
}

// Glyph 0 is the "missing character" box, whichever face a run of the text fell back to.
int MissingGlyphs(const QString& text, const QFont& font) {
    // Laying the text out as one line makes glyphRuns cover all of it, including runs shaped with
    // fallback faces.
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    int missing = 0;
    for (const QGlyphRun& run : layout.glyphRuns())
        for (quint32 glyph : run.glyphIndexes()) missing += glyph == 0 ? 1 : 0;
    return missing;
}

QRawFont EmbeddedSubset(const QString& resourcePath) {
    QFile file(resourcePath);
    // An unopened resource yields an invalid raw font, which the caller's isValid assertion
    // reports by path. The pixel size of 24 plays no part in coverage.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QRawFont(file.readAll(), 24);
}

class FontsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (QCoreApplication::instance() == nullptr) {
            // The offscreen platform is set only when the variable is empty, so a platform the
            // runner chose wins.
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
            ownApplication_ = std::make_unique<QGuiApplication>(argc_, argv_);
        }
        // With a bare QCoreApplication the fonts are not registered, and SetUp then fails each
        // test with an explanation.
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) RegisterLessonFonts();
    }
    // Frees only an application this suite made; the pointer is empty otherwise.
    static void TearDownTestSuite() { ownApplication_.reset(); }

    void SetUp() override {
        ASSERT_NE(qobject_cast<QGuiApplication*>(QCoreApplication::instance()), nullptr)
            << "fonts need a QGuiApplication, not a bare QCoreApplication";
    }

private:
    // QGuiApplication keeps references to argc and argv, so they are static and live as long as
    // the application does.
    static inline int argc_ = 1;
    static inline char programName_[] = "tarnwick_tests";
    static inline char* argv_[] = {programName_, nullptr};
    static inline std::unique_ptr<QGuiApplication> ownApplication_;
};

TEST_F(FontsTest, EveryCaptionIsHeldByTheFaceThatAnswersForItsFamily) {
    for (const CaptionSet& set : LessonCaptionSets()) {
        const QFont font(ToQString(set.family));
        EXPECT_EQ(Utf8(UncoveredCharacters(font, set.texts)), "")
            << Utf8(ToQString(set.family)) << " answered by "
            << Utf8(ToQString(FamilyAnsweringFor(set.family)));
    }
}

TEST_F(FontsTest, EveryTextIsDrawnWithoutMissingGlyphsIncludingStyleFamilyTexts) {
    std::vector<CaptionSet> sets = LessonCaptionSets();
    // Texts in the style's family are checked only here, by drawing, because a fallback face may
    // supply their glyphs.
    sets.push_back({DefaultUiFamily(), {std::begin(kUiCaptions), std::end(kUiCaptions)}});
    for (const CaptionSet& set : sets)
        for (const UnicodeString& text : set.texts)
            EXPECT_EQ(MissingGlyphs(ToQString(text), QFont(ToQString(set.family))), 0)
                << Utf8(ToQString(text)) << " in " << Utf8(ToQString(set.family));
}

TEST_F(FontsTest, EmbeddedSubsetsAloneCoverTheirCaptionsAndAscii) {
    struct Case {
        QString resourcePath;
        UnicodeString family;
        std::vector<UnicodeString> texts;
    };
    const Case cases[] = {
        {":/fonts/TarnwickKai.ttf", u"Tarnwick Kai", {std::begin(kKaiCaptions), std::end(kKaiCaptions)}},
        {":/fonts/TarnwickHand.otf", u"Tarnwick Hand", {std::begin(kHandCaptions), std::end(kHandCaptions)}},
    };
    for (const Case& c : cases) {
        const QRawFont subset = EmbeddedSubset(c.resourcePath);
        ASSERT_TRUE(subset.isValid()) << Utf8(c.resourcePath) << " is missing from the resources";
        EXPECT_EQ(subset.familyName(), ToQString(c.family));
        // Every subset must also cover printable ASCII, not only its own captions.
        const QStringList texts = Texts(c.texts) << PrintableAscii();
        QString uncovered;
        for (const QString& text : texts)
            for (char32_t ch : text.toUcs4())
                if (!subset.supportsCharacter(ch)) uncovered += QString::fromUcs4(&ch, 1);
        EXPECT_EQ(Utf8(uncovered), "") << Utf8(ToQString(c.family));
        EXPECT_EQ(Utf8(ToQString(FamilyAnsweringFor(c.family))), Utf8(ToQString(c.family)))
            << "the subset answers to its own name";
    }
}

TEST_F(FontsTest, AnInstalledStandInAnswersBeforeTheEmbeddedSubset) {
    struct Case {
        UnicodeString asked;
        QString installedStandIn;
        UnicodeString subset;
    };
    const Case cases[] = {
        {u"DFKai-SB", "AR PL UKai TW", u"Tarnwick Kai"},
        {u"標楷體", "AR PL UKai TW", u"Tarnwick Kai"},
        {u"Ink Free", "Comic Neue", u"Tarnwick Hand"},
    };
    for (const Case& c : cases) {
        // When the asked-for font is installed it answers for itself, so there is nothing to
        // check.
        if (QFontDatabase::hasFamily(ToQString(c.asked)))
            continue;  // the real font is there and answers itself
        const UnicodeString expected =
            QFontDatabase::hasFamily(c.installedStandIn) ? FromQString(c.installedStandIn) : c.subset;
        EXPECT_EQ(Utf8(ToQString(FamilyAnsweringFor(c.asked))), Utf8(ToQString(expected)))
            << Utf8(ToQString(c.asked));
    }
}

TEST_F(FontsTest, KaiAndHandNamesAnswerWithFacesOtherThanTheUiFamily) {
    const UnicodeString ui = DefaultUiFamily();
    const UnicodeString kai = FamilyAnsweringFor(u"DFKai-SB");
    EXPECT_NE(Utf8(ToQString(kai)), Utf8(ToQString(ui)));
    EXPECT_EQ(Utf8(ToQString(FamilyAnsweringFor(u"標楷體"))), Utf8(ToQString(kai)));
    EXPECT_NE(Utf8(ToQString(FamilyAnsweringFor(kHandName))), Utf8(ToQString(ui)));
    EXPECT_NE(Utf8(ToQString(FamilyAnsweringFor(kHandName))), Utf8(ToQString(kai)));
}

TEST_F(FontsTest, UiFamilyIsAnInstalledFaceThatAnswersForItself) {
    const UnicodeString ui = DefaultUiFamily();
    EXPECT_TRUE(QFontDatabase::hasFamily(ToQString(ui))) << Utf8(ToQString(ui));
    EXPECT_EQ(Utf8(ToQString(FamilyAnsweringFor(ui))), Utf8(ToQString(ui)));
}

// Application font ids count up from 0 and stay taken, so a second registration would show as a second id.
int RegistrationsOf(const QString& family) {
    // Only ids 0 to 63 are scanned, so a registration with a higher id would not be counted.
    constexpr int kIdsToScan = 64;
    int registrations = 0;
    for (int id = 0; id < kIdsToScan; ++id)
        registrations += QFontDatabase::applicationFontFamilies(id).contains(family) ? 1 : 0;
    return registrations;
}

TEST_F(FontsTest, RegisteringAgainAddsNoFaceAndNoSubstitution) {
    // SetUpTestSuite has already registered the fonts once, so these are the second and third
    // calls, and neither may add a face or a substitution.
    const QStringList substitutionsBefore = QFont::substitutes("DFKai-SB") + QFont::substitutes("Ink Free");
    RegisterLessonFonts();
    RegisterLessonFonts();
    EXPECT_EQ(RegistrationsOf("Tarnwick Kai"), 1);
    EXPECT_EQ(RegistrationsOf("Tarnwick Hand"), 1);
    EXPECT_EQ(QFont::substitutes("DFKai-SB") + QFont::substitutes("Ink Free"), substitutionsBefore);
}

}  // namespace
