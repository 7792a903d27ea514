#include "logs/logextractordownloader.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <cmath>

#include "areas/abstractareatablemodel.h"
#include "framework/linkloss.h"
#include "framework/settingsdialog.h"
#include "logs/logslogging.h"
#include "sensor/exchangesequence.h"
#include "sensor/kivdevice.h"
#include "sensor/qzelconnection.h"

namespace {

// Records of the sensor's own log carry range, intensity and outputs: the scan log's mode 6.
constexpr int kCaptureMode = 6;
// The counter the sensor gives its records runs up to this value, then starts at 0 again.
constexpr qint64 kCounterWrap = 999999999;
// A connection reports itself lost after this many failed exchanges unless it says otherwise.
constexpr int kDefaultLostRetries = 5;
// A record more than this many scan periods after the one before it was not logged in one run.
constexpr qint64 kGapScans = 40;
// Between two looks at the SD card while it is being erased.
constexpr unsigned long kErasePollMs = 25;
// A stopped stream is over once no record came for this long.
constexpr int kStreamQuietMs = 500;
// The writer's pause when the download thread has nothing for it yet.
constexpr unsigned long kWriterIdleMs = 1;

quint64 hexNumber(const QByteArray& text)
{
    bool ok = false;
    const quint64 value = text.trimmed().toULongLong(&ok, 16);
    return ok ? value : 0;
}

}  // namespace

LogExtractorDownloader::LogExtractorDownloader(QObject* parent)
    : QObject(parent)
    , m_downloadThread([](void* self) { return static_cast<LogExtractorDownloader*>(self)->run(); },
                       this)
    , m_writerThread(
          [](void* self) { return static_cast<LogExtractorDownloader*>(self)->writeLoop(); }, this)
{
    connect(&m_downloadThread, &Thread::finished, this,
            &LogExtractorDownloader::downloadThreadFinished, Qt::QueuedConnection);
}

LogExtractorDownloader::~LogExtractorDownloader()
{
    // Both loops use the writer and the queue, which go before the threads do.
    m_downloadThread.stop();
    m_writerThread.stop();
}

void LogExtractorDownloader::setDevice(KivDevice* device)
{
    m_device = device;
}

bool LogExtractorDownloader::isRunning() const
{
    return m_downloadThread.isRunning() || m_writerThread.isRunning();
}

qint64 LogExtractorDownloader::counterDifference(const QByteArray& current,
                                                 const QByteArray& previous)
{
    bool currentOk = false;
    bool previousOk = false;
    const qint64 now = current.toLongLong(&currentOk);
    const qint64 before = previous.toLongLong(&previousOk);
    // A counter outside the sensor's range is as unreadable as one that is no number, and the
    // difference of two within it cannot overflow.
    const auto counts = [](qint64 counter) { return counter >= 0 && counter <= kCounterWrap; };
    if (!currentOk || !previousOk || !counts(now) || !counts(before)) {
        return 0;
    }
    if (now == 0 && before == kCounterWrap) {
        return 1;
    }
    return now - before;
}

quint64 LogExtractorDownloader::timeDistance(quint64 time, quint64 previous)
{
    return time >= previous ? time - previous : previous - time;
}

bool LogExtractorDownloader::linkUp() const
{
    KivDevice* device = m_device;
    return device && device->isConnected();
}

