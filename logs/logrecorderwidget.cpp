#include "logs/logrecorderwidget.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QScopeGuard>
#include <QStyle>
#include <QThread>
#include <cmath>
#include <ctime>

#include "framework/shownanimation.h"
#include "logs/logsresources.h"
#include "logs/thread.h"
#include "platform/systemdiskspace.h"
#include "sensor/measurementresponse.h"
#include "sensor/measurementworker.h"
#include "sensor/variablearearesponse.h"
#include "ui_logrecorderwidget.h"

namespace {

// The capture mode of a live recording: ranges and levels with the project.
constexpr int kRecordingCaptureMode = 6;
// A workbook holds no more records than this; a recording into one ends there.
constexpr int kWorkbookRecords = 201;

qint64 threadCpuMicroseconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

QString twoDigits(qint64 value)
{
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

}  // namespace

LogRecorderWidget::LogRecorderWidget(QWidget* parent)
    : SkarnelPlugin(parent)
    , m_form(std::make_unique<Ui::LogRecorderWidget>())
    , m_writer(std::make_unique<Thread>(
          [](void* self) { return static_cast<LogRecorderWidget*>(self)->writerLoop(); }, this))
    , m_diskSpace(&SystemDiskSpace::instance())
{
    initLogsResources();
    m_form->setupUi(this);
    m_form->recordActivityIndicator->hide();
    new ShownAnimation(m_form->recordActivityIndicator, QStringLiteral(":/icons/loading.gif"));

    connect(m_form->recordStartButton, &QPushButton::clicked, this,
            &LogRecorderWidget::recordStartPressed);
    connect(m_form->recordStopButton, &QPushButton::clicked, this,
            &LogRecorderWidget::recordStopPressed);
    connect(this, &LogRecorderWidget::recordProcessStopped, this,
            &LogRecorderWidget::recordStopPressed, Qt::QueuedConnection);
    connect(&m_diskTimer, &QTimer::timeout, this, &LogRecorderWidget::checkDiskSpace);
    // Emitted on the worker's thread: the counters are drawn on this one.
    connect(
        this, &LogRecorderWidget::dataAdded, this, [this] { m_counters.changed(); },
        Qt::QueuedConnection);
    connect(m_writer.get(), &Thread::started, this, &LogRecorderWidget::recordStarted,
            Qt::QueuedConnection);
    connect(m_writer.get(), &Thread::finished, this, &LogRecorderWidget::recordStopped,
            Qt::QueuedConnection);

    fitPlaceholder();
    m_form->recordStartButton->setEnabled(false);
    m_form->recordStopButton->setEnabled(false);
    resetCounters();
    m_form->recordNote->hide();
}

LogRecorderWidget::~LogRecorderWidget()
{
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_recording = false;
    }
    if (AreaSensor* sensor = this->sensor()) {
        disconnect(sensor->measurementWorker(), nullptr, this, nullptr);
    }
    m_writer->stop();
}

QString LogRecorderWidget::title() const
{
    return tr("Log Recorder");
}

void LogRecorderWidget::setSensor(AreaSensor* newDevice)
{
    if (AreaSensor* previous = sensor()) {
        disconnect(previous->measurementWorker(), nullptr, this, nullptr);
        disconnect(previous, &AreaSensor::connected, this, nullptr);
    }
    SkarnelPlugin::setSensor(newDevice);
    if (newDevice) {
        // Direct: the slots run on the worker's thread and only queue.
        MeasurementWorker* worker = newDevice->measurementWorker();
        connect(worker, &MeasurementWorker::measurementAvailable, this,
                &LogRecorderWidget::onMeasurementReady, Qt::DirectConnection);
        connect(worker, &MeasurementWorker::variableAreaAvailable, this,
                &LogRecorderWidget::onVariableAreaReady, Qt::DirectConnection);
        // What the last recording told stays for the user to read while its connection
        // lasts; kept through a reconnect or a restart, it read as if it belonged to the
        // sensor connected since. A note the user has not seen yet stays: a recording the
        // lost link stopped hid the panel with its count, which the reconnect then took.
        connect(newDevice, &AreaSensor::connected, this, [this] {
            if (!m_recordingActive && m_noteSeen) {
                showNote({});
            }
        });
    }
    m_form->recordStartButton->setEnabled(newDevice != nullptr && !m_recordingActive);
}

void LogRecorderWidget::stopRecording()
{
    if (m_recordingActive || m_writer->isRunning()) {
        recordStopPressed();
    }
}

