#ifndef REGIONVIEW_H
#define REGIONVIEW_H

#include <QAction>
#include <QJsonObject>
#include <QPointF>
#include <QPointer>
#include <QSharedPointer>
#include <QVector>
#include <QWidget>
#include <functional>
#include <memory>

#include "areas/regionobject.h"
#include "editor/areateachingform.h"
#include "editor/plotcontroler.h"
#include "editor/regioncentercontrol.h"
#include "editor/regionpathview.h"
#include "editor/regionpointcontrol.h"
#include "editor/regionsectioncontrol.h"
#include "editor/regionsectionsview.h"
#include "framework/widgetuserdialogs.h"
#include "plot/qgraphicsresizableitem.h"
#include "plot/qgraphicsselectablepathitem.h"
#include "sensor/areasensor.h"
#include "sensor/qzelprotocoltransaction.h"

namespace Ui {
class RegionView;
}

class ControlsTable;
class PlotAreaForm;

class QTabWidget;
class RegionTypeSelector;

/// The page of one region in the area editor: its parameters, kind, point and section tables
/// and the Teaching tab, with the region's outline and handles on the plot. Lines and
/// rectangles drawn on the plot become edits of a polygon region. Only the enabled view (the
/// current tab) shows handles and reacts to the plot.
class RegionView : public QWidget
{
    Q_OBJECT

public:
    enum ExtraTabs
    {
        CoordinateTab = 0,
        SectionsTab = 1,
        TeachingTab = 2
    };
    Q_ENUM(ExtraTabs)

    explicit RegionView(QWidget* parent = nullptr);
    ~RegionView() override;

    /// As high as its least: the page scrolls on its own and takes the height left to it.
    QSize sizeHint() const override;

    QSharedPointer<RegionObject> region() const { return m_region; }
    /// Whether the region's outline, as drawn on the plot, holds the scene point.
    bool containsPoint(QPointF point) const;
    void setTeachingSettings(const QJsonObject& settings);
    /// Put into the region action menu by the area view.
    QAction* visibilityAction() const { return m_visibilityAction; }
    /// The message boxes to use, for this view and its tables; the desktop's own when none.
    void setDialogs(UserDialogs* dialogs);
    UserDialogs* dialogs() const { return m_dialogs ? m_dialogs : &m_desktopDialogs; }
    bool isLocalParams() const { return m_localParams; }
    PlotControler* plotController() const { return m_plotController; }
    AreaTeachingForm* teachingForm() const { return m_teachingForm; }
    QTabWidget* extraTab() const;
    RegionTypeSelector* typeSelector() const;
    /// The four tables: Cartesian and polar points, then Cartesian and polar sections.
    QVector<ControlsTable*> tables() const;

    RegionPathView* regionPathView() const { return m_regionPathView; }
    RegionSectionsView* sectionsView() const { return m_sectionsView; }
    RegionCenterControl* centerControl() const { return m_centerControl; }
    RegionPointControl* pointControl() const { return m_pointControl; }
    RegionSectionControl* sectionControl() const { return m_sectionControl; }
    QGraphicsResizableItem* teachingRegionItem() const { return m_teachingRegionItem; }
    QGraphicsSelectablePathItem* teachingPathItem() const { return m_teachingPathItem; }

signals:
    void regionSelected(int id);

public slots:
    void setSensor(AreaSensor* sensor);
    void setLocalParams(bool settingsPerRegion);
    void setRegion(QSharedPointer<RegionObject> region);
    void setPlotter(PlotAreaForm* plotter);
    void setDetachedDependentActive(bool state);
    void setSectionsActive(bool state);
    void selectRegion();
    void setPlotController(PlotControler* controller);
    void updateControls();
    void updateSection();
    void removeSelectedControls(QPointF p1, QPointF p2);

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void regionChanged();
    void controlSelectionChanged(int id);
    void sectionSelectionChanged(int id);
    void pointsTableSelected(int row, int column);
    void sectionsTableSelected(int row, int column);
    void updateTeaching();
    void updateSectionState();
    void selectAreaSelect(bool state);
    void startTeaching();
    void stopTeaching();
    void teachingDataReady(QVector<QPointF> points);
    void measurementReady(QZelProtocolTransaction transaction);
    void lineDrawn(QPointF p1, QPointF p2);
    void lineRemoved(QPointF p1, QPointF p2);
    void squareDrawn(QVector<QPointF> points);
    void squareRemoved(QVector<QPointF> points);
    void setRotation(double value);
    void setFlipped(bool state);
    void extraTabChanged(int index);
    void sensorInformationChanged();
    QPointF getRotatedPoint(QPointF point, QPointF center, double rotation) const;
    QPointF rotateAndFlip(QPointF point) const;

private:
    void checkPolygonLimit(int previous);
    void updateRegionPath();
    void updateSectionsView();
    void updateCenterControl();
    void retranslate();
    /// Runs one drawing edit on a polygon region of the enabled view, then checks the limit.
    void drawingEdit(const std::function<void(RegionObject&)>& edit);
    bool isTeachable() const;
    /// Whether the worker's scans reach `measurementReady`.
    void takeScans(bool take);

    std::unique_ptr<Ui::RegionView> ui;
    QSharedPointer<RegionObject> m_region;
    QPointer<AreaSensor> m_sensor;
    QPointer<PlotAreaForm> m_plotter;
    QPointer<RegionPathView> m_regionPathView;
    QPointer<AreaTeachingForm> m_teachingForm;
    QGraphicsResizableItem* m_teachingRegionItem = nullptr;
    QPointer<QGraphicsSelectablePathItem> m_teachingPathItem;
    bool m_localParams = false;
    bool m_workerStartedByTeaching = false;
    /// A taught outline is checked once as a whole, not again point by point.
    bool m_writingTaughtOutline = false;
    QPointer<QAction> m_visibilityAction;
    QPointer<RegionSectionsView> m_sectionsView;
    QPointer<RegionCenterControl> m_centerControl;
    QPointer<RegionPointControl> m_pointControl;
    QPointer<RegionSectionControl> m_sectionControl;
    QPointer<PlotControler> m_plotController;
    double m_rotation = 0;
    bool m_flipped = false;
    UserDialogs* m_dialogs = nullptr;
    mutable WidgetUserDialogs m_desktopDialogs;
};

#endif
