// The reading side of the scan log: header, record index, seek and record decoding.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <algorithm>
#include <limits>
#include <thread>

#include <sys/stat.h>

#include "logs/kivloghandler.h"
#include "logs/logcapturemode.h"
#include "logs/logheader.h"
#include "logs/logmodeldefaults.h"
#include "logs/logtext.h"
#include "logs/scanline.h"
#include "platform/regularfileopen.h"

namespace {

const QByteArray kTimestampTag = QByteArrayLiteral("[timestamp]");
// The reading of a log for its index looks whether it was superseded this often.
constexpr qint64 kSliceMs = 20;
// Within one enormous line the index looks at the clock after this many bytes: a damaged file
// may hold gigabytes without a line end.
constexpr qint64 kSkipChunk = 256 * 1024;
// The header is read this many lines at a time between looks at the clock.
constexpr int kHeaderLinesAtOnce = 256;
// How much of a log without records is looked at for its line ends.
constexpr qint64 kLookedAtForLineEnds = 64 * 1024;

QVector<int> parseList(const QByteArray& value)
{
    QVector<int> values;
    const QByteArray text = value.trimmed();
    const char* at = text.constData();
    const char* end = at + text.size();
    while (at < end) {
        const char* next = std::find(at, end, ';');
        if (next > at) {
            values.append(parseLogInt(at, next));
        }
        at = next + 1;
    }
    return values;
}

}  // namespace

int KivLogHandler::readHeader()
{
    Lock lock(m_mutex);
    return readHeaderLocked();
}

bool KivLogHandler::reloadHeader()
{
    Lock lock(m_mutex);
    const int code = readHeaderLocked();
    m_recordReader.seek(0);
    m_currentIndex = 0;
    return code == 0;
}

int KivLogHandler::readHeaderLocked()
{
    LogHeader header;
    header.read(&m_readFile);
    return applyHeader(header);
}

QStringList KivLogHandler::tooLongValues() const
{
    return locked(m_tooLongValues);
}

int KivLogHandler::applyHeader(const LogHeader& header)
{
    m_headerFound = header.hasTags();
    m_tooLongValues.clear();
    int code = 0;
    const auto text = [&](const char* tag) { return decodeLogValue(readValue(header, tag)); };
    m_version = text("[appVersion]");
    if (m_version.isEmpty()) {
        // Logs of the first releases carry no version.
        m_version = QStringLiteral("1.2.5");
    }
    m_model = text("[model]");
    if (m_model.isEmpty()) {
        code = -1;
    }
    m_serialNumber = text("[serialNumber]");
    if (m_serialNumber.isEmpty()) {
        code = -2;
    }

    const LogModelDefaults defaults = logModelDefaults(m_model);
    const struct
    {
        const char* tag;
        int* value;
        int fallback;
        int code;
    } numbers[] = {
        {"[startStep]", &m_startStep, defaults.startStep, -3},
        {"[endStep]", &m_endStep, defaults.endStep, -4},
        {"[frontStep]", &m_frontStep, defaults.frontStep, -5},
        {"[totalSteps]", &m_totalSteps, defaults.totalSteps, -6},
        {"[minDistance]", &m_minDistance, defaults.minDistance, -7},
        {"[maxDistance]", &m_maxDistance, defaults.maxDistance, -8},
        {"[motorSpeed]", &m_motorSpeed, -1, -9},
        {"[scanMsec]", &m_scanMsec, defaults.scanMsec, -10},
    };
    for (const auto& number : numbers) {
        const QByteArray value = readValue(header, number.tag);
        *number.value =
            value.isEmpty() ? -1 : parseLogInt(value.constData(), value.constData() + value.size());
        if (*number.value == -1) {
            *number.value = number.fallback;
            code = number.code;
        }
    }

    m_auxiliaryOutputs = text("[auxiliaryOutputs]");
    m_fileCaptureMode = captureModeFromText(readValue(header, "[captureMode]"));
    m_viewCaptureMode = m_fileCaptureMode;
    if (m_fileCaptureMode == 0) {
        code = -11;
    }
    const struct
    {
        const char* tag;
        QString* text;
        int code;
    } blocks[] = {
        {"[areaRecord]", &m_areaRecord, -12},
        {"[settingRecord]", &m_settingRecord, -13},
        {"[areaInputMapRecord]", &m_areaInputMapRecord, -14},
    };
    for (const auto& block : blocks) {
        if (!header.block(block.tag, block.text)) {
            setError(QStringLiteral("Key %1 does not exist.").arg(QLatin1String(block.tag)));
        } else if (header.isTooLong(block.tag)) {
            setError(QStringLiteral("Key %1 is too long.").arg(QLatin1String(block.tag)));
            m_tooLongValues.append(QLatin1String(block.tag));
        }
        if (block.text->isEmpty()) {
            code = block.code;
        }
    }
    return code;
}

