// The writing side of the scan log: header entries and records.
#include <QDateTime>
#include <QStringList>

#include "logs/kivloghandler.h"
#include "logs/logcapturemode.h"
#include "logs/logcsv.h"
#include "logs/logheader.h"
#include "logs/logtext.h"
#include "logs/logworkbook.h"
#include "logs/scanline.h"
#include "sensor/kivinformation.h"

namespace {

// A record is a fixed sequence of tag lines each followed by one value line; a line break inside
// a value would shift every line after it.
QByteArray oneLine(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    bytes.replace('\r', ' ');
    bytes.replace('\n', ' ');
    return bytes;
}

void appendTag(QByteArray& out, const char* tag)
{
    out += tag;
    out += '\n';
}

void appendList(QByteArray& out, const char* tag, const QVector<int>& values)
{
    appendTag(out, tag);
    for (int i = 0; i < values.size(); ++i) {
        if (i > 0) {
            out += ';';
        }
        appendDecimal(out, values.at(i));
    }
    out += '\n';
}

void appendNumber(QByteArray& out, const char* tag, qint64 value)
{
    appendTag(out, tag);
    appendDecimal(out, value);
    out += '\n';
}

template <typename Record>
QByteArray recordText(const Record& r, const QString& logTime, int captureMode, bool withAuxiliary)
{
    const QVector<EchoSpan> distances = stepSpans(r.distances);
    QByteArray out;
    out.reserve(distances.size() * 12 + 512);
    appendTag(out, "[timestamp]");
    appendUnsigned(out, r.timestamp);
    out += '\n';
    appendTag(out, "[logtime]");
    out += logTime.isEmpty() ? QDateTime::currentDateTime()
                                   .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"))
                                   .toLatin1()
                             : oneLine(logTime);
    out += '\n';
    appendTag(out, "[scan]");
    if (captureMode >= 0 && captureMode <= 8) {
        appendScanLine(out, captureMode, distances, stepSpans(r.levels));
        out += '\n';
    }
    appendList(out, "[areaNumber]", r.areaNumbers);
    appendList(out, "[detection]", r.detections);
    if (withAuxiliary) {
        appendList(out, "[auxiliary]", r.auxiliaries);
    }
    appendList(out, "[sensorStatus]", r.sensorStatus);
    appendNumber(out, "[sensorCount]", r.sensorCount);
    if (r.variableAreaStep >= 0) {
        appendNumber(out, "[variableAreaStep]", r.variableAreaStep);
        appendNumber(out, "[variableAreaRange]", r.variableAreaRange);
        appendNumber(out, "[variableAreaLevel]", r.variableAreaLevel);
        appendNumber(out, "[variableAreaPosition]", r.variableAreaPosition);
        appendNumber(out, "[variableAreaOffset]", r.variableAreaOffset);
        appendNumber(out, "[variableAreaState]", r.variableAreaState ? 1 : 0);
    }
    if (!r.originDistances.isEmpty()) {
        appendTag(out, "[originScan]");
        appendScanLine(out, captureMode, stepSpans(r.originDistances), stepSpans(r.originLevels));
        out += '\n';
    }
    if (!r.errorCode.isEmpty()) {
        appendTag(out, "[errorCode]");
        out += oneLine(r.errorCode);
        out += '\n';
    }
    return out;
}

}  // namespace

int KivLogHandler::writeEntry(const QString& tag, int value)
{
    Lock lock(m_mutex);
    const QString text = QString::number(value);
    return writesWorkbook() ? addWorkbookEntry(tag, value, text.size()) : writeLines(tag, text);
}

int KivLogHandler::writeEntry(const QString& tag, long value)
{
    Lock lock(m_mutex);
    const QString text = QString::number(value);
    // A workbook keeps long values as doubles.
    return writesWorkbook() ? addWorkbookEntry(tag, double(value), text.size())
                            : writeLines(tag, text);
}

int KivLogHandler::writeEntry(const QString& tag, const QString& value)
{
    Lock lock(m_mutex);
    return writesWorkbook() ? addWorkbookEntry(tag, value, value.size()) : writeLines(tag, value);
}

template <typename Value>
int KivLogHandler::addWorkbookEntry(const QString& tag, const Value& value, int length)
{
    // The application's name and version and the areas are not kept in workbooks.
    if (tag == QLatin1String("[appName]") || tag == QLatin1String("[appVersion]") ||
        tag == QLatin1String("[areaRecord]")) {
        return 0;
    }
    m_workbook->addEntry(tag, value);
    return tag.size() + length + 2;
}

int KivLogHandler::writeSensorInfo(const KivInformation* information)
{
    if (!information) {
        return 0;
    }
    int count = writeEntry(QStringLiteral("[model]"), decodeLogText(information->productName()));
    count +=
        writeEntry(QStringLiteral("[serialNumber]"), decodeLogText(information->serialNumber()));
    count += writeEntry(QStringLiteral("[startStep]"), information->firstStep());
    count += writeEntry(QStringLiteral("[endStep]"), information->lastStep());
    count += writeEntry(QStringLiteral("[frontStep]"), information->frontStep());
    count += writeEntry(QStringLiteral("[minDistance]"), information->minRange());
    count += writeEntry(QStringLiteral("[maxDistance]"), information->maxRange());
    count += writeEntry(QStringLiteral("[totalSteps]"), information->totalSteps());
    const int motorSpeed = information->motorSpeed();
    count += writeEntry(QStringLiteral("[motorSpeed]"), motorSpeed);
    // Both divisions truncate: 2400 rpm gives 25 ms, 1800 rpm 33 ms; below one turn a second
    // the sensors' usual 25 ms stands in.
    const int turnsPerSecond = motorSpeed / 60;
    count +=
        writeEntry(QStringLiteral("[scanMsec]"), turnsPerSecond > 0 ? 1000 / turnsPerSecond : 25);
    const QString auxiliaryOutputs = decodeLogText(information->auxiliaryOutputs());
    if (!auxiliaryOutputs.isEmpty()) {
        {
            Lock lock(m_mutex);
            m_auxiliaryOutputs = auxiliaryOutputs;
        }
        count += writeEntry(QStringLiteral("[auxiliaryOutputs]"), auxiliaryOutputs);
    }
    return count;
}

