#include "panels/areainputmaptext.h"

namespace {

const QString kEntrySeparator = QStringLiteral(":");
const QString kValueSeparator = QStringLiteral("|");
const QString kMapKey = QStringLiteral("Map");

// The areas of one "Map" entry; false for an entry of another key, of a key in `exceptions`, or
// one that is malformed.
bool mapEntry(const QString& entry, const QStringList& exceptions, QVector<int>* areas)
{
    const QStringList pair = entry.split(QLatin1Char('='), Qt::SkipEmptyParts);
    if (pair.size() != 2) {
        return false;
    }
    const QString key = pair.at(0).trimmed();
    if (exceptions.contains(key) || key != kMapKey) {
        return false;
    }
    const QStringList pieces = pair.at(1).trimmed().split(kValueSeparator, Qt::SkipEmptyParts);
    if (pieces.isEmpty()) {
        return false;
    }
    areas->reserve(pieces.size());
    for (const QString& piece : pieces) {
        bool ok = false;
        const int area = piece.trimmed().toInt(&ok, 10);
        if (ok) {
            areas->append(area);
        }
    }
    return true;
}

}  // namespace

QString areaInputMapText(const QVector<int>& areas)
{
    QStringList numbers;
    numbers.reserve(areas.size());
    for (int area : areas) {
        // Padded, never cut: a number beyond two digits stays whole for the sensor to refuse.
        numbers.append(QStringLiteral("%1").arg(area, 2, 10, QLatin1Char('0')));
    }
    return QStringLiteral("Map=%1").arg(numbers.join(kValueSeparator));
}

QList<QVector<int>> areaInputMapEntries(const QString& content, const QStringList& exceptions)
{
    QList<QVector<int>> maps;
    for (const QString& entry : content.split(kEntrySeparator, Qt::SkipEmptyParts)) {
        QVector<int> areas;
        if (mapEntry(entry, exceptions, &areas)) {
            maps.append(areas);
        }
    }
    return maps;
}

bool lastAreaInputMapEntry(const QString& content, int count, const QStringList& exceptions,
                           QVector<int>* areas)
{
    // From the end, one entry at a time: a section of a million maps costs what its last
    // fitting one costs.
    int end = content.size();
    while (end > 0) {
        const int separator = content.lastIndexOf(kEntrySeparator, end - 1);
        const QString entry = content.mid(separator + 1, end - separator - 1);
        end = separator;
        QVector<int> found;
        if (!entry.isEmpty() && mapEntry(entry, exceptions, &found) && found.size() == count) {
            *areas = found;
            return true;
        }
    }
    return false;
}
