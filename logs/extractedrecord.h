#ifndef EXTRACTEDRECORD_H
#define EXTRACTEDRECORD_H

#include <QByteArray>
#include <QString>
#include <QVector>

#include "logs/logrecord.h"

/// One record of the sensor's own log as the downloader hands it to its writer: the fields of
/// `LogRecord`, with the log time after the variable-area fields.
struct ExtractedRecord
{
    /// Millimetres as the sensor sends them, one echo per step.
    QVector<QVector<int>> distances;
    QVector<QVector<int>> levels;
    /// Milliseconds.
    quint64 timestamp = 0;
    QVector<int> areaNumbers;
    QVector<int> detections;
    QVector<int> auxiliaries;
    QVector<int> sensorStatus;
    int sensorCount = 0;
    int variableAreaStep = -1;
    int variableAreaRange = 0;
    int variableAreaLevel = 0;
    int variableAreaPosition = 0;
    int variableAreaOffset = 0;
    bool variableAreaState = false;
    /// The record's counter, kept as the sensor wrote it.
    QString logTime;
    QVector<QVector<int>> originDistances;
    QVector<QVector<int>> originLevels;
    QString errorCode;
};

/// Reads one record line of the sensor's log (fields separated by ":"). A line of four fields
/// or fewer holds no record: false, `record` untouched. Numbers that are not hexadecimal (or
/// decimal for the area number) read as 0, and digits missing at the end of a field read as 0.
/// `micros`, when given, takes the scan time in microseconds, which the record itself keeps
/// only to the millisecond.
bool parseExtractedRecord(const QByteArray& line, ExtractedRecord* record,
                          quint64* micros = nullptr);

/// The record as the scan log writes it; the variable-area fields keep the log's "none".
LogRecord toLogRecord(const ExtractedRecord& record);

#endif
