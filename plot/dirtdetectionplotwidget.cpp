#include "plot/dirtdetectionplotwidget.h"

#include <QGraphicsItemGroup>
#include <QGraphicsLineItem>
#include <QLineF>
#include <QPen>
#include <cmath>

#include "framework/invalidparameter.h"
#include "framework/settingsdialog.h"
#include "plot/cosmeticlineitem.h"
#include "sensor/exchangesequence.h"
#include "sensor/kivdevice.h"
#include "sensor/measurementlocker.h"

namespace {

const QByteArray kFirstStepKey = QByteArrayLiteral("warning_io_first_step");
const QByteArray kLastStepKey = QByteArrayLiteral("warning_io_last_step");
// Translucent enough to see the scan under the lines.
constexpr int kLineAlpha = 130;
constexpr int kLineWidth = 3;

QPen linePen(QColor color)
{
    color.setAlpha(kLineAlpha);
    QPen pen(color);
    pen.setCosmetic(true);
    pen.setWidth(kLineWidth);
    return pen;
}

}  // namespace

DirtDetectionPlotWidget::DirtDetectionPlotWidget(QObject* parent)
    : QObject(parent)
    , m_group(new QGraphicsItemGroup)
{
    m_startLine = new CosmeticLineItem(m_group);
    m_endLine = new CosmeticLineItem(m_group);
    setStartLineColor(QColor(25, 25, 112));
    setEndLineColor(Qt::magenta);
    m_group->setVisible(m_active);
}

DirtDetectionPlotWidget::~DirtDetectionPlotWidget()
{
    // Nothing else deletes it: the plot takes registered items out of its scene when it goes.
    delete m_group;
}

void DirtDetectionPlotWidget::setSensor(KivDevice* sensor)
{
    if (sensor == m_device) {
        return;
    }
    if (m_device) {
        disconnect(m_device.data(), nullptr, this, nullptr);
    }
    m_device = sensor;
    if (!m_device) {
        return;
    }
    connect(m_device.data(), &AreaSensor::parameterChanged, this,
            &DirtDetectionPlotWidget::sensorParameterChanged);
    connect(m_device.data(), &AreaSensor::communicationReady, this,
            &DirtDetectionPlotWidget::updateLine);
    connect(m_device.data(), &AreaSensor::disconnected, this, &DirtDetectionPlotWidget::updateLine);
}

void DirtDetectionPlotWidget::setSettingsDialog(SettingsDialog* dialog)
{
    if (dialog == m_settingsDialog) {
        return;
    }
    if (m_settingsDialog) {
        disconnect(m_settingsDialog.data(), nullptr, this, nullptr);
    }
    m_settingsDialog = dialog;
    if (m_settingsDialog) {
        connect(m_settingsDialog.data(), &SettingsDialog::parameterChanged, this,
                &DirtDetectionPlotWidget::settingsParameterChanged);
    }
}

void DirtDetectionPlotWidget::setMaxRange(double maxRange)
{
    if (m_maxRange == maxRange) {
        return;
    }
    m_maxRange = maxRange;
    updateLine();
    emit maxRangeChanged(maxRange);
}

void DirtDetectionPlotWidget::setStartLineColor(QColor color)
{
    m_startLine->setPen(linePen(color));
}

void DirtDetectionPlotWidget::setEndLineColor(QColor color)
{
    m_endLine->setPen(linePen(color));
}

void DirtDetectionPlotWidget::setActive(bool active)
{
    if (m_active == active) {
        return;
    }
    m_active = active;
    m_group->setVisible(active);
    emit activeChanged(active);
}

void DirtDetectionPlotWidget::setMode(UpdateMode mode)
{
    if (m_mode == mode) {
        return;
    }
    m_mode = mode;
    updateLine();
    emit modeChanged(mode);
}

void DirtDetectionPlotWidget::updateLine()
{
    if (!m_active) {
        return;
    }
    if (m_mode == MonitorMode && m_device && m_device->isConnected()) {
        // Two exchanges from the interface thread: the worker may be streaming right now.
        const ExchangeSequence sequence(m_device, tr("Reading the dirt detection steps"));
        MeasurementLocker locker(m_device->measurementWorker());
        const QByteArray first = m_device->getParameterValue(kFirstStepKey, kInvalidParameter,
                                                             KivParameter::UNKNOWN_ACCESS_LEVEL);
        placeLine(m_startLine, sensorStep(kFirstStepKey, first));
        const QByteArray last = m_device->getParameterValue(kLastStepKey, kInvalidParameter,
                                                            KivParameter::UNKNOWN_ACCESS_LEVEL);
        placeLine(m_endLine, sensorStep(kLastStepKey, last));
        return;
    }
    if (m_mode == EditionMode && m_settingsDialog) {
        placeLine(m_startLine, pageStep(m_settingsDialog->parameterValue(kFirstStepKey)));
        placeLine(m_endLine, pageStep(m_settingsDialog->parameterValue(kLastStepKey)));
        return;
    }
    if (m_device) {
        m_startLine->setLine(QLineF());
        m_endLine->setLine(QLineF());
    }
}

int DirtDetectionPlotWidget::sensorStep(const QByteArray& key, const QByteArray& value) const
{
    if (value == kInvalidParameter) {
        return -1;
    }
    // The sensor's parameter table says how the field is written, and the settings page decodes
    // it by the same table, so that both modes agree; without it, hexadecimal as the sensor sends
    // it.
    bool ok = false;
    if (m_device) {
        const QVariant decoded = m_device->getParameters(false)->decodeValue(key, value);
        if (decoded.isValid()) {
            const int step = decoded.toInt(&ok);
            return ok ? step : -1;
        }
    }
    const int step = value.trimmed().toInt(&ok, 16);
    return ok ? step : -1;
}

int DirtDetectionPlotWidget::pageStep(const QVariant& value)
{
    // A page without the setting gives an invalid value: that edge is not known, which is not
    // step 0.
    bool ok = false;
    const int step = value.toInt(&ok);
    return ok ? step : -1;
}

QGraphicsLineItem* DirtDetectionPlotWidget::lineOf(const QByteArray& key) const
{
    if (key == kFirstStepKey) {
        return m_startLine;
    }
    if (key == kLastStepKey) {
        return m_endLine;
    }
    return nullptr;
}

void DirtDetectionPlotWidget::sensorParameterChanged(const QByteArray& key, const QByteArray& value)
{
    if (QGraphicsLineItem* line = lineOf(key)) {
        placeLine(line, sensorStep(key, value));
    }
}

void DirtDetectionPlotWidget::settingsParameterChanged(const QByteArray& key, const QVariant& value)
{
    if (m_mode != EditionMode) {
        return;
    }
    if (QGraphicsLineItem* line = lineOf(key)) {
        placeLine(line, pageStep(value));
    }
}

void DirtDetectionPlotWidget::placeLine(QGraphicsLineItem* line, int step)
{
    if (!m_device) {
        return;
    }
    const Converter converter = m_device->getConverter();
    // Without a geometry a step has no direction.
    if (step < 0 || converter.totalSteps <= 0) {
        line->setLine(QLineF());
        return;
    }
    const double angle = converter.stepToAngle(step);
    QLineF edge(0.0, 0.0, m_maxRange, m_maxRange);
    edge.setAngle(360.0 - angle);
    line->setLine(edge);
}
