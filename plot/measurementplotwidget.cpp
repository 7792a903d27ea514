#include "plot/measurementplotwidget.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QGraphicsItemGroup>
#include <QGraphicsLineItem>
#include <QPen>
#include <cmath>

#include "platform/userconfiglocation.h"
#include "plot/colorsettingswidget.h"
#include "plot/cosmeticlineitem.h"
#include "plot/measurementcolors.h"
#include "plot/measurementplot.h"

namespace {

// Translucent enough to see the scan under the ray.
constexpr int kSelectionAlpha = 130;
constexpr int kSelectionWidth = 3;
// Far more than the rounding of a squared length: a point within this share of the range is
// within it whatever hypot would round to.
constexpr double kRangeSlack = 1e-9;

}  // namespace

MeasurementPlotWidget::MeasurementPlotWidget(QObject* parent)
    : QObject(parent)
    , m_itemGroup(new QGraphicsItemGroup)
{
    m_colorSettings = new ColorSettingsWidget;
    m_colorSettings->setWindowFlags(Qt::Popup);
    m_rangesPlot = new MeasurementPlot(m_itemGroup);
    m_levelsPlot = new MeasurementPlot(m_itemGroup);
    setSettingFilePath(userSettingsFilePath());
    // Created after the series so that it lies above them.
    m_selectionLine = new CosmeticLineItem(m_itemGroup);
    setSelectionLineColor(Qt::blue);

    connect(m_colorSettings, &ColorSettingsWidget::rangeLineColorChanged, this,
            &MeasurementPlotWidget::setRangeLineColor);
    connect(m_colorSettings, &ColorSettingsWidget::rangeFillColorChanged, this,
            &MeasurementPlotWidget::setRangeFillColor);
    connect(m_colorSettings, &ColorSettingsWidget::levelLineColorChanged, this,
            &MeasurementPlotWidget::setLevelLineColor);
    connect(m_colorSettings, &ColorSettingsWidget::levelFillColorChanged, this,
            &MeasurementPlotWidget::setLevelFillColor);
    connect(m_colorSettings, &ColorSettingsWidget::plotPolygonSelected, this,
            &MeasurementPlotWidget::setPlotPlygonOrPoint);
    connect(m_colorSettings, &ColorSettingsWidget::plotErrorAsZero, this,
            &MeasurementPlotWidget::setErrorRangeAsZero);
    connect(m_colorSettings, &ColorSettingsWidget::areaOpacityChanged, this,
            &MeasurementPlotWidget::areaOpacityChanged);

    setPlotPlygonOrPoint(true);
    m_rangesPlot->show();
    m_levelsPlot->hide();
    setRotation(0.0);
}

MeasurementPlotWidget::~MeasurementPlotWidget()
{
    saveColors();
    if (m_colorSettings) {
        // Later: the popup may be inside its own colour dialog's event loop right now.
        m_colorSettings->deleteLater();
        m_colorSettings.clear();
    }
    // Nothing else deletes it: the plot takes registered items out of its scene when it goes.
    delete m_itemGroup;
}

ColorSettingsWidget* MeasurementPlotWidget::colorSettings() const
{
    return m_colorSettings;
}

int MeasurementPlotWidget::areaOpacity() const
{
    return m_colorSettings ? m_colorSettings->areaOpacity() : 0;
}

void MeasurementPlotWidget::setDialogs(UserDialogs* dialogs)
{
    if (m_colorSettings) {
        m_colorSettings->setDialogs(dialogs);
    }
}

void MeasurementPlotWidget::setSettingsButton(QAbstractButton* button)
{
    if (!button) {
        return;
    }
    connect(button, &QAbstractButton::clicked, this, [this, button] { showColorSettings(button); });
}

void MeasurementPlotWidget::showColorSettings(QAbstractButton* button)
{
    if (!m_colorSettings) {
        return;
    }
    m_colorSettings->show();
    m_colorSettings->raise();
    // Shown first: only then has the layout given the popup its real size.
    const QPoint corner = button->mapToGlobal(QPoint(0, 0));
    m_colorSettings->move(corner.x() + button->width() - m_colorSettings->width(),
                          corner.y() - m_colorSettings->height());
}

void MeasurementPlotWidget::setMaxRange(double maxRange)
{
    m_maxRange = maxRange;
}

void MeasurementPlotWidget::setErrorRangeAsZero(bool value)
{
    m_errorRangeAsZero = value;
}

void MeasurementPlotWidget::setLevelsFillColor(QColor color)
{
    m_levelsPlot->setFillColor(color);
    if (m_colorSettings) {
        m_colorSettings->setLevelFillColor(color);
    }
}

void MeasurementPlotWidget::setLevelsLineColor(QColor color)
{
    m_levelsPlot->setLineColor(color);
    if (m_colorSettings) {
        m_colorSettings->setLevelLineColor(color);
    }
}

void MeasurementPlotWidget::setRangesFillColor(QColor color)
{
    m_rangesPlot->setFillColor(color);
    if (m_colorSettings) {
        m_colorSettings->setRangeFillColor(color);
    }
}

void MeasurementPlotWidget::setRangesLineColor(QColor color)
{
    m_rangesPlot->setLineColor(color);
    if (m_colorSettings) {
        m_colorSettings->setRangeLineColor(color);
    }
}

void MeasurementPlotWidget::setLevelsVisible(bool value)
{
    m_levelsPlot->setVisible(value);
}

void MeasurementPlotWidget::setRangesVisible(bool value)
{
    m_rangesPlot->setVisible(value);
}

