#include "ownfolder.h"

#include <QDir>
#include <QFileInfo>

#include <unistd.h>

bool makeOwnFolder(const QString& path, QString* error)
{
    // Emptying a link empties the folder it leads to, wherever that is; and a folder of another
    // user's can be neither emptied nor written to.
    const QFileInfo found(path);
    if (found.isSymLink() ||
        (found.exists() && (!found.isDir() || found.ownerId() != uint(::geteuid())))) {
        *error = QStringLiteral("%1 is not a folder of this user's: remove it").arg(path);
        return false;
    }
    if (found.exists() && !QDir(path).removeRecursively()) {
        *error = QStringLiteral("%1, left by an earlier run, could not be emptied").arg(path);
        return false;
    }
    // Fails as well when something took the name since the look above.
    if (!QDir().mkdir(path)) {
        *error = QStringLiteral("%1 could not be made").arg(path);
        return false;
    }
    return true;
}
