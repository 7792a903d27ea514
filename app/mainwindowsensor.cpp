#include <QAction>
#include <QDockWidget>
#include <QJsonArray>
#include <QLineEdit>
#include <QScopeGuard>

#include "app/applogging.h"
#include "app/devicereferenceresolver.h"
#include "app/mainwindow.h"
#include "app/masterslaveaddresses.h"
#include "app/profilereferences.h"
#include "app/sensorcapabilities.h"
#include "plot/viewlayerwidget.h"
#include "sensor/exchangesequence.h"
#include "sensor/kivinformation.h"
#include "sensor/kivparameter.h"
#include "ui_mainwindow.h"

// What the window makes of the sensor's information and parameters, whether they come from a
// connected sensor or from the offline tables of a profile: the same panel set-up either way.

namespace {

QJsonArray numbersArray(const QVector<int>& numbers)
{
    QJsonArray array;
    for (int number : numbers) {
        array.append(number);
    }
    return array;
}

}  // namespace

QJsonArray MainWindow::expandProfileReferences(const QJsonArray& array)
{
    // One resolver per expansion: its parameter reads share one pause of the measurement worker,
    // which streams in both operating modes and must not share the link with them.
    DeviceReferenceResolver resolver(&device, [this](const QByteArray& name) {
        return settingsWidget ? settingsWidget->parameterValue(name) : QVariant();
    });
    return ProfileReferences::expandProfileReferences(array, resolver);
}

// What a sensor's model changes in the window's copies (the area rows, the settings page) is
// the program's doing, not the user's edit.
void MainWindow::sensorInformationChanged()
{
    if (m_modelChangeHeld) {
        m_heldInformation = true;
        return;
    }
    const ProjectRecord::ProgramChange change(m_record);
    // Nor is it a step the user may undo.
    const auto histories = qScopeGuard(keepAreaHistories());
    const QJsonObject profile = currentProfile();
    if (profile.isEmpty()) {
        qCCritical(lcApp) << "Sensor not found";
        return;
    }
    // The parameter table is not taken here: one not read yet would cost an exchange outside
    // any pause of the measurement worker; the readers that need it pause the worker first.
    KivInformation* information = device.getInformation(false);

    updateWindowTitle();
    updateProtectionIcon();
    updateNewMenu();
    updateSdCardIcon();
    updateSensorIdentityText();
    applyProfileCapabilities();

    const int scanRate = SensorCapabilities::profileInteger(profile, QStringLiteral("scan_rate"));
    if (logRecorderWidget) {
        logRecorderWidget->setSkipCountVisible(SensorCapabilities::profileFlag(
            profile, QStringLiteral("visibility_log_skip_count"), true));
        logRecorderWidget->setScanRate(scanRate * 1000);
    }
    if (outputBeeper) {
        outputBeeper->setPeriod(unsigned(qMax(scanRate, 0)) * 2);
    }

    if (device.isErrorState(false)) {
        leaveMonitoringOnError();
    }

    sensorSerialNumber = QString::fromLatin1(information->serialNumber());
    sensorProductName = QString::fromLatin1(information->productName());

    const int inputs = SensorCapabilities::inputCount(*information);
    if (inputOutputWidget) {
        inputOutputWidget->setInputCount(inputs);
    }
    if (masterSlaveIOWidget) {
        masterSlaveIOWidget->setInputCount(inputs);
    }
    if (simulationWidget) {
        simulationWidget->setInputCount(inputs);
        simulationWidget->setDelay(
            SensorCapabilities::profileInteger(profile, QStringLiteral("simulation_delay")));
    }

    const int outputs = SensorCapabilities::outputCount(*information);
    const QByteArray auxiliary = information->auxiliaryOutputs();
    if (inputOutputWidget) {
        inputOutputWidget->setOutputCount(outputs);
        inputOutputWidget->setAuxiliaryOutput(auxiliary);
    }
    if (masterSlaveIOWidget) {
        masterSlaveIOWidget->setOutputCount(outputs);
    }
    if (simulationWidget) {
        simulationWidget->setOutputCount(outputs);
        simulationWidget->setAuxiliaryOutput(
            auxiliary, SensorCapabilities::auxiliaryOutputsInSimulation(*information));
    }
    applicationSettingsDialog.setOutputCount(outputs);
    if (logPlayerWidget) {
        logPlayerWidget->setOutputCount(outputs);
    }

    if (plotter) {
        plotter->setSensorMaxRange(int(information->maxRange()));
        plotter->setSensorOpening(information->fieldOfView());
        plotter->setAreaMaxRange(int(information->areaMaxRange()));
        plotter->setAreaMinRange(int(information->minRange()));
    }

    const QVector<int> hidden = SensorCapabilities::hiddenAreaNumbers(profile);
    if (areaTableModel) {
        // The sensor's tables come again whenever its state changes (a mode switch lifts its
        // protection); taking them in touches every area, which is no edit that would take the
        // marks of a failed transfer away.
        areaTableModel->lockErrorState();
        const auto keepMarks = qScopeGuard([this] { areaTableModel->unlockErrorState(); });
        areaTableModel->setOutputDemoArea(information->outputDemoArea());
        areaTableModel->setItemCount(information->maxAreas());
        areaTableModel->setRegionCount(information->maxRegions());
        // The rest signals the views once.
        areaTableModel->beginUpdate();
        areaTableModel->setFieldOfView(device.sensorShape());
        areaTableModel->setMinRange(double(information->minRange()));
        areaTableModel->setMaxRange(double(information->areaMaxRange()));
        areaTableModel->setRangeResolution(double(information->rangeResolution()));
        areaTableModel->setSupportsDetached(information->supportsDetached());
        areaTableModel->setMaxSections(QString::fromLatin1(information->maximumSections()));
        areaTableModel->setSectionsSupport(
            SensorCapabilities::sectionsSupported(profile, *information));
        areaTableModel->setExcludedSupport(
            SensorCapabilities::excludedAreasSupported(profile, *information));
        areaTableModel->resetAreaHidden();
        for (int number : hidden) {
            areaTableModel->setAreaHidden(number, true);
        }
        areaTableModel->setRegionLabel(regionLabelEdit->text());
        areaTableModel->endUpdate();
    }

    if (areaActionMenu) {
        areaActionMenu->action(AreaActionMemu::PasteAllAction)
            ->setVisible(SensorCapabilities::profileFlag(
                profile, QStringLiteral("supports_paste_all"), true));
        const bool rotate =
            SensorCapabilities::profileFlag(profile, QStringLiteral("supports_rotate_all"), true);
        areaActionMenu->action(AreaActionMemu::RotateAction)->setVisible(rotate);
        if (toolBar) {
            toolBar->setVisible(rotate);
        }
    }

    if (viewLayerWidget) {
        ui->viewLayerDock->hide();
        if (SensorCapabilities::areaSwitchingMode(*information) > 0) {
            viewLayerWidget->showAllRows();
            viewLayerWidget->setRowsHidden(numbersArray(hidden), true);
            if (ui->actionMonitoring->isChecked()) {
                ui->viewLayerDock->show();
            }
        }
    }

    measurementPlotWidget.setMaxRange(double(information->maxRange()));
    applyDataViewCapabilities();
}

