#include "logs/logextractorwidget.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QSettings>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTimer>

#include "framework/frameworkresources.h"
#include "framework/linkloss.h"
#include "framework/phrasebreaks.h"
#include "logs/logsresources.h"
#include "panels/panelsresources.h"
#include "panels/qtimespan.h"
#include "resources/skarnelresources.h"
#include "sensor/exchangegate.h"
#include "sensor/exchangesequence.h"
#include "sensor/kivdevice.h"
#include "sensor/measurementlocker.h"
#include "ui_logextractorwidget.h"

namespace {

// The panel converts between a count of scans and a time at the sensors' usual rate, whatever
// the connected sensor's own rate is.
constexpr int kScansPerSecond = 40;
const QString kIncludeProjectKey = QStringLiteral("settings/IncludeProject");
// This one model and firmware cannot stream its log reliably.
const QByteArray kHandshakeOnlyProduct = "KIV-67PW";
const QByteArray kHandshakeOnlyFirmware = "1.00.1020";

quint64 logRecords(KivInformation* information)
{
    bool ok = false;
    const quint64 count = information->value("log_records", "0").trimmed().toULongLong(&ok, 16);
    return ok ? count : 0;
}

}  // namespace

LogExtractorWidget::LogExtractorWidget(QWidget* parent)
    : SkarnelPlugin(parent)
    , ui(new Ui::LogExtractorWidget)
    , m_preparation([this] { prepareSensor(); })
    , m_return([this] { returnSensor(true); })
{
    initFrameworkResources();
    initPanelsResources();
    initLogsResources();
    initSkarnelResources();
    ui->setupUi(this);
    // A window of its own, without the title bar's help and close buttons: the panel closes
    // through its own button, which gives the sensor back.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // It holds the whole program while shown, not only the window it belongs to: the other
    // panels are windows of their own that exchange with the sensor as well, and an exchange of
    // theirs between two record requests had the download's next request refused.
    setWindowModality(Qt::ApplicationModal);
    // The form's least size is for short texts: longer ones (another language, a larger font)
    // get the room their layout needs instead of overlapping.
    setMinimumSize(minimumSize().expandedTo(layout()->minimumSize()));
    resize(size().expandedTo(minimumSize()));

    setSettingFilePath(QStandardPaths::writableLocation(QStandardPaths::ConfigLocation) +
                       QStringLiteral("/Settings.ini"));
    ui->scanHour->setRange(0, 24);
    ui->scanMinute->setRange(0, 59);
    ui->scanSecond->setRange(0, 59);
    ui->scanHour->setValue(0);
    ui->scanMinute->setValue(0);
    ui->scanSecond->setValue(0);
    ui->scanCount->setValue(0);
    m_maxCount = quint64(ui->scanCount->maximum());
    ui->maxCountLabel->setText(tr("Max: %1").arg(m_maxCount));

    connect(ui->downloadButton, &QToolButton::clicked, this,
            &LogExtractorWidget::downloadButtonClicked);
    connect(ui->clearButton, &QToolButton::clicked, this, &LogExtractorWidget::clearButtonClicked);
    connect(ui->browseButton, &QToolButton::clicked, this,
            &LogExtractorWidget::browseButtonClicked);
    connect(ui->closeButton, &QToolButton::clicked, this, &QWidget::close);
    connect(&m_downloader, &LogExtractorDownloader::downloadProgressing, this,
            &LogExtractorWidget::recoveryProgress);
    connect(&m_downloader, &LogExtractorDownloader::downloadFinished, this,
            &LogExtractorWidget::recoveryProcessFinished);
    connect(&m_downloader, &LogExtractorDownloader::downloadErrorHappened, this,
            &LogExtractorWidget::recoveryError);
    connect(&m_downloader, &LogExtractorDownloader::downloadCriticalHappened, this,
            &LogExtractorWidget::recoveryCritical);
    // Queued from the download thread: the table is taken in here, on the interface thread.
    connect(&m_downloader, &LogExtractorDownloader::informationRead, this,
            [this](const QByteArray& text) {
                if (KivDevice* sensor = kivDevice()) {
                    sensor->takeInformationText(text);
                }
            });
    for (QSpinBox* box : {ui->scanHour, ui->scanMinute, ui->scanSecond}) {
        connect(box, qOverload<int>(&QSpinBox::valueChanged), this,
                &LogExtractorWidget::scanTimeChanged);
    }
    connect(ui->scanCount, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &LogExtractorWidget::scanCountCahnged);
    connect(ui->includeProject, &QCheckBox::toggled, this, &LogExtractorWidget::saveSettings);

    ui->progressBar->setRange(0, 100);
    ui->progressBar->setValue(0);
    recoveryProgress(0);
    checkDownloadPossibility();
}

