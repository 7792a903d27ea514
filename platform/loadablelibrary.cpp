#include "platform/loadablelibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

QStringList LoadableLibrary::programFolders()
{
    return programFolders(QCoreApplication::applicationDirPath(),
                          QStringLiteral(SKARNEL_BUILD_TREE),
                          QStringLiteral(SKARNEL_LOADABLE_BUILT));
}

QStringList LoadableLibrary::programFolders(const QString& program, const QString& buildTree,
                                            const QString& built)
{
    QStringList folders{program, QDir::cleanPath(QDir(program).absoluteFilePath(
                                     QStringLiteral(SKARNEL_LOADABLE_INSTALLED)))};
    if (!built.isEmpty() && isWithin(program, buildTree)) {
        folders.append(built);
    }
    return folders;
}

bool LoadableLibrary::isWithin(const QString& folder, const QString& tree)
{
    if (tree.isEmpty() || !QDir::isAbsolutePath(tree) || !QDir::isAbsolutePath(folder)) {
        return false;
    }
    // The program's folder comes with its links resolved, the build's as it was configured:
    // both are compared as given and as they are on disk.
    const QStringList trees{QDir::cleanPath(tree), QFileInfo(tree).canonicalFilePath()};
    const QStringList folders{QDir::cleanPath(folder), QFileInfo(folder).canonicalFilePath()};
    for (const QString& root : trees) {
        if (root.isEmpty()) {
            continue;
        }
        // Below the tree, not beside it: "/b/build-old" is no part of "/b/build".
        const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
        for (const QString& here : folders) {
            if (!here.isEmpty() && (here == root || here.startsWith(prefix))) {
                return true;
            }
        }
    }
    return false;
}

LoadableLibrary::LoadableLibrary(const QString& name, const QStringList& folders)
    : m_name(name)
    , m_folders(folders)
{}

QFunctionPointer LoadableLibrary::resolve(const char* symbol)
{
    m_error.clear();
    const QString file = QStringLiteral("lib%1.so").arg(m_name);
    QStringList reasons;
    for (const QString& folder : qAsConst(m_folders)) {
        if (folder.isEmpty() || !QDir(folder).exists(file)) {
            continue;
        }
        // Not unloaded when this object goes: QLibrary unloads only when asked to.
        QLibrary library(QDir(folder).absoluteFilePath(file));
        if (QFunctionPointer entry = library.resolve(symbol)) {
            return entry;
        }
        reasons << library.errorString();
    }
    m_error = reasons.isEmpty() ? QStringLiteral("%1 was not found in %2")
                                      .arg(file, m_folders.join(QStringLiteral(", ")))
                                : QStringLiteral("%1 could not be loaded: %2")
                                      .arg(file, reasons.join(QStringLiteral("; ")));
    return nullptr;
}
