#include <QAbstractScrollArea>
#include <QDial>
#include <QDoubleSpinBox>
#include <QGraphicsRectItem>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QToolButton>
#include <cmath>

#include "plot/orientationcontrolwidget.h"
#include "plotareafixture.h"

namespace {

bool near(QPointF a, QPointF b, double tolerance)
{
    return std::abs(a.x() - b.x()) <= tolerance && std::abs(a.y() - b.y()) <= tolerance;
}

DrawingObject* tool(const PlotArea& plot, int index)
{
    return plot.scene().drawingObjects().value(index);
}

enum Tool
{
    LineTool,
    RectangleTool,
    RulerTool
};

}  // namespace

/// The panel's controls: the form, the drawing tools, pause, maximise, zoom relay, the two
/// free slots of the control bar and the orientation popup.
class TestPlotAreaControls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void formAtStart();
    void icons_data();
    void icons();
    void toolButtons_data();
    void toolButtons();
    void finishedDrawing_data();
    void finishedDrawing();
    void rulerMeasurementAndItsDeleteButton();
    void disablingDrawToolsSelectsTheHand_data();
    void disablingDrawToolsSelectsTheHand();
    void hidingTheToolsSelectsTheHand();
    void rightButtonReleaseSelectsTheHand();
    void cancelDrawingKeepsTheRuler();
    void reattachedToolsDrawAboveLaterItems();
    void sceneMouseEventsAreRelayed();
    void pause();
    void maximize();
    void orientationControl();
    void controlsFitANarrowPlot();
    void zoomRelay();
    void slotWidgetsAreReplacedNotDeleted();
    void orientationPopupIsRefilledOnEachOpening();
    void performanceIsRelayed();
};

void TestPlotAreaControls::initTestCase()
{
    registerMouseTypes();
}

void TestPlotAreaControls::formAtStart()
{
    PlotArea plot;
    QCOMPARE(plot.panel.title(), QStringLiteral("Plot"));
    QCOMPARE(plot.panel.objectName(), QStringLiteral("PlotAreaForm"));
    QCOMPARE(plot.panel.windowTitle(), QStringLiteral("Plot Area"));
    QCOMPARE(plot.panel.operationType(), PlotAreaForm::Add);
    QCOMPARE(plot.panel.areaOpacity(), 0);
    QCOMPARE(plot.panel.settingsButton(), plot.child<QToolButton>("settingsButton"));

    // Of the tools only the hand, the two deleting tools and the ruler are offered, and the
    // deleting tools wait for the area editor to enable them.
    QVERIFY(plot.child<QToolButton>("handButton")->isVisible());
    QVERIFY(plot.child<QToolButton>("linexButton")->isVisible());
    QVERIFY(plot.child<QToolButton>("rectanglexButton")->isVisible());
    QVERIFY(plot.child<QToolButton>("rulerButton")->isVisible());
    QVERIFY(plot.child<QToolButton>("lineButton")->isHidden());
    QVERIFY(plot.child<QToolButton>("rectangleButton")->isHidden());
    QVERIFY(plot.child<QFrame>("line_2")->isHidden());
    QVERIFY(plot.child<QSlider>("zoomSlider")->isHidden());
    for (const char* name : {"lineButton", "linexButton", "rectangleButton", "rectanglexButton",
                             "deleteRrulerButton"}) {
        QVERIFY2(!plot.child<QToolButton>(name)->isEnabled(), name);
    }
    for (const char* name : {"handButton", "lineButton", "linexButton", "rectangleButton",
                             "rectanglexButton", "rulerButton"}) {
        QVERIFY2(!plot.child<QToolButton>(name)->isChecked(), name);
    }
    QCOMPARE(plot.child<QToolButton>("pauseButton")->toolTip(), QStringLiteral("Pause"));
    // Nothing reaches the scene before the area editor takes over the plot.
    QVERIFY(plot.scene().drawingObjects().isEmpty());

    // The maximise button sits in the square between the rulers.
    QWidget* corner = plot.view().rulerCorner();
    const QList<QToolButton*> inCorner = corner->findChildren<QToolButton*>();
    QCOMPARE(inCorner.size(), 1);
    QVERIFY(inCorner.first()->isVisible());
    QVERIFY(inCorner.first()->isCheckable());
}

