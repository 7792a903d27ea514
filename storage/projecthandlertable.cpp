#include "storage/projecthandlertable.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>

void ProjectHandlerTable::add(ProjectManager* handler, int flags)
{
    m_entries.append(HandlerEntry{handler, flags});
}

ProjectManager* ProjectHandlerTable::find(int operation, const QString& path) const
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    // A copy: a handler may be registered while another one runs.
    const QVector<HandlerEntry> entries = m_entries;
    for (const HandlerEntry& entry : entries) {
        if ((entry.flags & operation) && entry.handler &&
            entry.handler->extensions().contains(suffix)) {
            return entry.handler.data();
        }
    }
    return nullptr;
}

QString ProjectHandlerTable::fileDialogFilter(int operation, bool reverseExtensions) const
{
    QStringList filters;
    QStringList allPatterns;
    for (const HandlerEntry& entry : m_entries) {
        const bool serves =
            operation == 0 ? entry.flags == 0 : (entry.flags & operation) == operation;
        if (!serves || !entry.handler) {
            continue;
        }
        QStringList extensions = entry.handler->extensions();
        if (reverseExtensions) {
            std::reverse(extensions.begin(), extensions.end());
        }
        QStringList patterns;
        for (const QString& extension : extensions) {
            patterns.append(QStringLiteral("*.%1").arg(extension));
        }
        const QString joined = patterns.join(QLatin1Char(' '));
        filters.append(QStringLiteral("%1 (%2)").arg(entry.handler->description(), joined));
        allPatterns.append(joined);
    }
    if (filters.size() > 1) {
        filters.prepend(QCoreApplication::translate("FileAreaManager", "All supported types (%1)")
                            .arg(allPatterns.join(QLatin1Char(' '))));
    }
    return filters.join(QStringLiteral(";;"));
}
