#ifndef REGIONRECTANGLETYPE_H
#define REGIONRECTANGLETYPE_H

#include "areas/kinds/regionsingletype.h"

/// An axis-aligned rectangle, together with the wedge between it and the centre that sees it.
class RegionRectangleType : public RegionSingleType
{
public:
    RegionTypeEnum type() const override { return RectangleType; }
    RegionTypeChar letter() const override { return RectangleChar; }

    QByteArray encodeRegion(const QVector<QPoint>& points, const QPoint& origin, int step,
                            bool* fits = nullptr) const override;
    QVector<QPoint> decodeRegion(const QByteArray& text, const QByteArray& profile,
                                 const QPoint& origin, int* consumed, int step) const override;

    /// Four corners (x1, y1), (x2, y1), (x2, y2), (x1, y2).
    QVector<QPoint> fitPoints(const QVector<QPoint>& points, const QPoint& centre,
                              const QPainterPath& masterOutline) const override;
    QVector<QPoint> insertPoint(const QVector<QPoint>& points, const QPoint& centre,
                                const QPoint& point,
                                const QPainterPath& masterOutline) const override;
    QVector<QPoint> movePoint(const QVector<QPoint>& points, const QPoint& centre, int index,
                              const QPoint& point,
                              const QPainterPath& masterOutline) const override;
    QPainterPath outline(const QVector<QPoint>& points, const QPoint& centre,
                         const QPainterPath& masterOutline) const override;

    /// One coordinate that the user typed into a corner: the x of corner `row`, or its y when
    /// `alongY`.
    struct TypedCoordinate
    {
        int row = 0;
        bool alongY = false;
        int value = 0;
    };
    /// The rectangle, corner i in entry i, that holds every coordinate of `typed` (given in the
    /// order they were typed; a later one wins over an earlier one it contradicts) and keeps
    /// of the four `corners` what the typed ones leave free. Typing four corners row by row, in
    /// either direction round the rectangle, so gives the rectangle they are corners of, where
    /// moving each corner as a drag does would drag the corners typed before along with it.
    static QVector<QPoint> placeTypedCorners(const QVector<QPoint>& corners,
                                             const QVector<TypedCoordinate>& typed);
};

#endif