bool LogExtractorDownloader::start()
{
    KivDevice* device = m_device;
    if (!device || !device->isConnected()) {
        emit downloadErrorHappened(tr("The sensor is not connected."));
        return false;
    }
    if (isRunning()) {
        return false;
    }
    m_savedRecords = 0;
    // A status kept from an earlier command would end the new download at once.
    device->clearError();
    if (m_operationMode == CLEAR_MODE) {
        m_downloadThread.start();
        return true;
    }
    if (m_fileName.isEmpty()) {
        emit downloadErrorHappened(tr("No output file is set."));
        return false;
    }
    if (!m_writer.create(m_fileName)) {
        emit downloadErrorHappened(tr("The log file could not be created."));
        return false;
    }
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        m_queue.clear();
    }
    m_writeFailed = false;
    m_writer.setAutoFlush(true);
    m_writer.setCaptureMode(kCaptureMode);
    m_writer.writeSensorInfo(device->getInformation(false));
    m_writer.writeCaptureMode(kCaptureMode);
    if (m_includeProject) {
        writeHeader();
    }
    {
        // These exchanges keep the window waiting on a slow sensor: the user may cancel them,
        // as any wait of the sensor's, and nothing is downloaded then.
        const QString operation = tr("Starting the log download");
        const ExchangeSequence sequence(device, operation);
        const auto cancelled = [this, &sequence, &operation] {
            if (!sequence.isCancelled()) {
                return false;
            }
            m_writer.close();
            QFile::remove(m_fileName);
            emit downloadErrorHappened(LinkLoss::cancelledText(operation) + QLatin1Char('\n') +
                                       tr("Nothing was downloaded."));
            return true;
        };
        m_availableRecords = hexNumber(device->getInformation(true)->value("log_records", "0"));
        if (cancelled()) {
            return false;
        }
        if (m_requestedRecords == 0) {
            m_requestedRecords = m_availableRecords.load();
        }
        m_requestedRecords =
            quint64(qMax<qint64>(0, device->setLogReadPosition(qint64(m_requestedRecords.load()))));
        if (cancelled()) {
            return false;
        }
        // A refused position leaves nothing to stream, and nobody would read what came.
        if (m_continuous && m_requestedRecords > 0) {
            device->startLogTransfer(m_developerMode);
        }
    }
    m_writerThread.start();
    m_downloadThread.start();
    return true;
}

void LogExtractorDownloader::writeHeader()
{
    // A source the shell never gave, or one gone already, leaves its block empty: the header
    // keeps the same tags either way.
    const QString areas = m_areasSource ? m_areasSource->localContent() : QString();
    const QString settings = m_settingsSource ? m_settingsSource->content() : QString();
    const QString map = m_areaInputMapSource ? m_areaInputMapSource->content() : QString();
    m_writer.writeAreaRecord(areas);
    m_writer.writeSettingRecord(settings);
    m_writer.writeAreaInputMapRecord(map);
}

bool LogExtractorDownloader::stop()
{
    if (!m_downloadThread.isRunning()) {
        return false;
    }
    // The download thread tells a streaming sensor to stop itself: it is the only thread that
    // talks on the link while it runs.
    m_downloadThread.stop();
    return true;
}

void LogExtractorDownloader::downloadThreadFinished()
{
    if (m_writerThread.isRunning()) {
        m_writerThread.stop();
    }
    emit downloadFinished();
}

int LogExtractorDownloader::run()
{
    if (!m_device) {
        return 0;
    }
    if (m_operationMode == DOWNLOAD_MODE) {
        downloadLoop();
    } else {
        erase();
    }
    return 0;
}

void LogExtractorDownloader::emitProgress(double percent, bool roundDown)
{
    emit downloadProgressing(int(roundDown ? std::floor(percent) : std::round(percent)));
}