void TestPlotAreaControls::icons_data()
{
    QTest::addColumn<QString>("name");
    for (const char* name : {"pause", "play", "flip_forward", "flip_backward", "orientation",
                             "zoom_out", "zoom_in", "fit", "capture", "color", "hand", "line",
                             "rectangle", "linex", "rectanglex", "ruler", "delete", "collapse"}) {
        QTest::newRow(name) << QString::fromLatin1(name);
    }
}

void TestPlotAreaControls::icons()
{
    QFETCH(QString, name);
    PlotAreaForm panel;  // registers the resources
    const QImage icon(QStringLiteral(":/PlotWidget/") + name + QStringLiteral(".png"));
    QCOMPARE(icon.size(), QSize(32, 32));
}

void TestPlotAreaControls::toolButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("tool");
    QTest::addColumn<int>("operation");

    QTest::newRow("line") << "lineButton" << int(LineTool) << int(PlotAreaForm::Add);
    QTest::newRow("delete the line") << "linexButton" << int(LineTool) << int(PlotAreaForm::Remove);
    QTest::newRow("rectangle") << "rectangleButton" << int(RectangleTool) << int(PlotAreaForm::Add);
    QTest::newRow("delete the rectangle")
        << "rectanglexButton" << int(RectangleTool) << int(PlotAreaForm::Remove);
    QTest::newRow("ruler") << "rulerButton" << int(RulerTool) << int(PlotAreaForm::Ruler);
}

void TestPlotAreaControls::toolButtons()
{
    QFETCH(QString, button);
    QFETCH(int, tool);
    QFETCH(int, operation);

    PlotArea plot;
    plot.panel.reattachDrawingObjects();
    plot.panel.setDrawToolEnabled(true);

    plot.panel.findChild<QToolButton*>(button)->click();

    QCOMPARE(int(plot.panel.operationType()), operation);
    for (int index : {LineTool, RectangleTool, RulerTool}) {
        QCOMPARE(::tool(plot, index)->isEnabled(), index == tool);
    }
    // A tool draws; the view must not drag the plot under it.
    QCOMPARE(plot.view().dragMode(), QGraphicsView::NoDrag);

    plot.child<QToolButton>("handButton")->click();
    for (int index : {LineTool, RectangleTool, RulerTool}) {
        QVERIFY(!::tool(plot, index)->isEnabled());
    }
    QCOMPARE(plot.view().dragMode(), QGraphicsView::ScrollHandDrag);
}

void TestPlotAreaControls::finishedDrawing_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("expected");  // the one request emitted, empty for none

    QTest::newRow("line") << "lineButton"
                          << "addLineReady";
    QTest::newRow("delete the line") << "linexButton"
                                     << "removeLineReady";
    QTest::newRow("rectangle") << "rectangleButton"
                               << "addSquareReady";
    QTest::newRow("delete the rectangle") << "rectanglexButton"
                                          << "removeSquareReady";
    QTest::newRow("ruler") << "rulerButton" << QString();
}

