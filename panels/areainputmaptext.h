#ifndef AREAINPUTMAPTEXT_H
#define AREAINPUTMAPTEXT_H

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

/// The text form of an area input map as projects and logs store it: "Map=" and the area of
/// every input number in order, in decimal, at least two digits, joined by "|".
QString areaInputMapText(const QVector<int>& areas);

/// The area lists of every "Map" entry of `content` in order (entries are separated by ":",
/// key and value by "="), skipping entries whose key is in `exceptions`, malformed entries and
/// pieces that are no number. The caller decides whether a list fits its map.
QList<QVector<int>> areaInputMapEntries(const QString& content,
                                        const QStringList& exceptions = QStringList());

/// The area list of the last "Map" entry of `content` that has `count` areas, read as
/// `areaInputMapEntries` reads them; false when no entry has that many.
bool lastAreaInputMapEntry(const QString& content, int count, const QStringList& exceptions,
                           QVector<int>* areas);

#endif
