#include <QAction>
#include <QDockWidget>
#include <QJsonArray>
#include <QLineEdit>

#include "app/mainwindow.h"
#include "app/sensorcapabilities.h"
#include "sensor/kivinformation.h"
#include "ui_mainwindow.h"

// The capabilities of the active profile's model handed to the panels, and the texts the profile
// gives the area and region lists.

QJsonArray MainWindow::defaultOutputColors()
{
    return SensorCapabilities::defaultOutputColors();
}

void MainWindow::applyProfileCapabilities()
{
    using namespace SensorCapabilities;
    const QJsonObject profile = currentProfile();
    const KivInformation& information = *device.getInformation(false);

    // A cancelled operation asks the connected sensor nothing more: the parameters that the
    // references read are the ones the tables were filled with, for the same sensor (only its
    // state changed as it was given its protection back). Nor does a table a log erase hands
    // over, one every few milliseconds: the erase holds the link, so the reads would only wait
    // for it to be refused, and only the sensor's log changed.
    const bool expand = !device.isConnected() ||
                        (!device.exchangeGate().isCancelled() && !device.isInformationHanded());
    if (areaTableModel && expand) {
        areaTableModel->setParametersModel(
            expandProfileReferences(profile.value(QStringLiteral("area_parameters")).toArray()));
    }
    if (profile.contains(QStringLiteral("region_parameters")) && expand) {
        settingParameterChanged(QByteArray(), QVariant());
    }
    if (areaTableModel && profile.contains(QStringLiteral("region_colors"))) {
        areaTableModel->setRegionColorModel(
            profile.value(QStringLiteral("region_colors")).toArray());
    }
    if (sensorAreaManager) {
        sensorAreaManager->setAreaParameterType(int(areaParameterLayout(information)));
    }

    const QString outputSettingsKey = QStringLiteral("output_settings");
    QJsonArray outputColors;
    bool hasOutputColors = false;
    if (profile.contains(outputSettingsKey)) {
        const QJsonObject outputSettings = profile.value(outputSettingsKey).toObject();
        if (inputOutputWidget) {
            inputOutputWidget->setOutputSettingsModel(outputSettings);
        }
        applicationSettingsDialog.setOutputSettingsModel(outputSettings);
        if (simulationWidget) {
            simulationWidget->setOutputSettingsModel(outputSettings);
        }
        hasOutputColors = outputSettings.contains(QStringLiteral("output_colors"));
        outputColors = outputSettings.value(QStringLiteral("output_colors")).toArray();
    } else {
        outputColors = defaultOutputColors();
        hasOutputColors = true;
        if (inputOutputWidget) {
            inputOutputWidget->setOutputColorModel(outputColors);
            inputOutputWidget->setDefaultOutputSettings();
        }
    }
    if (hasOutputColors) {
        if (simulationWidget) {
            simulationWidget->setOutputColorModel(outputColors);
        }
        if (logPlayerWidget) {
            logPlayerWidget->setOutputColorModel(outputColors);
        }
        if (masterSlaveIOWidget) {
            masterSlaveIOWidget->setOutputColorModel(outputColors);
        }
        applicationSettingsDialog.setOutputColorModel(outputColors);
    }

    if (logPlayerWidget && profile.contains(QStringLiteral("error_code_settings"))) {
        logPlayerWidget->setErrorCodeModel(
            profile.value(QStringLiteral("error_code_settings")).toObject());
    }
    if (areaTableModel) {
        areaTableModel->setVariableAreaMode(variableAreaMode(information));
    }
    if (areaView) {
        areaView->setDetachedDependentActive(detachedDependentActive(profile));
    }

    const bool timeSync = timeSynchronisationSupported(profile, information);
    ui->actionTimeSync->setVisible(timeSync);
    applicationSettingsDialog.setSyncTimeAvailable(timeSync);
    applicationSettingsDialog.setBeepOutputAvailable(
        profileFlag(profile, QStringLiteral("beep_output"), false));
    const bool sections = sectionsSupported(profile, information);
    applicationSettingsDialog.setMultiSectionSupport(sections);
    // A sensor with excluded areas keeps the per-area setting: the per-region choice goes,
    // unless the project is per region with regions that differ in their parameters (a file's,
    // or the sensor's own), which going per area would make equal without a word each time the
    // sensor's tables came again.
    const bool perRegionHeld = !applicationSettingsDialog.isSettingsPerArea() && areaTableModel &&
                               !areaTableModel->isLocalRegionParametersGlobalCompatible();
    applicationSettingsDialog.setSettingPerRegionAvailable(!information.supportsExcluded() ||
                                                           perRegionHeld);
    applicationSettingsDialog.setInvertedInputAvailable(information.inputCount() >= 1);

    const bool areaInputMap = areaInputMapSupported(profile, information);
    ui->actionAreaInputMap->setVisible(areaInputMap);
    if (inputOutputWidget) {
        inputOutputWidget->setAreaNumberVisible(areaInputMap);
    }
    if (fileAreaManager) {
        fileAreaManager->setAreaInputMapSupport(areaInputMap);
    }
    if (monitorReportWidget) {
        monitorReportWidget->setSupportAreaInputMap(areaInputMap);
    }

    if (masterSlaveOffered(profile)) {
        const bool masterSlave = masterSlaveSupported(profile, information);
        ui->actionSlaveSettings->setVisible(masterSlave);
        ui->actionIO_state->setVisible(masterSlave);
        setMasterSlaveSupport(masterSlave);
    } else {
        ui->actionSlaveSettings->setVisible(false);
        ui->actionIO_state->setVisible(false);
        device.setMeasurementTypes(withMasterSlave(device.measurementTypes(), false));
    }

    if (areaView) {
        areaView->setSectionModeSupport(sections);
    }
    if (fileAreaManager) {
        fileAreaManager->setCommandContentSupport(
            profileFlag(profile, QStringLiteral("supports_command_content"), false));
    }
    applyLogExtractorCapabilities(profile);

    updateViewLabels();

    // What the model does not offer is closed with its action.
    if (!ui->actionSimulation->isVisible()) {
        ui->simulationDock->close();
    }
    if (!ui->actionIO_state->isVisible()) {
        ui->ioDock->close();
    }
    if (!ui->actionApplication_Settings->isVisible()) {
        applicationSettingsDialog.hide();
    }
    if (!ui->actionTimeSync->isVisible() && m_timeSyncDialog) {
        m_timeSyncDialog->close();
    }
    ui->actionLogExtraction->setVisible(!information.sdCardState().isEmpty());
    if (!ui->actionLogExtraction->isVisible() && m_logExtractorWidget) {
        m_logExtractorWidget->close();
    }
    if (!ui->actionAreaInputMap->isVisible()) {
        ui->areaInputMapDock->close();
    }
}

void MainWindow::updateViewLabels()
{
    const QJsonObject profile = currentProfile();
    const QJsonObject labels = profile.value(QStringLiteral("view_labels")).toObject();
    translationSupport->clearTranslations();
    ui->areaLabel->setText(
        translatedText(ui->areaLabel, -1, labels, QStringLiteral("area_label"), tr("Area")));
    ui->regionLabel->setText(translatedText(ui->regionLabel, -1, labels,
                                            QStringLiteral("regions_label"), tr("Regions")));
    regionLabelEdit->setText(translatedText(regionLabelEdit.get(), -1, profile,
                                            QStringLiteral("region_label"), QString()));
}