void TestPlotAreaControls::finishedDrawing()
{
    QFETCH(QString, button);
    QFETCH(QString, expected);

    PlotArea plot;
    plot.panel.reattachDrawingObjects();
    plot.panel.setDrawToolEnabled(true);
    // Zoomed in, so that the view could scroll under the pointer if it dragged.
    plot.panel.setZoomLevel(100);
    plot.panel.centerView(QPointF(2000, 250));
    plot.panel.findChild<QToolButton*>(button)->click();
    QSignalSpy addLine(&plot.panel, &PlotAreaForm::addLineReady);
    QSignalSpy removeLine(&plot.panel, &PlotAreaForm::removeLineReady);
    QSignalSpy addSquare(&plot.panel, &PlotAreaForm::addSquareReady);
    QSignalSpy removeSquare(&plot.panel, &PlotAreaForm::removeSquareReady);
    const QPointF centre = plot.view().mapToScene(plot.view().viewport()->rect().center());

    plot.drag(QPointF(1000, -1000), QPointF(3000, 1500));

    QCOMPARE(addLine.count(), expected == QLatin1String("addLineReady") ? 1 : 0);
    QCOMPARE(removeLine.count(), expected == QLatin1String("removeLineReady") ? 1 : 0);
    QCOMPARE(addSquare.count(), expected == QLatin1String("addSquareReady") ? 1 : 0);
    QCOMPARE(removeSquare.count(), expected == QLatin1String("removeSquareReady") ? 1 : 0);
    // The view stayed where it was while the tool drew.
    QCOMPARE(plot.view().mapToScene(plot.view().viewport()->rect().center()), centre);

    // Scene coordinates, in whole pixels of 10 mm.
    if (!addLine.isEmpty() || !removeLine.isEmpty()) {
        const QList<QVariant> line = addLine.isEmpty() ? removeLine.at(0) : addLine.at(0);
        QVERIFY(near(line.at(0).toPointF(), QPointF(1000, -1000), 15));
        QVERIFY(near(line.at(1).toPointF(), QPointF(3000, 1500), 15));
    }
    if (!addSquare.isEmpty() || !removeSquare.isEmpty()) {
        const QVector<QPointF> points = (addSquare.isEmpty() ? removeSquare.at(0) : addSquare.at(0))
                                            .at(0)
                                            .value<QVector<QPointF>>();
        QCOMPARE(points.size(), 5);
        QCOMPARE(points.first(), points.last());
        QVERIFY(near(points.at(0), QPointF(1000, -1000), 15));
        QVERIFY(near(points.at(2), QPointF(3000, 1500), 15));
    }
}

void TestPlotAreaControls::rulerMeasurementAndItsDeleteButton()
{
    PlotArea plot;
    plot.panel.reattachDrawingObjects();
    plot.panel.zoomFit();
    plot.child<QToolButton>("rulerButton")->click();
    auto* deleteRuler = plot.child<QToolButton>("deleteRrulerButton");
    auto* ruler = static_cast<DrawingObjectRuler*>(tool(plot, RulerTool));

    plot.drag(QPointF(0, 0), QPointF(3000, 4000));

    QVERIFY(deleteRuler->isEnabled());
    QVERIFY(!ruler->labelItem().toPlainText().isEmpty());
    QVERIFY(ruler->lineItem().line().length() > 4900);

    // The press alone clears the measurement.
    QTest::mousePress(deleteRuler, Qt::LeftButton);
    QVERIFY(ruler->labelItem().toPlainText().isEmpty());
    QVERIFY(ruler->lineItem().line().isNull());
    QVERIFY(!deleteRuler->isEnabled());
    QTest::mouseRelease(deleteRuler, Qt::LeftButton);
}

void TestPlotAreaControls::disablingDrawToolsSelectsTheHand_data()
{
    QTest::addColumn<QString>("checked");
    QTest::addColumn<bool>("handAfter");

    QTest::newRow("delete the line") << "linexButton" << true;
    QTest::newRow("delete the rectangle") << "rectanglexButton" << true;
    QTest::newRow("ruler") << "rulerButton" << false;
}

