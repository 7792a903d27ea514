#ifndef PROJECTHANDLERTABLE_H
#define PROJECTHANDLERTABLE_H

#include <QPointer>
#include <QString>
#include <QVector>

#include "storage/projectmanager.h"

/// One registered handler and the operations (flags of FileAreaManager::OperationTypes) it
/// serves.
struct HandlerEntry
{
    QPointer<ProjectManager> handler;
    int flags = 0;
};

/// The project file handlers in registration order, and the choices made over them.
class ProjectHandlerTable
{
public:
    void add(ProjectManager* handler, int flags);
    QVector<HandlerEntry> entries() const { return m_entries; }

    /// The first handler serving the operation that claims the path's suffix, in any letter
    /// case; null when there is none.
    ProjectManager* find(int operation, const QString& path) const;
    /// The file-dialog filters of the handlers serving every bit of the operation (those
    /// without flags for no operation), preceded by all supported types when more than one.
    QString fileDialogFilter(int operation, bool reverseExtensions) const;

private:
    QVector<HandlerEntry> m_entries;
};

#endif
