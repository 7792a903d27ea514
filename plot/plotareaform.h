#ifndef PLOTAREAFORM_H
#define PLOTAREAFORM_H

#include <QHash>
#include <QMetaObject>
#include <QPair>
#include <QPointF>
#include <QPointer>
#include <QTransform>
#include <QVector>

#include "framework/skarnelplugin.h"
#include "plot/drawingobjectline.h"
#include "plot/drawingobjectruler.h"
#include "plot/drawingobjectsquare.h"
#include "plot/orientationcontrolwidget.h"
#include "plot/plotframe.h"

class PanelScrollArea;
class QButtonGroup;
class QGraphicsItem;
class QToolButton;

namespace Ui {
class PlotAreaForm;
}

/// The "Plot" panel: the sensor's plane in millimetres with a control bar under it and the
/// drawing tools at its right. Every overlay of the system enters the plot through `addItem`
/// and leaves through `removeItem`; registered items turn and mirror with the canvas, and area
/// drawings take the area opacity. It also relays the plot's mouse events, turns the drawing
/// tools' results into add and remove requests, measures distances and saves screenshots.
class PlotAreaForm : public SkarnelPlugin
{
    Q_OBJECT
    Q_PROPERTY(bool plotMaximized READ plotMaximized WRITE setPlotMaximized NOTIFY plotMaximized)
    Q_PROPERTY(int areaOpacity READ areaOpacity WRITE setAreaOpacity NOTIFY areaOpacityChanged)
    Q_PROPERTY(bool selectEnabled READ selectEnabled WRITE setSelectEnabled)
    Q_PROPERTY(OperationType operationType READ operationType WRITE setOperationType)

public:
    /// The layer an item is registered in; only area items take the area opacity. The panel
    /// sets no z values: stacking is the callers' business.
    enum LayerItemType
    {
        UnknownType = -1,
        AreaItemType = 0,
        MeasurementItemType = 1,
        EditionItemType = 2,
        OtherItemType = 99
    };
    Q_ENUM(LayerItemType)

    /// What the line and rectangle tools currently request.
    enum OperationType
    {
        Add = 0,
        Remove = 1,
        Ruler = 2
    };
    Q_ENUM(OperationType)

    using LayerItem = QPair<QGraphicsItem*, LayerItemType>;

    explicit PlotAreaForm(QWidget* parent = nullptr);
    /// Takes the registered items out of the scene first: their owners delete them, not the
    /// scene.
    ~PlotAreaForm() override;

    QString title() const override;

    /// Registers an item in a layer and shows it oriented like the sensor. The panel does not
    /// own it: owners call `removeItem` before deleting it (a `QGraphicsObject` is dropped by
    /// itself when destroyed).
    void addItem(QGraphicsItem* item, LayerItemType type);
    /// Shows an item oriented like the sensor without registering it: later rotations, flips
    /// and opacity changes leave it alone.
    void addItem(QGraphicsItem* item);
    /// Forgets every registration of the item and takes it out of the scene when the scene
    /// holds it; the item is not deleted.
    void removeItem(QGraphicsItem* item);
    /// The registered items in the order they were added.
    QVector<LayerItem> layerItems() const { return m_layerItems; }

    bool isSensorFlipped() const;
    /// Degrees; 0 without a plot.
    double sensorRotation() const;
    /// The view's zoom level, as the user settings store it; 0 without a plot.
    int zoomLevel() const;
    bool plotMaximized() const;
    int areaOpacity() const { return m_areaOpacity; }
    bool selectEnabled() const { return m_selectEnabled; }
    OperationType operationType() const { return m_operationType; }
    /// The button from which the live plot's colour settings open.
    QToolButton* settingsButton() const;
    PlotFrame* plotFrame() const { return m_plotFrame; }

