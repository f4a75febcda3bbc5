// The user's own lesson folder, the lesson files in it in a file manager's order, and what the window
// remembers from one start to the next.
#include <gtest/gtest.h>

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <fstream>

#include "ui/shell/UserData.h"

namespace {

// The data-folder variable is pointed at a temporary folder, then restored, or unset if it had no
// value before.
TEST(UserDataTest, TheLessonFolderIsUnderTheUsersDataFolder) {
#ifdef Q_OS_WIN
    const char* dataFolder = "APPDATA";
    const char* lessonFolder = "Tarnwick/lessons";
#else
    const char* dataFolder = "XDG_DATA_HOME";
    const char* lessonFolder = "tarnwick/lessons";
#endif
    QTemporaryDir home;
    const QByteArray before = qgetenv(dataFolder);
    qputenv(dataFolder, QDir::toNativeSeparators(home.path()).toUtf8());
    EXPECT_EQ(UserLessonFolder(), QDir(home.path()).filePath(lessonFolder).toStdString());
    if (before.isNull())
        qunsetenv(dataFolder);
    else
        qputenv(dataFolder, before);
}

// Only files whose extension is .lesson, in any case, are listed. The folder named folder.lesson,
// notes.txt and the bare "lesson" are left out. Names sort ignoring case, with digit runs compared
// by value: 2 before 02b before 3 before 10.
TEST(UserDataTest, LessonFilesComeInAFileManagersOrder) {
    QTemporaryDir folder;
    for (const char* name : {"lesson 10.lesson", "lesson 2.lesson", "Lesson 3.LESSON", "b.lesson", "a.lesson",
                             "lesson 02b.lesson", "notes.txt", "lesson"})
        std::ofstream(folder.filePath(name).toStdString()) << "title \"t\"\n";
    QDir(folder.path()).mkdir("folder.lesson");
    std::vector<std::string> names;
    for (const std::string& file : LessonFilesIn(folder.path().toStdString())) {
        // Each entry is the folder path joined to the name with '/'.
        EXPECT_EQ(file.rfind(folder.path().toStdString() + "/", 0), 0u) << file;
        names.push_back(file.substr(file.rfind('/') + 1));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"a.lesson", "b.lesson", "lesson 2.lesson", "lesson 02b.lesson",
                                               "Lesson 3.LESSON", "lesson 10.lesson"}));
    // Both a missing folder and an empty path give no files.
    EXPECT_TRUE(LessonFilesIn(folder.filePath("none").toStdString()).empty());
    EXPECT_TRUE(LessonFilesIn("").empty());
}

TEST(UserDataTest, ASettingIsRememberedUntilItChanges) {
    // The test's own settings, never the user's.
    QTemporaryDir settings;
    // INI user-scope settings go to the temporary folder.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    RememberSetting("test-key", "");
    // A stored empty value reads back the same as a key that was never stored.
    EXPECT_EQ(RememberedSetting("test-key"), "");
    RememberSetting("test-key", "file:/home/老師/直式.lesson");
    EXPECT_EQ(RememberedSetting("test-key"), "file:/home/老師/直式.lesson");
    RememberSetting("test-key", "compiled");
    EXPECT_EQ(RememberedSetting("test-key"), "compiled");
    EXPECT_EQ(RememberedSetting("never-kept"), "");
}

}  // namespace
