#ifndef REGIONSINGLETYPE_H
#define REGIONSINGLETYPE_H

#include "areas/kinds/regiontype.h"

/// A kind without sections: arcs, rectangles, polygons and the kinds that follow a master.
class RegionSingleType : public RegionType
{
public:
    QByteArray encodeRegion(const QVector<QPoint>& points, const QPoint& origin, int step,
                            bool* fits = nullptr) const override;
    QByteArray encodeSections(const QVector<QPoint>& sections, const QPoint& origin, int step,
                              bool* fits = nullptr) const override;
    QVector<QPoint> decodeRegion(const QByteArray& text, const QByteArray& profile,
                                 const QPoint& origin, int* consumed, int step) const override;
    QVector<QPoint> decodeSections(const QByteArray& text, const QByteArray& profile,
                                   const QPoint& origin, int step) const override;

    QVector<QPoint> fitPoints(const QVector<QPoint>& points, const QPoint& centre,
                              const QPainterPath& masterOutline) const override;
    QVector<QPoint> insertPoint(const QVector<QPoint>& points, const QPoint& centre,
                                const QPoint& point,
                                const QPainterPath& masterOutline) const override;

    /// A dependent kind whose master has sections stops at the master's nearest boundary.
    virtual int clampDistance(int distance) const;

protected:
    // The region string of the kinds that follow a master: the letter and one forward
    // distance from the origin.
    QByteArray encodeForwardDistance(const QVector<QPoint>& points, const QPoint& origin, int step,
                                     bool* fits) const;
    QVector<QPoint> decodeForwardDistance(const QByteArray& text, const QPoint& origin,
                                          int* consumed, int step) const;
    /// The first point held between the centre and `limit` on the centre's line; the centre
    /// alone when there is none.
    static QVector<QPoint> holdAhead(const QVector<QPoint>& points, const QPoint& centre,
                                     int limit);
    /// The one point of a kind that follows a master is placed once and then only moved.
    QVector<QPoint> insertFirstPoint(const QVector<QPoint>& points, const QPoint& centre,
                                     const QPoint& point, const QPainterPath& masterOutline) const;
    /// A copy with the entry at `index` replaced, when there is one.
    static QVector<QPoint> replaced(const QVector<QPoint>& points, int index, const QPoint& point);
};

#endif
