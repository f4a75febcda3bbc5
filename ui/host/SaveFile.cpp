/*
 * Writes bytes over a file, returning false if the open, a short write, the flush or the close
 * failed.
 */
#include <QFile>

#include "ui/host/SaveFile_qt.h"

bool SaveWholeFile(const std::string& path, const QByteArray& bytes) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    return written && file.error() == QFileDevice::NoError;
}
