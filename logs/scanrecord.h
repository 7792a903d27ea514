#ifndef SCANRECORD_H
#define SCANRECORD_H

#include <QMetaType>
#include <QString>
#include <QVector>

/// One logged scan in flat form, as the recorder builds it and the reader hands it out. In
/// single-echo modes the vectors hold one value per step; in multi-echo modes the echoes of each
/// step, with -1 between steps and none after the last.
struct ScanRecord
{
    QVector<int> distances;
    QVector<int> levels;
    /// Milliseconds.
    quint64 timestamp = 0;
    QVector<int> areaNumbers;
    QVector<int> detections;
    QVector<int> auxiliaries;
    QVector<int> sensorStatus;
    int sensorCount = 0;
    QString logTime;
    /// -1: no variable-area data.
    int variableAreaStep = -1;
    int variableAreaRange = 0;
    int variableAreaLevel = 0;
    int variableAreaPosition = 0;
    int variableAreaOffset = 0;
    bool variableAreaState = false;
    QVector<int> originDistances;
    QVector<int> originLevels;
    QString errorCode;

    bool operator==(const ScanRecord& other) const
    {
        return distances == other.distances && levels == other.levels &&
               timestamp == other.timestamp && areaNumbers == other.areaNumbers &&
               detections == other.detections && auxiliaries == other.auxiliaries &&
               sensorStatus == other.sensorStatus && sensorCount == other.sensorCount &&
               logTime == other.logTime && variableAreaStep == other.variableAreaStep &&
               variableAreaRange == other.variableAreaRange &&
               variableAreaLevel == other.variableAreaLevel &&
               variableAreaPosition == other.variableAreaPosition &&
               variableAreaOffset == other.variableAreaOffset &&
               variableAreaState == other.variableAreaState &&
               originDistances == other.originDistances && originLevels == other.originLevels &&
               errorCode == other.errorCode;
    }
    bool operator!=(const ScanRecord& other) const { return !(*this == other); }
};

Q_DECLARE_METATYPE(ScanRecord)

#endif