QByteArray KivLogHandler::readValue(const LogHeader& header, const char* tag)
{
    LogHeader::Presence presence = LogHeader::Presence::Missing;
    const QByteArray value = header.value(tag, &presence);
    if (presence == LogHeader::Presence::Missing) {
        setError(QStringLiteral("Key %1 does not exist.").arg(QLatin1String(tag)));
    } else if (presence == LogHeader::Presence::Empty) {
        setError(QStringLiteral("Key %1 is empty.").arg(QLatin1String(tag)));
    } else if (presence == LogHeader::Presence::TooLong) {
        setError(QStringLiteral("Key %1 is too long.").arg(QLatin1String(tag)));
        m_tooLongValues.append(QLatin1String(tag));
    }
    return value;
}

bool KivLogHandler::getDataInit(bool processEvents)
{
    int generation = 0;
    {
        Lock lock(m_mutex);
        if (!m_readFile.isOpen()) {
            setError(QStringLiteral("Log file is not open."));
            return false;
        }
        generation = ++m_generation;
    }
    // Anything that runs while this one lets events in, or reacts to its signals, may close the
    // log, open another or index again; this run then stops without touching the new state.
    const auto superseded = [this, generation] { return m_generation != generation; };

    emit initializationStarted();
    LogHeader header;
    QVector<qint64> index;
    QVector<LogLineSpan> longLines;
    bool read = false;
    if (processEvents) {
        // The file is read on a thread of its own while this one goes on with its events: a
        // header of millions of short lines, or gigabytes of records, take seconds or minutes,
        // and no piece of that work may hold the interface. The signals stay on this thread.
        QEventLoop loop;
        bool toldDone = false;
        std::thread reader([&] {
            read = readForIndex(generation, header, index, longLines, [this](int progress) {
                QMetaObject::invokeMethod(
                    this, [this, progress] { emit initProgress(progress); }, Qt::QueuedConnection);
            });
            // Posting is the thread's last use of anything here.
            QMetaObject::invokeMethod(
                &loop,
                [&] {
                    toldDone = true;
                    loop.quit();
                },
                Qt::QueuedConnection);
        });
        loop.exec();
        if (toldDone) {
            // The thread has nothing left to do but end. Waited for here, its end held the
            // interface for as long as a loaded machine kept the thread from running.
            if (m_finishedIndexing.joinable()) {
                m_finishedIndexing.join();
            }
            m_finishedIndexing = std::move(reader);
        } else {
            // Left by an application that quits: the reading is given up within a slice.
            {
                Lock lock(m_mutex);
                ++m_generation;
            }
            reader.join();
        }
        // What the reading posted is told before the run ends.
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    } else {
        read = readForIndex(generation, header, index, longLines,
                            [this](int progress) { emit initProgress(progress); });
    }
    if (!read || superseded()) {
        emit initializationEnded();
        return false;
    }

    {
        Lock lock(m_mutex);
        if (superseded()) {
            emit initializationEnded();
            return false;
        }
        m_recordIndex = index;
        m_longLines = longLines;
        m_recordCount = index.size();
        m_recordReader.seek(0);
        m_currentIndex = 0;
    }
    emit initProgress(100);
    emit initializationEnded();
    return true;
}

