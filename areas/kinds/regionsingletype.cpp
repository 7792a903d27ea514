#include "areas/kinds/regionsingletype.h"

#include <algorithm>

#include "areas/kinds/regionfieldreader.h"
#include "areas/kinds/regionfieldwriter.h"
#include "areas/regiongeometry.h"

QByteArray RegionSingleType::encodeRegion(const QVector<QPoint>&, const QPoint&, int,
                                          bool* fits) const
{
    if (fits) {
        *fits = true;
    }
    return QByteArray();
}

QByteArray RegionSingleType::encodeSections(const QVector<QPoint>&, const QPoint&, int,
                                            bool* fits) const
{
    if (fits) {
        *fits = true;
    }
    return QByteArray();
}

QVector<QPoint> RegionSingleType::decodeRegion(const QByteArray&, const QByteArray&, const QPoint&,
                                               int*, int) const
{
    return QVector<QPoint>();
}

QVector<QPoint> RegionSingleType::decodeSections(const QByteArray&, const QByteArray&,
                                                 const QPoint&, int) const
{
    return QVector<QPoint>();
}

QVector<QPoint> RegionSingleType::fitPoints(const QVector<QPoint>& points, const QPoint&,
                                            const QPainterPath&) const
{
    return points;
}

QVector<QPoint> RegionSingleType::insertPoint(const QVector<QPoint>& points, const QPoint&,
                                              const QPoint&, const QPainterPath&) const
{
    return points;
}

int RegionSingleType::clampDistance(int distance) const
{
    if (!isDependent() || !m_masterType || (m_masterType->type() & kSectionedBit) == 0 ||
        m_masterType->type() == NoType || m_masterSections.isEmpty()) {
        return distance;
    }
    const auto nearest =
        std::min_element(m_masterSections.cbegin(), m_masterSections.cend(),
                         [](const QPoint& a, const QPoint& b) { return a.x() < b.x(); });
    return std::min(distance, nearest->x());
}

namespace {

constexpr int kSingleDistanceWidth = 4;
constexpr int kDistanceStringLength = 5;

}  // namespace

QByteArray RegionSingleType::encodeForwardDistance(const QVector<QPoint>& points,
                                                   const QPoint& origin, int step, bool* fits) const
{
    RegionFieldWriter writer(letter());
    const qint64 distance =
        points.isEmpty() ? 0 : (qint64(points.first().x()) - origin.x()) / effectiveStep(step);
    writer.appendUnsigned(distance, kSingleDistanceWidth);
    return writer.finish(fits);
}

QVector<QPoint> RegionSingleType::decodeForwardDistance(const QByteArray& text,
                                                        const QPoint& origin, int* consumed,
                                                        int step) const
{
    if (!startsWith(text, letter()) || text.size() < kDistanceStringLength) {
        return QVector<QPoint>();
    }
    RegionFieldReader reader(text, 1);
    const qint64 distance = reader.readUnsigned(kSingleDistanceWidth);
    if (consumed) {
        *consumed += kDistanceStringLength;
    }
    // y stays 0 here; fitting moves the point onto the centre's line.
    return {QPoint(saturateToInt(qint64(origin.x()) + scaled(distance, step)), 0)};
}

QVector<QPoint> RegionSingleType::holdAhead(const QVector<QPoint>& points, const QPoint& centre,
                                            int limit)
{
    if (points.isEmpty()) {
        return {centre};
    }
    const int x = std::max(centre.x(), std::min(limit, points.first().x()));
    return {QPoint(x, centre.y())};
}

QVector<QPoint> RegionSingleType::replaced(const QVector<QPoint>& points, int index,
                                           const QPoint& point)
{
    QVector<QPoint> copy = points;
    if (index >= 0 && index < copy.size()) {
        copy[index] = point;
    }
    return copy;
}

QVector<QPoint> RegionSingleType::insertFirstPoint(const QVector<QPoint>& points,
                                                   const QPoint& centre, const QPoint& point,
                                                   const QPainterPath& masterOutline) const
{
    QVector<QPoint> copy = points;
    if (copy.isEmpty()) {
        copy.append(point);
    }
    return fitPoints(copy, centre, masterOutline);
}
