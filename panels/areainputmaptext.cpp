#include "panels/areainputmaptext.h"

namespace {

const QString kEntrySeparator = QStringLiteral(":");
const QString kValueSeparator = QStringLiteral("|");
const QString kMapKey = QStringLiteral("Map");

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
        const QStringList pair = entry.split(QLatin1Char('='), Qt::SkipEmptyParts);
        if (pair.size() != 2) {
            continue;
        }
        const QString key = pair.at(0).trimmed();
        if (exceptions.contains(key) || key != kMapKey) {
            continue;
        }
        const QStringList pieces = pair.at(1).trimmed().split(kValueSeparator, Qt::SkipEmptyParts);
        if (pieces.isEmpty()) {
            continue;
        }
        QVector<int> areas;
        areas.reserve(pieces.size());
        for (const QString& piece : pieces) {
            bool ok = false;
            const int area = piece.trimmed().toInt(&ok, 10);
            if (ok) {
                areas.append(area);
            }
        }
        maps.append(areas);
    }
    return maps;
}
