#include "editor/areaview.h"

AreaView::AreaView(QWidget* parent)
    : QWidget(parent)
{}

void AreaView::setPlotter(PlotAreaForm* plotter)
{
    m_plotter = plotter;
}

void AreaView::setSensor(AreaSensor* sensor)
{
    m_sensor = sensor;
}

void AreaView::setTeachingSettings(const QJsonObject& settings)
{
    m_teachingSettings = settings;
}

void AreaView::setArea(QSharedPointer<AreaObject> area)
{
    m_area = area;
}

void AreaView::selectRegionOn(QPointF) {}

void AreaView::setSectionModeSupport(bool support)
{
    m_sectionModeSupport = support;
}

void AreaView::setDetachedDependentActive(bool active)
{
    m_detachedDependentActive = active;
}
