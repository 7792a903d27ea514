#ifndef REGULARFILEOPEN_H
#define REGULARFILEOPEN_H

#include <QFile>
#include <QString>

/// Opens `file` on the regular file at `path` for reading with `mode`, judged as opened and
/// without waiting: a named pipe put under the name, even after a look at it, would hold the
/// caller until something wrote to it. False, with `file` closed, for anything but a regular
/// file or a name that cannot be opened.
bool openRegularFile(QFile* file, const QString& path, QIODevice::OpenMode mode);

/// A descriptor open for reading at `path`, opened without waiting (still non-blocking), or -1
/// with errno telling why.
int openForReadingWithoutWaiting(const QString& path);

#endif
