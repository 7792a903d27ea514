#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QScopedValueRollback>

#include "app/currentfolder.h"
#include "app/mainwindow.h"
#include "framework/linkloss.h"
#include "platform/fileassociation.h"
#include "sensor/exchangesequence.h"
#include "sensor/kivinformation.h"
#include "sensor/measurementlocker.h"
#include "sensor/measurementworker.h"
#include "sensor/qzelconnection.h"
#include "ui_mainwindow.h"

namespace {

// The test is case-insensitive: a name the user typed as "PLANT.ARAX" is a project name already.
bool hasProjectSuffix(const QString& path)
{
    const QString lower = path.toLower();
    return lower.endsWith(QLatin1String(".arax")) || lower.endsWith(QLatin1String(".arx"));
}

}  // namespace

// The desktop opens both project formats with this program; ".arax" is the current one and
// comes first.
void MainWindow::registerFileAssociation()
{
    if (m_platform.fileAssociation) {
        m_platform.fileAssociation->registerExtensions(
            {QStringLiteral(".arax"), QStringLiteral(".arx")});
    }
}

bool MainWindow::isSensorSupported(QString product)
{
    if (!sensorProfileModel->profile(product, true).isEmpty()) {
        return true;
    }
    reportUnsupportedProject(product);
    return false;
}

bool MainWindow::isSensorActive(QString product)
{
    if (!sensorProfileModel->profile(product, false).isEmpty()) {
        return true;
    }
    reportUnsupportedProject(product);
    return false;
}

// A product and its plug-and-play variant share one profile, so comparing the profiles'
// products accepts both.
bool MainWindow::isSensorAllowed(QString product)
{
    if (!device.isConnected()) {
        return true;
    }
    const QByteArray connected = device.getInformation(false)->productName();
    const QJsonObject fileProfile = sensorProfileModel->profile(product, true);
    const QJsonObject connectedProfile =
        sensorProfileModel->profile(QString::fromLatin1(connected).toUpper(), true);
    const QString key = QStringLiteral("product");
    if (fileProfile.value(key) == connectedProfile.value(key)) {
        return true;
    }
    dialogs()->critical(this, QCoreApplication::applicationName(),
                        tr("The opened project is for a different sensor.") + QLatin1Char('\n') +
                            tr(" The connected sensor: %1 \n The file sensor: %2")
                                .arg(QString::fromLatin1(connected), product));
    return false;
}

void MainWindow::reportUnsupportedProject(const QString& product)
{
    dialogs()->critical(this, QCoreApplication::applicationName(),
                        tr("The project file is not supported in the current version.") +
                            QLatin1Char('\n') + tr("the project file is for %1").arg(product));
}

void MainWindow::initInterfaceForArea(bool perArea)
{
    applicationSettingsDialog.setSettingsPerArea(perArea);
}

// Areas drawn for a longer range than the sensor measures are cut at its range when written.
void MainWindow::fileLoaded(QString product)
{
    const QJsonObject profile = sensorProfileModel->profile(product, true);
    const int limit = profile.value(QStringLiteral("distance_type")).toVariant().toInt();
    if (limit <= device.getInformation(false)->areaMaxRange()) {
        return;
    }
    dialogs()->inform(this, QCoreApplication::applicationName(),
                      tr("The project file is for %1.").arg(product) + QLatin1Char('\n') +
                          tr("The connected sensor's maximum distance is the valid range.") +
                          QLatin1Char('\n') + tr("Please review all areas before writing them."));
}

void MainWindow::initInterfaceDetached(bool detached)
{
    if (!device.isConnected() || !detached || device.getInformation(false)->supportsDetached()) {
        return;
    }
    dialogs()->warn(
        this, QCoreApplication::applicationName(),
        tr("The connected sensor does not support detached area mode.") + QLatin1Char('\n') +
            tr("Please check all the area settings before writing them to the sensor."));
}

