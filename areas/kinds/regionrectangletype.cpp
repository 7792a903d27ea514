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
    // So are four corners that go round the rectangle the other way (corner 1 sharing the x
    // of corner 0): the order in which a user typed them.
    if (points.size() == 4 && ((points.at(1) == QPoint(points.at(2).x(), points.at(0).y()) &&
                                points.at(3) == QPoint(points.at(0).x(), points.at(2).y())) ||
                               (points.at(1) == QPoint(points.at(0).x(), points.at(2).y()) &&
                                points.at(3) == QPoint(points.at(2).x(), points.at(0).y())))) {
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

namespace {

// Which of the rectangle's two x values (and which of its two y values) each corner takes: the
// corners round a rectangle share their x with one neighbour and their y with the other, and
// which neighbour shares which is the one choice left once the corners are in order.
struct CornerLayout
{
    int x[4];
    int y[4];
};

// Corners 0 and 1 share their y: the order the kind itself puts corners in.
constexpr CornerLayout kSharedY{{0, 1, 1, 0}, {0, 0, 1, 1}};
// Corners 0 and 1 share their x.
constexpr CornerLayout kSharedX{{0, 0, 1, 1}, {0, 1, 1, 0}};

struct Placement
{
    QVector<QPoint> corners;
    int contradicted = 0;
    int moved = 0;
};

Placement place(const CornerLayout& layout, const QVector<QPoint>& corners,
                const QVector<RegionRectangleType::TypedCoordinate>& typed)
{
    Placement result;
    int values[2][2] = {{0, 0}, {0, 0}};
    bool given[2][2] = {{false, false}, {false, false}};
    // The latest typing first: it wins, and an earlier one that says otherwise is contradicted.
    for (int i = typed.size() - 1; i >= 0; --i) {
        const RegionRectangleType::TypedCoordinate& t = typed.at(i);
        if (t.row < 0 || t.row > 3) {
            continue;
        }
        const int axis = t.alongY ? 1 : 0;
        const int which = t.alongY ? layout.y[t.row] : layout.x[t.row];
        if (!given[axis][which]) {
            given[axis][which] = true;
            values[axis][which] = t.value;
        } else if (values[axis][which] != t.value) {
            ++result.contradicted;
        }
    }
    // What nobody typed comes from the corners as they are, preferring a value that keeps the
    // rectangle from collapsing onto the other side.
    for (int axis = 0; axis < 2; ++axis) {
        for (int which = 0; which < 2; ++which) {
            if (given[axis][which]) {
                continue;
            }
            const int other = 1 - which;
            int chosen = 0;
            bool have = false;
            for (int row = 0; row < 4; ++row) {
                if ((axis == 0 ? layout.x[row] : layout.y[row]) != which) {
                    continue;
                }
                const int candidate = axis == 0 ? corners.at(row).x() : corners.at(row).y();
                if (!have) {
                    chosen = candidate;
                    have = true;
                }
                if (given[axis][other] && candidate != values[axis][other]) {
                    chosen = candidate;
                    break;
                }
            }
            values[axis][which] = chosen;
            given[axis][which] = true;
        }
    }
    for (int row = 0; row < 4; ++row) {
        const QPoint corner(values[0][layout.x[row]], values[1][layout.y[row]]);
        result.corners.append(corner);
        result.moved += (corner.x() != corners.at(row).x()) + (corner.y() != corners.at(row).y());
    }
    return result;
}

}  // namespace

QVector<QPoint> RegionRectangleType::placeTypedCorners(const QVector<QPoint>& corners,
                                                       const QVector<TypedCoordinate>& typed)
{
    if (corners.size() != 4) {
        return corners;
    }
    const Placement sharedY = place(kSharedY, corners, typed);
    const Placement sharedX = place(kSharedX, corners, typed);
    // The layout that goes against fewer of the user's values, then the one that moves less.
    if (sharedX.contradicted != sharedY.contradicted) {
        return sharedX.contradicted < sharedY.contradicted ? sharedX.corners : sharedY.corners;
    }
    return sharedX.moved < sharedY.moved ? sharedX.corners : sharedY.corners;
}
