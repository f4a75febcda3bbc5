#include "ui/host/FileWatcher.h"

#include <QtGlobal>

#if QT_CONFIG(filesystemwatcher)
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QObject>

struct TFileWatcher::Watch {
    QFileSystemWatcher watcher;
    QString file;
    std::function<void()> changed;

    // A file replaced by rename is a new file: the system stops reporting on the old one, so the name is
    // watched afresh after every report. The folder tells when the name comes back.
    void Rewatch() {
        if (QFileInfo::exists(file) && !watcher.files().contains(file)) watcher.addPath(file);
    }
};

TFileWatcher::TFileWatcher(const std::string& path, std::function<void()> changed)
    : watch_(std::make_unique<Watch>()) {
    watch_->file = QFileInfo(QString::fromStdString(path)).absoluteFilePath();
    watch_->changed = std::move(changed);
    watch_->watcher.addPath(QFileInfo(watch_->file).absolutePath());
    watch_->Rewatch();
    Watch* watch = watch_.get();
    QObject::connect(&watch->watcher, &QFileSystemWatcher::fileChanged, [watch](const QString&) {
        watch->Rewatch();
        watch->changed();
    });
    QObject::connect(&watch->watcher, &QFileSystemWatcher::directoryChanged, [watch](const QString&) {
        const bool wasWatched = watch->watcher.files().contains(watch->file);
        watch->Rewatch();
        // A change of the folder matters only when it brought the file (back).
        if (!wasWatched && watch->watcher.files().contains(watch->file)) watch->changed();
    });
}
#else
// A Qt without file watching (the browser's, where lessons are built in): nothing is reported.
struct TFileWatcher::Watch {};

TFileWatcher::TFileWatcher(const std::string&, std::function<void()>) {}
#endif

TFileWatcher::~TFileWatcher() = default;
