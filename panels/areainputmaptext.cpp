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

// The non-empty parts of `text` between `separator`s, as QString::split with
// Qt::SkipEmptyParts gives them but without copying any, and at most `most` + 1 of them: a
// caller that wants no more than `most` need not look further.
QVector<QStringRef> partsOf(const QStringRef& text, QChar separator, int most)
{
    QVector<QStringRef> parts;
    int start = 0;
    const int size = text.size();
    for (int at = 0; at <= size && parts.size() <= most; ++at) {
        if (at == size || text.at(at) == separator) {
            if (at > start) {
                parts.append(text.mid(start, at - start));
            }
            start = at + 1;
        }
    }
    return parts;
}

// How many non-empty parts `text` has between `separator`s, counted without copying.
int partCount(const QStringRef& text, QChar separator)
{
    int parts = 0;
    bool inPart = false;
    for (const QChar c : text) {
        if (c == separator) {
            inPart = false;
        } else if (!inPart) {
            inPart = true;
            ++parts;
        }
    }
    return parts;
}

// Whether `entry` is a "Map" entry of exactly `count` areas, read as `mapEntry` reads it (the
// areas then in `areas`). The pieces are counted before any is read, and the reading stops
// once there are more areas than `count`: an entry that cannot fit costs a look at its
// characters and no more.
bool fittingMapEntry(const QStringRef& entry, int count, const QStringList& exceptions,
                     QVector<int>* areas)
{
    const QVector<QStringRef> pair = partsOf(entry, QLatin1Char('='), 2);
    if (pair.size() != 2) {
        return false;
    }
    const QStringRef key = pair.at(0).trimmed();
    if (key != kMapKey || exceptions.contains(kMapKey)) {
        return false;
    }
    const QStringRef value = pair.at(1).trimmed();
    const int pieces = partCount(value, kValueSeparator.at(0));
    // No piece at all is no map; fewer pieces than areas can give no fitting one.
    if (pieces == 0 || pieces < count) {
        return false;
    }
    areas->reserve(count);
    const QChar separator = kValueSeparator.at(0);
    int start = 0;
    for (int at = 0; at <= value.size(); ++at) {
        if (at < value.size() && value.at(at) != separator) {
            continue;
        }
        bool ok = false;
        const int area = value.mid(start, at - start).trimmed().toInt(&ok, 10);
        start = at + 1;
        if (!ok) {
            continue;
        }
        if (areas->size() == count) {
            return false;
        }
        areas->append(area);
    }
    return areas->size() == count;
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
    // fitting one costs. An entry is looked at in place, and only as far as it can still fit:
    // a section where no map fits then costs one pass over its characters.
    int end = content.size();
    while (end > 0) {
        const int separator = content.lastIndexOf(kEntrySeparator, end - 1);
        const QStringRef entry = content.midRef(separator + 1, end - separator - 1);
        end = separator;
        QVector<int> found;
        if (!entry.isEmpty() && fittingMapEntry(entry, count, exceptions, &found)) {
            *areas = found;
            return true;
        }
    }
    return false;
}
