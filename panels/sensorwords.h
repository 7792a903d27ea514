#ifndef SENSORWORDS_H
#define SENSORWORDS_H

#include <QByteArray>
#include <QString>

// Words the sensor itself reports, shown in the interface's language where the catalogue knows
// them, and as the sensor wrote them otherwise (another sensor's own names).

/// The name of an auxiliary output ("WARN", "FAULT").
QString auxiliaryOutputName(const QByteArray& name);

/// A state the sensor reports for itself or its memory card ("ok", in any case).
QString sensorStateWord(const QString& word);

#endif
