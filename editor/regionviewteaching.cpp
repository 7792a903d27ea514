// The region view's part in teaching: which regions may be taught, the measurement worker
// around a run, and the taught outline written into the region.
#include <QAction>
#include <QTabWidget>
#include <algorithm>

#include "editor/areateachingform.h"
#include "editor/regionpathview.h"
#include "editor/regionpointcontrol.h"
#include "editor/regionsectioncontrol.h"
#include "editor/regionsectionsview.h"
#include "editor/regionview.h"
#include "sensor/kivinformation.h"
#include "sensor/measurementresponse.h"
#include "sensor/measurementworker.h"
#include "ui_regionview.h"

bool RegionView::isTeachable() const
{
    if (!m_sensor || !m_sensor->isConnected() || !m_region || !m_region->regionType()) {
        return false;
    }
    const RegionType::RegionTypeEnum type = m_region->typeValue();
    return type == RegionType::PolygonType || type == RegionType::PolygonMultiType;
}

void RegionView::updateTeaching()
{
    const bool teachable = isTeachable();
    const int index = ui->extraTab->indexOf(ui->teachingTab);
    if (ui->extraTab->currentIndex() == index && !teachable) {
        ui->extraTab->setCurrentIndex(CoordinateTab);
    }
    ui->extraTab->setTabEnabled(index, teachable);
    if (!teachable) {
        // A run still waiting for scans would write its outline into a region that can no
        // longer take it, or after a reconnection into whatever is shown then.
        if (m_teachingForm) {
            m_teachingForm->abort();
        }
        stopTeaching();
    }
    if (m_teachingForm && (!isEnabled() || (m_pointControl && m_pointControl->isVisible()))) {
        m_teachingForm->reset();
    }
}

void RegionView::setSensor(AreaSensor* sensor)
{
    if (sensor == m_sensor) {
        return;
    }
    if (m_sensor) {
        disconnect(m_sensor.data(), nullptr, this, nullptr);
        disconnect(m_sensor->measurementWorker(), nullptr, this, nullptr);
    }
    m_sensor = sensor;
    if (sensor) {
        connect(sensor, &AreaSensor::informationChanged, this,
                &RegionView::sensorInformationChanged);
        sensorInformationChanged();
        connect(sensor, &AreaSensor::connected, this, &RegionView::updateTeaching);
        connect(sensor, &AreaSensor::disconnected, this, &RegionView::updateTeaching);
        if (m_teachingForm && m_teachingForm->isTeaching()) {
            takeScans(true);
        }
    }
    updateTeaching();
}

// Only during a run: every tab of every area has a region view, and each scan queued to each
// of them, to be dropped there, cost both threads a wake-up 40 times a second.
void RegionView::takeScans(bool take)
{
    if (!m_sensor) {
        return;
    }
    MeasurementWorker* worker = m_sensor->measurementWorker();
    if (take) {
        connect(worker, &MeasurementWorker::measurementAvailable, this,
                &RegionView::measurementReady, Qt::UniqueConnection);
    } else {
        disconnect(worker, &MeasurementWorker::measurementAvailable, this,
                   &RegionView::measurementReady);
    }
}

void RegionView::sensorInformationChanged()
{
    if (!m_sensor || !m_teachingForm) {
        return;
    }
    const KivInformation* information = m_sensor->getInformation(false);
    m_teachingForm->setMinRange(information->minRange());
    m_teachingForm->setMaxRange(information->areaMaxRange());
    if (information->totalSteps() > 0) {
        m_teachingForm->setAngularResolution(360.0 / information->totalSteps());
    }
}

void RegionView::startTeaching()
{
    if (!m_sensor || !m_sensor->isConnected()) {
        return;
    }
    if (m_region && !m_region->center().isNull()) {
        // Scans are taught around the sensor.
        m_region->setCenter(QPoint(0, 0), true);
    }
    if (m_regionPathView) {
        m_regionPathView->hide();
    }
    m_workerStartedByTeaching = false;
    takeScans(true);
    MeasurementWorker* worker = m_sensor->measurementWorker();
    if (!worker->isRunning()) {
        worker->startMeasurement();
        m_workerStartedByTeaching = true;
    }
}

void RegionView::measurementReady(QZelProtocolTransaction transaction)
{
    // Decoding every scan in every tab would be wasted: the form takes scans only during a run.
    if (!m_sensor || !m_region || !m_teachingForm || !m_teachingForm->isTeaching()) {
        return;
    }
    // Unforced: reading the information table again would be an exchange on this thread while
    // the measurement worker talks to the sensor.
    const MeasurementResponse response(transaction.data, int(m_sensor->measurementTypes()),
                                       m_sensor->getInformation(false), m_sensor->getConverter());
    if (response.valid) {
        m_teachingForm->setMeasurement(response, QPointF(0, 0));
    }
}

void RegionView::stopTeaching()
{
    if (m_regionPathView) {
        m_regionPathView->setVisible(m_region && m_visibilityAction->isChecked());
    }
    takeScans(false);
    // Only a worker that this run started is stopped; the flag goes with it, so that a later
    // stop leaves alone a worker started by other means.
    const bool startedHere = m_workerStartedByTeaching;
    m_workerStartedByTeaching = false;
    if (m_sensor && startedHere && m_sensor->measurementWorker()->isRunning()) {
        m_sensor->measurementWorker()->stopMeasurement();
    }
}

void RegionView::teachingDataReady(QVector<QPointF> points)
{
    MeasurementWorker* worker = m_sensor ? m_sensor->measurementWorker() : nullptr;
    const bool wasRunning = worker && worker->isRunning();
    if (wasRunning) {
        worker->stopMeasurement();
    }
    // Teaching without a marked teaching region clips every scan point onto the sensor: such
    // an outline holds no area, and writing it would wipe the region.
    const bool enclosesNothing = std::all_of(
        points.cbegin(), points.cend(),
        [](const QPointF& point) { return qFuzzyIsNull(point.x()) && qFuzzyIsNull(point.y()); });
    if (m_region && !points.isEmpty() && !enclosesNothing) {
        m_region->beginUpdate();
        const QVector<QPoint> sections = m_region->sections();
        m_region->resetCenter();
        m_region->resetPoints();
        const int previous = m_region->vertexCount();
        m_writingTaughtOutline = true;
        m_region->addPoints(points);
        m_writingTaughtOutline = false;
        // The reset held every boundary at the bare centre: the taught outline takes the
        // sections back, moved only where they no longer fit it.
        m_region->fitSections(sections);
        m_region->endUpdate();
        checkPolygonLimit(previous);
    }
    if (wasRunning) {
        worker->startMeasurement();
    }
}

void RegionView::selectAreaSelect(bool state)
{
    if (state || !m_region || !m_visibilityAction->isChecked()) {
        for (QGraphicsItem* item : {static_cast<QGraphicsItem*>(m_regionPathView.data()),
                                    static_cast<QGraphicsItem*>(m_pointControl.data()),
                                    static_cast<QGraphicsItem*>(m_sectionControl.data()),
                                    static_cast<QGraphicsItem*>(m_sectionsView.data())}) {
            if (item) {
                item->hide();
            }
        }
        return;
    }
    // Back from marking the teaching region: the items return under the view's own rules, so
    // that a region without sections shows no section handle.
    updateRegionPath();
    updateSectionsView();
    updateControls();
    updateSection();
}
