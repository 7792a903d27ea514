#ifndef AREAVIEW_H
#define AREAVIEW_H

#include <QAction>
#include <QJsonObject>
#include <QPointF>
#include <QPointer>
#include <QSharedPointer>
#include <QTabWidget>
#include <QWidget>
#include <memory>

#include "areas/areaobject.h"
#include "areas/regionobject.h"
#include "editor/regionactionmenu.h"
#include "plot/plotareaform.h"
#include "sensor/areasensor.h"

namespace Ui {
class AreaView;
}

class QGraphicsItemGroup;

class RegionView;
class UserDialogs;

/// The region editor: the edited area's parameters and one tab per region, kept in step with
/// the area as regions come and go. Regions are selected from the tabs, with Ctrl+Tab and
/// Ctrl+Shift+Tab and by clicks on the plot; each tab's button opens the region action menu.
class AreaView : public QWidget
{
    Q_OBJECT

public:
    explicit AreaView(QWidget* parent = nullptr);
    ~AreaView() override;

    PlotAreaForm* plotter() const { return m_plotter; }
    void setPlotter(PlotAreaForm* plotter);
    AreaSensor* sensor() const { return m_sensor; }
    void setSensor(AreaSensor* sensor);
    QJsonObject teachingSettings() const { return m_teachingSettings; }
    void setTeachingSettings(const QJsonObject& settings);
    void setDetachedDependentActive(bool active);
    /// Null when no area is being edited.
    QSharedPointer<AreaObject> area() const { return m_area; }
    QSharedPointer<AreaObject> backgroundArea() const { return m_backgroundArea; }
    bool isSectionModeSupported() const { return m_sectionModeSupport; }
    bool isDetachedDependentActive() const { return m_detachedDependentActive; }
    /// The message boxes of the region pages; the desktop's own when none is set.
    void setDialogs(UserDialogs* dialogs);

    /// Wide enough for every region's tab.
    QSize sizeHint() const override;

    QTabWidget* tabWidget() const { return m_tabWidget; }
    /// The page of tab `index`, or null.
    RegionView* regionView(int index) const;
    RegionActionMenu* regionActionMenu() const { return m_regionActionMenu; }
    QAction* nextTabAction() const { return m_nextTabAction; }
    QAction* previousTabAction() const { return m_previousTabAction; }
    /// The background area's drawings on the plot.
    QGraphicsItemGroup* backgroundGroup() const { return m_backgroundGroup; }

public slots:
    void setBackgroundArea(QSharedPointer<AreaObject> area);
    void setArea(QSharedPointer<AreaObject> area);
    /// Selects the topmost region whose outline holds the scene point.
    void selectRegionOn(QPointF point);
    void updateBackgroundArea();
    void setSectionModeSupport(bool support);
    void onAreaParamChanged();

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void currentRegionChanged(int index);
    void regionSelected(int index);
    void switchTabRegion();
    void backSwitchTabRegion();
    void updateArea();
    void onGlobalParamsChanged(bool state);

private:
    void updateRegionTabs();
    void setRegionTab(const QSharedPointer<RegionObject>& region);
    RegionView* createRegionTab();
    void updateTabLabels();
    void updateDrawTool();
    void createShortcuts();
    void showRegionMenu(int index, RegionView* view, QWidget* button);
    /// The drawing tools serve polygons measured from the sensor only.
    void applyDrawToolRule(const RegionObject& region);
    QSharedPointer<RegionObject> regionAt(int index) const;

    std::unique_ptr<Ui::AreaView> ui;
    QSharedPointer<AreaObject> m_area;
    QSharedPointer<AreaObject> m_backgroundArea;
    QPointer<AreaSensor> m_sensor;
    QPointer<PlotAreaForm> m_plotter;
    QPointer<QTabWidget> m_tabWidget;
    QGraphicsItemGroup* m_backgroundGroup = nullptr;
    QPointer<QAction> m_nextTabAction;
    QPointer<QAction> m_previousTabAction;
    QPointer<RegionActionMenu> m_regionActionMenu;
    bool m_detachedDependentActive = true;
    QJsonObject m_teachingSettings;
    bool m_sectionModeSupport = true;
    UserDialogs* m_dialogs = nullptr;
};

#endif