void LogExtractorDownloader::downloadLoop()
{
    const QString withErrors = tr("Log extraction finished with errors.");
    if (m_availableRecords == 0) {
        finishWriting();
        emit downloadErrorHappened(tr("No record to extract."));
        return;
    }
    const quint64 requested = m_requestedRecords;
    if (requested == 0) {
        // The sensor refused the read position: nothing came, and nothing may pass for done.
        finishWriting();
        emit downloadErrorHappened(withErrors + QLatin1Char('\n') +
                                   tr("Please download the log again."));
        return;
    }
    m_downloadedRecords = 0;
    QElapsedTimer timer;
    timer.start();
    quint64 recordsAtLastRate = 0;
    quint64 previousTime = 0;
    QByteArray previousCounter;
    int emptyReplies = 0;
    int lostRetries = kDefaultLostRetries;
    // The link stays the device's while this thread runs: a loss is taken down only after the
    // download has stopped.
    QZelConnection* link = nullptr;
    if (KivDevice* device = m_device) {
        link = device->connection();
        if (link) {
            lostRetries = link->lostRetries();
        }
    }
    const int maxEmptyReplies = lostRetries - 1;
    const quint64 gapLimit = quint64(kGapScans) * quint64(qMax(0, m_scanPeriod));
    bool failDetected = false;
    bool sensorError = false;
    QByteArray refusedStatus;
    bool checkLast = false;
    qint64 counterStep = 0;
    while (linkUp() && !m_downloadThread.stopRequested() && emptyReplies < maxEmptyReplies &&
           m_downloadedRecords < requested && !sensorError && !m_writeFailed) {
        KivDevice* device = m_device;
        if (!device) {
            break;
        }
        const QByteArray reply = device->readLogRecord(m_continuous, m_developerMode);
        if (reply.isEmpty()) {
            const QByteArray status = device->lastStatus();
            if (status.contains("61")) {
                sensorError = true;
                device->clearError();
            } else if (!status.isEmpty()) {
                // The sensor answered, but with no record: said at the end, with its status.
                refusedStatus = status;
                device->clearError();
            }
            ++emptyReplies;
            continue;
        }
        const quint64 downloaded = ++m_downloadedRecords;
        emptyReplies = 0;
        if (timer.elapsed() > m_progressInterval) {
            emitProgress(100.0 * double(downloaded) / double(requested), false);
            // The interval the restart returns is never shorter than the one just compared, so
            // it is not zero.
            const qint64 elapsed = timer.restart();
            if (elapsed > 0) {
                m_rate =
                    std::llround(double(downloaded - recordsAtLastRate) * 1000.0 / double(elapsed));
            }
            recordsAtLastRate = downloaded;
        }
        ExtractedRecord record;
        quint64 time = 0;
        if (!parseExtractedRecord(reply, &record, &time)) {
            continue;
        }
        const QByteArray counter = reply.left(reply.indexOf(':'));
        if (previousTime == 0) {
            previousTime = time;
        }
        if (previousCounter.isEmpty()) {
            previousCounter = counter;
        }
        const quint64 step = timeDistance(time, previousTime);
        if (m_extractFailSupport && downloaded == requested) {
            checkLast = true;
            counterStep = counterDifference(counter, previousCounter);
        }
        previousTime = time;
        previousCounter = counter;
        if (checkLast && (step >= gapLimit || counterStep < 0)) {
            failDetected = true;
            continue;
        }
        std::lock_guard<std::mutex> locker(m_mutex);
        m_queue.append(std::move(record));
    }

    const bool stopped = m_downloadThread.stopRequested();
    if (m_continuous && (stopped || m_writeFailed) && linkUp()) {
        if (KivDevice* device = m_device) {
            device->stopLogTransfer();
            // Records the sensor sent before it stopped may still be on their way, more of
            // them than the stop's short wait takes in on a fast link: they are taken off here,
            // so that the next exchange finds the link quiet. The sensor answers the stop after
            // the last of them, so a pause in the records (a busy sensor or host) ends nothing
            // while that answer is still owed.
            QByteArray late;
            while (device->isConnected() && (device->receiveCommand("LP", late, kStreamQuietMs) ||
                                             device->owesReply("ST"))) {
            }
        }
    }
    const bool written = finishWriting();
    m_savedRecords = quint64(qMax(0, m_writer.recordsWritten()));
    const quint64 downloaded = m_downloadedRecords;
    // An outcome short of the whole log says how much of it the file holds: the user decides
    // from that whether to download again.
    const auto saved = [requested](quint64 records) {
        return tr("%1 of %2 records were saved to the file.").arg(records).arg(requested);
    };
    if (failDetected || sensorError) {
        // Never below zero: a sensor that failed on the first record delivered none.
        const quint64 kept = downloaded > 0 ? downloaded - 1 : 0;
        m_downloadedRecords = kept;
        emitProgress(100.0 * double(kept) / double(requested), true);
        emit downloadErrorHappened(withErrors + QLatin1Char('\n') + saved(kept) +
                                   QLatin1Char('\n') + tr("Please download the log again."));
        return;
    }
    emitProgress(100.0 * double(downloaded) / double(requested), false);
    if (!written) {
        emit downloadErrorHappened(withErrors + QLatin1Char('\n') +
                                   tr("The file could not be written.") + QLatin1Char('\n') +
                                   saved(quint64(qMax(0, m_writer.recordsWritten()))));
    } else if (stopped) {
        // The user decides from the count whether the file serves or the log is wanted whole.
        emit downloadErrorHappened(tr("Log extraction stopped by the user") + QLatin1Char('\n') +
                                   saved(m_savedRecords));
    } else if (downloaded >= requested) {
        emit downloadErrorHappened(tr("Log extraction finished."));
    } else if (link && link->isLost()) {
        emit downloadCriticalHappened(
            tr("Log extraction stopped: %1.").arg(LinkLoss::causeText(link->lossReason())) +
            QLatin1Char('\n') +
            tr("%1 of %2 records were saved to the file.").arg(downloaded).arg(requested));
    } else if (!refusedStatus.isEmpty()) {
        emit downloadCriticalHappened(withErrors + QLatin1Char('\n') +
                                      tr("The sensor refused to send record %1 (status %2).")
                                          .arg(downloaded + 1)
                                          .arg(QString::fromLatin1(refusedStatus)) +
                                      QLatin1Char('\n') + saved(downloaded));
    } else {
        emit downloadCriticalHappened(withErrors + QLatin1Char('\n') +
                                      tr("The sensor stopped sending records.") +
                                      QLatin1Char('\n') + saved(downloaded));
    }
}

