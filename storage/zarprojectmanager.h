#ifndef ZARPROJECTMANAGER_H
#define ZARPROJECTMANAGER_H

#include "storage/projectmanager.h"

/// Imports the areas file of the sibling configuration tool.
class ZarProjectManager : public ProjectManager
{
    Q_OBJECT

public:
    explicit ZarProjectManager(QWidget* parent = nullptr);

    QString description() const override;
    QStringList extensions() const override;
    /// Appends one item to `areas`: area 0, the file's areas and empty areas up to the
    /// sensor's area count.
    OperationError read(const QString& path, ProjectSections& sections) override;

    /// The region texts of one area's region lines, each followed by a line feed.
    static QString convertBlock(const QStringList& lines);
};

#endif
