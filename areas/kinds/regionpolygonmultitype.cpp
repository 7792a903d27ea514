#include "areas/kinds/regionpolygonmultitype.h"

#include "areas/kinds/regionpolygontype.h"

RegionPolygonMultiType::RegionPolygonMultiType()
    : RegionMultiType(new RegionPolygonType)
{}

RegionPolygonType* RegionPolygonMultiType::polygon() const
{
    return static_cast<RegionPolygonType*>(innerKind());
}

QByteArray RegionPolygonMultiType::encodeRegion(const QVector<QPoint>& points, const QPoint&,
                                                int step, bool* fits) const
{
    syncInnerKind();
    return polygon()->encodePolygon(points, step, fits, letter(), profileLetter());
}

QVector<QPoint> RegionPolygonMultiType::decodeRegion(const QByteArray& text,
                                                     const QByteArray& profile,
                                                     const QPoint& origin, int* consumed,
                                                     int step) const
{
    // Profile points are placed with this kind's own scan geometry.
    syncInnerKind();
    return polygon()->decodePolygon(text, profile, origin, consumed, step, letter(),
                                    profileLetter(), false);
}

// The edits go straight to the inner polygon without synchronising. Its minimum range stays 0,
// so a line end whose ray misses the polygon is joined at the sensor itself.
QVector<QPoint> RegionPolygonMultiType::addLine(const QVector<QPoint>& points, const QLineF& line,
                                                const QPoint& centre)
{
    return polygon()->addLine(points, line, centre);
}

QVector<QPoint> RegionPolygonMultiType::removeLine(const QVector<QPoint>& points,
                                                   const QLineF& line, const QPoint& centre)
{
    return polygon()->removeLine(points, line, centre);
}

QVector<QPoint> RegionPolygonMultiType::addSquare(const QVector<QPoint>& points,
                                                  const QPolygonF& corners, const QPoint& centre)
{
    return polygon()->addSquare(points, corners, centre);
}

QVector<QPoint> RegionPolygonMultiType::removeSquare(const QVector<QPoint>& points,
                                                     const QPolygonF& corners, const QPoint& centre)
{
    return polygon()->removeSquare(points, corners, centre);
}
