#include <QAction>
#include <QDockWidget>
#include <QLineF>
#include <QStatusBar>

#include "app/mainwindow.h"
#include "app/sensorcapabilities.h"
#include "framework/functionexecutionsupport.h"
#include "framework/scriptvalue.h"
#include "plot/plotgeometry.h"
#include "plot/viewlayerwidget.h"
#include "sensor/kivinformation.h"
#include "sensor/measurementworker.h"
#include "ui_mainwindow.h"

// Every scan and variable-area reply, live or replayed, on its way to the plot and the panels;
// the cursor position text and the selection of one scan step.

namespace {

// After this many scans in a row with one time stamp the sensor has stopped sending new ones
// (a frozen stream): the plot is cleared rather than left showing a scan that no longer holds.
const int kRepeatedTimestampLimit = 16;

// The step a scene position points at. The plot's angle runs clockwise in the scene while the
// converter counts counter-clockwise, hence 360 - a.
int stepAt(const Converter& converter, const QPointF& pos)
{
    return converter.angleToStep(360.0 - QLineF(QPointF(0, 0), pos).angle());
}

/// The converter of the open log while one is open, else the sensor's.
Converter currentConverter(LogPlayerWidget* player, KivDevice& device)
{
    return player && player->isLogOpen() ? player->converter() : device.getConverter();
}

}  // namespace

void MainWindow::measurementTransactionReady(QZelProtocolTransaction response)
{
    const MeasurementResponse measurement(response.data, int(device.measurementTypes()),
                                          device.getInformation(false), device.getConverter());
    if (measurement.valid) {
        measurementReady(measurement);
    }
}

void MainWindow::showActiveAreaStatus(int area)
{
    const QSharedPointer<AreaObject> remote = areaTableModel->remoteArea(area);
    if (!remote) {
        return;
    }
    QString text;
    bool told = false;
    if (!remote->isLaserOffOrOutputDemo()) {
        text = remote->isUnset() ? tr("The current area is Unset") : QString();
        told = true;
    }
    if (remote->isOutputDemo()) {
        text = tr("The current area is Output Demo and No Laser emission type.");
        told = true;
    }
    if (remote->isLaserOff() && areaTableModel->rowCount() > 0) {
        text = tr("The current area is No Laser emission type");
        told = true;
    }
    if (told) {
        setStatusErrorText(text);
        // Told again in the language the user switches to.
        m_areaStatus = area;
    }
}

void MainWindow::measurementReady(MeasurementResponse measurement)
{
    if (ui->actionMonitoring->isChecked()) {
        const QVector<int> inputs = measurement.inputs();
        const QVector<int> detections = measurement.detections();
        const QVector<int> auxiliaries = measurement.auxiliaries();
        const int input = inputs.isEmpty() ? -1 : inputs.first();
        const int area = areaInputMapWidget ? areaInputMapWidget->remoteArea(input) : 0;
        const int detection = detections.isEmpty() ? -1 : detections.first();
        const int auxiliary = auxiliaries.isEmpty() ? -1 : auxiliaries.first();

        if (SensorCapabilities::areaSwitchingMode(*device.getInformation(false)) < 1) {
            // The I/O panel evaluates the area's script once, when the area changes; what it
            // made of it holds for as long as the scans select that area.
            if (area != selectedArea) {
                selectedArea = area;
                ScriptValue script;
                const QSharedPointer<AreaObject> remote = areaTableModel->remoteArea(area);
                if (remote) {
                    if (!remote->isLaserOffOrOutputDemo()) {
                        if (areaView) {
                            areaView->setArea(remote);
                        }
                        script = sharedFunctionExecution().newQObject(remote.data());
                    } else if (areaView) {
                        areaView->setArea({});
                    }
                    showActiveAreaStatus(area);
                }
                inputOutputWidget->setAreaScript(script);
            }
            areaSelector->setCurrentSelectedIndex(selectedArea);
        } else if (viewLayerWidget) {
            // The sensor switches areas by itself: the layers show them all.
            viewLayerWidget->setLayersActive(true);
        }

        inputOutputWidget->setInputNumber(input);
        inputOutputWidget->setAreaNumber(area);
        inputOutputWidget->setDetectionNumber(detection);
        inputOutputWidget->setAuxiliaryNumber(auxiliary);
        inputOutputWidget->setOutputValue(detection);
        if (outputBeeper) {
            outputBeeper->beepOutput(detection);
        }
        if (masterSlaveIOWidget) {
            masterSlaveIOWidget->setInputNumber(inputs);
            masterSlaveIOWidget->setDetectionResult(detections);
            masterSlaveIOWidget->setSensorStatus(measurement.errorCodes());
        }
    } else if (!sensorErrorLabel.isHidden() || m_areaStatus >= 0) {
        // Edition mode clears the text the monitoring told, once: the scans after it find
        // nothing to clear.
        setStatusErrorText(QString());
    }

    const qint64 timestamp = qint64(measurement.timestamp);
    if (timestamp == lastScanTimestamp) {
        if (repeatedTimestampCount > kRepeatedTimestampLimit) {
            // The scan waiting for its frame would bring back what is cleared here.
            m_frameHasScan = false;
            measurementPlotWidget.clear();
            clearScanInDataViews();
        } else {
            ++repeatedTimestampCount;
        }
    } else {
        lastScanTimestamp = timestamp;
        repeatedTimestampCount = 0;
        m_frameScan = measurement;
        m_frameHasScan = true;
        frameChanged();
    }
}

