#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWindow>

#include "app/mainwindow.h"
#include "app/sensorcapabilities.h"

// The panels and dialogs that the actions open. Each is made once and kept: opening one again
// brings it, with what it holds, to the front rather than a new copy. Those that a session may
// never need are made on first use, with what the window would have handed them at start-up.

namespace {

// Most of these panels have no parent window, so the window system would put them at a corner
// of the screen, over the menu bar: each one that is not yet open comes up centred over the
// window it belongs to, and inside the screen.
void showAndActivate(QWidget* panel, const QWidget* over)
{
    if (!panel->isVisible()) {
        // Its size as it will show: the layout may still have to grow it to its minimum.
        panel->ensurePolished();
        if (QLayout* layout = panel->layout()) {
            layout->activate();
        }
        if (!panel->testAttribute(Qt::WA_Resized)) {
            panel->adjustSize();
        }
        // It is the frame that is moved; the desktop tells its size once the panel was shown.
        QRect place(QPoint(), panel->frameGeometry().size().expandedTo(panel->size()));
        place.moveCenter(over->frameGeometry().center());
        const QScreen* screen = over->screen() ? over->screen() : QGuiApplication::primaryScreen();
        if (screen) {
            const QRect available = screen->availableGeometry();
            place.moveRight(qMin(place.right(), available.right()));
            place.moveBottom(qMin(place.bottom(), available.bottom()));
            place.moveLeft(qMax(place.left(), available.left()));
            place.moveTop(qMax(place.top(), available.top()));
        }
        panel->move(place.topLeft());
    }
    panel->show();
    panel->raise();
    panel->activateWindow();
}

}  // namespace

void MainWindow::sensorInformationButtonClicked()
{
    showAndActivate(&sensorInformation(), this);
}

void MainWindow::timeSyncButtonClicked()
{
    showAndActivate(&timeSyncDialog(), this);
}

void MainWindow::logExtractionButtonClicked()
{
    LogExtractorWidget& extractor = logExtractorWidget();
    // Kept above the window it holds, as the window system keeps a dialog of it; a top-level
    // window has its own window handle anyway.
    extractor.winId();
    if (extractor.windowHandle() && windowHandle()) {
        extractor.windowHandle()->setTransientParent(windowHandle());
    }
    showAndActivate(&extractor, this);
}

SensorInformation& MainWindow::sensorInformation()
{
    if (!m_sensorInformation) {
        m_sensorInformation = std::make_unique<SensorInformation>();
        m_sensorInformation->setSensor(&device);
        m_sensorInformation->setSensorImages(sensorImages);
        m_sensorInformation->setDialogs(m_dialogs);
        // Made after the window took its language at start, it is told as the window's own
        // panels were.
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(m_sensorInformation.get(), &change);
    }
    return *m_sensorInformation;
}

TimeSyncDialog& MainWindow::timeSyncDialog()
{
    if (!m_timeSyncDialog) {
        m_timeSyncDialog = std::make_unique<TimeSyncDialog>();
        m_timeSyncDialog->setSensor(&device);
        // Its lifts of the protection count where the window's own do.
        m_timeSyncDialog->setProtectionKeeper(this);
        // The panel's own look at the sensor misses the operations that run in steps.
        m_timeSyncDialog->setOperationRunning([this] { return isSensorWorkRunning(); });
        m_timeSyncDialog->setDialogs(m_dialogs);
    }
    return *m_timeSyncDialog;
}

LogExtractorWidget& MainWindow::logExtractorWidget()
{
    if (!m_logExtractorWidget) {
        m_logExtractorWidget = std::make_unique<LogExtractorWidget>();
        LogExtractorWidget& extractor = *m_logExtractorWidget;
        extractor.setSensor(&device);
        // The panel's own look at the sensor misses the operations that run in steps.
        extractor.setOperationRunning([this] { return isSensorWorkRunning(); });
        // Its lift of the protection counts where the window's own does.
        extractor.setProtectionKeeper(this);
        LogExtractorDownloader& downloader = extractor.downloader();
        downloader.setAreasSource(areaTableModel);
        downloader.setSettingsSource(settingsWidget);
        downloader.setAreaInputMapSource(areaInputMapWidget);
        extractor.setDialogs(m_dialogs);
        // The extractor captures as the worker reads: both follow the recording priority.
        extractor.setContinousMode(device.measurementWorker()->continuous());
        applyLogExtractorCapabilities(currentProfile());
    }
    return *m_logExtractorWidget;
}

void MainWindow::applyLogExtractorCapabilities(const QJsonObject& profile)
{
    // Before any sensor or project named a model the extractor keeps its own defaults.
    if (!m_logExtractorWidget || profile.isEmpty()) {
        return;
    }
    using namespace SensorCapabilities;
    LogExtractorWidget& extractor = *m_logExtractorWidget;
    if (const auto mode = logCaptureMode(profile)) {
        extractor.setLogCaptureMode(*mode);
    }
    extractor.setDeveloperMode(
        profileFlag(profile, QStringLiteral("log_read_developer_mode"), false));
    extractor.setScanRate(profileInteger(profile, QStringLiteral("scan_rate")) * 1000);
    extractor.setExtractFailSupport(
        profileFlag(profile, QStringLiteral("supports_log_extraction_fail"), false));
}

OperationProgress& MainWindow::operationProgress()
{
    if (!m_operationProgress) {
        m_operationProgress = std::make_unique<OperationProgress>();
        m_operationProgress->setSensorImages(sensorImages);
        connect(m_operationProgress.get(), &OperationProgress::operationCanceled, this,
                &MainWindow::cancelReadWriteOperation);
    }
    return *m_operationProgress;
}

void MainWindow::aboutButtonClicked()
{
    showAndActivate(&aboutDialog(), this);
}

void MainWindow::applicationSettingsButtonClicked()
{
    showAndActivate(&applicationSettingsDialog, this);
}
