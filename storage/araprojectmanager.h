#ifndef ARAPROJECTMANAGER_H
#define ARAPROJECTMANAGER_H

#include "storage/projectmanager.h"

/// Imports the areas of the earlier generation's project files.
class AraProjectManager : public ProjectManager
{
    Q_OBJECT

public:
    explicit AraProjectManager(QWidget* parent = nullptr);

    QString description() const override;
    QStringList extensions() const override;
    /// Appends one item to `areas`: area 0, the file's areas and empty areas up to the
    /// sensor's area count.
    OperationError read(const QString& path, ProjectSections& sections) override;

    /// The area text of one section's trimmed lines, or empty text when it cannot be read.
    static QString convertArea(const QStringList& lines);
};

#endif
