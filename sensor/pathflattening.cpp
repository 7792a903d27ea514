#include "sensor/pathflattening.h"

#include <QLineF>
#include <QVector>

namespace {

// A cubic Bezier curve; a line is one whose inner control points lie at its thirds. Every step
// below is the one Qt takes in QPainterPath::pointAtPercent, in the same order, so that the
// points come out the same to the last bit.
struct Cubic
{
    double x1, y1, x2, y2, x3, y3, x4, y4;

    static Cubic fromPoints(const QPointF& p1, const QPointF& p2, const QPointF& p3,
                            const QPointF& p4)
    {
        return {p1.x(), p1.y(), p2.x(), p2.y(), p3.x(), p3.y(), p4.x(), p4.y()};
    }

    void split(Cubic* first, Cubic* second) const
    {
        const double cx = (x2 + x3) * .5;
        first->x2 = (x1 + x2) * .5;
        second->x3 = (x3 + x4) * .5;
        first->x1 = x1;
        second->x4 = x4;
        first->x3 = (first->x2 + cx) * .5;
        second->x2 = (second->x3 + cx) * .5;
        first->x4 = second->x1 = (first->x3 + second->x2) * .5;

        const double cy = (y2 + y3) * .5;
        first->y2 = (y1 + y2) * .5;
        second->y3 = (y3 + y4) * .5;
        first->y1 = y1;
        second->y4 = y4;
        first->y3 = (first->y2 + cy) * .5;
        second->y2 = (second->y3 + cy) * .5;
        first->y4 = second->y1 = (first->y3 + second->y2) * .5;
    }

    // Halved until the control polygon is within `error` of the chord.
    void addIfClose(double* length, double error) const
    {
        const double chord = QLineF(QPointF(x1, y1), QPointF(x4, y4)).length();
        double polygon = 0.;
        polygon = polygon + QLineF(QPointF(x1, y1), QPointF(x2, y2)).length();
        polygon = polygon + QLineF(QPointF(x2, y2), QPointF(x3, y3)).length();
        polygon = polygon + QLineF(QPointF(x3, y3), QPointF(x4, y4)).length();
        if ((polygon - chord) > error) {
            Cubic first;
            Cubic second;
            split(&first, &second);
            first.addIfClose(length, error);
            second.addIfClose(length, error);
            return;
        }
        *length = *length + polygon;
    }

    double length() const
    {
        double length = 0.0;
        addIfClose(&length, 0.01);
        return length;
    }

    QPointF pointAt(double t) const
    {
        const double mt = 1. - t;
        double x = 0;
        double y = 0;
        {
            double a = x1 * mt + x2 * t;
            double b = x2 * mt + x3 * t;
            const double c = x3 * mt + x4 * t;
            a = a * mt + b * t;
            b = b * mt + c * t;
            x = a * mt + b * t;
        }
        {
            double a = y1 * mt + y2 * t;
            double b = y2 * mt + y3 * t;
            const double c = y3 * mt + y4 * t;
            a = a * mt + b * t;
            b = b * mt + c * t;
            y = a * mt + b * t;
        }
        return QPointF(x, y);
    }
};

/// A line or curve of the path with its length and the length of the path up to its end.
struct Piece
{
    Cubic curve;
    double length = 0;
    double lengthToEnd = 0;
    bool last = false;
};

}  // namespace

QPainterPath flattenPath(const QPainterPath& path, double step)
{
    const int count = path.elementCount();
    QVector<Piece> pieces;
    double total = 0;
    for (int i = 1; i < count; ++i) {
        const QPainterPath::Element& e = path.elementAt(i);
        if (e.type == QPainterPath::LineToElement) {
            const QPointF a = path.elementAt(i - 1);
            const QPointF delta = QPointF(e) - a;
            const double length = QLineF(a, e).length();
            total += length;
            pieces.append({Cubic::fromPoints(a, a + delta / 3, a + 2 * delta / 3, e), length, total,
                           i == count - 1});
        } else if (e.type == QPainterPath::CurveToElement && i + 2 < count) {
            const Cubic curve = Cubic::fromPoints(path.elementAt(i - 1), e, path.elementAt(i + 1),
                                                  path.elementAt(i + 2));
            const double length = curve.length();
            total += length;
            pieces.append({curve, length, total, i + 2 == count - 1});
            i += 2;
        }
    }
    // Points are asked for in order, so the piece that holds the next lies at or after the last.
    int current = 0;
    const auto pointAt = [&](double t) {
        if (count == 0) {
            return QPointF();
        }
        if (count == 1) {
            return QPointF(path.elementAt(0));
        }
        while (current < pieces.size() && !pieces.at(current).last &&
               !(pieces.at(current).lengthToEnd / total >= t)) {
            ++current;
        }
        if (current == pieces.size()) {
            return QPointF();
        }
        const Piece& piece = pieces.at(current);
        const double before = current > 0 ? pieces.at(current - 1).lengthToEnd : 0;
        const double local = (total * t - before) / piece.length;
        return piece.curve.pointAt(qBound(0.0, local, 1.0));
    };
    QPainterPath flat;
    flat.moveTo(pointAt(0));
    for (double t = 0; t < 1; t += step) {
        flat.lineTo(pointAt(t));
    }
    flat.closeSubpath();
    return flat;
}
