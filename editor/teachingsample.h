#ifndef TEACHINGSAMPLE_H
#define TEACHINGSAMPLE_H

#include <QPointF>
#include <QVector>

/// One scan point after clipping to the teaching region; a scan is a vector of them in step
/// order.
struct TeachingSample
{
    bool inside = false;
    QPointF point;
};

using TeachingSamples = QVector<TeachingSample>;

#endif
