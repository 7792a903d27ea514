// The replay loops of the log player. They run on the player's two threads and share the
// reader (whose own mutex keeps their reads apart from the interface's seeks); the jump
// reference and the failure count are theirs while they run.
#include "logs/logplayerwidget.h"
#include "logs/thread.h"

namespace {

// Reads beyond this many failures in a row end a run: the end of the log, or damage.
constexpr int kFailedReadLimit = 10;
// A step of this length or more is a pause in the recording, not a rhythm to keep.
constexpr qint64 kGapMsec = 500;

}  // namespace

bool LogPlayerWidget::readForLoop(ScanRecord& record, int& number, bool& failed)
{
    number = m_reader.readRecord(record);
    failed = number < 0;
    if (!failed) {
        record.logTime = m_reader.currentRecordTime();
        return true;
    }
    if (m_failedReads > kFailedReadLimit) {
        return false;
    }
    ++m_failedReads;
    return true;
}

void LogPlayerWidget::pace(qint64 step)
{
    if (step >= kGapMsec) {
        emit timestampGapDetected();
        return;
    }
    m_pacer.load()->wait(int(step));
}

void LogPlayerWidget::replayInTime(const ScanRecord& record, quint64& prevTime, bool& sameTime)
{
    const quint64 timestamp = record.timestamp;
    // Unsigned and compared first: a damaged log may hold any 64-bit time, and a step of 500 ms
    // or more is a gap whatever its size.
    qint64 step = timestamp > prevTime ? qint64(qMin<quint64>(timestamp - prevTime, kGapMsec)) : 0;
    if (sameTime || step == 0) {
        // The first records of a run, equal and earlier timestamps: the scan period.
        step = m_reader.scanMsec();
    }
    pace(step);
    sameTime = prevTime == timestamp;
    prevTime = timestamp;
    m_referenceOutputs = record.detections;
    m_failedReads = 0;
    emitReplies(record);
}

int LogPlayerWidget::playLoop()
{
    Thread& thread = *m_forwardThread;
    emit readingStarted();
    if (isLogOpen() && m_reader.currentIndex() > 0) {
        // The run begins with the record shown last.
        m_reader.seek(m_reader.currentIndex() - 1);
    }
    quint64 prevTime = 0;
    bool sameTime = false;
    while (!thread.stopRequested() && isLogOpen()) {
        ScanRecord record;
        int number = -1;
        bool failed = false;
        if (!readForLoop(record, number, failed)) {
            break;
        }
        if (failed) {
            continue;
        }
        const quint64 timestamp = record.timestamp;
        if (prevTime == 0 || timestamp < prevTime) {
            prevTime = timestamp;
        }
        if (m_referenceOutputs.isEmpty() || m_referenceOutputs.first() < 0) {
            m_referenceOutputs = record.detections;
        }
        emit readingUpdate(number, record.logTime);
        if (m_jumpMode) {
            if (record.detections == m_referenceOutputs) {
                prevTime = timestamp;
                continue;
            }
            m_jumpMode = false;
            thread.stop();
        }
        replayInTime(record, prevTime, sameTime);
    }
    emit readingStopped();
    return 0;
}

int LogPlayerWidget::reversePlayLoop()
{
    Thread& thread = *m_reverseThread;
    emit readingStarted();
    if (isLogOpen() && m_reader.currentIndex() > 0) {
        m_reader.seek(m_reader.currentIndex() - 1);
    }
    quint64 prevTime = 0;
    bool sameTime = false;
    while (!thread.stopRequested() && isLogOpen()) {
        ScanRecord record;
        int number = -1;
        bool failed = false;
        if (!readForLoop(record, number, failed)) {
            break;
        }
        if (failed) {
            continue;
        }
        const quint64 timestamp = record.timestamp;
        if (prevTime == 0 || timestamp < prevTime) {
            prevTime = timestamp;
        }
        if (m_referenceOutputs.isEmpty() || m_referenceOutputs.first() < 0) {
            m_referenceOutputs = record.detections;
        }
        emit readingUpdate(number, record.logTime);
        if (m_jumpMode) {
            if (record.detections == m_referenceOutputs) {
                prevTime = timestamp;
                const int next = m_reader.currentIndex();
                if (next > 1) {
                    // Back to the record before the one just read.
                    m_reader.seek(next - 2);
                    continue;
                }
                // The first record is reached and nothing differs: nothing is shown.
                m_jumpMode = false;
                thread.stop();
                break;
            }
            m_jumpMode = false;
            thread.stop();
            pace(m_reader.scanMsec());
            emitReplies(record);
            break;
        }
        // A plain run reads on forwards from the record shown last, paced as the forward loop.
        replayInTime(record, prevTime, sameTime);
    }
    emit readingStopped();
    return 0;
}

void LogPlayerWidget::emitReplies(const ScanRecord& record)
{
    MeasurementResponse response(m_converter, &m_emptyInformation);
    response.setRanges(record.distances);
    response.setLevels(record.levels);
    response.timestamp = record.timestamp * 1000;
    response.setInputs(record.areaNumbers);
    response.setDetections(record.detections);
    response.setAuxiliaries(record.auxiliaries);
    response.setErrorCodes(record.sensorStatus);
    response.slaveCount = record.sensorCount;
    response.errorText = record.errorCode;
    response.timeText = record.logTime;
    // Consumers place points only for valid responses: a replayed scan is one.
    response.valid = true;
    emit measurementAvailable(response);

    if (record.variableAreaStep >= 0) {
        VariableAreaResponse area(m_converter);
        area.timestamp = response.timestamp;
        area.stepNumber = record.variableAreaStep;
        area.distance = record.variableAreaRange;
        area.intensity = record.variableAreaLevel;
        area.linePosition = record.variableAreaPosition;
        area.lineOffset = record.variableAreaOffset;
        area.present = record.variableAreaState;
        area.valid = true;
        emit variableAreaAvailable(area);
    }
}
