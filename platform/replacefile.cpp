#include "platform/replacefile.h"

#include <QFile>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

}  // namespace

bool replaceFile(const QString& source, const QString& target, QString* error)
{
    const QByteArray from = QFile::encodeName(source);
    const QByteArray to = QFile::encodeName(target);
    // A rename can reach the disk before the data it names; the new file must not.
    const int fd = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *error = systemError();
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    if (!synced) {
        *error = systemError();
    }
    ::close(fd);
    if (!synced) {
        return false;
    }
    if (::rename(from.constData(), to.constData()) != 0) {
        *error = systemError();
        return false;
    }
    return true;
}
