// The exchanges of the area input map panel with the sensor: reading, writing and initialising
// its map, and the Read and Write buttons with their questions.
#include <QCoreApplication>

#include "framework/linkloss.h"
#include "panels/areainputmapwidget.h"
#include "sensor/exchangesequence.h"
#include "sensor/kivinformation.h"
#include "sensor/measurementlocker.h"
#include "ui_areainputmapwidget.h"

void AreaInputMapWidget::setSensor(AreaSensor* newDevice)
{
    if (device) {
        disconnect(device, nullptr, this, nullptr);
    }
    SkarnelPlugin::setSensor(newDevice);
    if (!newDevice) {
        return;
    }
    connect(newDevice, &AreaSensor::connected, this, &AreaInputMapWidget::enableSensorButtons,
            Qt::UniqueConnection);
    connect(newDevice, &AreaSensor::disconnected, this, &AreaInputMapWidget::disableSensorButtons,
            Qt::UniqueConnection);
    connect(newDevice, &AreaSensor::communicationReady, this,
            &AreaInputMapWidget::sensorCommunicationReady);
    const bool connected = newDevice->isConnected();
    ui->readButton->setEnabled(connected);
    ui->writeButton->setEnabled(connected);
}

void AreaInputMapWidget::enableSensorButtons()
{
    ui->readButton->setEnabled(true);
    ui->writeButton->setEnabled(true);
}

void AreaInputMapWidget::disableSensorButtons()
{
    ui->readButton->setEnabled(false);
    ui->writeButton->setEnabled(false);
}

void AreaInputMapWidget::sensorCommunicationReady()
{
    // Only the sensor's side: a map loaded from a project stays and shows where it differs.
    readSettings(true);
}

bool AreaInputMapWidget::isSensorConnected() const
{
    return device && device->isConnected();
}

bool AreaInputMapWidget::supportsMap() const
{
    const QByteArray value = device->getInformation(false)->value("supports_input_area_map", "0");
    return value.toInt(nullptr, 10) > 0;
}

void AreaInputMapWidget::reportNotConnected()
{
    emit error(tr("Sensor device"), tr("Sensor not connected"));
}

