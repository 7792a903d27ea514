#include "plot/scenegrid.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kCoarsestCell = 100000.0;
constexpr double kFinestCell = 100.0;
// Far beyond any sensor's range in cells; keeps the radius index within its integer type.
constexpr double kMaxCircles = 1e9;

// Index-based stepping: adding a cell to a far coordinate can round back to the same value.
template <typename Append>
void stepLines(double from, double to, double cell, double lowEdge, double highEdge, Append append)
{
    const double first = std::trunc(from) - std::fmod(std::trunc(from), cell);
    // One more than the quotient: it may round just below a whole number of cells.
    const double count = std::ceil((to - first) / cell) + 1.0;
    if (!std::isfinite(count)) {
        return;
    }
    for (qint64 i = 0; i < count; ++i) {
        const double v = first + i * cell;
        if (v >= to) {
            break;
        }
        if (v > lowEdge && v < highEdge) {
            append(v);
        }
    }
}

}  // namespace

GridLevels gridLevels(double extent)
{
    int count = 1;
    for (double cell = kCoarsestCell; cell > kFinestCell; cell /= 10.0, ++count) {
        // Same as qRound(extent / cell) > 3, without rounding an unbounded quotient to int.
        if (extent / cell >= 3.5) {
            return {cell, count};
        }
    }
    return {kFinestCell, count};
}

PieAngles fieldPieAngles(double opening, double rotation)
{
    // Truncated toward zero to whole sixteenths, as QPainter takes them.
    return {int((opening * 0.5 - rotation) * 16.0), int(opening * -16.0)};
}

void appendGridCircles(GridRadiusBuffer& radii, double cell, double limit, const QRectF& exposed)
{
    if (!(cell > 0.0)) {
        return;
    }
    const QPointF corners[] = {exposed.topLeft(), exposed.topRight(), exposed.bottomLeft(),
                               exposed.bottomRight()};
    double nearest = std::hypot(corners[0].x(), corners[0].y());
    double farthest = nearest;
    for (const QPointF& c : corners) {
        const double d = std::hypot(c.x(), c.y());
        nearest = std::min(nearest, d);
        farthest = std::max(farthest, d);
    }
    const bool containsSensor = exposed.contains(QPointF(0, 0));
    const double end = std::min(limit, farthest);
    // Circles inside the nearest corner cannot show when the sensor is outside E: start there
    // rather than walk every radius from the sensor out.
    const double skipped = containsSensor ? 0.0 : std::floor(nearest / cell) - 1.0;
    const double count = std::ceil(end / cell) + 1.0;
    if (!(count < kMaxCircles) || !(skipped < count)) {
        return;
    }
    for (qint64 i = std::max<qint64>(1, qint64(skipped)); i <= count; ++i) {
        const double radius = i * cell;
        if (radius >= end) {
            break;
        }
        if (containsSensor || radius > nearest) {
            radii.append(radius);
        }
    }
}

void appendGridLines(GridLineBuffer& lines, const QRectF& grid, const QRectF& exposed, double cell)
{
    if (!(cell > 0.0)) {
        return;
    }
    stepLines(grid.x(), grid.x() + grid.width(), cell, exposed.x(), exposed.x() + exposed.width(),
              [&](double x) { lines.append(QLineF(x, grid.y(), x, grid.y() + grid.height())); });
    stepLines(grid.y(), grid.y() + grid.height(), cell, exposed.y(), exposed.y() + exposed.height(),
              [&](double y) { lines.append(QLineF(grid.x(), y, grid.x() + grid.width(), y)); });
}
