#ifndef BOUNDEDFILEREAD_H
#define BOUNDEDFILEREAD_H

#include <QByteArray>
#include <QString>

/// How reading a file within bounds ended.
enum class BoundedFileRead
{
    Read,
    /// Nothing is there: no such name, or a name that leads through something other than a
    /// folder.
    Missing,
    /// A folder, a named pipe, a device or a loop of links: not read, and a pipe is not waited
    /// on.
    NotAFile,
    /// Larger than the bound: not read.
    TooLarge,
    /// The opened file lies outside the folder it must be in.
    Outside,
    /// Something is there that could not be opened (not the user's to read) or whose read
    /// failed (a failing stick, a share gone).
    Failed
};

/// Reads the regular file at `path` whole into `bytes` when it holds at most `maxBytes`. With
/// `canonicalFolder` (a folder path with its links followed) the file must lie inside that
/// folder. Every check is made on the file as opened, not on its name: a link that is changed
/// between a check and the read cannot lead the read elsewhere, and a file that grows while it
/// is read is not read past the bound. With `error`, a name that could not be opened, or a file
/// that failed a read, is told there in the system's words.
BoundedFileRead readBoundedFile(const QString& path, qint64 maxBytes,
                                const QString& canonicalFolder, QByteArray* bytes,
                                QString* error = nullptr);

#endif