QMessageBox::StandardButton AreaInputMapWidget::askWarning(const QString& text,
                                                           const QString& informative)
{
    return dialogs()->warn(this, QCoreApplication::applicationName(),
                           text + QStringLiteral("\n\n") + informative,
                           QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
}

bool AreaInputMapWidget::readSettings(bool referenceOnly)
{
    if (!m_mapModel || !isSensorConnected()) {
        reportNotConnected();
        return false;
    }
    if (!supportsMap()) {
        initSettings();
        emit sensorMapRead(!referenceOnly);
        return true;
    }
    const ExchangeSequence sequence(device, tr("Reading the area input map"));
    MeasurementLocker locker(device->measurementWorker());
    const LinkLoss loss(device);
    const QString errorBefore = device->errorString();
    const QVector<int> map = device->getMapValue();
    // A Cancel that came while the sensor answered stops the read as one between two exchanges
    // would: the request it belongs to goes no further (a connect lets the sensor go), which
    // was done without a word when the map had come. A sensor that is gone is told here too;
    // a refusal the device has reported itself.
    if (loss.happened()) {
        emit sensorMapInDoubt();
        loss.report(dialogs(), this,
                    loss.stopped(tr("Reading the area input map")) + loss.laterParts());
        return false;
    }
    if (map.isEmpty()) {
        // A refusal left the map as the window holds it: a Read All that took the areas and
        // the settings said nothing of it, and the next Write All wrote the kept edits.
        QString cause = device->errorString();
        if (cause.isEmpty() || cause == errorBefore) {
            cause = tr("the sensor sent no map");
        }
        dialogs()->critical(this, QCoreApplication::applicationName(),
                            tr("The area input map could not be read: %1.").arg(cause) +
                                QLatin1Char('\n') +
                                tr("The window keeps its area input map as it was."));
        return false;
    }
    // A map of another length is ignored by the model; the local side still takes the
    // unchanged sensor side, as the user agreed to discard the edits.
    const bool fits = map.size() == m_mapModel->count();
    m_mapModel->setRemoteMaps(map);
    if (!referenceOnly) {
        m_mapModel->reset();
    }
    // A map of another length left the remote side as it was: not the sensor's.
    if (fits) {
        emit sensorMapRead(!referenceOnly);
    }
    emit areaInputMapChanged();
    return fits;
}

bool AreaInputMapWidget::leaveProtection()
{
    // A request the sensor took without answering is given back as one it confirmed.
    if (device->isProtectionState(true)) {
        return liftProtection() || mayBeUnprotected();
    }
    // Found out of its protection after a give-back that failed, the sensor gets it back with
    // this write's: taken as none to give back, the write said "saved" and left it unprotected.
    return owesProtection();
}

bool AreaInputMapWidget::sendMap()
{
    // The device refuses numbers that do not fit the sensor's two digits (a project may hold
    // any); nothing is sent then and the map stays modified.
    if (device->setMapValue(m_mapModel->localMaps())) {
        m_mapModel->clean();
        emit sensorMapWritten();
        return true;
    }
    return false;
}

bool AreaInputMapWidget::writeMap(bool send, bool announce)
{
    const ExchangeSequence sequence(device, tr("Writing the area input map"), true);
    MeasurementLocker locker(device->measurementWorker());
    const LinkLoss loss(device);
    const bool switched = leaveProtection();
    const bool written = !send || sendMap();
    // The protection goes back before anything is told: a success told first stood while the
    // sensor was still out of its protection, and a give-back that failed after it went
    // untold. A link gone leaves the give-back to the window, which has the sensor again later.
    const bool givenBack = !switched || (isSensorConnected() && restoreProtection());
    const QString protection = givenBack ? QString() : loss.protectionNotGivenBackText();
    if (!written) {
        reportNotWritten(loss, protection);
    } else if (!givenBack) {
        const QString taken =
            send ? tr("Taken by the sensor: %1.").arg(title()) + QLatin1Char('\n') : QString();
        loss.report(dialogs(), this, taken + protection + loss.laterParts());
    } else if (announce) {
        dialogs()->inform(this, QCoreApplication::applicationName(),
                          tr("The user's parameters are saved successfully."));
    }
    return written && givenBack;
}

void AreaInputMapWidget::reportNotWritten(const LinkLoss& loss, const QString& protection)
{
    const QString given = protection.isEmpty() ? QString() : QLatin1Char('\n') + protection;
    // The map goes in one request: a sensor gone under it did not confirm any of it.
    if (loss.happened()) {
        emit sensorMapInDoubt();
        loss.report(dialogs(), this,
                    loss.stopped(tr("Writing the area input map")) + QLatin1Char('\n') +
                        tr("The sensor did not confirm the area input map.") + given +
                        loss.laterParts());
        return;
    }
    dialogs()->critical(this, QCoreApplication::applicationName(),
                        tr("Error while writing area input map setting") + given);
}

bool AreaInputMapWidget::writeSettings()
{
    if (!m_mapModel || !isSensorConnected() || !supportsMap()) {
        return false;
    }
    return writeMap(true, true);
}

bool AreaInputMapWidget::writeModifiedSettings()
{
    bool written = true;
    if (!isSensorConnected()) {
        reportNotConnected();
        written = false;
    } else {
        written = writeMap(m_mapModel && m_mapModel->isDirty(), false);
    }
    m_forceMode = Undefined;
    emit areaInputMapChanged();
    return written;
}

void AreaInputMapWidget::initialize()
{
    if (!isSensorConnected()) {
        reportNotConnected();
        return;
    }
    const ExchangeSequence sequence(device, tr("Initializing the area input map"), true);
    MeasurementLocker locker(device->measurementWorker());
    if (!device->initMapValue()) {
        dialogs()->critical(this, QCoreApplication::applicationName(),
                            tr("The application could not initialize the area input map table."));
        return;
    }
    if (m_mapModel) {
        m_mapModel->initialize();
    }
}

void AreaInputMapWidget::readButtonClicked()
{
    ui->readButton->setEnabled(false);
    if (m_mapModel && m_mapModel->isDirty() &&
        askWarning(tr("The parameters have been modified."),
                   tr("Do you want to discard your changes?")) != QMessageBox::Ok) {
        ui->readButton->setEnabled(isSensorConnected());
        emit information(tr("Area input maps"), tr("Operation canceled"));
        return;
    }
    readSettings(false);
    ui->readButton->setEnabled(isSensorConnected());
}

void AreaInputMapWidget::writeButtonClicked()
{
    ui->writeButton->setEnabled(false);
    if (!isSensorConnected()) {
        reportNotConnected();
    } else {
        if (!m_mapModel || !m_mapModel->isDirty()) {
            const QMessageBox::StandardButton answer = askWarning(
                tr("No settings have been modified."), tr("Do you want to write settings anyway?"));
            m_forceMode = answer == QMessageBox::Ok ? Yes : No;
        }
        if (m_forceMode == Yes || (m_mapModel && m_mapModel->isDirty())) {
            writeSettings();
        }
    }
    m_forceMode = Undefined;
    // A link lost meanwhile has disabled the button; it must not come back on.
    ui->writeButton->setEnabled(isSensorConnected());
    emit areaInputMapChanged();
}