void MainWindow::frameChanged()
{
    if (!m_holdingFrame) {
        m_frame.changed();
    }
}

void MainWindow::showFrame()
{
    if (m_frameHasScan) {
        m_frameHasScan = false;
        measurementPlotWidget.updateMeasurement(m_frameScan);
        showScanInDataViews(m_frameScan);
    }
    if (m_frameHasArea) {
        m_frameHasArea = false;
        showVariableArea(m_frameArea);
    }
}

void MainWindow::cycleTransactionsReady(QZelProtocolTransaction scan,
                                        QZelProtocolTransaction variableArea)
{
    // The scan and its variable area go into one frame: a second, for the variable area
    // alone, would repaint the plot twice for each cycle.
    m_holdingFrame = true;
    measurementTransactionReady(scan);
    // A cycle without a variable area hands an empty transaction, which decodes as invalid.
    variableAreaTransactionReady(variableArea);
    m_holdingFrame = false;
    if (m_frameHasScan || m_frameHasArea) {
        m_frame.changed();
    }
}

void MainWindow::variableAreaTransactionReady(QZelProtocolTransaction response)
{
    const VariableAreaResponse reply(response.data, device.getConverter());
    if (reply.valid) {
        variableAreaReady(reply);
    }
}

// Live and replayed replies alike; the overlay decides whether it shows them.
void MainWindow::variableAreaReady(VariableAreaResponse variableArea)
{
    m_frameArea = variableArea;
    m_frameHasArea = true;
    frameChanged();
}

void MainWindow::onLogVariableArea(const VariableAreaResponse& variableArea)
{
    if (logPlayerWidget && logPlayerWidget->isLogOpen()) {
        variableAreaReady(variableArea);
    }
}

// Without a sensor, a replay loads the project the log was recorded with. It holds what a
// sensor held, and goes as a sensor's values go. It is a load like Open: the user's work that
// neither a file nor a sensor holds is asked about with the same question, and kept unless the
// user lets it go; the question about loading from a sensor named sections the log's project
// differed in, work or not. The project's file no longer holds what the window shows: Save
// asks for a name rather than writing the log's project over it. While a sensor is connected
// nothing of the log's project is taken in.
void MainWindow::onLogReplayStarted()
{
    if (device.isConnected() || !confirmDiscardChanges(DiscardForReplay)) {
        return;
    }
    const ProjectRecord::ProgramChange change(m_record, ProjectRecord::Origin::Sensor);
    areaTableModel->resetAreas();
    if (settingsWidget) {
        settingsWidget->resetAll();
    }
    if (areaInputMapWidget) {
        areaInputMapWidget->resetSettings();
    }
    fileAreaManager->resetFilename();
    m_record.fileForgotten();
}

void MainWindow::plotMouseMoved(QPointF pos)
{
    const QPoint rounded(qRound(pos.x()), qRound(pos.y()));
    const QPoint display = toSensorPoint(rounded);
    const QPointF polar = toPolar(QPointF(rounded), true);
    const int step = stepAt(device.getConverter(), pos);
    ui->statusBar->showMessage(tr("X: %1[mm], Y: %2[mm] | R: %3[mm], Th: %4[deg] | Step: %5")
                                   .arg(QString::number(display.x()), QString::number(display.y()),
                                        QString::number(polar.x()), QString::number(polar.y()),
                                        QString::number(step)));
}

void MainWindow::plotSelected(QPointF point)
{
    const Converter converter = currentConverter(logPlayerWidget, device);
    const int step = stepAt(converter, point);
    selectDataTableRow(step);
    selectedStep = step;
    tabaleAreaStepSelected(step);
}

void MainWindow::tabaleAreaStepSelected(int step)
{
    const Converter converter = currentConverter(logPlayerWidget, device);
    measurementPlotWidget.setSelection(converter.stepToAngle(step), step);
    selectedStep = step;
}

void MainWindow::setIntensitiesVisible(bool value)
{
    measurementPlotWidget.setLevelsVisible(value);
}

// Prioritised recording keeps the worker reading every scan, and the log extractor captures
// the same way.
void MainWindow::setPrioritizeRecording(bool value)
{
    device.measurementWorker()->setContinuous(value);
    if (m_logExtractorWidget) {
        m_logExtractorWidget->setContinousMode(value);
    }
}

void MainWindow::dataDockVisible(bool state)
{
    // Behind another dock's tab it is still open.
    ui->actionData_table->setChecked(!ui->dataTableDock->isHidden());
    measurementPlotWidget.setSelectionVisible(state);
}

void MainWindow::clearMeasurementDisplays()
{
    m_frameHasScan = false;
    m_frameHasArea = false;
    measurementPlotWidget.clear();
    inputOutputWidget->setInputNumber(0);
    inputOutputWidget->setAreaNumber(0);
    inputOutputWidget->setDetectionNumber(0);
    inputOutputWidget->setAuxiliaryNumber(0);
    inputOutputWidget->setOutputValue(0);
    if (masterSlaveIOWidget) {
        masterSlaveIOWidget->setInputNumber({});
        masterSlaveIOWidget->setDetectionResult({});
    }
    clearDataViews();
}