bool MainWindow::useArxSuffix() const
{
    return configuration.value(QStringLiteral("default_suffix_arx")).toBool(false);
}

QString MainWindow::askSaveProjectName()
{
    const bool arx = useArxSuffix();
    QString path = dialogs()->saveFileName(
        this, tr("Save Project"), QDir::currentPath(),
        fileAreaManager->fileDialogFilter(FileAreaManager::SaveOperation, arx));
    if (path.isEmpty()) {
        return QString();
    }
    enterFolderOf(path);
    if (!hasProjectSuffix(path)) {
        path += arx ? QStringLiteral(".arx") : QStringLiteral(".arax");
    }
    return path;
}

bool MainWindow::saveProjectFile()
{
    takeTypedValue();
    MeasurementLocker locker(device.measurementWorker());
    QString path = fileAreaManager->filename();
    if (!fileAreaManager->hasFilename()) {
        path = askSaveProjectName();
        if (path.isEmpty()) {
            return false;
        }
    }
    ui->action_Save->setEnabled(false);
    const bool saved = saveProjectAs(path);
    ui->action_Save->setEnabled(true);
    return saved;
}

void MainWindow::saveTriggered()
{
    saveProjectFile();
}

// The live measurement goes on while the project is saved under another name.
void MainWindow::saveAsTriggered()
{
    takeTypedValue();
    const QString path = askSaveProjectName();
    if (!path.isEmpty()) {
        ui->actionSave_As->setEnabled(false);
        saveProjectAs(path);
    }
    ui->actionSave_As->setEnabled(true);
}

void MainWindow::openTriggered()
{
    if (!confirmDiscardChanges(DiscardForOpen)) {
        return;
    }
    MeasurementLocker locker(device.measurementWorker());
    const QString path = dialogs()->openFileName(
        this, tr("Open Project"), QDir::currentPath(),
        fileAreaManager->fileDialogFilter(FileAreaManager::OpenOperation, useArxSuffix()));
    const bool monitoring = ui->actionMonitoring->isChecked();
    if (path.isEmpty()) {
        if (monitoring) {
            showWelcomeScreen();
        }
        return;
    }
    ui->action_Open->setEnabled(false);
    bool opened = false;
    // A file that went away since the dialog listed it counts as a failed open.
    if (QFileInfo::exists(path)) {
        enterFolderOf(path);
        opened = openProjectFile(path);
    }
    ui->action_Open->setEnabled(true);
    if (opened) {
        ui->action_Save->setToolTip(tr("Save to %1").arg(path));
        enterEditionMode();
    } else if (monitoring) {
        showWelcomeScreen();
    }
}

