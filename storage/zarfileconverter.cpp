#include "storage/zarfileconverter.h"

#include <QLineF>
#include <QPointF>
#include <QTextStream>
#include <QVector>
#include <cmath>
#include <limits>

#include "storage/arealistlimits.h"
#include "storage/importedareatext.h"

namespace {

// Real points are written in metres plus 1000, so that a coordinate never goes negative in
// the file; anything at or below 100 is a marker, of which only the origin means something.
const double kOffset = 1000.0;
const double kRealAbove = 100.0;
const double kOriginTolerance = 1e-12;
// The point that stands for the sensor's origin lies this far out (millimetres), so that a
// polygon through the origin keeps a width at its tip.
const double kOriginDistance = 10.0;

bool isOrigin(const QPointF& point)
{
    return std::abs(point.x()) <= kOriginTolerance && std::abs(point.y()) <= kOriginTolerance;
}

// Halves go towards positive infinity; values beyond the integer range stick to its ends,
// and a value that is no number at all counts as 0.
qint64 roundHalfUp(double value)
{
    const double rounded = std::floor(value + 0.5);
    if (std::isnan(rounded)) {
        return 0;
    }
    const double limit = double(std::numeric_limits<int>::max());
    if (rounded >= limit) {
        return std::numeric_limits<int>::max();
    }
    if (rounded <= -limit) {
        return -std::numeric_limits<int>::max();
    }
    return qint64(rounded);
}

QString pointText(double x, double y)
{
    return QStringLiteral("%1,%2").arg(roundHalfUp(x)).arg(roundHalfUp(y));
}

QString regionPoints(const QString& line)
{
    const QStringList items = line.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (items.size() % 2 != 0) {
        return QString();
    }
    QStringList texts;
    QVector<QPointF> sequence;
    for (int i = 0; i < items.size(); i += 2) {
        QPointF point(items.at(i).toDouble(), items.at(i + 1).toDouble());
        if (point.x() > kRealAbove && point.y() > kRealAbove) {
            point -= QPointF(kOffset, kOffset);
            texts << pointText(point.x() * 1000.0, point.y() * 1000.0);
        }
        sequence << point;
    }

    // An origin between two real points becomes one point near the origin, halfway between
    // the directions of its neighbours.
    QPointF previous;
    QPointF remembered;
    bool hasRemembered = false;
    for (const QPointF& point : qAsConst(sequence)) {
        if (!isOrigin(previous) && isOrigin(point)) {
            remembered = previous;
            hasRemembered = true;
        } else if (isOrigin(previous) && !isOrigin(point) && hasRemembered) {
            QLineF line(QPointF(), (remembered + point) / 2.0);
            line.setLength(kOriginDistance);
            texts << pointText(line.p2().x(), line.p2().y());
            hasRemembered = false;
        }
        previous = point;
    }
    return texts.join(QLatin1Char('|'));
}

}  // namespace

QString ZarFileConverter::convertBlock(const QStringList& lines)
{
    QString text;
    for (int j = 0; j < lines.size(); ++j) {
        text += ImportedAreaText::emptyRegion(j) + regionPoints(lines.at(j)) + QLatin1Char('\n');
    }
    return text;
}

bool ZarFileConverter::convert(QTextStream& stream, int areaCount, QString* text)
{
    QString result;
    QStringList block;
    int next = 1;
    bool sawEmptyLine = false;

    const auto closeBlock = [&]() {
        result += QStringLiteral("Area=%1\n").arg(next) + convertBlock(block) + QLatin1Char('\n');
        block.clear();
        ++next;
    };

    QString line;
    while (stream.readLineInto(&line)) {
        line = line.trimmed();
        if (line.contains(QLatin1Char(':'))) {
            continue;
        }
        if (line.isEmpty()) {
            sawEmptyLine = true;
            closeBlock();
        } else {
            block << line;
        }
        // No sensor numbers more areas or regions, so such a file is refused however it goes
        // on: read to its end, a few megabytes of short lines made a region text of a hundred
        // characters each and held the window for seconds.
        if (next > AreaListLimits::kMaxAreas || block.size() > AreaListLimits::kMaxRegions) {
            return false;
        }
    }
    if (!sawEmptyLine) {
        return false;
    }
    // The last area needs no blank line after it: the end of the file closes it.
    if (!block.isEmpty()) {
        closeBlock();
    }
    *text = ImportedAreaText::complete(result, next, areaCount);
    return true;
}
