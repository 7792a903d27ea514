#ifndef ARAXPROJECTMANAGER_H
#define ARAXPROJECTMANAGER_H

#include "storage/projectmanager.h"

/// The application's own project file: sections closed by a checksum line.
class AraxProjectManager : public ProjectManager
{
    Q_OBJECT

public:
    explicit AraxProjectManager(QWidget* parent = nullptr);

    QString description() const override;
    QStringList extensions() const override;
    OperationError read(const QString& path, ProjectSections& sections) override;
    DetachedRead detachedRead() const override;
    /// The read itself, which needs nothing of a handler.
    static OperationError readFile(const QString& path, ProjectSections& sections,
                                   const std::atomic<bool>& canceled);
    /// Replaces the file only once the whole project is on disk: any failure leaves an
    /// existing file as it was and answers FileAccessError.
    OperationError write(const QString& path) override;
};

#endif
