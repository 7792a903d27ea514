#include "areas/kinds/regionpolygontype.h"

#include <algorithm>

#include "areas/kinds/regionfieldreader.h"
#include "areas/kinds/regionfieldwriter.h"
#include "areas/regiongeometry.h"

namespace {

constexpr int kVertexCountWidth = 3;
constexpr int kCoordinateWidth = 4;
constexpr int kPolygonDistanceWidth = 4;
// The sensor's vertex list always holds at least three points; shorter lists are padded.
constexpr int kMinimumCount = 3;
// Far enough behind any centre to stand for the whole backward ray.
constexpr double kBehindCentre = -1e11;
// A profile whose flag is this letter carries a second value per step, which is not used.
constexpr char kTwoValuesFlag = 'Y';

}  // namespace

QByteArray RegionPolygonType::encodeRegion(const QVector<QPoint>& points, const QPoint&, int step,
                                           bool* fits) const
{
    return encodePolygon(points, step, fits, letter(), profileLetter());
}

QByteArray RegionPolygonType::encodePolygon(const QVector<QPoint>& points, int step, bool* fits,
                                            char vertexLetter, char profileChar) const
{
    const int unit = effectiveStep(step);
    if (points.size() > kMaxVertexPoints) {
        // The shape then travels in the range profile that the area writer appends.
        return RegionFieldWriter(profileChar).finish(fits);
    }
    RegionFieldWriter writer(vertexLetter);
    writer.appendUnsigned(std::max(int(points.size()), kMinimumCount), kVertexCountWidth);
    for (const QPoint& point : points) {
        writer.appendSigned(-qint64(point.y()) / unit, kCoordinateWidth);
        writer.appendSigned(qint64(point.x()) / unit, kCoordinateWidth);
    }
    for (int i = points.size(); i < kMinimumCount; ++i) {
        writer.appendSigned(0, kCoordinateWidth);
        writer.appendSigned(0, kCoordinateWidth);
    }
    return writer.finish(fits);
}

QVector<QPoint> RegionPolygonType::decodeRegion(const QByteArray& text, const QByteArray& profile,
                                                const QPoint& origin, int* consumed, int step) const
{
    return decodePolygon(text, profile, origin, consumed, step, letter(), profileLetter(), true);
}

QVector<QPoint> RegionPolygonType::decodePolygon(const QByteArray& text, const QByteArray& profile,
                                                 const QPoint& origin, int* consumed, int step,
                                                 char vertexLetter, char profileChar,
                                                 bool appendOrigin) const
{
    if (startsWith(text, vertexLetter) && text.size() > 4) {
        RegionFieldReader reader(text, 1);
        const qint64 count = reader.readUnsigned(kVertexCountWidth);
        QVector<QPoint> points;
        for (qint64 i = 0; i < count; ++i) {
            const qint64 a = reader.readSigned(kCoordinateWidth);
            const qint64 b = reader.readSigned(kCoordinateWidth);
            const QPoint point(scaled(b, step), scaled(-a, step));
            if (point != origin) {
                points.append(point);
            }
        }
        if (appendOrigin) {
            points.append(origin);
        }
        if (consumed) {
            *consumed += reader.position();
        }
        return points;
    }
    if (startsWith(text, profileChar) && !profile.isEmpty()) {
        // Without a scan geometry the steps have no direction to place the distances on.
        if (m_converter.totalSteps <= 0) {
            return QVector<QPoint>();
        }
        // The count tells the caller where the section text starts in the text it gave us: the
        // distances come from the profile text after the ":", of which the head holds nothing.
        // Counted as well, they would put a sectioned polygon's section text out of reach.
        if (consumed) {
            *consumed += 1;
        }
        return decodeProfile(profile, step);
    }
    return QVector<QPoint>();
}

QVector<QPoint> RegionPolygonType::decodeProfile(const QByteArray& profile, int step) const
{
    const bool twoValues = profile.at(0) == kTwoValuesFlag;
    RegionFieldReader reader(profile, 1);
    QVector<QPoint> points;
    // The writer sends the profile from the geometry's first step on, so the first value belongs
    // to that step, not to step 0.
    qint64 scanStep = m_converter.firstStep;
    while (!reader.atEnd()) {
        const int distance = scaled(reader.readUnsigned(kPolygonDistanceWidth), step);
        const QPointF point =
            m_converter.toPoint(saturateToInt(scanStep), distance, 0.0, QPointF(), -1);
        points.append(roundPoint(point));
        if (twoValues) {
            reader.readUnsigned(kPolygonDistanceWidth);
        }
        ++scanStep;
    }
    return points;
}

QVector<QPoint> RegionPolygonType::fitPoints(const QVector<QPoint>& points, const QPoint& centre,
                                             const QPainterPath&) const
{
    QVector<QPoint> fitted;
    fitted.reserve(points.size() + 1);
    for (const QPoint& point : points) {
        if (point != centre) {
            fitted.append(point);
        }
    }
    fitted.append(centre);
    return fitted;
}

QVector<QPoint> RegionPolygonType::insertPoint(const QVector<QPoint>& points, const QPoint& centre,
                                               const QPoint& point,
                                               const QPainterPath& masterOutline) const
{
    QVector<QPoint> copy = points;
    copy.append(point);
    return fitPoints(copy, centre, masterOutline);
}

QVector<QPoint> RegionPolygonType::movePoint(const QVector<QPoint>& points, const QPoint& centre,
                                             int index, const QPoint& point,
                                             const QPainterPath& masterOutline) const
{
    QVector<QPoint> copy = points;
    if (index >= 0 && index < copy.size()) {
        copy[index] = point;
    }
    return fitPoints(copy, centre, masterOutline);
}

QPainterPath RegionPolygonType::outline(const QVector<QPoint>& points, const QPoint& centre,
                                        const QPainterPath&) const
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    const QVector<QPoint> sorted = sortedByAngle(points, centre);
    const QPointF c(centre);
    const QPointF behind(kBehindCentre, c.y());
    QPolygonF vertices;
    vertices.append(c);
    QPointF previous = c;
    for (const QPoint& point : sorted) {
        if (point == centre) {
            continue;
        }
        // A polygon that wraps behind its centre is closed through the centre instead of
        // cutting across the space behind it.
        if (sorted.size() > 3 && intersectSegments(previous, point, behind, c) == SegmentsCross) {
            vertices.append(c);
        }
        vertices.append(point);
        previous = point;
    }
    vertices.append(c);
    path.addPolygon(vertices);
    path.closeSubpath();
    return path.simplified();
}