bool KivLogHandler::readForIndex(int generation, LogHeader& header, QVector<qint64>& index,
                                 QVector<LogLineSpan>& longLines,
                                 const std::function<void(int)>& progressed)
{
    const auto superseded = [this, generation] { return m_generation != generation; };
    // The file is read through a handle of its own, without the mutex: the interface thread
    // may ask for a value, close the log or open another meanwhile and never waits for the
    // reading. The handle must reach the very file that was opened.
    QFile file;
    QString name;
    struct stat opened = {};
    {
        Lock lock(m_mutex);
        if (superseded() || ::fstat(m_readFile.handle(), &opened) != 0) {
            return false;
        }
        name = m_fileName;
    }
    struct stat reading = {};
    if (!openRegularFile(&file, name, QIODevice::ReadOnly | QIODevice::Unbuffered) ||
        ::fstat(file.handle(), &reading) != 0 || reading.st_dev != opened.st_dev ||
        reading.st_ino != opened.st_ino) {
        setError(QStringLiteral("File could not be opened."));
        return false;
    }
    QElapsedTimer slice;
    header.begin(&file);
    for (bool headerRead = false; !headerRead;) {
        if (superseded()) {
            return false;
        }
        slice.start();
        do {
            headerRead = header.readSome(kHeaderLinesAtOnce);
        } while (!headerRead && slice.elapsed() < kSliceMs);
    }
    qint64 size = 0;
    int lineLimit = 0;
    {
        Lock lock(m_mutex);
        if (superseded()) {
            return false;
        }
        applyHeader(header);
        m_recordReader.seek(0);
        m_currentIndex = 0;
        size = file.size();
        lineLimit = recordLineLimit();
        if (!m_headerFound) {
            // An empty or foreign file, however large, is not read any further.
            setError(QStringLiteral("The file holds no log header."));
            return false;
        }
    }
    progressed(0);

    LogLineReader reader(&file);
    // The header's lines begin no record: the index goes on from where the header ended.
    reader.seek(header.end());
    int progress = 0;
    for (bool done = false; !done;) {
        if (superseded()) {
            return false;
        }
        const int before = progress;
        slice.start();
        done = indexLines(reader, index, longLines, size, lineLimit, progress, slice);
        if (progress != before) {
            progressed(progress);
        }
    }
    return true;
}

bool KivLogHandler::indexLines(LogLineReader& reader, QVector<qint64>& index,
                               QVector<LogLineSpan>& longLines, qint64 size, int limit,
                               int& progress, const QElapsedTimer& slice)
{
    qint64 start = 0;
    bool matches = false;
    bool finished = false;
    int lines = 0;
    while (reader.skipLine(kTimestampTag, start, matches, kSkipChunk, finished)) {
        if (matches) {
            index.append(start);
        }
        // A record reads no more of a line than this; where the rest ends is kept, so that
        // reading the record never passes it again.
        if (finished && reader.offset() - start > limit) {
            longLines.append({start, reader.offset()});
        }
        if (!finished || (++lines & 1023) == 0) {
            // A log that grows while it is indexed is read to its new end. Counted in bytes
            // passed, the progress moves on within one enormous line too; 100 is left for the end.
            const int now = int(qMin<qint64>(99, reader.offset() * 100 / qMax<qint64>(1, size)));
            if (now != progress || slice.elapsed() >= kSliceMs) {
                progress = now;
                return false;
            }
        }
    }
    return true;
}

