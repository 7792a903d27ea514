#ifndef AREATEACHINGFORM_H
#define AREATEACHINGFORM_H

#include <QJsonObject>
#include <QPointF>
#include <QPointer>
#include <QTimer>
#include <QVector>
#include <QWidget>
#include <memory>

#include "framework/adaptivethrottle.h"
#include "plot/drawingobjectsquare.h"
#include "plot/qgraphicsresizableitem.h"
#include "plot/qgraphicsselectablepathitem.h"
#include "sensor/measurementresponse.h"

namespace Ui {
class AreaTeachingForm;
}

class PlotAreaForm;
class TeachingPointsModel;

/// The Teaching tab of a region: the teaching region drawn on the plot and its corners in a
/// table, the two method choosers, and the Teach button. While Teach is held every scan that
/// the throttle lets through is taught and merged, and the result previewed on the plot; on
/// release the merged outline is handed out.
class AreaTeachingForm : public QWidget
{
    Q_OBJECT

public:
    explicit AreaTeachingForm(QWidget* parent = nullptr);
    ~AreaTeachingForm() override;

    /// The start-up configuration's "teaching_settings": which methods the choosers offer.
    void setSettings(const QJsonObject& settings);
    QJsonObject settings() const { return m_settings; }

    bool isTeaching() const { return m_teaching; }
    /// How long a released Teach waits for a first scan before it tries again.
    int stopRetryInterval() const { return m_stopRetryInterval; }
    void setStopRetryInterval(int milliseconds) { m_stopRetryInterval = milliseconds; }
    /// The clock that paces the scans; tests hand in their own.
    void setThrottleClock(const AdaptiveThrottle::Clock& clock);
    TeachingPointsModel* pointsModel() const;

signals:
    void regionSet(bool value);
    void dataReady(QVector<QPointF> points);
    void started();
    void stoped();

public slots:
    /// Degrees.
    void setAngularResolution(double angularResolution);
    void setMaxRange(qlonglong range);
    void setMinRange(qlonglong range);
    void setRegion(QGraphicsResizableItem* item);
    void setPath(QGraphicsSelectablePathItem* item);
    /// Offers one scan to the run; dropped when the last one is still too recent.
    void setMeasurement(MeasurementResponse response, QPointF center);
    void setPlotter(PlotAreaForm* protter);
    void setFlipped(bool flipped);
    void setRotation(double rotation);
    /// Hides the items and releases the buttons; a run goes on.
    void reset();
    /// Ends a run without a result, for a region that can no longer take one: nothing is
    /// handed out and nothing is retried, but `stoped` still lets the owner restore what it
    /// changed for the run.
    void abort();

protected:
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private slots:
    void selectAreaSelect(bool state);
    void start();
    void stop();

private:
    void process(const MeasurementResponse& response, const QPointF& center);
    QVector<QPointF> simplified(const QVector<QPointF>& points) const;
    void endRun();
    /// Makes the teaching region the rectangle dragged on the plot (its corners in the plot's
    /// scene), or, for a free polygon, the quadrilateral of those corners.
    void selectionDrawn(const QVector<QPointF>& sceneCorners);

    std::unique_ptr<Ui::AreaTeachingForm> ui;
    QPointer<TeachingPointsModel> m_pointsModel;
    QJsonObject m_settings;
    double m_angularResolution;
    bool m_teaching = false;
    QVector<QPointF> m_accumulated;
    double m_rotation = 0.0;
    bool m_flipped = false;
    qlonglong m_maxRange = 0;
    int m_stopRetryInterval = 500;
    QTimer m_stopRetry;
    QPointer<QGraphicsResizableItem> m_regionItem;
    QPointer<QGraphicsSelectablePathItem> m_previewItem;
    QPointer<PlotAreaForm> m_plotter;
    AdaptiveThrottle m_throttle;
    /// Draws the teaching region while Select is pressed; the region's handles go first.
    DrawingObjectSquare m_selectionTool;
};

#endif