LogExtractorWidget::~LogExtractorWidget()
{
    // An exchange's wait here would run the event loop inside the owner's teardown.
    m_preparation.forgive();
    m_return.forgive();
    m_downloader.stop();
    if (m_measurementLock) {
        m_measurementLock->keepStopped();
        m_measurementLock.reset();
    }
    saveSettings();
    delete ui;
}

QString LogExtractorWidget::title() const
{
    return tr("Log Extractor");
}

KivDevice* LogExtractorWidget::kivDevice() const
{
    return qobject_cast<KivDevice*>(device.data());
}

bool LogExtractorWidget::isConnected() const
{
    KivDevice* sensor = kivDevice();
    return sensor && sensor->isConnected();
}

void LogExtractorWidget::setSensor(AreaSensor* sensor)
{
    if (m_informationConnection) {
        disconnect(m_informationConnection);
    }
    SkarnelPlugin::setSensor(sensor);
    m_preparation.setSensor(sensor);
    m_return.setSensor(sensor);
    m_downloader.setDevice(kivDevice());
    checkDownloadPossibility();
    if (device) {
        m_informationConnection = connect(device.data(), &AreaSensor::informationChanged, this,
                                          &LogExtractorWidget::checkDownloadPossibility);
    }
}

void LogExtractorWidget::setSettingFilePath(const QString& settingFilePath)
{
    if (settingFilePath == m_settingFilePath) {
        return;
    }
    m_settingFilePath = settingFilePath;
    loadSettings();
    emit settingFilePathChanged(settingFilePath);
}

void LogExtractorWidget::loadSettings()
{
    QSettings settings(m_settingFilePath, QSettings::IniFormat);
    // Reading is not a change to write back.
    const QSignalBlocker blocker(ui->includeProject);
    ui->includeProject->setChecked(settings.value(kIncludeProjectKey, true).toBool());
}

void LogExtractorWidget::saveSettings()
{
    if (m_settingFilePath.isEmpty()) {
        return;
    }
    QSettings settings(m_settingFilePath, QSettings::IniFormat);
    settings.setValue(kIncludeProjectKey, ui->includeProject->isChecked());
}

void LogExtractorWidget::setContinousMode(bool value)
{
    m_continuousRequest = value;
    KivDevice* sensor = kivDevice();
    // A running download keeps the mode it was started in.
    if (sensor && !m_downloader.isRunning()) {
        KivInformation* information = sensor->getInformation(false);
        bool continuous = value;
        if (information->productName().trimmed() == kHandshakeOnlyProduct &&
            information->firmwareVersion().trimmed() == kHandshakeOnlyFirmware) {
            continuous = false;
        } else if (m_logCaptureMode == HandShakeMode) {
            continuous = false;
        } else if (m_logCaptureMode == ContinuousMode) {
            continuous = true;
        }
        m_downloader.setContinuous(continuous);
    }
    showTransferMode();
}

void LogExtractorWidget::showTransferMode()
{
    ui->extractionMode->setText(m_downloader.isContinuous() ? tr("Continuous") : tr("Handshake"));
}

void LogExtractorWidget::checkDownloadPossibility()
{
    const bool connected = isConnected();
    if (m_activity == Activity::Idle) {
        // Nothing starts before the showing has stopped the live scan and lifted the protection.
        const bool ready = connected && !m_preparing && !m_preparation.isOwed();
        ui->downloadButton->setEnabled(ready && !ui->filename->text().isEmpty());
        ui->clearButton->setEnabled(ready);
    } else {
        // While one operation runs its own button stops it, and the other one stays off.
        ui->downloadButton->setEnabled(m_activity == Activity::Downloading);
        ui->clearButton->setEnabled(m_activity == Activity::Erasing);
    }
    setContinousMode(m_continuousRequest);
    if (kivDevice() && !connected) {
        m_downloader.stop();
    }
}