KivLogHandler::Recordless KivLogHandler::whyNoRecord()
{
    Lock lock(m_mutex);
    // The header's lines come first: a log written with carriage returns alone shows them in
    // its first line already.
    if (m_readFile.seek(0)) {
        const QByteArray head = m_readFile.read(kLookedAtForLineEnds);
        for (int at = head.indexOf('\r'); at >= 0 && at + 1 < head.size();
             at = head.indexOf('\r', at + 1)) {
            if (head.at(at + 1) != '\n') {
                return Recordless::LoneCarriageReturns;
            }
        }
    }
    // The recorder writes the capture mode before the project and ends every line it writes;
    // a header without the one, or a file without the other at its end, was cut short.
    const qint64 size = m_readFile.size();
    char last = 0;
    if (m_fileCaptureMode == 0 || size <= 0 || !m_readFile.seek(size - 1) ||
        !m_readFile.getChar(&last) || last != '\n') {
        return Recordless::EndsInHeader;
    }
    return Recordless::HeaderOnly;
}

int KivLogHandler::seek(int number)
{
    Lock lock(m_mutex);
    if (number < 0 || number >= m_recordIndex.size()) {
        setError(QStringLiteral("Target position is out of range."));
        return -1;
    }
    m_recordReader.seek(m_recordIndex.at(number));
    m_currentIndex = number;
    return number;
}

int KivLogHandler::readRecord(ScanRecord& out)
{
    bool firstErrorCode = false;
    int number = -1;
    {
        Lock lock(m_mutex);
        number = readRecordLocked(out, firstErrorCode);
    }
    if (firstErrorCode) {
        emit errorCodeExistChanged(true);
    }
    return number;
}

int KivLogHandler::readRecordLocked(ScanRecord& out, bool& firstErrorCode)
{
    const auto fail = [this](const char* message) {
        setError(QString::fromLatin1(message));
        return -1;
    };
    if (m_fileCaptureMode == 0) {
        return fail("Please run getDataInit() first!");
    }
    out.distances.clear();
    out.levels.clear();
    LogLineReader& reader = m_recordReader;
    if (!m_readFile.isOpen()) {
        return fail("Log file is not open.");
    }
    if (reader.atEnd()) {
        return fail("No record found!");
    }
    if (!m_recordIndex.isEmpty()) {
        // The index holds every line that begins a record: the next one is a seek away, and
        // behind the last there is none, however much of the file follows.
        const qint64 at = reader.offset();
        const auto next = std::lower_bound(m_recordIndex.cbegin(), m_recordIndex.cend(), at);
        if (next == m_recordIndex.cend()) {
            return fail("No record found!");
        }
        if (*next != at) {
            reader.seek(*next);
        }
    }
    QByteArray line;
    qint64 start = 0;
    do {
        start = reader.offset();
        if (!readRecordLine(line)) {
            return fail("No record found!");
        }
    } while (!line.startsWith(kTimestampTag));

    if (!readRecordLine(line) || line.trimmed().isEmpty()) {
        return fail("An empty timestamp is found.");
    }
    out.timestamp = line.trimmed().toULongLong();
    if (!readRecordLine(line)) {
        return fail("Log time is not found");
    }
    if (!line.startsWith("[logtime]")) {
        return fail("Log time place order is wrong.");
    }
    if (!readRecordLine(line)) {
        return fail("Log time data is not found");
    }
    m_currentLogTime = decodeLogText(line.trimmed());
    if (!readRecordLine(line)) {
        return fail("Scan record is not found");
    }
    if (!line.startsWith("[scan]")) {
        return fail("Scan place order is wrong.");
    }
    bool cut = false;
    if (!readRecordLine(line, &cut)) {
        return fail("Scan data is not found");
    }
    if (cut) {
        // A part cut in two is none.
        line.truncate(qMax(0, line.lastIndexOf(';')));
    }
    // The sensors send one part per step; one part fewer than the steps is let through.
    const qint64 parts = qint64(line.count(';')) + 1;
    if (parts < qint64(m_endStep) - m_startStep) {
        return fail("Number of scan data is not fit to the steps record.");
    }
    out.distances.reserve(int(parts));
    const char* part = line.constData();
    const char* end = part + line.size();
    for (;;) {
        const char* next = std::find(part, end, ';');
        if (const char* error =
                decodeScanPart(m_fileCaptureMode, part, next, out.distances, out.levels)) {
            return fail(error);
        }
        if (next == end) {
            break;
        }
        part = next + 1;
    }

    QByteArray value;
    const auto optional = [&](const char* tag) {
        // Only the start of the line is looked at: the line behind a record may be enormous.
        if (!reader.lineStartsWith(tag)) {
            return false;
        }
        readRecordLine(line);
        if (!readRecordLine(value)) {
            value.clear();
        }
        return true;
    };
    const auto number = [&](const char* tag, int fallback) {
        return optional(tag) ? parseLogInt(value.constData(), value.constData() + value.size())
                             : fallback;
    };
    const auto list = [&](const char* tag) {
        return optional(tag) ? parseList(value) : QVector<int>{0};
    };
    out.areaNumbers = list("[areaNumber]");
    out.detections = list("[detection]");
    out.auxiliaries = list("[auxiliary]");
    out.sensorStatus = list("[sensorStatus]");
    out.sensorCount = number("[sensorCount]", 0);
    // Origin scans are not handed out. The writer puts them after the variable-area lines, so
    // they are passed over there too: otherwise the error code behind them would be lost.
    const bool originBefore = optional("[originScan]");
    out.originDistances.clear();
    out.originLevels.clear();
    out.variableAreaStep = number("[variableAreaStep]", -1);
    out.variableAreaRange = number("[variableAreaRange]", 0);
    out.variableAreaLevel = number("[variableAreaLevel]", 0);
    out.variableAreaPosition = number("[variableAreaPosition]", 0);
    out.variableAreaOffset = number("[variableAreaOffset]", 0);
    out.variableAreaState = number("[variableAreaState]", 0) == 1;
    if (!originBefore) {
        optional("[originScan]");
    }
    out.errorCode = optional("[errorCode]") ? decodeLogText(value.trimmed()) : QString();
    if (!out.errorCode.isEmpty() && !m_errorCodeExists) {
        m_errorCodeExists = true;
        firstErrorCode = true;
    }

    applyCaptureView(m_fileCaptureMode, m_viewCaptureMode, qint64(m_endStep) - m_startStep + 1,
                     out.distances, out.levels);
    const int read = recordNumberAt(start);
    m_currentIndex = read + 1;
    return read;
}