int KivLogHandler::writeCaptureMode(int code)
{
    const QByteArray text = captureModeText(code);
    if (text.isEmpty()) {
        return 0;
    }
    Lock lock(m_mutex);
    m_fileCaptureMode = code;
    const QString tag = QStringLiteral("[captureMode]");
    const QString value = QString::fromLatin1(text);
    return writesWorkbook() ? addWorkbookEntry(tag, value, value.size()) : writeLines(tag, value);
}

int KivLogHandler::writeAreaRecord(const QString& text)
{
    return writeEntry(QStringLiteral("[areaRecord]"), text);
}

int KivLogHandler::writeSettingRecord(const QString& text)
{
    return writeEntry(QStringLiteral("[settingRecord]"), text);
}

int KivLogHandler::writeAreaInputMapRecord(const QString& text)
{
    {
        Lock lock(m_mutex);
        if (writesWorkbook()) {
            m_workbook->addAreaInputMap(text);
            return 0;
        }
    }
    return writeEntry(QStringLiteral("[areaInputMapRecord]"), text);
}

int KivLogHandler::writeRecord(const LogRecord& record)
{
    return writeAnyRecord(record, record.logTime);
}

int KivLogHandler::writeScan(const ScanRecord& record)
{
    if (record.distances.isEmpty()) {
        return 0;
    }
    // A scan is logged at the time it is written.
    return writeAnyRecord(record, QString());
}

template <typename Record>
int KivLogHandler::writeAnyRecord(const Record& record, const QString& logTime)
{
    if (m_closed) {
        return -1;
    }
    Lock lock(m_mutex);
    if (writesWorkbook()) {
        // Past the limit a workbook refuses records without a word; the recorder stops there.
        if (m_recordsWritten > m_workbookRecordLimit) {
            return -1;
        }
        const int cells = m_workbook->addRecord(m_recordsWritten, m_startStep, record);
        ++m_recordsWritten;
        return cells;
    }
    if (!m_writeFile.isOpen() ||
        (m_format != QLatin1String("ubh") && m_format != QLatin1String("csv"))) {
        setError(QStringLiteral("Create log file first!"));
        return -1;
    }
    const QByteArray text =
        m_format == QLatin1String("csv")
            ? csvRecordLine(m_echoCount, record.timestamp, stepSpans(record.distances),
                            stepSpans(record.levels), record.areaNumbers, record.detections,
                            record.auxiliaries)
            : recordText(record, logTime, m_fileCaptureMode, !m_auxiliaryOutputs.isEmpty());
    if (!writeBytes(text)) {
        return -1;
    }
    ++m_recordsWritten;
    return text.size();
}

int KivLogHandler::writeLines(const QString& tag, const QString& value)
{
    // A CSV log holds the records alone.
    if (m_format == QLatin1String("csv")) {
        return 0;
    }
    if (m_format != QLatin1String("ubh") || !m_writeFile.isOpen()) {
        setError(QStringLiteral("Create log file first!"));
        return 0;
    }
    QByteArray bytes = tag.toUtf8();
    bytes += '\n';
    const int tagBytes = bytes.size();
    const bool oneLine = !isMultiLineLogTag(tag);
    bytes += oneLine ? encodeLogValue(value) + '\n' : encodeLogBlock(value);
    // What the reader would not read back is not written: a line it cuts, a value or a header
    // longer than it reads, or a one-line value below the lines it looks for those in.
    const int lines = bytes.count('\n');
    qint64 longest = 0;
    for (qint64 start = 0; start < bytes.size();) {
        const qint64 end = bytes.indexOf('\n', int(start));
        longest = qMax(longest, end - start);
        start = end + 1;
    }
    if (longest > LogLineReader::kMaxLineLength ||
        bytes.size() - tagBytes > maxLogValueBytes(tag) ||
        m_headerBytes + bytes.size() > LogHeader::kMaxBytes ||
        (oneLine && m_headerLines >= LogHeader::kValueLineLimit)) {
        setError(QStringLiteral("Key %1 could not be written so that it reads back.").arg(tag));
        return 0;
    }
    if (!writeBytes(bytes)) {
        return 0;
    }
    m_headerBytes += bytes.size();
    m_headerLines += lines;
    return tag.size() + value.size() + 2;
}

bool KivLogHandler::writeBytes(const QByteArray& bytes)
{
    // The file is written unbuffered: what write accepted has reached the system, and a part
    // that did not fit (a full disk) is cut off again, so the log never ends in half a record
    // and a record that did not reach the disk does not count as saved.
    const qint64 end = m_writeFile.pos();
    if (m_writeFile.write(bytes) != bytes.size() || (m_autoFlush && !m_writeFile.flush())) {
        m_writeFile.resize(end);
        m_writeFile.seek(end);
        setError(QStringLiteral("Log file could not be written."));
        return false;
    }
    return true;
}
