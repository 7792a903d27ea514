#ifndef LOGWORKBOOK_H
#define LOGWORKBOOK_H

#include <QHash>
#include <QString>
#include <QVector>

#include "logs/scanline.h"
#include "logs/xlsdocument.h"

/// The Excel form of a scan log: the header entries one per row on the sheet "Info", and each
/// record in a column of its own on the distance and intensity sheets of every exported echo,
/// its steps first, then its unit rows, each label in one row for all records. Kept in memory and
/// saved whole.
class LogWorkbook
{
public:
    /// The most characters a spreadsheet cell shows; longer texts are cut there.
    static constexpr int kCellTextLimit = 32767;

    /// "Info", then "Echo Distance1" ... and "Echo Intensity1" ... for `echoCount` echoes.
    explicit LogWorkbook(int echoCount);

    void addEntry(const QString& tag, int value);
    void addEntry(const QString& tag, double value);
    void addEntry(const QString& tag, const QString& value);
    /// The area input map "Map=a|b|..." as one cell "input -> area" per input.
    void addAreaInputMap(const QString& text);

    /// Adds record `number` (from 0) in column number + 1, its steps numbered from `startStep`;
    /// returns the cells it set.
    template <typename Record>
    int addRecord(int number, int startStep, const Record& record)
    {
        return addRecord(number, startStep, stepSpans(record.distances), stepSpans(record.levels),
                         Units{record.timestamp, record.areaNumbers, record.detections,
                               record.auxiliaries, record.sensorStatus});
    }

    enum SaveResult
    {
        /// The target holds the workbook.
        Saved,
        /// No whole file was written; the target is as it was.
        NotWritten,
        /// The whole workbook is in a file beside the target, which could not be replaced.
        KeptBeside
    };

    /// Saves into a new file in the target's folder and puts it in the target's place only once
    /// it is whole, so that the old target survives every failure. On failure `error` says what
    /// failed and where a whole file was kept.
    SaveResult save(const QString& target, QString* error);

private:
    struct Units
    {
        quint64 timestamp;
        const QVector<int>& areaNumbers;
        const QVector<int>& detections;
        const QVector<int>& auxiliaries;
        const QVector<int>& sensorStatus;
    };

    int addRecord(int number, int startStep, const QVector<EchoSpan>& distances,
                  const QVector<EchoSpan>& levels, const Units& units);
    int addColumn(int sheet, int column, const QString& heading, int startStep,
                  const QVector<EchoSpan>& steps, int echo, const Units& units);
    /// The cell, or none (logged) past the format's limits.
    XlsCell* cell(int sheet, int row, int column);
    int freeInfoRow();
    /// The row of the unit row `label`, the same on every sheet and for every record: records
    /// differ in shape (with or without an area number, a pair or a master and slaves), and a
    /// value must stand under its own label whichever record came first.
    int unitRow(const QString& label);
    void setText(XlsCell* cell, const QString& text);

    XlsDocument m_document;
    int m_echoCount;
    /// The first unit row: below the steps of the first record.
    int m_unitBase = -1;
    QHash<QString, int> m_unitRows;
};

#endif
