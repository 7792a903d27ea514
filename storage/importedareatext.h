#ifndef IMPORTEDAREATEXT_H
#define IMPORTEDAREATEXT_H

#include <QString>

/// The fixed texts with which the area file imports fill the areas a file does not describe.
class ImportedAreaText
{
public:
    /// "Area=n" and three empty polygon regions, every line ending in a line feed.
    static QString emptyArea(int number);
    /// The text of one empty polygon region numbered `id`, without a line end.
    static QString emptyRegion(int id);
    /// `area` completed to `regions` regions with regions that hold nothing, as the XML reader
    /// completes an area it reads; an area of as many regions or more is given back as it is.
    static QString completed(const QString& area, int regions);
    /// The laser-off area 0 and the empty areas from `next` below `areaCount` around `areas`,
    /// which holds the file's areas 1 to next - 1, each followed by an empty line.
    static QString complete(const QString& areas, int next, int areaCount);
};

#endif