void TestPlotAreaControls::disablingDrawToolsSelectsTheHand()
{
    QFETCH(QString, checked);
    QFETCH(bool, handAfter);

    PlotArea plot;
    plot.panel.setDrawToolEnabled(true);
    auto* button = plot.panel.findChild<QToolButton*>(checked);
    button->click();

    plot.panel.setDrawToolEnabled(false);

    QCOMPARE(plot.child<QToolButton>("handButton")->isChecked(), handAfter);
    QCOMPARE(button->isChecked(), !handAfter);
    QVERIFY(!plot.child<QToolButton>("linexButton")->isEnabled());
    QVERIFY(!plot.child<QToolButton>("rectanglexButton")->isEnabled());
    QVERIFY(plot.child<QToolButton>("rulerButton")->isEnabled());
}

void TestPlotAreaControls::hidingTheToolsSelectsTheHand()
{
    PlotArea plot;
    plot.panel.reattachDrawingObjects();
    plot.child<QToolButton>("rulerButton")->click();

    plot.panel.setDrawToolVisible(false);

    QVERIFY(plot.child<QFrame>("toolsFrame")->isHidden());
    QVERIFY(plot.child<QToolButton>("handButton")->isChecked());
    QVERIFY(!tool(plot, RulerTool)->isEnabled());
    QCOMPARE(plot.view().dragMode(), QGraphicsView::ScrollHandDrag);

    plot.panel.setDrawToolVisible(true);
    QVERIFY(plot.child<QFrame>("toolsFrame")->isVisible());
}

void TestPlotAreaControls::rightButtonReleaseSelectsTheHand()
{
    PlotArea plot;
    plot.panel.reattachDrawingObjects();
    plot.panel.zoomFit();
    plot.child<QToolButton>("rulerButton")->click();

    plot.mouse(QEvent::MouseButtonPress, QPointF(1000, 1000), Qt::RightButton, Qt::RightButton);
    plot.mouse(QEvent::MouseButtonRelease, QPointF(2000, 2000), Qt::RightButton, Qt::NoButton);

    QVERIFY(plot.child<QToolButton>("handButton")->isChecked());
    QVERIFY(!tool(plot, RulerTool)->isEnabled());
}

void TestPlotAreaControls::cancelDrawingKeepsTheRuler()
{
    PlotArea plot;
    plot.panel.reattachDrawingObjects();
    plot.panel.setDrawToolEnabled(true);
    plot.panel.zoomFit();
    plot.child<QToolButton>("rulerButton")->click();
    plot.drag(QPointF(0, 0), QPointF(2000, 0));
    plot.child<QToolButton>("linexButton")->click();
    plot.mouse(QEvent::MouseButtonPress, QPointF(0, 0), Qt::LeftButton, Qt::LeftButton);
    plot.mouse(QEvent::MouseMove, QPointF(1000, 1000), Qt::NoButton, Qt::LeftButton);
    auto* line = static_cast<DrawingObjectLine*>(tool(plot, LineTool));
    QVERIFY(line->isDrawing());
    QSignalSpy ready(line, &DrawingObject::onDrawingReady);

    plot.panel.cancelDrawing();

    QVERIFY(!line->isDrawing());
    QCOMPARE(ready.count(), 1);
    QCOMPARE(ready.at(0).at(0).toPointF(), QPointF());
    QCOMPARE(ready.at(0).at(1).toPointF(), QPointF());
    auto* ruler = static_cast<DrawingObjectRuler*>(tool(plot, RulerTool));
    QVERIFY(!ruler->labelItem().toPlainText().isEmpty());
    plot.mouse(QEvent::MouseButtonRelease, QPointF(1000, 1000), Qt::LeftButton, Qt::NoButton);
}

