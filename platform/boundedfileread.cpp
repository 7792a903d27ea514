#include "platform/boundedfileread.h"

#include <QFile>
#include <limits>

#include <errno.h>
#include <limits.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/regularfileopen.h"

namespace {

/// Closes the descriptor when it goes.
class Descriptor
{
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {}
    ~Descriptor()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

/// The path of the file open at `fd`, links followed as they were when it was opened; empty
/// when the system cannot tell it for certain.
QString openedPath(int fd, const struct stat& opened)
{
    char target[PATH_MAX + 1];
    const QByteArray link = QByteArrayLiteral("/proc/self/fd/") + QByteArray::number(fd);
    const ssize_t length = ::readlink(link.constData(), target, sizeof(target) - 1);
    if (length <= 0 || target[0] != '/') {
        return QString();
    }
    const QString path = QFile::decodeName(QByteArray(target, int(length)));
    // The name must still lead to this very file: one renamed or removed since is not taken.
    struct stat named;
    if (::stat(QFile::encodeName(path).constData(), &named) != 0 || named.st_dev != opened.st_dev ||
        named.st_ino != opened.st_ino) {
        return QString();
    }
    return path;
}

/// The system's words for `code`.
QString errorText(int code)
{
    return QString::fromLocal8Bit(::strerror(code));
}

bool inside(const QString& path, const QString& folder)
{
    return folder == QLatin1String("/") ? path.startsWith(folder)
                                        : path.startsWith(folder + QLatin1Char('/'));
}

}  // namespace

BoundedFileRead readBoundedFile(const QString& path, qint64 maxBytes,
                                const QString& canonicalFolder, QByteArray* bytes, QString* error)
{
    bytes->clear();
    const auto fail = [error](BoundedFileRead result, int code) {
        if (error) {
            *error = errorText(code);
        }
        return result;
    };
    if (error) {
        error->clear();
    }
    maxBytes = qBound<qint64>(0, maxBytes, std::numeric_limits<int>::max() / 2);
    // Without waiting: a named pipe would hold the open until something wrote to it.
    const int fd = openForReadingWithoutWaiting(path);
    if (fd < 0) {
        switch (errno) {
            case ELOOP:
                // Links that lead round in a loop name no file, as a folder names none.
                return BoundedFileRead::NotAFile;
            case ENOENT:
            case ENOTDIR:
            case ENAMETOOLONG:
                return fail(BoundedFileRead::Missing, errno);
            default:
                // A file that is there and not the user's to read is not a file that went away:
                // taken as missing, its refusal went without a word.
                return fail(BoundedFileRead::Failed, errno);
        }
    }
    const Descriptor file(fd);
    struct stat opened;
    if (::fstat(fd, &opened) != 0) {
        return fail(BoundedFileRead::Failed, errno);
    }
    if (!S_ISREG(opened.st_mode)) {
        return BoundedFileRead::NotAFile;
    }
    if (!canonicalFolder.isEmpty() && !inside(openedPath(fd, opened), canonicalFolder)) {
        return BoundedFileRead::Outside;
    }
    if (opened.st_size > maxBytes) {
        return BoundedFileRead::TooLarge;
    }
    // One byte more than the bound tells a file that grew meanwhile.
    bytes->resize(int(qMin<qint64>(maxBytes, opened.st_size) + 1));
    qint64 total = 0;
    while (total < bytes->size()) {
        const ssize_t n = ::read(fd, bytes->data() + total, size_t(bytes->size() - total));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            const int code = errno;
            bytes->clear();
            return fail(BoundedFileRead::Failed, code);
        }
        if (n == 0) {
            break;
        }
        total += n;
        if (total == bytes->size() && total <= maxBytes) {
            bytes->resize(int(qMin<qint64>(maxBytes + 1, total * 2)));
        }
    }
    if (total > maxBytes) {
        bytes->clear();
        return BoundedFileRead::TooLarge;
    }
    bytes->resize(int(total));
    return BoundedFileRead::Read;
}
