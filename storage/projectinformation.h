#ifndef PROJECTINFORMATION_H
#define PROJECTINFORMATION_H

#include <QString>
#include <QStringList>

/// The keys of a project's [Information] lines that decide whether and how it is opened.
struct ProjectInformation
{
    /// "key=value" or "key:value"; a line that does not split into exactly two parts, or whose
    /// key is unknown, is ignored, and a later line overrides an earlier one.
    static ProjectInformation parse(const QStringList& lines);

    /// False for a project saved while the window had no sensor model: its writer put the
    /// information table's placeholder where the model goes.
    bool namesModel() const;

    bool hasProduct = false;
    /// Upper case, as given otherwise.
    QString product;
    bool hasSettingsPerArea = false;
    bool settingsPerArea = false;
    bool hasDetached = false;
    bool detached = false;
};

#endif
