#ifndef ZARPROJECTMANAGER_H
#define ZARPROJECTMANAGER_H

#include "storage/areatextprojectmanager.h"

/// Imports the areas file of the sibling configuration tool.
class ZarProjectManager : public AreaTextProjectManager
{
    Q_OBJECT

public:
    explicit ZarProjectManager(QWidget* parent = nullptr);

    QString description() const override;
    QStringList extensions() const override;

    /// The region texts of one area's region lines, each followed by a line feed.
    static QString convertBlock(const QStringList& lines);
};

#endif
