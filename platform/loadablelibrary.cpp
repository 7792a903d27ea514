#include "platform/loadablelibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

QStringList LoadableLibrary::programFolders()
{
    const QString program = QCoreApplication::applicationDirPath();
    return {
        program,
        QDir::cleanPath(QDir(program).absoluteFilePath(QStringLiteral(SKARNEL_LOADABLE_INSTALLED))),
        QStringLiteral(SKARNEL_LOADABLE_BUILT)};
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
