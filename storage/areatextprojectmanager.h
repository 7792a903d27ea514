#ifndef AREATEXTPROJECTMANAGER_H
#define AREATEXTPROJECTMANAGER_H

#include <QTextStream>

#include "storage/projectmanager.h"

/// The base of the import handlers whose file turns into one area text.
class AreaTextProjectManager : public ProjectManager
{
    Q_OBJECT

public:
    /// Appends one item to `areas`: area 0, the file's areas and empty areas up to the
    /// sensor's area count.
    OperationError read(const QString& path, ProjectSections& sections) override;

protected:
    /// Turns the whole file into the area text; false when the file has no areas to read.
    using Converter = bool (*)(QTextStream& stream, int areaCount, QString* text);

    /// `unreadable` is logged, with the path, when `convert` finds nothing to read.
    AreaTextProjectManager(Converter convert, const char* unreadable, QWidget* parent);

private:
    Converter m_convert;
    const char* m_unreadable;
};

#endif
