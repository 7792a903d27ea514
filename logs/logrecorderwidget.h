#ifndef LOGRECORDERWIDGET_H
#define LOGRECORDERWIDGET_H

#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

#include "areas/abstractareatablemodel.h"
#include "framework/pacedrefresh.h"
#include "framework/settingsdialog.h"
#include "framework/skarnelplugin.h"
#include "logs/kivloghandler.h"
#include "sensor/converter.h"
#include "sensor/qzelprotocoltransaction.h"
#include "storage/areainputmapcontent.h"

class DiskSpaceQuery;
class Thread;
namespace Ui {
class LogRecorderWidget;
}

/// What a recording cost, for the benchmarks: kept by the writer, read once it has stopped.
struct LogRecorderStatistics
{
    /// CPU time of the writer thread over its last run.
    qint64 writerCpuMicroseconds = 0;
    /// The most scan replies that waited at once for the writer.
    int largestQueueDepth = 0;
};

/// Records the live scans, with the project they were taken under, to a log file ("ubh", CSV
/// or Excel workbook, by the name's suffix).
///
/// Three threads meet here. The measurement worker calls the reply slots directly (they only
/// queue, under the queue mutex); a writer thread of the panel's own decodes, pairs and writes
/// the queued replies; the interface thread starts and stops the writer and shows the counters.
class LogRecorderWidget : public SkarnelPlugin
{
    Q_OBJECT

public:
    explicit LogRecorderWidget(QWidget* parent = nullptr);
    /// Ends a recording first, writing what is queued, without asking anything.
    ~LogRecorderWidget() override;

    QString title() const override;
    /// Connects to the device's measurement worker (once, even for the same device again).
    void setSensor(AreaSensor* device) override;

    bool isRecording() const { return m_recording.load(); }
    /// Ends a recording as the stop button does; nothing when none runs.
    void stopRecording();
    /// In microseconds: the scan period that lost scans are counted against. Without one
    /// (0 or less: the sensor profile gives none) the usual 25 ms is taken.
    void setScanRate(int rate);
    int scanRate() const { return m_scanPeriodMicroseconds.load(); }
    void setSkipCountVisible(bool visible);
    bool isSkipCountVisible() const { return m_skipCountVisible; }
    /// The shortest time between two changes of the counters shown, in milliseconds: a count
    /// that grows with every scan cannot be read at that pace. None at first: at once.
    void setRefreshInterval(int milliseconds);

    /// Where the free space of the target comes from; null returns to the system's answer.
    void setDiskSpaceQuery(const DiskSpaceQuery* query);
    /// Seconds between the free-space checks while recording.
    void setDiskCheckSeconds(int seconds) { m_diskCheckSeconds = qMax(1, seconds); }
    int diskCheckSeconds() const { return m_diskCheckSeconds; }
    qint64 skippedScans() const { return m_skippedScans.load(); }
    /// Records written into the log of the recording that runs or ran last.
    int recordsWritten() const { return m_handler.recordsWritten(); }
    LogRecorderStatistics statistics() const;

    // The project recorded with the scans; borrowed, each may go before the recorder.
    QPointer<AbstractAreaTableModel> areaModel;
    QPointer<SettingsDialog> settingsWidget;
    AreaInputMapPointer areaInputMapWidget;

public slots:
    void onMeasurementReady(const QZelProtocolTransaction& data);
    void onVariableAreaReady(const QZelProtocolTransaction& data);

signals:
    void dataAdded();
    void recordStopped();
    void recordStarted();
    /// The writer ended the recording by itself (scan limit, failed write, log closed).
    void recordProcessStopped();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void recordStartPressed();
    void recordStopPressed();
    void checkDiskSpace();
    void updateUI();

private:
    /// Why the writer ended, as the interface thread reports it once the writer has stopped.
    enum class WriterOutcome
    {
        Ended,
        WriteFailed,
        CloseFailed
    };

    int writerLoop();
    /// The variable-area reply that belongs to a scan of `scanTimestamp`; false when none does.
    bool takeVariableArea(quint64 scanTimestamp, const Converter& converter, ScanRecord& record);
    /// Counts the scans missing between the previous record and one of `timestamp`.
    void countSkipped(quint64 timestamp, quint64& previous);
    /// Free space of the target; false when it is enough or cannot be told, else true with the
    /// message already sent.
    bool reportShortSpace(const QString& path, bool atStart);
    void showIdle();
    /// Back to idle after a start that did not reach the recording, the live scan as it was.
    void abandonStart();
    void fitPlaceholder();
    void resetCounters();
    /// Tells `note` in the panel (and as `information`), in the language shown, until the next
    /// start, or the sensor's next connection once the user has seen it; an empty one clears it.
    void showNote(const std::function<QString()>& note);
    /// Notes that the panel shows the note to the user, when it does.
    void noteShown();
    void clearQueues();
    /// Emits the message as `error` and shows it in a box titled with the program's name.
    void reportError(const QString& message);
    QString applicationTitle() const;

    std::unique_ptr<Ui::LogRecorderWidget> m_form;
    KivLogHandler m_handler;
    // Set by the interface thread before the writer starts; read by the writer.
    int m_scanLimit = 0;
    // Read by the worker's reply slots, written by the writer and the interface thread, always
    // under the queue mutex, so that no reply is queued once it has gone false.
    std::atomic<bool> m_recording{false};
    // A std::mutex rather than a QMutex so that ThreadSanitizer sees it.
    mutable std::mutex m_queueMutex;
    QTimer m_diskTimer;
    QElapsedTimer m_elapsed;
    std::function<QString()> m_note;
    // Whether the panel has shown the note since it was told.
    bool m_noteSeen = false;
    std::unique_ptr<Thread> m_writer;
    QList<QZelProtocolTransaction> m_scanQueue;
    // Scans queued since the start (under the queue mutex) and scans the writer is done with:
    // the counters are final once the two meet.
    int m_scansQueued = 0;
    std::atomic<int> m_scansHandled{0};
    QList<QZelProtocolTransaction> m_variableAreaQueue;
    int m_diskReserveMiB = 500;
    int m_diskCheckSeconds = 60;
    std::atomic<qint64> m_skippedScans{0};
    std::atomic<int> m_scanPeriodMicroseconds{25000};
    bool m_measurementWasRunning = false;
    bool m_skipCountVisible = true;
    // Interface thread only: a recording was started and not yet reported as ended.
    bool m_recordingActive = false;
    PacedRefresh m_counters{[this] { updateUI(); }};
    const DiskSpaceQuery* m_diskSpace;

    // What the writer decodes with: copies taken on the interface thread before it starts, so
    // that the writer never touches the device while the interface thread may reload it.
    QByteArray m_loopInformation;
    Converter m_loopConverter;
    int m_loopTypes = 0;

    // Written by the writer, read by the interface thread once it has stopped.
    WriterOutcome m_outcome = WriterOutcome::Ended;
    QString m_failure;
    LogRecorderStatistics m_statistics;
};

#endif