// A project the user chose to save is never lost: the window closes only once it is in a file.
void MainWindow::closeEvent(QCloseEvent* event)
{
    if (m_closeStep == SensorSettled) {
        m_closeStep = NotClosing;
        saveSettings();
        hideOwnWindows();
        event->accept();
        return;
    }
    event->ignore();
    if (m_closeStep == CloseAnswered) {
        return;
    }
    // A close that comes while an exchange waits (the window runs meanwhile) is taken once no
    // operation runs: its questions would show inside that wait, and its commands to the sensor
    // would be refused there and lost.
    // So is one that comes while a connect is under way, or its box saying why it failed stands:
    // one box speaks at a time, the one that came first.
    if (isSensorOperationRunning() || connectionWidget.isConnecting()) {
        m_closeWhenIdle.start(ConnectionWidget::kReconnectPollMs);
        return;
    }
    // From here the window asks its questions one at a time: a lost link is connected again
    // only once they are answered, or its own boxes (a connect that fails) would stand over
    // them and take their clicks. A reconnect that waited is kept for a user who stays, and
    // nothing connects behind a closed window.
    connectionWidget.setRetryEnabled(false);
    takeTypedValue();
    const QStringList sections = modifiedSectionLines(false, true);
    if (!sections.isEmpty()) {
        const QString text = tr("The application is quitting.") + QLatin1Char('\n') +
                             tr("The following sections are changed:") + QStringLiteral("\n\n") +
                             sections.join(QLatin1Char('\n'));
        const QMessageBox::StandardButton answer = askAboutChanges(
            text, tr("Do you want to save your changes?"),
            QMessageBox::Save | QMessageBox::Close | QMessageBox::Cancel, QMessageBox::Cancel);
        if (answer == QMessageBox::Save) {
            // Writes the user cancelled stop the closing as well: the window stays, with its
            // project not saved yet.
            // A setting that moves the link connects it again under the write, as it asks.
            connectionWidget.setRetryEnabled(true);
            if (device.isConnected() && !writeAllBeforeClosing()) {
                return;
            }
            connectionWidget.setRetryEnabled(false);
            if (!saveProjectFile()) {
                connectionWidget.setRetryEnabled(true);
                return;
            }
        } else if (answer != QMessageBox::Close) {
            connectionWidget.setRetryEnabled(true);
            return;
        }
    }
    // A sensor let go unguarded earlier is out of the window's reach, whether or not another
    // one is connected now: the user hears of it before anything is done to the one connected.
    const QStringList owedElsewhere = protectionOwedElsewhere();
    if (!owedElsewhere.isEmpty() && !confirmCloseUnprotected(protectionNotGivenBackText(
                                        owedElsewhere, tr("the sensor is not connected")))) {
        stayAfterClose();
        return;
    }
    if (!device.isConnected()) {
        // A link found gone just before the close, its loss not taken up yet, has recorded
        // nothing of the sensor it may leave unguarded: the user hears of it all the same. A
        // loss taken up has recorded what is owed, and a restart the user asked for gives the
        // sensor back its protection by itself.
        const QString unprotected = unprotectedByUntakenLoss();
        if (!unprotected.isEmpty() && !confirmCloseUnprotected(protectionNotGivenBackText(
                                          {linkAddress(device.connection())}, unprotected))) {
            stayAfterClose();
            return;
        }
        saveSettings();
        hideOwnWindows();
        event->accept();
        return;
    }
    // The sensor's last commands wait for their replies with the event loop running: they go
    // out from the event loop, not from inside the close, and the window takes its close after.
    m_closeStep = CloseAnswered;
    m_closingIdentity = sensorIdentityOf(device.connection());
    m_closingAddress = linkAddress(device.connection());
    m_closeWhenIdle.start(0);
}

void MainWindow::closeWhenIdle()
{
    if (isSensorOperationRunning() || connectionWidget.isConnecting()) {
        m_closeWhenIdle.start(ConnectionWidget::kReconnectPollMs);
        return;
    }
    if (m_closeStep == CloseAnswered) {
        // Taken at the Quit: a link lost since, or under the box below, is gone from the device.
        const QString address = m_closingAddress;
        const QString identity = m_closingIdentity;
        QString unprotected = settleSensorForClose();
        // A link lost since the Quit was asked, its loss taken up before these last commands,
        // has recorded what it left the sensor in: the user hears of it all the same.
        if (unprotected.isEmpty() && !device.isConnected() && m_protectionOwed.contains(identity)) {
            unprotected = LinkLoss::causeText(m_linkLoss);
        }
        // The window is the user's last sight of a sensor it leaves unguarded: they hear of it,
        // and which one it is, before the window goes, and may stay to put it right.
        if (!unprotected.isEmpty() &&
            !confirmCloseUnprotected(protectionNotGivenBackText({address}, unprotected))) {
            m_protectionOwed.insert(identity, address);
            stayAfterClose();
            return;
        }
        m_closeStep = SensorSettled;
    }
    close();
}

QString MainWindow::protectionNotGivenBackText(const QStringList& addresses, const QString& cause)
{
    QStringList lines;
    for (const QString& address : addresses) {
        lines << (address.isEmpty()
                      ? tr("The sensor's protection could not be given back: %1.").arg(cause)
                      : tr("The protection of the sensor at %1 could not be given back: %2.")
                            .arg(address, cause));
    }
    lines << tr(
        "The sensor does not protect its field until its protection is given back or it "
        "restarts.");
    return lines.join(QLatin1Char('\n'));
}

