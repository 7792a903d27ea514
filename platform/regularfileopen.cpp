#include "platform/regularfileopen.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int openForReadingWithoutWaiting(const QString& path)
{
    int fd = -1;
    do {
        fd = ::open(QFile::encodeName(path).constData(),
                    O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool openRegularFile(QFile* file, const QString& path, QIODevice::OpenMode mode)
{
    file->close();
    const int fd = openForReadingWithoutWaiting(path);
    if (fd < 0) {
        return false;
    }
    struct stat opened;
    // Reads of the regular file go on as blocking reads do.
    const int flags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || flags < 0 ||
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 ||
        !file->open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}
