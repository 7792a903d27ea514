#ifndef LOGEXTRACTORDOWNLOADER_H
#define LOGEXTRACTORDOWNLOADER_H

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <atomic>
#include <mutex>

#include "areas/abstractareatablemodel.h"
#include "framework/settingsdialog.h"
#include "logs/extractedrecord.h"
#include "logs/kivloghandler.h"
#include "logs/thread.h"
#include "sensor/kivdevice.h"
#include "storage/areainputmapcontent.h"

/// Copies the log that the sensor keeps on its SD card into a scan log file, or erases it.
///
/// Two worker threads do the work: the download thread asks the sensor for one record after the
/// other and queues them, the writer thread appends the queued records to the file, so that the
/// link never waits for the disk. Outcomes arrive as one of the two message signals.
class LogExtractorDownloader : public QObject
{
    Q_OBJECT

public:
    enum OperationMode
    {
        DOWNLOAD_MODE = 0,
        CLEAR_MODE = 1
    };
    Q_ENUM(OperationMode)

    explicit LogExtractorDownloader(QObject* parent = nullptr);
    /// Stops both threads first.
    ~LogExtractorDownloader() override;

    void setDevice(KivDevice* device);
    KivDevice* device() const { return m_device; }
    void setFileName(const QString& fileName) { m_fileName = fileName; }
    QString fileName() const { return m_fileName; }
    OperationMode operationMode() const { return m_operationMode; }
    void setOperationMode(OperationMode mode) { m_operationMode = mode; }
    /// 0: the whole log.
    quint64 requestedRecords() const { return m_requestedRecords.load(); }
    void setRequestedRecords(quint64 records) { m_requestedRecords.store(records); }
    bool includeProject() const { return m_includeProject; }
    void setIncludeProject(bool include) { m_includeProject = include; }
    quint64 availableRecords() const { return m_availableRecords.load(); }
    quint64 downloadedRecords() const { return m_downloadedRecords.load(); }
    /// The records the last download's file holds, once it has ended.
    quint64 savedRecords() const { return m_savedRecords.load(); }
    /// Records per second, last measured.
    qint64 rate() const { return m_rate.load(); }

    bool isContinuous() const { return m_continuous; }
    void setContinuous(bool continuous) { m_continuous = continuous; }
    bool isDeveloperMode() const { return m_developerMode; }
    void setDeveloperMode(bool developer) { m_developerMode = developer; }
    /// Microseconds.
    int scanPeriod() const { return m_scanPeriod; }
    void setScanPeriod(int micros) { m_scanPeriod = micros; }
    bool isExtractFailSupported() const { return m_extractFailSupport; }
    void setExtractFailSupport(bool support) { m_extractFailSupport = support; }
    /// Milliseconds between two progress reports at least.
    int progressInterval() const { return m_progressInterval; }
    void setProgressInterval(int msecs) { m_progressInterval = msecs; }

    // The project written into the header on request; borrowed, each may go first.
    AbstractAreaTableModel* areasSource() const { return m_areasSource; }
    void setAreasSource(AbstractAreaTableModel* source) { m_areasSource = source; }
    SettingsDialog* settingsSource() const { return m_settingsSource; }
    void setSettingsSource(SettingsDialog* source) { m_settingsSource = source; }
    AreaInputMapContent* areaInputMapSource() const { return m_areaInputMapSource.get(); }
    void setAreaInputMapSource(AreaInputMapContent* source)
    {
        m_areaInputMapSource = AreaInputMapPointer(source);
    }

    /// Whether a download or an erase is under way.
    bool isRunning() const;

    /// The step of the sensor's record counter from `previous` to `current` (decimal texts):
    /// 1 across the wrap from 999999999 to 0, 0 when either is no number or outside 0 to
    /// 999999999.
    static qint64 counterDifference(const QByteArray& current, const QByteArray& previous);
    /// How far apart two record times lie, in either order; any two 64-bit times have one.
    static quint64 timeDistance(quint64 time, quint64 previous);

public slots:
    /// True when a download or an erase is now under way; otherwise the outcome has been
    /// reported already and no `downloadFinished` follows.
    bool start();
    /// Cuts a download or an erase short; false when none runs. The outcome still follows.
    bool stop();

signals:
    void downloadProgressing(int value);
    void downloadErrorHappened(const QString& message);
    void downloadCriticalHappened(const QString& message);
    void downloadFinished();
    /// The sensor's information as the download thread read it, for the interface thread to
    /// take in: the device's own table is only ever loaded there.
    void informationRead(const QByteArray& text);

private slots:
    void downloadThreadFinished();

private:
    int run();
    void downloadLoop();
    /// Stops the writer (it drains the queue and closes the file) and says whether every
    /// record reached the file.
    bool finishWriting();
    void erase();
    int writeLoop();
    void writeHeader();
    void emitProgress(double percent, bool roundDown);
    bool linkUp() const;

    Thread m_downloadThread;
    Thread m_writerThread;
    // Guards the queue. A std::mutex rather than a QMutex so that ThreadSanitizer sees it: Qt's
    // own locking is not instrumented.
    std::mutex m_mutex;
    QString m_fileName;
    std::atomic<quint64> m_availableRecords{0};
    // Written by the download thread, read by the panel for its progress text.
    std::atomic<quint64> m_downloadedRecords{0};
    std::atomic<quint64> m_savedRecords{0};
    int m_progressInterval = 500;
    OperationMode m_operationMode = DOWNLOAD_MODE;
    QPointer<KivDevice> m_device;
    KivLogHandler m_writer;
    QList<ExtractedRecord> m_queue;
    std::atomic<quint64> m_requestedRecords{0};
    std::atomic<qint64> m_rate{0};
    bool m_continuous = false;
    bool m_includeProject = false;
    bool m_developerMode = false;
    int m_scanPeriod = 25000;
    QPointer<AbstractAreaTableModel> m_areasSource;
    QPointer<SettingsDialog> m_settingsSource;
    AreaInputMapPointer m_areaInputMapSource;
    bool m_extractFailSupport = false;
    // Set by the writer when a record or the closing failed; the download stops at once.
    std::atomic<bool> m_writeFailed{false};
};

#endif