bool MainWindow::confirmCloseUnprotected(const QString& text)
{
    // As every question of the Quit's, it holds back the boxes of the window's timers.
    const QScopedValueRollback<int> asking(m_sensorWork, m_sensorWork + 1);
    return dialogs()->message(UserDialogs::Warning, this, QCoreApplication::applicationName(), text,
                              tr("Do you want to quit anyway?"),
                              QMessageBox::Close | QMessageBox::Cancel,
                              QMessageBox::Cancel) == QMessageBox::Close;
}

void MainWindow::stayAfterClose()
{
    m_closeStep = NotClosing;
    // What the close took away comes back: a link lost on the way, the box standing, is
    // connected again (the sensor may answer again and take its protection back), and a sensor
    // still here measures again.
    connectionWidget.setRetryEnabled(true);
    if (device.isConnected() && !device.isErrorState(false)) {
        device.measurementWorker()->startMeasurement();
    }
}

void MainWindow::hideOwnWindows()
{
    // A window of its own left shown kept the program running after the main window had gone,
    // the sensor already given back under it. Hidden, not closed: a close would owe the
    // sensor its return once more.
    if (m_logExtractorWidget) {
        m_logExtractorWidget->hide();
    }
    // The same for the panels that only show: Sensor Information, left open over a connected
    // sensor, held the program and the link after Quit.
    if (m_sensorInformation) {
        m_sensorInformation->hide();
    }
    if (m_timeSyncDialog) {
        m_timeSyncDialog->hide();
    }
}

QString MainWindow::unprotectedByUntakenLoss()
{
    QZelConnection* lost = device.connection();
    if (lost && lost->isLost() && !connectionWidget.isLossTakenUp(lost) &&
        !connectionWidget.isLinkLossExpected() && mayBeUnprotected()) {
        return LinkLoss::causeText(lost->lossReason());
    }
    return QString();
}

QString MainWindow::settleSensorForClose()
{
    // A link found gone since the Quit was asked, its loss not taken up yet, has recorded
    // nothing of the sensor it may leave unguarded: it is told as at the Quit itself.
    if (!device.isConnected()) {
        return unprotectedByUntakenLoss();
    }
    // A slow sensor keeps the window waiting for seconds here: the overlay says for what from
    // the first exchange on, not each exchange anew. Every step brings the sensor back to rest,
    // which a Cancel would let through: none is offered.
    const ExchangeSequence sequence(&device, tr("Ending the work with the sensor"), true, false);
    // What the log extraction changed is given back by the panel itself, once, before the
    // live scan stops: the worker it held stopped would otherwise start again after the stop.
    if (m_logExtractorWidget) {
        m_logExtractorWidget->returnSensor();
        // Nothing is left for its close to give back; left open, it would outlive the window
        // and its sensor.
        m_logExtractorWidget->close();
    }
    // A clock read its showing still owes would go out behind the closed window.
    if (m_timeSyncDialog) {
        m_timeSyncDialog->close();
    }
    device.measurementWorker()->stopMeasurement();
    // The window's going does not put the panel away: what it simulates is ended here, while
    // the link is still there.
    if (simulationWidget &&
        (ui->simulationDock->isVisible() || simulationWidget->isSimulationEndOwed() ||
         device.isSimulationActive())) {
        simulationWidget->endSimulation();
    }
    // A sensor left in edition mode goes back to protecting its field.
    const LinkLoss loss(&device);
    if (mayBeUnprotected()) {
        if (!device.setProtectionMode(AreaSensor::PROTECTION_MODE)) {
            return loss.happened() ? loss.cause() : tr("the sensor refused the command");
        }
        m_liftUnanswered = false;
        m_giveBackOwed = false;
    }
    return QString();
}
