#include "ui/shell/UserData.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>

namespace {

// The folder of the user's lessons and settings; a page has neither.
#if defined(Q_OS_WIN)
constexpr char kFolderName[] = "Tarnwick";
#elif !defined(Q_OS_WASM)
constexpr char kFolderName[] = "tarnwick";
#endif

// A run of digits without its leading zeros (one zero for a run of zeros).
QStringView Significant(QStringView run) {
    qsizetype first = 0;
    while (first + 1 < run.size() && run[first] == u'0') ++first;
    return run.sliced(first);
}

// Whether `a` comes before `b` as a file manager orders names: runs of digits by their value, so that
// "lesson 2" comes before "lesson 10", the rest by its characters whatever their case.
bool NaturallyBefore(const QString& a, const QString& b) {
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype endA = i, endB = j;
            while (endA < a.size() && a[endA].isDigit()) ++endA;
            while (endB < b.size() && b[endB].isDigit()) ++endB;
            const QStringView numberA = Significant(QStringView(a).sliced(i, endA - i));
            const QStringView numberB = Significant(QStringView(b).sliced(j, endB - j));
            if (numberA.size() != numberB.size()) return numberA.size() < numberB.size();
            if (const int order = numberA.compare(numberB); order != 0) return order < 0;
            i = endA;
            j = endB;
            continue;
        }
        const int order =
            QStringView(a).sliced(i, 1).compare(QStringView(b).sliced(j, 1), Qt::CaseInsensitive);
        if (order != 0) return order < 0;
        ++i;
        ++j;
    }
    if (a.size() - i != b.size() - j) return a.size() - i < b.size() - j;
    return a < b;
}

#if !defined(Q_OS_WASM)
// A small text file in the user's configuration folder on every platform (not the Windows registry), so
// that what the window remembers goes wherever QSettings' IniFormat path is set: tests keep theirs apart.
QSettings UserSettings() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, kFolderName, kFolderName);
}
#endif

}  // namespace

std::string UserLessonFolder() {
#if defined(Q_OS_WASM)
    return {};
#else
#if defined(Q_OS_WIN)
    // %APPDATA%, the roaming folder, where a teacher's files follow them from one school computer to the
    // next.
    QString base = qEnvironmentVariable("APPDATA");
    if (base.isEmpty()) base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#else
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#endif
    if (base.isEmpty()) return {};
    return QDir::cleanPath(base + "/" + kFolderName + "/lessons").toStdString();
#endif
}

std::vector<std::string> LessonFilesIn(const std::string& folder) {
    if (folder.empty()) return {};
    const QDir dir(QString::fromStdString(folder));
    QStringList names = dir.entryList({"*.lesson"}, QDir::Files | QDir::Readable);
    std::sort(names.begin(), names.end(), NaturallyBefore);
    std::vector<std::string> files;
    for (const QString& name : names) files.push_back(dir.filePath(name).toStdString());
    return files;
}

std::string RememberedSetting(const std::string& key) {
#if defined(Q_OS_WASM)
    (void)key;
    return {};
#else
    return UserSettings().value(QString::fromStdString(key)).toString().toStdString();
#endif
}

void RememberSetting(const std::string& key, const std::string& value) {
#if defined(Q_OS_WASM)
    (void)key;
    (void)value;
#else
    QSettings settings = UserSettings();
    settings.setValue(QString::fromStdString(key), QString::fromStdString(value));
    settings.sync();
#endif
}
