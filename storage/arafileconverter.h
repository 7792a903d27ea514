#ifndef ARAFILECONVERTER_H
#define ARAFILECONVERTER_H

#include <QString>
#include <QStringList>

class QTextStream;

/// Turns the area sections of an old project file into area texts of three regions each.
class AraFileConverter
{
public:
    /// The area text of one section (its lines trimmed, the header first), ending in a line
    /// feed; empty when the section has neither 28 nor 72 lines or a point line is not a pair.
    static QString convertArea(const QStringList& lines);

    /// The area list text of a whole file for a sensor of `areaCount` areas: area 0, the
    /// file's areas in order, then empty areas. False, with `text` untouched, when the file
    /// holds no area section, or more area headers than a project may hold beside area 0
    /// (AreaListLimits).
    static bool convert(QTextStream& stream, int areaCount, QString* text);
};

#endif
