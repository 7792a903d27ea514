#include "platform/systemdiskspace.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>

#include <sys/statvfs.h>

bool SystemDiskSpace::query(const QString& path, DiskSpace* space) const
{
    if (path.isEmpty() || !space) {
        return false;
    }
    // The file is often still to be written: its folder names the same file system.
    QFileInfo info(path);
    QString target = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    // A folder that does not exist yet is on the file system of the nearest one that does.
    while (!QFileInfo(target).exists()) {
        const QString parent = QFileInfo(target).absolutePath();
        if (parent == target) {
            return false;
        }
        target = parent;
    }
    struct statvfs stats
    {};
    const QByteArray native = QFile::encodeName(QDir::toNativeSeparators(target));
    int result;
    do {
        result = ::statvfs(native.constData(), &stats);
    } while (result != 0 && errno == EINTR);
    if (result != 0 || stats.f_frsize == 0) {
        return false;
    }
    const double blockBytes = double(stats.f_frsize);
    space->availableKiB = double(stats.f_bavail) * blockBytes / 1024.0;
    space->totalKiB = double(stats.f_blocks) * blockBytes / 1024.0;
    return true;
}

const SystemDiskSpace& SystemDiskSpace::instance()
{
    static const SystemDiskSpace query;
    return query;
}