void LogExtractorWidget::updateMaximumCount()
{
    KivDevice* sensor = kivDevice();
    if (!sensor) {
        return;
    }
    const QString reading = tr("Reading the log size");
    const ExchangeSequence sequence(sensor, reading);
    // Within a showing cancelled already the read is refused whole, and that cancel is told
    // there; a read the user cancels is told here.
    const bool cancelledBefore = sequence.isCancelled();
    const LinkLoss loss(sensor);
    m_maxCount = logRecords(sensor->getInformation(true));
    ui->scanCount->setMaximum(double(m_maxCount));
    m_maxCountShown = true;
    ui->maxCountLabel->setText(tr("Max: %1").arg(m_maxCount));
    if (!cancelledBefore && loss.happened() && loss.cancelled() && !sequence.isStopTold()) {
        // A maximum left as it was would pass for one the sensor has just confirmed.
        loss.report(dialogs(), this,
                    loss.stopped(reading) + QLatin1Char('\n') +
                        tr("The maximum shown (%1 records) is the log size the sensor last "
                           "reported.")
                            .arg(m_maxCount));
    }
}

void LogExtractorWidget::setOperationRunning(const OwedExchange::OperationRunning& running)
{
    m_preparation.setOperationRunning(running);
    m_return.setOperationRunning(running);
}

void LogExtractorWidget::showEvent(QShowEvent* event)
{
    SkarnelPlugin::showEvent(event);
    // Restoring a minimised window is no new showing: protection stays as it is.
    if (event->spontaneous()) {
        return;
    }
    // Shown again before the last close gave the sensor back, it stays as that showing left it.
    m_return.forgive();
    // A showing starts from the log the sensor holds now: the last one's outcome ("SD log
    // erased.", a finished download's count) may no longer be true of it.
    // Cleared without fitting the height to it: the window is placed already.
    if (m_activity == Activity::Idle && !m_preparing) {
        ui->progressBar->setRange(0, 100);
        ui->progressBar->setValue(0);
        m_progressText = {};
        ui->progressLabel->clear();
        // Nor is the last showing's log size: a showing cancelled before its read showed it
        // behind the box as if the sensor had just given it.
        m_maxCountShown = false;
        ui->maxCountLabel->clear();
    }
    // Sent from the event loop, never from here: see the class comment. A preparation that
    // still waits for a reply goes on for this showing.
    if (kivDevice() && !m_preparing) {
        m_preparation.owe();
        ui->downloadButton->setEnabled(false);
        ui->clearButton->setEnabled(false);
    }
}

void LogExtractorWidget::prepareSensor()
{
    KivDevice* sensor = kivDevice();
    if (!sensor || !isVisible()) {
        return;
    }
    m_preparing = true;
    // The log size read belongs to the showing: a Cancel while the sensor is slow spares it too.
    const ExchangeSequence sequence(sensor, tr("Preparing the log extraction"), true);
    // Whether the user heard what became of the showing's Cancel or of its lost link.
    bool told = false;
    if (!m_restorePending) {
        m_restorePending = true;
        m_shownDevice = sensor;
        MeasurementWorker* worker = sensor->measurementWorker();
        m_measurementWasRunning = worker->isRunning();
        m_measurementLock = std::make_unique<MeasurementLocker>(worker);
        m_protectionLifted = false;
        // Closed while a reply was awaited (the stream's stop, the state read), the panel asks
        // nothing more: its close gives back what was done.
        const bool protecting =
            isVisible() && sensor->isConnected() && sensor->isProtectionState(true);
        if (protecting && isVisible()) {
            const LinkLoss loss(sensor);
            // A lift the sensor may have taken without answering is given back as well.
            m_protectionLifted = liftProtection() || mayBeUnprotected();
            if (loss.happened() && !loss.cancelled()) {
                // The link went with the request: the panel goes with it, and the user hears
                // why and that the sensor may be out of its protection until the link is back.
                tellLiftLost(loss);
                told = true;
            } else if (m_protectionLifted && sequence.isCancelled()) {
                giveBackCancelledLift(sensor);
                told = true;
                // The showing was cancelled: a panel left open offered Erase and Download on a
                // sensor it had not prepared, with the scans stopped. Its close starts them
                // again. One the sensor refused to protect again stays, as its message says that
                // the close asks once more.
                if (!m_protectionLifted || !sensor->isConnected()) {
                    QTimer::singleShot(0, this, &QWidget::close);
                }
            }
        }
    }
    // A cancelled showing reads no size: the read would be refused, and its failure would
    // show a maximum the sensor never gave.
    if (sequence.isCancelled()) {
        if (!told && isVisible()) {
            // Cancelled before anything was lifted (while the scans stopped or the state was read):
            // the size read would be refused, and a panel left open offered Erase and Download
            // beside a maximum never read. Its close starts the scans again.
            QString text = LinkLoss::cancelledText(tr("Preparing the log extraction"));
            if (sensor->isConnected() && sensor->isProtectionState(false)) {
                text += QLatin1Char('\n') + tr("The sensor keeps its protection.");
            }
            LinkLoss(sensor).report(dialogs(), this, text);
            QTimer::singleShot(0, this, &QWidget::close);
        }
    } else if (isVisible()) {
        updateMaximumCount();
    }
    m_preparing = false;
    checkDownloadPossibility();
}

