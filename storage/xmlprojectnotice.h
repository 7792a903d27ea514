#ifndef XMLPROJECTNOTICE_H
#define XMLPROJECTNOTICE_H

#include <QCoreApplication>
#include <QString>

class AreaTableModel;

/// What the user is told of the parts of a project that the XML format does not hold: the
/// areas' own parameters and the area input map. Said when a project is exported to XML, and
/// after an import of such a file, with the values the areas hold then.
class XmlProjectNotice
{
    Q_DECLARE_TR_FUNCTIONS(XmlProjectNotice)

public:
    /// For an export: what the file leaves out. Empty when the project has neither part.
    static QString exportNote(const AreaTableModel* areas, bool areaInputMap);
    /// What became of a section of the project that an imported file may not hold.
    enum Absent
    {
        /// The file held it, or the project has none.
        Held,
        /// The project's stays as it was.
        Kept,
        /// Its changes were given up, as the user agreed before the import.
        Dropped
    };
    /// For an import: what the file did not carry, and what the areas hold of each of their
    /// parameters now, in `language`. Empty when the file left nothing of the project as it was.
    static QString importNote(const AreaTableModel* areas, Absent settings, Absent areaInputMap,
                              const QString& language);
    /// Per area parameter, one line: its title, then each value it holds with the areas that
    /// hold it ("Ignore black objects: On in areas 1-30; Off in areas 31").
    static QStringList parameterValues(const AreaTableModel* areas, const QString& language);
    /// The titles of the areas' own parameters, in `language`.
    static QStringList parameterTitles(const AreaTableModel* areas, const QString& language);
    /// Area numbers as ranges: 1, 2, 3, 5 gives "1-3, 5".
    static QString numberRanges(const QList<int>& numbers);
};

#endif