void TestPlotAreaControls::reattachedToolsDrawAboveLaterItems()
{
    PlotArea plot;
    plot.panel.reattachDrawingObjects();
    QGraphicsRectItem area(0, 0, 100, 100);
    plot.panel.addItem(&area, PlotAreaForm::AreaItemType);

    plot.panel.reattachDrawingObjects();

    // Without an index the scene lists items as added; an index lists them as stacked.
    plot.scene().setItemIndexMethod(QGraphicsScene::BspTreeIndex);
    const QList<QGraphicsItem*> stacked = plot.scene().items(Qt::DescendingOrder);
    plot.scene().setItemIndexMethod(QGraphicsScene::NoIndex);
    const int areaAt = stacked.indexOf(&area);
    for (int index : {LineTool, RectangleTool, RulerTool}) {
        QGraphicsItem* item = tool(plot, index)->graphicsItem();
        QVERIFY(stacked.indexOf(item) >= 0);
        QVERIFY(stacked.indexOf(item) < areaAt);
    }
    QCOMPARE(plot.scene().drawingObjects().size(), 3);
    plot.panel.removeItem(&area);
}

void TestPlotAreaControls::sceneMouseEventsAreRelayed()
{
    PlotArea plot;
    plot.panel.setSensorRotation(90);
    plot.panel.setZoomLevel(1000);
    plot.panel.centerView(QPointF(0, 1000));
    QSignalSpy pressed(&plot.panel, &PlotAreaForm::sceneMousePressed);
    QSignalSpy moved(&plot.panel, &PlotAreaForm::sceneMouseMoved);
    QSignalSpy released(&plot.panel, &PlotAreaForm::sceneMouseReleased);

    // Hovering: with the hand selected a move with the button down pans instead.
    plot.mouse(QEvent::MouseMove, QPointF(0, 1000), Qt::NoButton, Qt::NoButton);
    plot.mouse(QEvent::MouseButtonPress, QPointF(0, 1000), Qt::LeftButton, Qt::LeftButton);
    plot.mouse(QEvent::MouseButtonRelease, QPointF(0, 1000), Qt::LeftButton, Qt::NoButton);

    // Straight ahead of the sensor turned by 90 degrees.
    QCOMPARE(pressed.count(), 1);
    QVERIFY(near(pressed.at(0).at(0).toPointF(), QPointF(1000, 0), 1.5));
    QVERIFY(!moved.isEmpty());
    QCOMPARE(released.count(), 1);
    QVERIFY(near(released.at(0).at(0).toPointF(), QPointF(1000, 0), 1.5));
}

void TestPlotAreaControls::pause()
{
    PlotArea plot;
    auto* button = plot.child<QToolButton>("pauseButton");
    QSignalSpy active(&plot.panel, &PlotAreaForm::plotActive);

    plot.panel.setActive(false);
    QVERIFY(button->isChecked());
    QCOMPARE(button->toolTip(), QStringLiteral("Start update"));
    plot.panel.setActive(true);
    QVERIFY(!button->isChecked());
    QCOMPARE(button->toolTip(), QStringLiteral("Pause"));
    QCOMPARE(active.count(), 0);

    button->click();
    button->click();
    QCOMPARE(active.count(), 2);
    QCOMPARE(active.at(0).at(0).toBool(), false);
    QCOMPARE(active.at(1).at(0).toBool(), true);
    QCOMPARE(button->toolTip(), QStringLiteral("Pause"));

    // The button's two pictures: Pause while it is down, Play while it is up.
    const auto shows = [button](QIcon::State state, const char* picture) {
        const QSize size = button->iconSize();
        return button->icon().pixmap(size, QIcon::Normal, state).toImage() ==
               QIcon(QLatin1String(picture)).pixmap(size).toImage();
    };
    QVERIFY(shows(QIcon::On, ":/PlotWidget/pause.png"));
    QVERIFY(shows(QIcon::Off, ":/PlotWidget/play.png"));
}

void TestPlotAreaControls::maximize()
{
    PlotArea plot;
    QSignalSpy maximized(&plot.panel, qOverload<bool>(&PlotAreaForm::plotMaximized));
    auto* controls = plot.child<QWidget>("controlsWidget");

    plot.panel.setPlotMaximized(true);
    QVERIFY(plot.panel.plotMaximized());
    QVERIFY(plot.panel.property("plotMaximized").toBool());
    QVERIFY(controls->isHidden());

    plot.view().rulerCorner()->findChild<QToolButton*>()->click();
    QVERIFY(!plot.panel.plotMaximized());
    QVERIFY(controls->isVisible());

    QCOMPARE(maximized.count(), 2);
    QCOMPARE(maximized.at(0).at(0).toBool(), true);
    QCOMPARE(maximized.at(1).at(0).toBool(), false);
}