bool LogExtractorDownloader::finishWriting()
{
    // The writer empties the queue before it closes the file, so the outcome below speaks of
    // the file as it stands.
    m_writerThread.stop();
    return !m_writeFailed;
}

int LogExtractorDownloader::writeLoop()
{
    while (m_writer.isOpen()) {
        m_mutex.lock();
        if (m_queue.isEmpty()) {
            m_mutex.unlock();
            if (m_writerThread.stopRequested()) {
                break;
            }
            QThread::msleep(kWriterIdleMs);
            continue;
        }
        const ExtractedRecord record = m_queue.takeFirst();
        m_mutex.unlock();
        if (m_writer.writeRecord(toLogRecord(record)) < 0) {
            // A workbook that is full refuses without an error text of its own.
            qCWarning(lcLogs).noquote()
                << "Log extraction stopped: record" << m_writer.recordsWritten() + 1
                << "could not be written to" << m_writer.fileName()
                << "- last error:" << m_writer.lastError();
            m_writeFailed = true;
            std::lock_guard<std::mutex> locker(m_mutex);
            m_queue.clear();
            break;
        }
    }
    if (m_writer.isOpen() && !m_writer.close()) {
        qCWarning(lcLogs).noquote()
            << "Log extraction could not close" << m_writer.fileName() << m_writer.lastError();
        m_writeFailed = true;
    }
    return 0;
}

void LogExtractorDownloader::erase()
{
    KivDevice* device = m_device;
    if (!device || !device->isConnected()) {
        emit downloadErrorHappened(tr("The sensor is not connected."));
        return;
    }
    if (!device->eraseLog()) {
        emit downloadErrorHappened(tr("Log erase finished with error."));
        return;
    }
    for (;;) {
        // A link lost while erasing would keep the last "erasing" for ever: like a device
        // that went, it ends the wait without a word.
        device = m_device;
        if (!device || !device->isConnected() || m_downloadThread.stopRequested()) {
            return;
        }
        // The interface thread reads the device's information table all the while: this
        // thread reads a table of its own and hands the interface thread the text.
        const QByteArray text = device->readInformationText();
        if (!text.isEmpty()) {
            emit informationRead(text);
            KivInformation information;
            information.load(text);
            if (information.isValid() && information.value("sdcard_state") != "erasing") {
                break;
            }
        }
        QThread::msleep(kErasePollMs);
    }
    // The bar shows the erase done before its box says so.
    emitProgress(100.0, false);
    emit downloadErrorHappened(tr("Log erase finished."));
}
