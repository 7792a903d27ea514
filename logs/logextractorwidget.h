#ifndef LOGEXTRACTORWIDGET_H
#define LOGEXTRACTORWIDGET_H

#include <QPointer>
#include <functional>
#include <memory>

#include "framework/skarnelplugin.h"
#include "logs/logextractordownloader.h"
#include "sensor/owedexchange.h"

class KivDevice;
class LinkLoss;
class MeasurementLocker;

namespace Ui {
class LogExtractorWidget;
}

/// Downloads the log that the sensor keeps on its SD card into a scan log file, or erases it.
///
/// While the panel is shown the sensor is out of protection mode and its measurement worker is
/// held stopped, so that the download is the only exchange on the link; every close that the
/// panel accepts puts both back.
///
/// Neither goes out from the show or the close itself: an exchange waits for its reply with the
/// event loop running, and the window Qt is showing or closing could change under it meanwhile.
/// The showing owes the preparation and the close owes the return; each goes out from the event
/// loop as soon as no operation on the sensor runs. A close while the preparation waits for a
/// reply lets it end after that reply, and the return follows it.
class LogExtractorWidget : public SkarnelPlugin
{
    Q_OBJECT
    Q_PROPERTY(QString settingFilePath READ settingFilePath WRITE setSettingFilePath NOTIFY
                   settingFilePathChanged)

public:
    enum LogCaptureMode
    {
        BothMode = 0,
        HandShakeMode = 1,
        ContinuousMode = 2
    };
    Q_ENUM(LogCaptureMode)

    explicit LogExtractorWidget(QWidget* parent = nullptr);
    /// Stops the downloader and keeps the settings. It says nothing to the sensor: a destructor
    /// waits for no reply. The owner gives the sensor back first (`returnSensor`); what is
    /// still held then is let go, the live scan staying stopped.
    ~LogExtractorWidget() override;

    QString title() const override;
    void setSensor(AreaSensor* device) override;

    LogCaptureMode logCaptureMode() const { return m_logCaptureMode; }
    bool isDeveloperMode() const { return m_downloader.isDeveloperMode(); }
    /// Microseconds.
    int scanRate() const { return m_downloader.scanPeriod(); }
    bool isExtractFailSupported() const { return m_downloader.isExtractFailSupported(); }
    /// Whether the next download streams (true) or asks record by record.
    bool isContinousMode() const { return m_downloader.isContinuous(); }
    QString settingFilePath() const { return m_settingFilePath; }
    LogExtractorDownloader& downloader() { return m_downloader; }

    /// Whether an operation on the sensor runs now, beyond the sequences and exchanges the
    /// sensor's gate tells of; what the panel owes the sensor waits until none runs.
    void setOperationRunning(const OwedExchange::OperationRunning& running);
    /// Gives the sensor back now what the last showing changed, for a window that goes and
    /// must have the sensor at rest first; nothing when nothing was changed or is left.
    /// `tellRefusal`: a protection the sensor refuses to take back is told here (the panel's own
    /// close); its owner's close tells the sensor left unprotected itself.
    void returnSensor(bool tellRefusal = false);

public slots:
    void setLogCaptureMode(LogCaptureMode mode) { m_logCaptureMode = mode; }
    /// The user's choice of streaming; the sensor's profile and model may overrule it.
    void setContinousMode(bool value);
    void setDeveloperMode(bool value) { m_downloader.setDeveloperMode(value); }
    /// Microseconds.
    void setScanRate(int value) { m_downloader.setScanPeriod(value); }
    void setExtractFailSupport(bool value) { m_downloader.setExtractFailSupport(value); }
    void setSettingFilePath(const QString& settingFilePath);

signals:
    void settingFilePathChanged(const QString& settingFilePath);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void browseButtonClicked();
    void downloadButtonClicked();
    void recoveryProcessFinished();
    void recoveryError(const QString& message);
    void recoveryCritical(const QString& message);
    void recoveryProgress(int value);
    void clearButtonClicked();
    void scanTimeChanged(int value);
    void scanCountCahnged(double value);
    void checkDownloadPossibility();

private:
    enum class Activity
    {
        Idle,
        Downloading,
        Erasing
    };

    KivDevice* kivDevice() const;
    bool isConnected() const;
    void loadSettings();
    void saveSettings();
    void startDownloader();
    void updateMaximumCount();
    void showTransferMode();
    void showActivityTexts();
    void setProgressText(std::function<QString()> text);
    /// Grows the window's least height to what its texts take at the current width.
    void fitHeightToTexts();
    /// Stops the worker, lifts the protection and reads the log size, for a showing.
    void prepareSensor();
    /// The user stopped the showing while the sensor left its protection: it is given back
    /// now, and the user told whether it was.
    void giveBackCancelledLift(KivDevice* sensor);
    /// The link went while the sensor was asked to leave its protection: the user is told what
    /// stopped and whether the sensor may be out of its protection until the link is back.
    void tellLiftLost(const LinkLoss& loss);
    /// The link went while the sensor was out of its protection: what the window owes it.
    static QString protectionOwedText(const LinkLoss& loss);

    Ui::LogExtractorWidget* ui;
    LogExtractorDownloader m_downloader;
    bool m_measurementWasRunning = false;
    bool m_protectionLifted = false;
    // Held from showing to closing: nothing restarts the worker under a download.
    std::unique_ptr<MeasurementLocker> m_measurementLock;
    // The sensor the last showing changed, which the close gives back.
    QPointer<KivDevice> m_shownDevice;
    bool m_restorePending = false;
    // The preparation runs: a close meanwhile lets it end after the reply it waits for.
    bool m_preparing = false;
    OwedExchange m_preparation;
    OwedExchange m_return;
    QString m_settingFilePath;
    LogCaptureMode m_logCaptureMode = BothMode;
    bool m_continuousRequest = false;
    Activity m_activity = Activity::Idle;
    quint64 m_maxCount = 0;
    /// Whether the label shows a log size read for this showing.
    bool m_maxCountShown = false;
    // The last download's file holds fewer records than were asked for (saved, requested):
    // an erase then takes the rest for good, which its question says. Zero requested: none.
    quint64 m_shortSaved = 0;
    quint64 m_shortRequested = 0;
    // Renders the progress text again after a change of language.
    std::function<QString()> m_progressText;
    QMetaObject::Connection m_informationConnection;
};

#endif
