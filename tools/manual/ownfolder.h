#ifndef OWNFOLDER_H
#define OWNFOLDER_H

#include <QString>

/// Makes the folder `path` afresh for this run, emptying what an earlier run of the same user
/// left there. Something of another user's in its place, or a link, is left alone: false, with
/// the reason in `error`.
bool makeOwnFolder(const QString& path, QString* error);

#endif