void MainWindow::settingParameterChanged(QByteArray, QVariant)
{
    if (m_modelChangeHeld) {
        m_heldParameters = true;
        return;
    }
    const QJsonObject profile = currentProfile();
    if (profile.isEmpty() || !areaTableModel) {
        return;
    }
    const QJsonArray parameters = SensorCapabilities::regionParameters(
        profile, *device.getInformation(false),
        [this](const QString& product) { return sensorProfileModel->profile(product, true); });
    if (parameters.isEmpty()) {
        areaTableModel->setRegionParametersModel(QJsonArray());
        return;
    }
    areaTableModel->setRegionParametersModel(expandProfileReferences(parameters));
}

void MainWindow::sensorParametersChanged()
{
    if (m_modelChangeHeld) {
        m_heldParameters = true;
        return;
    }
    const ProjectRecord::ProgramChange change(m_record);
    const QJsonObject profile = currentProfile();
    if (settingsWidget) {
        settingsWidget->setModel(
            expandProfileReferences(profile.value(QStringLiteral("settings")).toArray()));
    }
    if (masterSlaveIOWidget) {
        masterSlaveIOWidget->setParameters(
            profile.value(QStringLiteral("master_slave_status")).toObject());
    }
    updateMasterSlaveIO(device.getInformation(false));
    applyDataViewCapabilities();
}

void MainWindow::sensorParameterChanged(QByteArray key, QByteArray)
{
    if (key == "sensor_role" || key == "ip_address" || key == "list_of_slaves") {
        updateMasterSlaveIO(device.getInformation(false));
    }
}

void MainWindow::updateMasterSlaveIO(KivInformation*)
{
    // Offline tables have no sensor behind them to read the group's addresses from.
    if (!device.isConnected()) {
        return;
    }
    // The reads pause the measurement worker themselves.
    const ExchangeSequence sequence(&device, tr("Reading the master/slave addresses"));
    // Within a cancelled operation the addresses shown stay: nothing more is asked.
    if (sequence.isCancelled()) {
        return;
    }
    const std::optional<MasterSlaveAddresses> addresses = MasterSlaveAddresses::read(device);
    if (addresses && masterSlaveIOWidget) {
        masterSlaveIOWidget->setIPAddresses(addresses->role, addresses->addresses);
    }
}

void MainWindow::setMasterSlaveIOFromLog(QString content)
{
    const MasterSlaveAddresses addresses = MasterSlaveAddresses::fromLog(content);
    if (masterSlaveIOWidget) {
        masterSlaveIOWidget->setIPAddresses(addresses.role, addresses.addresses);
    }
}

void MainWindow::setMasterSlaveSupport(bool value)
{
    device.setMeasurementTypes(
        SensorCapabilities::withMasterSlave(device.measurementTypes(), value));
}
