#ifndef AREAVIEW_H
#define AREAVIEW_H

#include <QJsonObject>
#include <QPointF>
#include <QPointer>
#include <QSharedPointer>
#include <QWidget>

#include "areas/areaobject.h"
#include "plot/plotareaform.h"
#include "sensor/areasensor.h"

/// The region editor: edits the regions of one area on the plot.
class AreaView : public QWidget
{
    Q_OBJECT

public:
    explicit AreaView(QWidget* parent = nullptr);

    PlotAreaForm* plotter() const { return m_plotter; }
    void setPlotter(PlotAreaForm* plotter);
    AreaSensor* sensor() const { return m_sensor; }
    void setSensor(AreaSensor* sensor);
    QJsonObject teachingSettings() const { return m_teachingSettings; }
    void setTeachingSettings(const QJsonObject& settings);
    /// Null when no area is being edited.
    QSharedPointer<AreaObject> area() const { return m_area; }
    bool isSectionModeSupported() const { return m_sectionModeSupport; }
    bool isDetachedDependentActive() const { return m_detachedDependentActive; }

public slots:
    void setArea(QSharedPointer<AreaObject> area);
    void selectRegionOn(QPointF point);
    void setSectionModeSupport(bool support);
    void setDetachedDependentActive(bool active);

private:
    QPointer<PlotAreaForm> m_plotter;
    QPointer<AreaSensor> m_sensor;
    QJsonObject m_teachingSettings;
    QSharedPointer<AreaObject> m_area;
    bool m_sectionModeSupport = false;
    bool m_detachedDependentActive = true;
};

#endif
