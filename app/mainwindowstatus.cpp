#include <QApplication>
#include <QMovie>
#include <QStatusBar>

#include "app/mainwindow.h"
#include "framework/lazyiconengine.h"
#include "framework/linkloss.h"
#include "framework/pngpixmap.h"
#include "framework/shownanimation.h"
#include "framework/taskbarprogress.h"
#include "panels/sensorwords.h"
#include "sensor/kivinformation.h"
#include "sensor/qzelconnection.h"
#include "ui_mainwindow.h"

namespace {

// The indicators are small pictures beside the identity text; their files are larger.
const QSize kIndicatorSize(20, 20);

void makeIndicator(QLabel& label)
{
    label.setScaledContents(true);
    label.setMaximumSize(kIndicatorSize);
}

// Without a product the information gives its own placeholder, which the interface names in
// its language.
QString productText(const KivInformation& information)
{
    return information.has("product_name") ? QString::fromLatin1(information.productName())
                                           : MainWindow::tr("Not set");
}

}  // namespace

void MainWindow::initStatusBar()
{
    updateConnectionIcon(false);

    sensorErrorLabel.hide();
    makeIndicator(sensorErrorIconLabel);
    // Its picture is decoded as it is first shown: most sessions never show it.
    sensorErrorIconLabel.hide();
    makeIndicator(connectionLabel);
    makeIndicator(protectionLabel);
    protectionLabel.hide();
    makeIndicator(sdCardLabel);

    const std::pair<QLabel*, QString> animations[] = {
        {&busyLabel, QStringLiteral(":/animated/loading_small.gif")},
        {&recordingLabel, QStringLiteral(":/animated/recording.gif")}};
    for (const auto& [label, path] : animations) {
        makeIndicator(*label);
        label->hide();
        new ShownAnimation(label, path);
    }

    QStatusBar* bar = ui->statusBar;
    bar->addPermanentWidget(&sensorErrorIconLabel, 0);
    bar->addPermanentWidget(&sensorErrorLabel, 1);
    for (QLabel* label : {&messageLabel, &connectionLabel, &protectionLabel, &sdCardLabel,
                          &recordingLabel, &busyLabel}) {
        bar->addPermanentWidget(label, 0);
    }
    bar->show();
}

void MainWindow::setStatusErrorText(const QString& text)
{
    m_areaStatus = -1;
    // Edition mode clears the text with every scan: an unchanged rich text is not laid out
    // again.
    const QString shown = QStringLiteral("<b>%1</b>").arg(text);
    if (shown != sensorErrorLabel.text()) {
        sensorErrorLabel.setText(shown);
    }
    sensorErrorLabel.setVisible(!text.isEmpty());
    if (!text.isEmpty() && sensorErrorIconLabel.pixmap(Qt::ReturnByValue).isNull()) {
        sensorErrorIconLabel.setPixmap(pngPixmap(QStringLiteral(":/icons/error.png")));
    }
    sensorErrorIconLabel.setVisible(!text.isEmpty());
}

void MainWindow::recorderStarted()
{
    recordingLabel.show();
}

void MainWindow::recorderStopped()
{
    recordingLabel.hide();
}

void MainWindow::updateWindowTitle()
{
    QString filename = fileAreaManager ? fileAreaManager->filename() : QString();
    if (filename.isEmpty()) {
        filename = QStringLiteral("*");
    }
    const QString product = productText(*device.getInformation(false));
    // A connected sensor's own state tells whether it protects its field: the log extraction
    // lifts the protection in monitoring mode, and a switch the sensor refused leaves it as it
    // was whatever the mode actions say; a request to leave it that went unanswered may have
    // been taken. Only without a state the mode the window is in speaks
    // for it: the one it entered, not the one a switch under way has checked already.
    // A lost link's last state is no longer the sensor's.
    const QZelConnection* link = device.connection();
    const bool reached = device.isConnected() && link && !link->isLost();
    bool edition = m_editionEntered;
    if (reached && mayBeUnprotected()) {
        edition = true;
    } else if (reached && device.isProtectionState(false)) {
        edition = false;
    }
    const QString mode = edition ? tr("Edition mode") : tr("Monitor mode");
    setWindowTitle(titleFormat.arg(filename, product, mode));
}