void MeasurementPlotWidget::updateMeasurement(const MeasurementResponse& response)
{
    QElapsedTimer timer;
    timer.start();
    if (m_active) {
        if (m_rangesPlot->isVisible()) {
            response.rangePoints(&m_rangePoints, 0.0, QPointF(0, 0), -1, 0);
            // Beyond the range there was no echo: such steps are drawn on a ring just outside
            // the range, or at the sensor, never at the distance the sensor reported.
            const double errorRadius = m_maxRange + m_errorMargin;
            // Nearly every point lies well within the range: its squared length tells so
            // without a hypot, and only a point near or beyond the range is measured exactly.
            const double within = m_maxRange > 0.0 ? m_maxRange * (1.0 - kRangeSlack) : 0.0;
            const double withinSquared = within * within;
            for (QPointF& point : m_rangePoints) {
                if (point.x() * point.x() + point.y() * point.y() <= withinSquared) {
                    continue;
                }
                const double distance = std::hypot(point.x(), point.y());
                if (distance <= m_maxRange || distance == 0.0) {
                    continue;
                }
                point = m_errorRangeAsZero ? QPointF(0, 0) : point * (errorRadius / distance);
            }
            m_rangesPlot->setPoints(m_rangePoints);
        }
        if (m_levelsPlot->isVisible()) {
            response.levelPoints(&m_levelPoints, 0.0, QPointF(0, 0), -1);
            m_levelsPlot->setPoints(m_levelPoints);
        }
    }
    emit performance(QStringLiteral("Meas Plot update"), qlonglong(timer.elapsed()));
}

void MeasurementPlotWidget::setLinesVisible(bool value)
{
    m_rangesPlot->setLinesVisible(value);
    m_levelsPlot->setLinesVisible(value);
}

void MeasurementPlotWidget::setPointsVisible(bool value)
{
    m_rangesPlot->setPointsVisible(value);
    m_levelsPlot->setPointsVisible(value);
}

void MeasurementPlotWidget::setPathVisible(bool value)
{
    m_rangesPlot->setPathVisible(value);
    m_levelsPlot->setPathVisible(value);
}

void MeasurementPlotWidget::setPlotPlygonOrPoint(bool value)
{
    setPathVisible(value);
    setLinesVisible(!value);
    setPointsVisible(!value);
}

void MeasurementPlotWidget::setSelectionVisible(bool state)
{
    m_selectionLine->setVisible(state);
}

void MeasurementPlotWidget::setActive(bool arg)
{
    if (arg == m_active) {
        return;
    }
    m_active = arg;
    emit isActiveChanged(arg);
}

void MeasurementPlotWidget::clear()
{
    m_rangesPlot->clear();
    m_levelsPlot->clear();
}

void MeasurementPlotWidget::setRangeLineColor(QColor color)
{
    m_rangesPlot->setLineColor(color);
    saveColors();
}

void MeasurementPlotWidget::setRangeFillColor(QColor color)
{
    m_rangesPlot->setFillColor(color);
    saveColors();
}

void MeasurementPlotWidget::setLevelLineColor(QColor color)
{
    m_levelsPlot->setLineColor(color);
    saveColors();
}

void MeasurementPlotWidget::setLevelFillColor(QColor color)
{
    m_levelsPlot->setFillColor(color);
    saveColors();
}

void MeasurementPlotWidget::setSelectionLineColor(QColor color)
{
    color.setAlpha(kSelectionAlpha);
    QPen pen(color);
    pen.setCosmetic(true);
    pen.setWidth(kSelectionWidth);
    m_selectionLine->setPen(pen);
}

void MeasurementPlotWidget::setSelection(double angle, int step)
{
    // As long as the diagonal of the plot's square: the ray reaches its corners.
    QLineF line(0.0, 0.0, m_maxRange, m_maxRange);
    // A sensor angle turns toward +y; a line's angle the other way round.
    line.setAngle(360.0 - angle);
    m_selectionLine->setLine(line);
    m_selectedStep = step;
}

void MeasurementPlotWidget::setAreaOpacity(int value)
{
    if (m_colorSettings) {
        m_colorSettings->setAreaOpacity(value);
    }
}

void MeasurementPlotWidget::setSettingFilePath(QString settingFilePath)
{
    if (settingFilePath == m_settingFilePath) {
        return;
    }
    m_settingFilePath = settingFilePath;
    loadColors();
    emit settingFilePathChanged(settingFilePath);
}

void MeasurementPlotWidget::setRotation(double angle)
{
    m_rangesPlot->setSensorRotation(angle);
    m_levelsPlot->setSensorRotation(angle);
}

void MeasurementPlotWidget::setIsFlipped(bool isFlipped)
{
    m_rangesPlot->setFlipped(isFlipped);
    m_levelsPlot->setFlipped(isFlipped);
}

void MeasurementPlotWidget::loadColors()
{
    const MeasurementColors colors = loadMeasurementColors(m_settingFilePath);
    setRangesLineColor(colors.rangeLine);
    setRangesFillColor(colors.rangeFill);
    setLevelsLineColor(colors.levelLine);
    setLevelsFillColor(colors.levelFill);
}

void MeasurementPlotWidget::saveColors()
{
    if (!m_colorSettings || m_settingFilePath.isEmpty()) {
        return;
    }
    saveMeasurementColors(m_settingFilePath,
                          {m_colorSettings->rangeLineColor(), m_colorSettings->rangeFillColor(),
                           m_colorSettings->levelLineColor(), m_colorSettings->levelFillColor()});
}
