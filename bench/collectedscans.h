#ifndef COLLECTEDSCANS_H
#define COLLECTEDSCANS_H

#include <QEvent>
#include <QObject>
#include <QVector>

#include <benchmark/benchmark.h>

#include "sensor/measurementresponse.h"

/// Decoded scans of an emulated model with distances and levels, collected once from a live
/// stream so that a benchmark feeds the same scans to every run.
struct CollectedScans
{
    QVector<MeasurementResponse> scans;
    int maxRange = 0;
    int steps = 0;
};

/// The first 40 scans of $SKARNEL_BENCH_MODEL (the "round" model, the one with the most steps,
/// when unset); null, with the benchmark skipped, when the emulator gave none.
const CollectedScans* collectedScans(benchmark::State& state);

/// Counts a widget's repaints.
class PaintCounter : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return false;
    }

    qint64 paints = 0;
};

#endif
