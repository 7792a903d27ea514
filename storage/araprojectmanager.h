#ifndef ARAPROJECTMANAGER_H
#define ARAPROJECTMANAGER_H

#include "storage/areatextprojectmanager.h"

/// Imports the areas of the earlier generation's project files.
class AraProjectManager : public AreaTextProjectManager
{
    Q_OBJECT

public:
    explicit AraProjectManager(QWidget* parent = nullptr);

    QString description() const override;
    QStringList extensions() const override;

    /// The area text of one section's trimmed lines, or empty text when it cannot be read.
    static QString convertArea(const QStringList& lines);
};

#endif