void LogExtractorWidget::giveBackCancelledLift(KivDevice* sensor)
{
    const LinkLoss loss(sensor);
    const bool givenBack = sensor->isConnected() && restoreProtection();
    QString text = LinkLoss::cancelledText(tr("Preparing the log extraction")) + QLatin1Char('\n');
    if (givenBack) {
        m_protectionLifted = false;
        // It was without it for a moment: "keeps" told the user it never left it.
        text += tr("The sensor has its protection back.");
    } else if (loss.happened() && !loss.cancelled()) {
        text += protectionOwedText(loss);
    } else {
        // Still counted as lifted: the close asks again.
        text += tr("The sensor's protection could not be confirmed given back: %1.")
                    .arg(tr("the sensor refused the command")) +
                QLatin1Char('\n') +
                tr("The sensor is asked again to take it back when this window closes.");
    }
    loss.report(dialogs(), this, text);
}

QString LogExtractorWidget::protectionOwedText(const LinkLoss& loss)
{
    return tr("The sensor's protection could not be confirmed given back: %1.").arg(loss.cause()) +
           QLatin1Char('\n') +
           tr("The window gives the sensor its protection back when the link is taken up again.");
}

void LogExtractorWidget::tellLiftLost(const LinkLoss& loss)
{
    QString text = loss.stopped(tr("Preparing the log extraction")) + QLatin1Char('\n');
    if (m_protectionLifted) {
        text += protectionOwedText(loss);
    } else {
        text += tr("The sensor keeps its protection.");
    }
    loss.report(dialogs(), this, text);
}

void LogExtractorWidget::closeEvent(QCloseEvent* event)
{
    SkarnelPlugin::closeEvent(event);
    // Every close the panel accepts counts, the window manager's included: a sensor left out
    // of protection mode with its worker stopped is not safe.
    if (!event->isAccepted()) {
        return;
    }
    // Its thread talks on the link: the wait for its end runs no event loop.
    m_downloader.stop();
    // A preparation not begun has changed nothing on the sensor.
    m_preparation.forgive();
    if (m_restorePending) {
        m_return.owe();
    }
}

void LogExtractorWidget::returnSensor(bool tellRefusal)
{
    // A preparation not begun has changed nothing, and the window it was for goes.
    m_preparation.forgive();
    m_return.forgive();
    m_downloader.stop();
    if (!m_restorePending) {
        return;
    }
    m_restorePending = false;
    KivDevice* sensor = m_shownDevice;
    QString refused;
    if (m_protectionLifted && sensor && sensor->isConnected()) {
        // It brings the sensor back to rest: a cancelled operation it runs in lets it through.
        const ExchangeGate::Settling settling;
        const ExchangeSequence sequence(sensor, tr("Restoring the sensor's protection"), true);
        const LinkLoss loss(sensor);
        // Refused, it is owed and asked again by the window (the next write, switch,
        // disconnect or quit); the user hears of it now, as a panel left open after a refused
        // return said the close would ask again.
        if (!restoreProtection() && tellRefusal) {
            refused = loss.protectionNotGivenBackText();
        }
    }
    m_protectionLifted = false;
    // Restarts the worker when the showing stopped it, now that the sensor protects again.
    m_measurementLock.reset();
    m_measurementWasRunning = false;
    m_shownDevice.clear();
    if (!refused.isEmpty()) {
        LinkLoss(sensor).report(dialogs(), parentWidget() ? parentWidget() : this, refused);
    }
}

void LogExtractorWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        showTransferMode();
        showActivityTexts();
        if (m_maxCountShown) {
            ui->maxCountLabel->setText(tr("Max: %1").arg(m_maxCount));
        }
        if (m_progressText) {
            ui->progressLabel->setText(m_progressText());
        }
        fitHeightToTexts();
    }
    SkarnelPlugin::changeEvent(event);
}

void LogExtractorWidget::fitHeightToTexts()
{
    // The progress line wraps. The window's least height counts it as one line, so a second
    // line would squeeze the rows above it until their spin boxes no longer show a digit.
    const int needed = layout()->totalHeightForWidth(width());
    if (needed > minimumHeight()) {
        setMinimumHeight(qMin(needed, maximumHeight()));
    }
}

void LogExtractorWidget::showActivityTexts()
{
    ui->downloadButton->setText(m_activity == Activity::Downloading ? tr("Stop") : tr("Download"));
    ui->clearButton->setText(m_activity == Activity::Erasing ? tr("Stop") : tr("Erase"));
}

void LogExtractorWidget::setProgressText(std::function<QString()> text)
{
    m_progressText = std::move(text);
    ui->progressLabel->setText(m_progressText ? m_progressText() : QString());
    fitHeightToTexts();
}

void LogExtractorWidget::browseButtonClicked()
{
    KivDevice* sensor = kivDevice();
    if (!sensor || !sensor->isConnected()) {
        return;
    }
    {
        MeasurementLocker locker(sensor->measurementWorker());
        const QString proposal =
            QDir::currentPath() + QLatin1Char('/') +
            QDateTime::currentDateTime().toString(QStringLiteral("yyyy_MM_dd_HH_mm_ss_zzz")) +
            QStringLiteral(".ubh");
        const QString name =
            dialogs()->saveFileName(this, tr("Save Sensor Data"), proposal, tr("Log file (*.ubh)"));
        if (!name.isEmpty()) {
            QDir::setCurrent(QFileInfo(name).absolutePath());
            ui->filename->setText(name);
            m_downloader.setFileName(name);
        }
    }
    checkDownloadPossibility();
}

void LogExtractorWidget::startDownloader()
{
    ui->deviceWidget->setEnabled(false);
    ui->scansWidget->setEnabled(false);
    ui->progressBar->setValue(0);
    showActivityTexts();
    if (!m_downloader.start()) {
        // Refused before any thread ran (its message is out already): no end will come.
        recoveryProcessFinished();
    }
}

void LogExtractorWidget::downloadButtonClicked()
{
    ui->downloadButton->setEnabled(false);
    if (m_activity == Activity::Idle && isConnected()) {
        m_downloader.setOperationMode(LogExtractorDownloader::DOWNLOAD_MODE);
        m_downloader.setRequestedRecords(quint64(ui->scanCount->value()));
        m_downloader.setIncludeProject(ui->includeProject->isChecked());
        ui->progressBar->setRange(0, 100);
        ui->progressBar->setValue(0);
        setProgressText({});
        m_activity = Activity::Downloading;
        ui->clearButton->setEnabled(false);
        startDownloader();
    } else if (m_activity == Activity::Downloading) {
        m_downloader.stop();
    }
    ui->downloadButton->setEnabled(
        m_activity == Activity::Downloading ||
        (m_activity == Activity::Idle && isConnected() && !ui->filename->text().isEmpty()));
}

