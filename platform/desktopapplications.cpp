#include "platform/desktopapplications.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QMimeType>
#include <QSet>
#include <QStandardPaths>
#include <QTextStream>

namespace {

using Groups = QHash<QString, QHash<QString, QString>>;

// The groups and keys of a desktop entry or a mimeapps.list file. Not QSettings: these files
// separate their lists with ";", which QSettings takes for the start of a comment.
Groups readGroups(const QString& path)
{
    Groups groups;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return groups;
    }
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    QString group;
    while (!stream.atEnd()) {
        const QString line = stream.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            group = line.mid(1, line.size() - 2);
            continue;
        }
        const int equals = line.indexOf(QLatin1Char('='));
        if (equals > 0) {
            groups[group].insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
        }
    }
    return groups;
}

QStringList listOf(const QString& value)
{
    return value.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

}  // namespace

DesktopApplications::DesktopApplications()
    : DesktopApplications(QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation),
                          QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
{}

DesktopApplications::DesktopApplications(const QStringList& applicationFolders,
                                         const QStringList& configFolders)
    : m_applicationFolders(applicationFolders)
    , m_configFolders(configFolders)
{}

QStringList DesktopApplications::forType(const QMimeType& type) const
{
    const QStringList names = QStringList{type.name()} + type.aliases();
    const auto namesOne = [&names](const QStringList& types) {
        for (const QString& name : names) {
            if (types.contains(name)) {
                return true;
            }
        }
        return false;
    };

    // The entries installed: the first folder that holds an id has the entry of that id.
    QHash<QString, bool> installed;
    QSet<QString> declaring;
    for (const QString& folder : m_applicationFolders) {
        const QDir root(folder);
        QDirIterator entries(folder, {QStringLiteral("*.desktop")}, QDir::Files,
                             QDirIterator::Subdirectories);
        while (entries.hasNext()) {
            const QString path = entries.next();
            const QString id =
                root.relativeFilePath(path).replace(QLatin1Char('/'), QLatin1Char('-'));
            if (installed.contains(id)) {
                continue;
            }
            const QHash<QString, QString> entry =
                readGroups(path).value(QStringLiteral("Desktop Entry"));
            const bool hidden = entry.value(QStringLiteral("Hidden")) == QLatin1String("true");
            installed.insert(id, !hidden);
            if (!hidden && namesOne(listOf(entry.value(QStringLiteral("MimeType"))))) {
                declaring.insert(id);
            }
        }
    }

    // The associations the user and the system add, make the default or take away.
    QSet<QString> added;
    QSet<QString> removed;
    QStringList lists;
    for (const QString& folder : m_configFolders + m_applicationFolders) {
        lists.append(QDir(folder).filePath(QStringLiteral("mimeapps.list")));
    }
    for (const QString& list : qAsConst(lists)) {
        const Groups groups = readGroups(list);
        for (const QString& name : names) {
            for (const char* group : {"Added Associations", "Default Applications"}) {
                const QStringList ids = listOf(groups.value(QLatin1String(group)).value(name));
                added.unite(QSet<QString>(ids.cbegin(), ids.cend()));
            }
            const QStringList ids =
                listOf(groups.value(QStringLiteral("Removed Associations")).value(name));
            removed.unite(QSet<QString>(ids.cbegin(), ids.cend()));
        }
    }

    QStringList found;
    for (const QString& id : declaring + added) {
        if (installed.value(id) && !removed.contains(id)) {
            found.append(id);
        }
    }
    found.sort();
    return found;
}