void TestPlotAreaControls::orientationControl()
{
    PlotArea plot;
    plot.panel.setOrientationControl(true);
    QVERIFY(plot.child<QToolButton>("orientationButton")->isVisible());
    QVERIFY(plot.child<QWidget>("sensorPosturePanel")->isHidden());
    plot.panel.setOrientationControl(false);
    QVERIFY(plot.child<QToolButton>("orientationButton")->isHidden());
    QVERIFY(plot.child<QWidget>("sensorPosturePanel")->isVisible());
}

// Beside docks on a small screen the bar scrolled sideways and hid zoom fit, the picture and the
// colours behind a scroll bar: the plot's own controls stay in sight in a narrower form.
void TestPlotAreaControls::controlsFitANarrowPlot()
{
    PlotArea plot;
    auto* panelInSlot = new QLabel(QStringLiteral("panel"));
    panelInSlot->setMinimumSize(600, 100);
    plot.panel.setCenterWidget(panelInSlot);
    plot.panel.setOrientationControl(false);
    auto* pause = plot.child<QToolButton>("pauseButton");
    auto* orientation = plot.child<QToolButton>("orientationButton");
    auto* posture = plot.child<QWidget>("sensorPosturePanel");
    auto* controls = plot.child<QWidget>("controlsWidget");
    const QList<QWidget*> always = {pause,
                                    plot.child<QToolButton>("zoomOutButton"),
                                    plot.child<QToolButton>("zoomInButton"),
                                    plot.child<QToolButton>("zoomFitButton"),
                                    plot.child<QToolButton>("screenshotButton"),
                                    plot.child<QToolButton>("settingsButton")};
    // Every control shown and inside the bar, whatever its width.
    const auto inSight = [&] {
        for (QWidget* control : always) {
            const QRect place(control->mapTo(controls, QPoint()), control->size());
            if (!control->isVisible() || !controls->rect().contains(place)) {
                return false;
            }
        }
        return true;
    };

    plot.panel.resize(1400, 593);
    QTRY_VERIFY(posture->isVisible());
    QVERIFY(orientation->isHidden());
    QTRY_VERIFY(inSight());

    // Too narrow for two rows of controls beside a tall panel in the slot: the controls in a
    // column of pairs at the right.
    plot.panel.resize(700, 593);
    QTRY_VERIFY(orientation->isVisible());
    QVERIFY(posture->isHidden());
    QTRY_VERIFY(inSight());
    QVERIFY(orientation->geometry().left() > pause->geometry().right());

    // The user's one button, on a bar with room to spare: one row.
    plot.panel.resize(1400, 593);
    plot.panel.setOrientationControl(true);
    QTRY_VERIFY(orientation->isVisible());
    QVERIFY(posture->isHidden());
    QTRY_VERIFY(orientation->geometry().top() < pause->geometry().bottom());
    QTRY_VERIFY(inSight());
}

void TestPlotAreaControls::zoomRelay()
{
    PlotArea plot;
    auto* slider = plot.child<QSlider>("zoomSlider");
    QCOMPARE(slider->maximum(), 8000);
    QSignalSpy sliderMoved(slider, &QSlider::valueChanged);

    plot.panel.setZoomLevel(250);
    QCOMPARE(plot.panel.zoomLevel(), 250);
    QCOMPARE(slider->value(), 250);

    plot.child<QToolButton>("zoomInButton")->click();
    QCOMPARE(plot.panel.zoomLevel(), 288);  // 250 x 1.15, rounded
    QCOMPARE(slider->value(), 288);
    plot.child<QToolButton>("zoomOutButton")->click();
    QCOMPARE(plot.panel.zoomLevel(), 250);
    plot.child<QToolButton>("zoomFitButton")->click();
    QVERIFY(plot.view().fitRatio() <= 1.0);
    QCOMPARE(slider->value(), plot.panel.zoomLevel());
    // The slider follows without echo.
    QCOMPARE(sliderMoved.count(), 0);

    // A slider move (were it shown) zooms the plot.
    slider->setValue(500);
    QCOMPARE(plot.panel.zoomLevel(), 500);
}

