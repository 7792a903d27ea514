#ifndef LOADABLELIBRARY_H
#define LOADABLELIBRARY_H

#include <QString>
#include <QStringList>

/// A library of the program's own that is loaded on first use instead of linked, because what
/// it links in turn (a web engine, a sound system) would be a large part of every start-up.
/// Once loaded it stays loaded: the engines behind them do not survive an unload.
class LoadableLibrary
{
public:
    /// Where the program looks for them: beside itself, where an installation puts them, and
    /// in the build that made it.
    static QStringList programFolders();

    /// `name` is the library's name without "lib" and ".so" ("skarnel_webprint").
    LoadableLibrary(const QString& name, const QStringList& folders);

    /// The entry point `symbol` of the first of the folders that holds the library; null, with
    /// the reason in errorString(), when no folder holds it or it cannot be loaded.
    QFunctionPointer resolve(const char* symbol);
    /// Names the library and where it was looked for, or why it did not load.
    QString errorString() const { return m_error; }

private:
    QString m_name;
    QStringList m_folders;
    QString m_error;
};

#endif
