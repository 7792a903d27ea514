#ifndef LOGRECORD_H
#define LOGRECORD_H

#include <QString>
#include <QVector>

/// One logged scan in the form in which a scan log stores it: echoes grouped by step.
struct LogRecord
{
    /// Millimetres, the echoes of each step.
    QVector<QVector<int>> distances;
    QVector<QVector<int>> levels;
    /// The sensor's scan time in milliseconds.
    quint64 timestamp = 0;
    // One value per unit, the connected sensor first, in the order of the scan reply.
    QVector<int> areaNumbers;
    QVector<int> detections;
    QVector<int> auxiliaries;
    QVector<int> sensorStatus;
    int sensorCount = 0;
    /// Empty: the local time when the record is written.
    QString logTime;
    /// -1: the record carries no variable-area data.
    int variableAreaStep = -1;
    int variableAreaRange = 0;
    int variableAreaLevel = 0;
    int variableAreaPosition = 0;
    int variableAreaOffset = 0;
    bool variableAreaState = false;
    /// Empty: no origin scan.
    QVector<QVector<int>> originDistances;
    QVector<QVector<int>> originLevels;
    /// Empty: no error.
    QString errorCode;
};

#endif
