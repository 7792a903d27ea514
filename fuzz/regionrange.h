#ifndef REGIONRANGE_H
#define REGIONRANGE_H

#include <QPoint>
#include <QVector>
#include <cstdlib>

/// Whether every point lies within the range the region fixture's area gives its regions: no
/// text, however hostile, may move a region out of it.
inline bool withinFixtureRange(const QVector<QPoint>& points)
{
    constexpr int kMaxRange = 10000;
    for (const QPoint& point : points) {
        if (std::abs(point.x()) > kMaxRange || std::abs(point.y()) > kMaxRange) {
            return false;
        }
    }
    return true;
}

#endif  // REGIONRANGE_H
