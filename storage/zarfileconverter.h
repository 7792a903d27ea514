#ifndef ZARFILECONVERTER_H
#define ZARFILECONVERTER_H

#include <QString>
#include <QStringList>

class QTextStream;

/// Turns the sibling configuration tool's areas file into area texts of polygon regions.
class ZarFileConverter
{
public:
    /// The region texts of one area, one per region line, each followed by a line feed.
    static QString convertBlock(const QStringList& lines);

    /// The area list text of a whole file for a sensor of `areaCount` areas: area 0, the
    /// file's areas in order, then empty areas. False, with `text` untouched, when the file
    /// has no empty line, or more areas or a block of more regions than a project may hold
    /// (AreaListLimits).
    static bool convert(QTextStream& stream, int areaCount, QString* text);
};

#endif