void LogRecorderWidget::setScanRate(int rate)
{
    m_scanPeriodMicroseconds = rate > 0 ? rate : 25000;
}

void LogRecorderWidget::setSkipCountVisible(bool visible)
{
    m_skipCountVisible = visible;
    m_form->skipCountLabel->setVisible(visible);
    m_form->skipCount->setVisible(visible);
}

void LogRecorderWidget::setDiskSpaceQuery(const DiskSpaceQuery* query)
{
    m_diskSpace = query ? query : &SystemDiskSpace::instance();
}

LogRecorderStatistics LogRecorderWidget::statistics() const
{
    std::lock_guard<std::mutex> lock(m_queueMutex);
    return m_statistics;
}

void LogRecorderWidget::onMeasurementReady(const QZelProtocolTransaction& data)
{
    // Every scan of the stream comes here, recording or not: one that is not kept costs
    // neither a copy nor the lock. Looked at again under the lock, where it is decided.
    if (!m_recording.load()) {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        if (!m_recording.load()) {
            return;
        }
        m_scanQueue.append(data);
        ++m_scansQueued;
        m_statistics.largestQueueDepth = qMax(m_statistics.largestQueueDepth, m_scanQueue.size());
    }
    emit dataAdded();
    emit performance(QStringLiteral("Recorder data reception"));
}

void LogRecorderWidget::onVariableAreaReady(const QZelProtocolTransaction& data)
{
    if (!m_recording.load()) {
        return;
    }
    std::lock_guard<std::mutex> lock(m_queueMutex);
    if (m_recording.load()) {
        m_variableAreaQueue.append(data);
    }
}

void LogRecorderWidget::recordStartPressed()
{
    AreaSensor* sensor = this->sensor();
    if (!sensor || m_recordingActive || m_writer->isRunning()) {
        return;
    }
    // What the last recording told belongs to it.
    showNote({});
    MeasurementWorker* worker = sensor->measurementWorker();
    m_measurementWasRunning = worker->isRunning();
    if (m_measurementWasRunning) {
        worker->stopMeasurement();
    }

    QStringList filters{tr("Log file (*.ubh)"), tr("CSV file (*.csv)")};
    if (m_form->recordLimitBox->value() >= 1) {
        filters << tr("MS Excel file (*.xls)");
    }
    const QString suggestion =
        QDir::currentPath() + QLatin1Char('/') +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy_MM_dd_HH_mm_ss_zzz")) +
        QStringLiteral(".ubh");
    const QString fileName = dialogs()->saveFileName(this, tr("Save Sensor Data"), suggestion,
                                                     filters.join(QStringLiteral(";;")));
    if (fileName.isEmpty()) {
        abandonStart();
        return;
    }

    // The next dialog starts where this log went.
    QDir::setCurrent(QFileInfo(fileName).absolutePath());
    if (reportShortSpace(fileName, true)) {
        abandonStart();
        return;
    }

    // A typed name may end in anything; the log's format is read from its ending, and a file
    // of another was refused with no word of why.
    const QString ending = QFileInfo(fileName).suffix().toLower();
    if (ending != QLatin1String("ubh") && ending != QLatin1String("csv") &&
        ending != QLatin1String("xls")) {
        abandonStart();
        reportError(tr("This file could not be created.") +
                    QStringLiteral("\n%1\n").arg(QDir::toNativeSeparators(fileName)) +
                    tr("Sensor data is saved in a file ending in .ubh, .csv or .xls."));
        return;
    }
    if (!m_handler.create(fileName)) {
        abandonStart();
        reportError(tr("This file could not be created.") +
                    QStringLiteral("\n%1").arg(QDir::toNativeSeparators(fileName)));
        return;
    }

    m_scanLimit = m_form->recordLimitBox->value();
    // The suffix, not the filter, decides the format. A workbook refuses records beyond its
    // last: recording into one ends there as a limit, not as a failed write.
    if (QFileInfo(fileName).suffix().toLower() == QLatin1String("xls")) {
        m_scanLimit = m_scanLimit > 0 ? qMin(m_scanLimit, kWorkbookRecords) : kWorkbookRecords;
        // The box may say more: the user learns before the end why it comes early.
        const int asked = m_form->recordLimitBox->value();
        if (asked == 0 || asked > kWorkbookRecords) {
            showNote([this] {
                return tr("An Excel workbook holds at most %1 scans: the recording stops there.")
                    .arg(kWorkbookRecords);
            });
        }
    }
    m_handler.setAutoFlush(true);
    m_handler.setCaptureMode(kRecordingCaptureMode);
    KivInformation* information = sensor->getInformation(false);
    m_handler.writeSensorInfo(information);
    m_handler.writeCaptureMode(kRecordingCaptureMode);
    m_handler.writeAreaRecord(areaModel ? areaModel->localContent() : QString());
    m_handler.writeSettingRecord(settingsWidget ? settingsWidget->content() : QString());
    m_handler.writeAreaInputMapRecord(areaInputMapWidget ? areaInputMapWidget->content()
                                                         : QString());

    m_skippedScans = 0;
    resetCounters();
    m_form->recordFilenameLine->setText(QDir::toNativeSeparators(fileName));
    m_form->recordLimitBox->setEnabled(false);
    m_form->recordStartButton->setEnabled(false);
    m_form->recordStopButton->setEnabled(true);
    m_elapsed.restart();
    m_diskTimer.start(m_diskCheckSeconds * 1000);

    m_loopInformation = information->rawText();
    m_loopConverter = sensor->getConverter();
    m_loopTypes = int(sensor->measurementTypes());
    m_outcome = WriterOutcome::Ended;
    m_failure.clear();
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_scanQueue.clear();
        m_variableAreaQueue.clear();
        m_scansQueued = 0;
        m_scansHandled = 0;
        m_statistics = LogRecorderStatistics();
        // Set before the worker starts, so that its first scan is already kept.
        m_recording = true;
    }
    m_recordingActive = true;
    if (!m_writer->isRunning()) {
        m_writer->start();
    }
    worker->startMeasurement();
}

