#include "areas/kinds/regionrectangletype.h"

#include <QPolygon>
#include <algorithm>

#include "areas/kinds/regionfieldreader.h"
#include "areas/kinds/regionfieldwriter.h"
#include "areas/regiongeometry.h"

namespace {

constexpr int kFieldWidth = 4;
constexpr int kMinimumLength = 17;
constexpr double kNearCorner = 1e-7;

int quadrant(const QPoint& point, const QPoint& centre)
{
    const qint64 dx = qint64(point.x()) - centre.x();
    const qint64 dy = qint64(point.y()) - centre.y();
    if (dx >= 0) {
        return dy < 0 ? 1 : 2;
    }
    return dy >= 0 ? 3 : 4;
}

}  // namespace

QByteArray RegionRectangleType::encodeRegion(const QVector<QPoint>& points, const QPoint&, int step,
                                             bool* fits) const
{
    const int unit = effectiveStep(step);
    // Only two opposite corners travel; any other count writes the sensor's placeholder.
    QPoint a(-1, 0);
    QPoint b(0, -1);
    if (points.size() == 2) {
        a = points.at(0);
        b = points.at(1);
    } else if (points.size() == 4) {
        a = points.at(0);
        b = points.at(2);
    }
    RegionFieldWriter writer(letter());
    // The sensor counts y to the right: negate first, then divide toward zero.
    writer.appendSigned(-qint64(a.y()) / unit, kFieldWidth);
    writer.appendSigned(qint64(a.x()) / unit, kFieldWidth);
    writer.appendSigned(-qint64(b.y()) / unit, kFieldWidth);
    writer.appendSigned(qint64(b.x()) / unit, kFieldWidth);
    return writer.finish(fits);
}

QVector<QPoint> RegionRectangleType::decodeRegion(const QByteArray& text, const QByteArray&,
                                                  const QPoint&, int* consumed, int step) const
{
    if (!startsWith(text, letter()) || text.size() < kMinimumLength) {
        return QVector<QPoint>();
    }
    RegionFieldReader reader(text, 1);
    const qint64 f1 = reader.readSigned(kFieldWidth);
    const qint64 f2 = reader.readSigned(kFieldWidth);
    const qint64 f3 = reader.readSigned(kFieldWidth);
    const qint64 f4 = reader.readSigned(kFieldWidth);
    const int x1 = scaled(f2, step);
    const int y1 = scaled(-f1, step);
    const int x2 = scaled(f4, step);
    const int y2 = scaled(-f3, step);
    if (consumed) {
        *consumed += reader.position();
    }
    return {QPoint(x1, y1), QPoint(x2, y1), QPoint(x2, y2), QPoint(x1, y2)};
}

QVector<QPoint> RegionRectangleType::fitPoints(const QVector<QPoint>& points, const QPoint& centre,
                                               const QPainterPath&) const
{
    if (points.isEmpty()) {
        return {centre, centre, centre, centre};
    }
    if (points.size() == 1) {
        // One point spans a rectangle symmetric about the sensor, whatever the centre.
        const QPoint p = points.at(0);
        return {QPoint(-p.x(), p.y()), p, QPoint(p.x(), -p.y()), QPoint(-p.x(), -p.y())};
    }
    if (points.size() == 2) {
        const QPoint p1 = points.at(0);
        const QPoint p2 = points.at(1);
        return {p1, QPoint(p2.x(), p1.y()), p2, QPoint(p1.x(), p2.y())};
    }
    // Four corners already in that order are kept as they are: the text and the editor's corner
    // handles rely on it, and rebuilding them from the bounding box would start them at another
    // corner, so a rectangle read from its own text would change.
    if (points.size() == 4 && points.at(1) == QPoint(points.at(2).x(), points.at(0).y()) &&
        points.at(3) == QPoint(points.at(0).x(), points.at(2).y())) {
        return points;
    }
    const QRect box = QPolygon(points).boundingRect();
    const int minX = box.left();
    const int maxX = box.right();
    const int minY = box.top();
    const int maxY = box.bottom();
    return {QPoint(maxX, minY), QPoint(minX, minY), QPoint(minX, maxY), QPoint(maxX, maxY)};
}

QVector<QPoint> RegionRectangleType::insertPoint(const QVector<QPoint>& points,
                                                 const QPoint& centre, const QPoint& point,
                                                 const QPainterPath& masterOutline) const
{
    QVector<QPoint> copy = points;
    if (copy.size() < 4) {
        copy.append(point);
    }
    return fitPoints(copy, centre, masterOutline);
}

QVector<QPoint> RegionRectangleType::movePoint(const QVector<QPoint>& points, const QPoint& centre,
                                               int index, const QPoint& point,
                                               const QPainterPath& masterOutline) const
{
    QVector<QPoint> copy = points;
    if (copy.size() < 4) {
        copy = fitPoints(copy, centre, masterOutline);
    }
    if (index < 0 || index >= points.size() || index >= copy.size()) {
        return copy;
    }
    copy[index] = point;
    // The opposite corner stays; the two neighbours follow the moved one.
    QPoint a = copy.at(0);
    QPoint b = copy.at(2);
    if (index % 2 == 1) {
        a = QPoint(copy.at(3).x(), copy.at(1).y());
        b = QPoint(copy.at(1).x(), copy.at(3).y());
    }
    copy[0] = a;
    copy[1] = QPoint(b.x(), a.y());
    copy[2] = b;
    copy[3] = QPoint(a.x(), b.y());
    return copy;
}

QPainterPath RegionRectangleType::outline(const QVector<QPoint>& points, const QPoint& centre,
                                          const QPainterPath&) const
{
    QVector<QPoint> copy = points;
    if (!copy.isEmpty()) {
        const int first = quadrant(copy.at(0), centre);
        const bool oneQuadrant = std::all_of(copy.cbegin(), copy.cend(), [&](const QPoint& p) {
            return quadrant(p, centre) == first;
        });
        if (oneQuadrant) {
            // Seen from the centre, the nearest corner of a rectangle wholly to one side hides
            // behind the wedge; dropping it keeps the wedge's outline convex.
            int nearest = 0;
            double nearestDistance = pointDistance(centre, copy.at(0));
            for (int i = 1; i < copy.size(); ++i) {
                const double distance = pointDistance(centre, copy.at(i));
                if (distance < nearestDistance) {
                    nearest = i;
                    nearestDistance = distance;
                }
            }
            if (nearestDistance > kNearCorner) {
                copy.remove(nearest);
            }
        }
    }
    QPainterPath path;
    const QPolygon polygon(copy);
    path.addPolygon(QPolygonF(polygon));
    path.closeSubpath();
    if (!polygon.boundingRect().contains(centre)) {
        return unionWithWedges(path, centre);
    }
    return path;
}
