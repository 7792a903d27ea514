#ifndef REPLACEFILE_H
#define REPLACEFILE_H

#include <QString>

/// Puts the file `source` in the place of `target` in one step, once its content has reached
/// the disk: `target` is either the old file or the whole new one, never a part or nothing.
/// Both must be in the same folder. False (with `error` saying why) leaves both as they were.
bool replaceFile(const QString& source, const QString& target, QString* error);

#endif