int KivLogHandler::recordLineLimit() const
{
    const qint64 steps = qint64(m_endStep) - m_startStep + 1;
    return int(qBound<qint64>(kMinRecordLineLength, steps * kRecordLineBytesPerStep,
                              kMaxRecordLineLength));
}

bool KivLogHandler::readRecordLine(QByteArray& line, bool* cutShort)
{
    LogLineReader& reader = m_recordReader;
    const qint64 start = reader.offset();
    bool cut = false;
    if (!reader.readLineHead(line, recordLineLimit(), &cut)) {
        return false;
    }
    if (cutShort) {
        *cutShort = cut;
    }
    if (cut) {
        // The index knows where a long line ends: however long, it is not passed again. Only a
        // log read without its index passes it here.
        const auto found = std::lower_bound(
            m_longLines.cbegin(), m_longLines.cend(), start,
            [](const LogLineSpan& span, qint64 offset) { return span.start < offset; });
        if (found != m_longLines.cend() && found->start == start) {
            reader.seek(found->end);
        } else {
            reader.passLine(std::numeric_limits<qint64>::max());
        }
    }
    return true;
}

int KivLogHandler::recordNumberAt(qint64 offset)
{
    // Counted from the index, so that a damaged record skipped on the way does not shift the
    // numbers of the records after it.
    const auto found = std::lower_bound(m_recordIndex.cbegin(), m_recordIndex.cend(), offset);
    if (found != m_recordIndex.cend() && *found == offset) {
        return int(found - m_recordIndex.cbegin());
    }
    return m_currentIndex;
}
