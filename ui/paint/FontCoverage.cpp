#include "ui/paint/FontCoverage.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>

#include "ui/paint/Fonts.h"
#include "ui/paint/Text_qt.h"

namespace {

bool Drawable(const QString& family, char32_t c) {
    return QFontMetrics(QFont(family)).inFontUcs4(uint(c));
}

// Any face the system has, asked once a character: the fallback Qt itself would find.
bool SomeFaceDraws(char32_t c) {
    static QHash<char32_t, bool> known;
    if (const auto found = known.constFind(c); found != known.constEnd()) return *found;
    bool drawn = false;
    for (const QString& family : QFontDatabase::families())
        if (Drawable(family, c)) {
            drawn = true;
            break;
        }
    known.insert(c, drawn);
    return drawn;
}

}  // namespace

bool FontFamilyAvailable(const UnicodeString& family) {
    // Asked for every text a check plans; the installed fonts do not change while the program runs.
    static QHash<QString, bool> known;
    const QString asked = ToQString(family);
    if (const auto found = known.constFind(asked); found != known.constEnd()) return *found;
    bool available = QFontDatabase::hasFamily(asked);
    for (const QString& substitute : QFont::substitutes(asked))
        available = available || QFontDatabase::hasFamily(substitute);
    known.insert(asked, available);
    return available;
}

std::u32string UndrawableCharacters(const UnicodeString& family, const UnicodeString& text) {
    std::u32string missing;
    const QString asked = ToQString(family);
    const QString characters = ToQString(text);
    for (const char32_t c : characters.toUcs4()) {
        // Spaces are drawn as nothing by every face.
        if (QChar::isSpace(c) || missing.find(c) != std::u32string::npos) continue;
        if (!Drawable(asked, c) && !SomeFaceDraws(c)) missing += c;
    }
    return missing;
}

std::shared_ptr<void> StartFontsWithoutWindow(int& argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    auto application = std::make_shared<QGuiApplication>(argc, argv);
    RegisterLessonFonts();
    return application;
}
