#ifndef LOGCSV_H
#define LOGCSV_H

#include <QByteArray>
#include <QVector>

#include "logs/scanline.h"

// The CSV form of a scan log: a header line, then one line per record, every field followed by
// a comma, the last one too.

/// "Timestamp," then per echo "Distance,Intensity,Area,Detection," and "Auxiliary," for a
/// sensor with auxiliary outputs. The labels name only the first fields of a record line; old
/// files are read that way.
QByteArray csvHeaderLine(int echoCount, bool withAuxiliary);

/// The time stamp, then per step and echo the distance and intensity (0 where the step has no
/// such echo), then every area number, detection and auxiliary value.
QByteArray csvRecordLine(int echoCount, quint64 timestamp, const QVector<EchoSpan>& distances,
                         const QVector<EchoSpan>& levels, const QVector<int>& areaNumbers,
                         const QVector<int>& detections, const QVector<int>& auxiliaries);

#endif