void TestPlotAreaControls::slotWidgetsAreReplacedNotDeleted()
{
    PlotArea plot;
    QPointer<QLabel> first = new QLabel(QStringLiteral("first"));
    QPointer<QLabel> second = new QLabel(QStringLiteral("second"));
    plot.panel.setCenterWidget(first);
    plot.panel.setCenterWidget(second);
    QLayout* centre = plot.child<QWidget>("centerWidget")->layout();
    QCOMPARE(centre->count(), 1);
    QCOMPARE(centre->itemAt(0)->widget(), second.data());
    QVERIFY(first);

    QPointer<QLabel> left = new QLabel(QStringLiteral("left"));
    plot.panel.setLeftWidget(left);
    QCOMPARE(plot.child<QWidget>("leftWidget")->layout()->itemAt(0)->widget(), left.data());
    delete first;
}

void TestPlotAreaControls::orientationPopupIsRefilledOnEachOpening()
{
    PlotArea plot;
    plot.panel.setOrientationControl(true);
    auto* button = plot.child<QToolButton>("orientationButton");
    plot.panel.setSensorRotation(30);
    plot.panel.setSensorFlipped(true);

    button->click();
    auto* popup = qobject_cast<OrientationControlWidget*>(QApplication::activePopupWidget());
    QVERIFY(popup);
    QCOMPARE(popup->sensorRotation(), 30.0);
    QVERIFY(popup->isSensorFlipped());
    // Above the button, right edges lined up.
    const QRect shown = popup->frameGeometry();
    const QPoint buttonTopRight = button->mapToGlobal(QPoint(button->width(), 0));
    QCOMPARE(shown.bottom() + 1, buttonTopRight.y());
    QCOMPARE(shown.right() + 1, buttonTopRight.x());

    // What the user sets in the popup reaches the plot.
    QSignalSpy rotated(&plot.panel, &PlotAreaForm::sensorRotationChanged);
    popup->findChild<QDoubleSpinBox*>(QStringLiteral("sensorRotationSpin"))->setValue(75);
    QCOMPARE(plot.panel.sensorRotation(), 75.0);
    QCOMPARE(rotated.count(), 1);
    popup->findChild<QToolButton*>(QStringLiteral("flipButton"))->click();
    QVERIFY(!plot.panel.isSensorFlipped());
    popup->close();

    // Changed elsewhere while closed, shown again at the next opening.
    plot.panel.setSensorRotation(120.5);
    plot.panel.setSensorFlipped(true);
    rotated.clear();
    button->click();
    QCOMPARE(QApplication::activePopupWidget(), popup);
    QCOMPARE(popup->sensorRotation(), 120.5);
    QVERIFY(popup->isSensorFlipped());
    // Filling it reported nothing back.
    QCOMPARE(rotated.count(), 0);
    popup->close();
}

void TestPlotAreaControls::performanceIsRelayed()
{
    PlotArea plot;
    QSignalSpy fps(&plot.panel, qOverload<const QString&, qlonglong>(&PlotAreaForm::performance));
    QVERIFY(fps.wait(3000));
    QCOMPARE(fps.at(0).at(0).toString(), QStringLiteral("Graphics FPS"));
}

QTEST_MAIN(TestPlotAreaControls)
#include "tst_plotareacontrols.moc"