void MainWindow::connectionToggled(bool state)
{
    connectionWidget.disconnectSensor();
    if (serialToolBarAction) {
        serialToolBarAction->setVisible(state);
    }
    if (ethernetToolBarAction) {
        ethernetToolBarAction->setVisible(!state);
    }
    connectionIconKind = state ? QStringLiteral("usb") : QStringLiteral("ether");
    updateConnectionIcon(device.isConnected());
}

void MainWindow::updateConnectionIcon(bool connected)
{
    const QString path =
        QStringLiteral(":/icons/") + connectionIconKind +
        (connected ? QStringLiteral("connected.png") : QStringLiteral("disconnected.png"));
    connectionLabel.setPixmap(pngPixmap(path));
    updateConnectionToolTip();
    if (m_platform.taskbar) {
        m_platform.taskbar->setOverlayIcon(LazyIconEngine::icon(path),
                                           QApplication::applicationName());
    }
}

void MainWindow::updateConnectionToolTip()
{
    const QString lost = linkLossText();
    connectionLabel.setToolTip(device.isConnected() ? tr("Sensor connected")
                               : lost.isEmpty()     ? tr("Sensor disconnected")
                                                    : lost);
}

QString MainWindow::linkLossText()
{
    if (device.isConnected() || m_linkLoss == QZelConnection::NotLost) {
        return QString();
    }
    return LinkLoss::stateText(m_linkLoss);
}

void MainWindow::showLinkState()
{
    updateConnectionIcon(device.isConnected());
    setStatusErrorText(linkLossText());
}

void MainWindow::updateProtectionIcon()
{
    QString icon = QStringLiteral(":/icons/nolock.png");
    QString tip = tr("Unknown state");
    if (device.isErrorState(false)) {
        icon = QStringLiteral(":/icons/error.png");
        tip = tr("Error state");
    } else if (device.isProtectionState(false)) {
        icon = QStringLiteral(":/icons/lock.png");
        tip = tr("Protection state");
    } else if (device.isNoProtectionState(false)) {
        icon = QStringLiteral(":/icons/unlock.png");
        tip = tr("No Protection state");
    }
    protectionLabel.setPixmap(pngPixmap(icon));
    protectionLabel.setToolTip(tip);
}

void MainWindow::updateSdCardIcon()
{
    KivInformation* information = device.getInformation(false);
    const QByteArray state = information->value("sdcard_state");
    sdCardLabel.setVisible(device.isConnected() && !state.isEmpty());
    QString icon = QStringLiteral(":/icons/sd_ok.png");
    if (state == "nocard" || state == "init") {
        icon = QStringLiteral(":/icons/sd_nok.png");
    } else if (state == "error") {
        icon = QStringLiteral(":/icons/sd_err.png");
    }
    sdCardLabel.setPixmap(pngPixmap(icon));
    sdCardLabel.setToolTip(
        sensorStateWord(QString::fromLatin1(information->value("sdcard_status"))));
}

void MainWindow::updateSensorIdentityText()
{
    KivInformation* information = device.getInformation(false);
    const bool connected = device.isConnected();
    const QString none = QStringLiteral("--");
    const QString serial = connected ? QString::fromLatin1(information->serialNumber()) : none;
    const QString firmware = connected ? QString::fromLatin1(information->firmwareVersion()) : none;
    messageLabel.setText(tr("Model") + QStringLiteral(": ") + productText(*information) +
                         QStringLiteral(", ") + tr("Serial", "serial number") +
                         QStringLiteral(": ") + serial + QStringLiteral(", ") + tr("Firmware") +
                         QStringLiteral(": ") + firmware);
}