    /// Empties the control bar's centre (or left) slot without deleting what it held, then
    /// puts the widget there.
    void setCenterWidget(QWidget* widget);
    void setLeftWidget(QWidget* widget);
    /// Registers the line, rectangle and ruler tools with the plot again, which puts their
    /// items above everything added since.
    void reattachDrawingObjects();
    /// Puts a drawing tool of another panel on the plot (not owned), with the plot's own.
    void addDrawingObject(DrawingObject* tool);
    void removeDrawingObject(DrawingObject* tool);

public slots:
    void zoomIn();
    void zoomOut();
    void zoomFit();
    void centerView(QPointF point);
    /// Both grids are always drawn.
    void setCartesianGridVisible(bool value);
    void setPolarGridVisible(bool value);
    void setCartesianGrid(bool value);
    void setPolarGrid(bool value);
    void setSensorMaxRange(int range);
    void setAreaMaxRange(int range);
    void setAreaMinRange(int range);
    void setSensorOpening(int opening);
    void setZoomLevel(int value);
    /// Turns the canvas and every registered item; reported as received.
    void setSensorRotation(double rotation);
    /// Mirrors the canvas and every registered item about the sensor's forward axis.
    void setSensorFlipped(bool state);
    void setPlotMaximized(bool state);
    /// Shows the pause button as the live plot's state says, without reporting it back.
    void setActive(bool state);
    /// The orientation button (true) or the rotation and flip controls in the bar (false); a
    /// bar too narrow for the controls shows the button either way.
    void setOrientationControl(bool state);
    /// Whether the panels of the bar beneath the plot may scroll sideways (true at start) where
    /// the bar is narrower than the widest of them; without, the plot is never that narrow.
    void setBarScrollsAcross(bool scrolls);
    /// Applies an area opacity value to the area items without storing it.
    void updateAreaOpacity(int value);
    void setAreaOpacity(int value);
    void setSelectEnabled(bool selectEnabled);
    void setOperationType(OperationType operationType);
    /// Enables the line and rectangle buttons; disabling them while one is checked selects
    /// the hand.
    void setDrawToolEnabled(bool enabled);
    /// Shows the tool column; hiding it selects the hand.
    void setDrawToolVisible(bool visible);
    /// Cancels a line or rectangle being drawn; a ruler measurement stays.
    void cancelDrawing();
    void setToolsFrameEnabled(bool enabled);

signals:
    /// Positions in the sensor frame, as the plot frame reports them.
    void sceneMousePressed(QPointF pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void sceneMouseReleased(QPointF pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void sceneMouseMoved(QPointF pos, Qt::KeyboardModifiers modifiers);
    /// Drawing results, in scene coordinates.
    void addLineReady(QPointF startPt, QPointF endPt);
    void removeLineReady(QPointF startPt, QPointF endPt);
    void addSquareReady(QVector<QPointF> points);
    void removeSquareReady(QVector<QPointF> points);
    /// The user paused (false) or resumed (true) the live plot.
    void plotActive(bool state);
    void sensorRotationChanged(double rotation);
    void sensorFlipped(bool state);
    void plotMaximized(bool state);
    void areaOpacityChanged(int areaOpacity);

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void screenshotButtonClicked();
    void plotZoomUpdated(int value);
    void zoomValueChanged(int value);

private:
    /// How the bar shows the plot's own controls: with the rotation and flip controls, with one
    /// button for them instead, with that button in two rows beside tall panels, or in a narrow
    /// column of pairs beside panels that wrapped into rows on a narrow plot.
    enum ControlsForm
    {
        WideControls,
        OneButtonControls,
        TwoRowControls,
        ColumnControls
    };
    void setUpControlsRow();
    /// The widest form that fits beside the panels in the bar's slots; the one button where the
    /// user chose it.
    void fitControlsRow();
    /// The plot's own controls of a form, row by row.
    QVector<QList<QWidget*>> controlsRows(ControlsForm form) const;
    int controlsWidth(ControlsForm form) const;
    int controlsHeight(ControlsForm form) const;
    void arrangeControls(ControlsForm form);
    void setUpMaximizeButton();
    void connectPlotFrame();
    void connectControls();
    void setUpDrawingTools();
    void connectDrawingTools();
    void showOrientationPopup();
    void updatePauseToolTip();
    /// The sensor's orientation on one item: the mirror while flipped, then the rotation.
    void orientItem(QGraphicsItem* item) const;
    /// Drops every registration of the item and stops watching it.
    void forgetItem(QGraphicsItem* item);
    void replaceSlotWidget(QWidget* slot, QWidget* widget);

    Ui::PlotAreaForm* m_form = nullptr;
    QPointer<PlotFrame> m_plotFrame;
    QVector<LayerItem> m_layerItems;
    /// The mirror of registered items: the identity, or scale (1, -1) while flipped.
    QTransform m_itemTransform;
    QPointer<QToolButton> m_maximizeButton;
    QPointer<PanelScrollArea> m_controlsArea;
    DrawingObjectLine m_lineTool;
    DrawingObjectSquare m_rectangleTool;
    DrawingObjectRuler m_rulerTool;
    /// The tools other panels put on the plot.
    QVector<QPointer<DrawingObject>> m_otherTools;
    OrientationControlWidget m_orientationPopup;
    OperationType m_operationType = Add;
    int m_areaOpacity = 0;
    bool m_selectEnabled = false;
    bool m_orientationButtonOnly = false;
    ControlsForm m_controlsForm = WideControls;
    QButtonGroup* m_toolGroup = nullptr;
    /// Registered graphics objects, dropped from the layers when destroyed.
    QHash<QGraphicsItem*, QMetaObject::Connection> m_itemWatches;
};

#endif