void LogRecorderWidget::recordStopPressed()
{
    const bool wasRecording = m_recordingActive;
    m_recordingActive = false;
    // Waits until the writer has written what was queued and closed the log.
    m_writer->stop();
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_recording = false;
    }

    showIdle();
    if (wasRecording) {
        if (m_outcome == WriterOutcome::Ended) {
            const int saved = m_handler.recordsWritten();
            showNote([this, saved] { return tr("%1 scans were saved.").arg(saved); });
        } else {
            reportError(tr("The recording stopped early.\n%1\n%2")
                            .arg(m_failure, QDir::toNativeSeparators(m_handler.fileName())));
        }
    }

    m_diskTimer.stop();
    clearQueues();
    m_scanLimit = 0;
    m_skippedScans = 0;
    resetCounters();
    AreaSensor* sensor = this->sensor();
    if (wasRecording && !m_measurementWasRunning && sensor) {
        // Recording started the worker; it goes back to how the user had it.
        sensor->measurementWorker()->stopMeasurement();
    }
    emit recordStopped();
}

void LogRecorderWidget::checkDiskSpace()
{
    if (!m_handler.isOpen()) {
        m_diskTimer.stop();
        return;
    }
    if (reportShortSpace(m_handler.fileName(), false)) {
        recordStopPressed();
    }
}

void LogRecorderWidget::setRefreshInterval(int milliseconds)
{
    m_counters.setInterval(milliseconds);
}

void LogRecorderWidget::updateUI()
{
    // Looked at before the counts are read: once the writer was done with every scan queued,
    // the counts read after are final.
    bool waiting = false;
    if (m_recordingActive && m_counters.interval() > 0) {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        waiting = m_scansHandled.load() < m_scansQueued;
    }
    const qint64 ms = m_recordingActive && m_elapsed.isValid() ? m_elapsed.elapsed() : 0;
    m_form->elapsedTime->setText(QStringLiteral("%1:%2:%3")
                                     .arg(twoDigits(ms / 3600000), twoDigits((ms / 60000) % 60),
                                          twoDigits((ms / 1000) % 60)));
    const int written = m_recordingActive ? m_handler.recordsWritten() : 0;
    m_form->scansCount->setText(tr("%1 scans").arg(written));
    m_form->skipCount->setText(tr("%1 scans").arg(m_skippedScans.load()));
    // Shown while the writer still had scans to write, the count would stand short of what the
    // log holds once the scans stop: it is shown again an interval later.
    if (waiting) {
        m_counters.changed();
    }
}

// Until a file is chosen the field shows only its request to choose one: the whole request, in
// either language.
void LogRecorderWidget::fitPlaceholder()
{
    QLineEdit* field = m_form->recordFilenameLine;
    const QMargins margins = field->textMargins();
    const int frame = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field);
    // QLineEdit keeps two pixels on either side of its text.
    field->setMinimumWidth(field->fontMetrics().horizontalAdvance(field->placeholderText()) +
                           margins.left() + margins.right() + 2 * frame + 4);
}

void LogRecorderWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_form->retranslateUi(this);
        fitPlaceholder();
        updateUI();
        const QString note = m_note ? m_note() : QString();
        m_form->recordNote->setText(note);
    }
    SkarnelPlugin::changeEvent(event);
}

int LogRecorderWidget::writerLoop()
{
    const qint64 cpuStart = threadCpuMicroseconds();
    // A table of the loop's own: the interface thread may load the device's again meanwhile.
    KivInformation information;
    information.load(m_loopInformation);
    const Converter converter = m_loopConverter;
    const int types = m_loopTypes;
    m_skippedScans = 0;
    quint64 previous = 0;
    bool endedByItself = true;

    for (;;) {
        const bool stopping = m_writer->stopRequested();
        QZelProtocolTransaction reply;
        bool haveReply = false;
        {
            std::lock_guard<std::mutex> lock(m_queueMutex);
            if (stopping) {
                // Nothing is queued from now on, so the drain below ends.
                m_recording = false;
            }
            if (!m_scanQueue.isEmpty()) {
                reply = m_scanQueue.takeFirst();
                haveReply = true;
            }
        }
        if (!m_handler.isOpen()) {
            break;
        }
        if (!haveReply) {
            if (stopping) {
                endedByItself = false;
                break;
            }
            QThread::msleep(10);
            continue;
        }
        const auto handled = qScopeGuard([this] { ++m_scansHandled; });

        const MeasurementResponse scan(reply.data, types, &information, converter);
        if (!scan.valid) {
            continue;
        }
        if (previous == 0) {
            previous = scan.timestamp;
        }
        ScanRecord record;
        record.distances = scan.ranges();
        record.levels = scan.levels();
        record.timestamp = scan.timestamp / 1000;
        record.areaNumbers = scan.inputs();
        record.detections = scan.detections();
        record.auxiliaries = scan.auxiliaries();
        record.sensorStatus = scan.errorCodes();
        record.sensorCount = scan.slaveCount;
        takeVariableArea(scan.timestamp, converter, record);

        const int result = m_handler.writeScan(record);
        countSkipped(scan.timestamp, previous);
        if (result < 0) {
            m_outcome = WriterOutcome::WriteFailed;
            m_failure = m_handler.lastError();
            break;
        }
        if (m_scanLimit > 0 && m_handler.recordsWritten() >= m_scanLimit) {
            break;
        }
    }

    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_recording = false;
        m_statistics.writerCpuMicroseconds = threadCpuMicroseconds() - cpuStart;
    }
    const bool wasOpen = m_handler.isOpen();
    if (wasOpen && !m_handler.close() && m_outcome == WriterOutcome::Ended) {
        // A workbook is only written out here: its failure loses the whole recording.
        m_outcome = WriterOutcome::CloseFailed;
        m_failure = m_handler.lastError();
    }
    // A stop that was asked for is being handled already by whoever asked.
    if (endedByItself) {
        emit recordProcessStopped();
    }
    return 0;
}

bool LogRecorderWidget::takeVariableArea(quint64 scanTimestamp, const Converter& converter,
                                         ScanRecord& record)
{
    constexpr quint64 kHalfRange = quint64(1) << 47;
    constexpr quint64 kCounterMax = (quint64(1) << 48) - 1;
    const quint64 window = 2 * quint64(qMax(1, m_scanPeriodMicroseconds.load()));
    for (;;) {
        QZelProtocolTransaction reply;
        {
            std::lock_guard<std::mutex> lock(m_queueMutex);
            if (m_variableAreaQueue.isEmpty()) {
                return false;
            }
            reply = m_variableAreaQueue.first();
        }
        const VariableAreaResponse area(reply.data, converter);
        // Only the writer takes replies out; the interface thread empties the queue only while
        // the writer is stopped, so the first reply is still the one looked at.
        auto dropFirst = [this] {
            std::lock_guard<std::mutex> lock(m_queueMutex);
            if (!m_variableAreaQueue.isEmpty()) {
                m_variableAreaQueue.removeFirst();
            }
        };
        if (!area.valid) {
            dropFirst();
            continue;
        }
        bool scanNewer = scanTimestamp > area.timestamp;
        quint64 distance =
            scanNewer ? scanTimestamp - area.timestamp : area.timestamp - scanTimestamp;
        if (distance >= kHalfRange) {
            // The sensor's 48-bit counter wrapped between the two.
            distance = kCounterMax - distance;
            scanNewer = !scanNewer;
        }
        if (distance < window) {
            dropFirst();
            record.variableAreaStep = area.stepNumber;
            record.variableAreaRange = area.distance;
            record.variableAreaLevel = area.intensity;
            record.variableAreaPosition = area.linePosition;
            record.variableAreaOffset = area.lineOffset;
            record.variableAreaState = area.present;
            return true;
        }
        if (!scanNewer) {
            // A reply of a later scan: it waits for that one.
            return false;
        }
        dropFirst();
    }
}