void LogExtractorWidget::clearButtonClicked()
{
    ui->clearButton->setEnabled(false);
    if (m_activity == Activity::Idle && isConnected()) {
        QString text = tr("The application is going to clear the SD Card.");
        if (m_shortRequested > 0) {
            text += QLatin1Char('\n') +
                    tr("The last download saved only %1 of %2 records: the records not saved "
                       "are lost with the log.")
                        .arg(m_shortSaved)
                        .arg(m_shortRequested);
        }
        const QMessageBox::StandardButton answer =
            dialogs()->warn(this, QCoreApplication::applicationName(),
                            text + QStringLiteral("\n\n") + tr("Do you want to continue?"),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes) {
            ui->clearButton->setEnabled(true);
            return;
        }
        m_downloader.setOperationMode(LogExtractorDownloader::CLEAR_MODE);
        setProgressText([] { return tr("Erasing SD log..."); });
        ui->progressBar->setRange(0, 0);
        m_activity = Activity::Erasing;
        ui->downloadButton->setEnabled(false);
        startDownloader();
    } else if (m_activity == Activity::Erasing) {
        m_downloader.stop();
    }
    ui->clearButton->setEnabled(m_activity == Activity::Erasing ||
                                (m_activity == Activity::Idle && isConnected()));
}

void LogExtractorWidget::recoveryProcessFinished()
{
    const Activity finished = m_activity;
    m_activity = Activity::Idle;
    ui->deviceWidget->setEnabled(true);
    ui->scansWidget->setEnabled(true);
    ui->progressBar->setRange(0, 100);
    showActivityTexts();
    if (finished == Activity::Erasing) {
        setProgressText([] { return tr("SD log erased."); });
        m_shortRequested = 0;
    } else if (finished == Activity::Downloading) {
        const quint64 requested = m_downloader.requestedRecords();
        const quint64 saved = m_downloader.savedRecords();
        m_shortSaved = saved;
        m_shortRequested = saved < requested ? requested : 0;
    }
    checkDownloadPossibility();
}

void LogExtractorWidget::recoveryError(const QString& message)
{
    dialogs()->inform(this, QCoreApplication::applicationName(), message);
    updateMaximumCount();
}

void LogExtractorWidget::recoveryCritical(const QString& message)
{
    dialogs()->inform(this, QCoreApplication::applicationName(), message);
    close();
}

void LogExtractorWidget::recoveryProgress(int value)
{
    if (m_activity == Activity::Erasing) {
        // An erase tells only its end: the busy bar turns into a full one, under its own text.
        ui->progressBar->setRange(0, 100);
        ui->progressBar->setValue(value);
        return;
    }
    ui->progressBar->setValue(value);
    const quint64 downloaded = m_downloader.downloadedRecords();
    const quint64 requested = m_downloader.requestedRecords();
    const qint64 rate = m_downloader.rate();
    const quint64 secondsLeft =
        rate > 0 && requested > downloaded ? (requested - downloaded) / quint64(rate) : 0;
    setProgressText([downloaded, requested, rate, secondsLeft] {
        // The line wraps on a narrow panel: in Japanese between phrases, not inside a word.
        return withPhraseBreaks(
            tr("Progress: %1 / %2.  Rate: %3 scan/s. Time left: %4.")
                .arg(downloaded)
                .arg(requested)
                .arg(rate)
                .arg(QTimeSpan(qint64(secondsLeft) * 1000).formatted(QStringLiteral("h:m:s"))));
    });
}

void LogExtractorWidget::scanTimeChanged(int)
{
    const int seconds =
        ui->scanHour->value() * 3600 + ui->scanMinute->value() * 60 + ui->scanSecond->value();
    const QSignalBlocker blocker(ui->scanCount);
    ui->scanCount->setValue(double(seconds) * kScansPerSecond);
}

void LogExtractorWidget::scanCountCahnged(double value)
{
    const qint64 seconds = qint64(value) / kScansPerSecond;
    const qint64 hours = seconds / 3600;
    const qint64 minutes = (seconds - hours * 3600) / 60;
    const QSignalBlocker hourBlocker(ui->scanHour);
    const QSignalBlocker minuteBlocker(ui->scanMinute);
    const QSignalBlocker secondBlocker(ui->scanSecond);
    ui->scanHour->setValue(int(qMin<qint64>(hours, ui->scanHour->maximum())));
    ui->scanMinute->setValue(int(minutes));
    ui->scanSecond->setValue(int(seconds - hours * 3600 - minutes * 60));
}