void LogRecorderWidget::countSkipped(quint64 timestamp, quint64& previous)
{
    constexpr qint64 kCounterRange = qint64(1) << 48;
    const qint64 period = qMax(1, m_scanPeriodMicroseconds.load());
    qint64 d = qint64(timestamp) - qint64(previous);
    if (d < -(kCounterRange / 2)) {
        // The counter wrapped: the scans lost across the wrap count as any others.
        d += kCounterRange;
    }
    if (d >= 2 * period) {
        m_skippedScans += d / period - 1;
    }
    previous = timestamp;
}

bool LogRecorderWidget::reportShortSpace(const QString& path, bool atStart)
{
    DiskSpace space;
    if (!m_diskSpace->query(path, &space)) {
        return false;
    }
    const double freeMiB = space.availableKiB / 1024.0;
    if (freeMiB < m_diskReserveMiB) {
        reportError(tr("The target disk does not have the required %1Mb of free space,\nyou "
                       "have only %2Mb.")
                        .arg(m_diskReserveMiB)
                        .arg(freeMiB, 0, 'g'));
        return true;
    }
    if (atStart) {
        m_form->recordActivityIndicator->show();
        if (m_form->recordLimitBox->value() == 0 && space.totalKiB > 0) {
            const long long percent = std::llround(space.availableKiB / space.totalKiB * 100.0);
            const long long hours = std::llround(
                space.availableKiB / 9.0 * double(m_scanPeriodMicroseconds.load()) / 3600000000.0);
            showNote([this, percent, hours] {
                return tr("Knowing you have %1% of free space,\nyou can record "
                          "approximately %2 hours.")
                    .arg(percent)
                    .arg(hours);
            });
        }
    }
    return false;
}

void LogRecorderWidget::abandonStart()
{
    showIdle();
    // The live scan was stopped only for the file dialog: left stopped, the plot and the I/O
    // monitor went blank, every output shown off, while the sensor went on detecting, and no
    // mode change brought it back.
    AreaSensor* sensor = this->sensor();
    if (m_measurementWasRunning && sensor) {
        sensor->measurementWorker()->startMeasurement();
    }
}

void LogRecorderWidget::showIdle()
{
    m_form->recordFilenameLine->clear();
    m_form->recordActivityIndicator->hide();
    m_form->recordLimitBox->setEnabled(true);
    m_form->recordStartButton->setEnabled(sensor() != nullptr);
    m_form->recordStopButton->setEnabled(false);
}

void LogRecorderWidget::showNote(const std::function<QString()>& note)
{
    m_note = note;
    const QString text = note ? note() : QString();
    m_form->recordNote->setText(text);
    m_form->recordNote->setVisible(!text.isEmpty());
    m_noteSeen = false;
    if (!text.isEmpty()) {
        emit information(applicationTitle(), text);
        // Seen once the panel still shows it after what stopped the recording is done: a lost
        // link hides the panel right after stopping it.
        QTimer::singleShot(0, this, [this] { noteShown(); });
    }
}

void LogRecorderWidget::noteShown()
{
    if (m_note && isVisible()) {
        m_noteSeen = true;
    }
}

void LogRecorderWidget::showEvent(QShowEvent* event)
{
    SkarnelPlugin::showEvent(event);
    noteShown();
}

void LogRecorderWidget::resetCounters()
{
    // A showing still due would bring back the counts of the recording that ended.
    m_counters.cancel();
    m_form->elapsedTime->setText(QStringLiteral("00:00:00"));
    m_form->scansCount->setText(tr("%1 scans").arg(0));
    m_form->skipCount->setText(tr("%1 scans").arg(0));
}

void LogRecorderWidget::clearQueues()
{
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_scanQueue.clear();
    m_variableAreaQueue.clear();
}

void LogRecorderWidget::reportError(const QString& message)
{
    emit error(applicationTitle(), message);
    // These decide whether a recording exists at all; no one else may show them.
    dialogs()->critical(this, applicationTitle(), message);
}

QString LogRecorderWidget::applicationTitle() const
{
    return QCoreApplication::applicationName();
}
