#include <QDial>
#include <QDoubleSpinBox>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QSignalSpy>
#include <QToolButton>
#include <cmath>
#include <memory>

#include "plot/plotgeometry.h"
#include "plotareafixture.h"

namespace {

bool near(QPointF a, QPointF b)
{
    return std::abs(a.x() - b.x()) < 1e-6 && std::abs(a.y() - b.y()) < 1e-6;
}

/// A graphics object, so that the panel can notice its destruction.
class AreaDrawing : public QGraphicsObject
{
public:
    QRectF boundingRect() const override { return QRectF(0, 0, 2000, 1000); }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}
};

}  // namespace

/// The panel's layer registry: what enters the plot, how it follows the sensor's orientation
/// and the area opacity, and how it leaves.
class TestPlotAreaLayers : public QObject
{
    Q_OBJECT

private slots:
    void areaOpacity_data();
    void areaOpacity();
    void sameAreaOpacityReportsOnce();
    void newAreaItemTakesTheCurrentOpacity();
    void registeredItemsTurnAndMirrorWithTheCanvas();
    void registeredItemFollowsTheSensorFrame_data();
    void registeredItemFollowsTheSensorFrame();
    void rotationShowsOnBothControls();
    void controlsTurnAndMirrorTheCanvas();
    void removeItemDropsEveryRegistration();
    void removeItemOfAnItemTheSceneNoLongerHolds();
    void deletedGraphicsObjectLeavesTheLayers();
    void addItemWithoutAPlot();
    void panelLeavesRegisteredItemsToTheirOwners();
};

void TestPlotAreaLayers::areaOpacity_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<double>("areaOpacity");

    QTest::newRow("150: invisible") << 150 << 0.0;
    QTest::newRow("-5: opaque") << -5 << 1.0;
    QTest::newRow("30") << 30 << 0.7;
}

void TestPlotAreaLayers::areaOpacity()
{
    QFETCH(int, value);
    QFETCH(double, areaOpacity);

    PlotArea plot;
    QGraphicsRectItem area(0, 0, 1000, 500);
    QGraphicsRectItem measurement(0, 0, 100, 100);
    QGraphicsRectItem edition(0, 0, 100, 100);
    QGraphicsRectItem other(0, 0, 100, 100);
    for (QGraphicsItem* item :
         {static_cast<QGraphicsItem*>(&measurement), static_cast<QGraphicsItem*>(&edition),
          static_cast<QGraphicsItem*>(&other)}) {
        item->setOpacity(0.5);
    }
    plot.panel.addItem(&area, PlotAreaForm::AreaItemType);
    plot.panel.addItem(&measurement, PlotAreaForm::MeasurementItemType);
    plot.panel.addItem(&edition, PlotAreaForm::EditionItemType);
    plot.panel.addItem(&other, PlotAreaForm::OtherItemType);
    QSignalSpy changed(&plot.panel, &PlotAreaForm::areaOpacityChanged);

    plot.panel.setAreaOpacity(value);

    QCOMPARE(plot.panel.areaOpacity(), value);
    QCOMPARE(plot.panel.property("areaOpacity").toInt(), value);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), value);
    QVERIFY(std::abs(area.opacity() - areaOpacity) < 1e-12);
    QCOMPARE(measurement.opacity(), 0.5);
    QCOMPARE(edition.opacity(), 0.5);
    QCOMPARE(other.opacity(), 0.5);
    plot.panel.removeItem(&area);
    plot.panel.removeItem(&measurement);
    plot.panel.removeItem(&edition);
    plot.panel.removeItem(&other);
}

void TestPlotAreaLayers::sameAreaOpacityReportsOnce()
{
    PlotArea plot;
    QGraphicsRectItem area(0, 0, 1000, 500);
    plot.panel.addItem(&area, PlotAreaForm::AreaItemType);
    QSignalSpy changed(&plot.panel, &PlotAreaForm::areaOpacityChanged);

    plot.panel.setAreaOpacity(20);
    area.setOpacity(1.0);
    plot.panel.setAreaOpacity(20);

    QCOMPARE(changed.count(), 1);
    // The second call changed nothing, not even the item.
    QCOMPARE(area.opacity(), 1.0);

    // Applying without storing leaves the stored value.
    plot.panel.updateAreaOpacity(100);
    QCOMPARE(area.opacity(), 0.0);
    QCOMPARE(plot.panel.areaOpacity(), 20);
    QCOMPARE(changed.count(), 1);
    plot.panel.removeItem(&area);
}

void TestPlotAreaLayers::newAreaItemTakesTheCurrentOpacity()
{
    PlotArea plot;
    plot.panel.setAreaOpacity(40);
    QGraphicsRectItem area(0, 0, 1000, 500);
    QGraphicsRectItem scan(0, 0, 1000, 500);

    plot.panel.addItem(&area, PlotAreaForm::AreaItemType);
    plot.panel.addItem(&scan, PlotAreaForm::MeasurementItemType);

    QVERIFY(std::abs(area.opacity() - 0.6) < 1e-12);
    QCOMPARE(scan.opacity(), 1.0);
    QCOMPARE(area.scene(), &plot.scene());
    plot.panel.removeItem(&area);
    plot.panel.removeItem(&scan);
}

void TestPlotAreaLayers::registeredItemsTurnAndMirrorWithTheCanvas()
{
    PlotArea plot;
    QGraphicsRectItem area(0, 0, 1000, 500);
    QGraphicsRectItem handle(0, 0, 10, 10);
    QGraphicsRectItem loose(0, 0, 10, 10);
    plot.panel.addItem(&area, PlotAreaForm::AreaItemType);
    plot.panel.addItem(&handle, PlotAreaForm::EditionItemType);
    plot.panel.addItem(&loose);
    QSignalSpy rotated(&plot.panel, &PlotAreaForm::sensorRotationChanged);
    QSignalSpy flipped(&plot.panel, &PlotAreaForm::sensorFlipped);

    plot.panel.setSensorRotation(30);
    plot.panel.setSensorFlipped(true);

    for (QGraphicsItem* item :
         {static_cast<QGraphicsItem*>(&area), static_cast<QGraphicsItem*>(&handle)}) {
        QCOMPARE(item->rotation(), 330.0);
        QCOMPARE(item->transform(), QTransform::fromScale(1, -1));
    }
    QVERIFY(plot.panel.isSensorFlipped());
    QCOMPARE(plot.panel.sensorRotation(), 30.0);
    QCOMPARE(plot.frame().sensorRotation(), 30.0);
    QVERIFY(plot.frame().isSensorFlipped());
    QCOMPARE(rotated.count(), 1);
    QCOMPARE(rotated.at(0).at(0).toDouble(), 30.0);
    QVERIFY(!flipped.isEmpty());
    QCOMPARE(flipped.last().at(0).toBool(), true);
    QVERIFY(plot.child<QToolButton>("flipButton")->isChecked());

    plot.panel.setSensorFlipped(false);
    QCOMPARE(area.rotation(), 30.0);
    QCOMPARE(area.transform(), QTransform());
    QVERIFY(!plot.panel.isSensorFlipped());

    // An unregistered item took the orientation of its moment and keeps it.
    QCOMPARE(loose.rotation(), 0.0);
    QCOMPARE(loose.transform(), QTransform());
    QCOMPARE(loose.scene(), &plot.scene());
    plot.panel.removeItem(&area);
    plot.panel.removeItem(&handle);
    plot.scene().removeItem(&loose);
}

void TestPlotAreaLayers::registeredItemFollowsTheSensorFrame_data()
{
    QTest::addColumn<double>("rotation");
    QTest::addColumn<bool>("flipped");

    QTest::newRow("as drawn") << 0.0 << false;
    QTest::newRow("turned 30") << 30.0 << false;
    QTest::newRow("mirrored") << 0.0 << true;
    QTest::newRow("turned 30 and mirrored") << 30.0 << true;
    QTest::newRow("turned 250 and mirrored") << 250.0 << true;
}

void TestPlotAreaLayers::registeredItemFollowsTheSensorFrame()
{
    QFETCH(double, rotation);
    QFETCH(bool, flipped);

    PlotArea plot;
    QGraphicsRectItem area(0, 0, 1000, 500);
    // Set before and after registering: the item follows either way.
    plot.panel.setSensorRotation(rotation / 2);
    plot.panel.addItem(&area, PlotAreaForm::AreaItemType);
    plot.panel.setSensorRotation(rotation);
    plot.panel.setSensorFlipped(flipped);

    // A vertex of the item, where the scene draws it, reads back in the sensor frame as the
    // vertex itself: the frame reports mouse positions through the inverse orientation.
    const QPointF vertex(1000, 500);
    const QPointF drawn = area.mapToScene(vertex);
    QVERIFY(near(
        sceneToSensorFrame(drawn, plot.frame().sensorRotation(), plot.frame().isSensorFlipped()),
        vertex));
    // Mirroring puts the sensor's left on the other side of its forward axis.
    const QPointF forward = rotatePointAround(QPointF(1, 0), QPointF(), rotation);
    const QPointF left = rotatePointAround(QPointF(0, 1), QPointF(), rotation);
    const QPointF drawnLeft = area.mapToScene(QPointF(0, 1)) - area.mapToScene(QPointF());
    QVERIFY(near(area.mapToScene(QPointF(1, 0)) - area.mapToScene(QPointF()), forward));
    QVERIFY(near(drawnLeft, flipped ? -left : left));
    plot.panel.removeItem(&area);
}

void TestPlotAreaLayers::rotationShowsOnBothControls()
{
    PlotArea plot;
    QSignalSpy rotated(&plot.panel, &PlotAreaForm::sensorRotationChanged);

    plot.panel.setSensorRotation(30.7);

    QCOMPARE(plot.child<QDial>("sensorRotationDial")->value(), 30);
    QCOMPARE(plot.child<QDoubleSpinBox>("sensorRotationSpin")->value(), 30.7);
    QCOMPARE(rotated.count(), 1);
    QCOMPARE(rotated.at(0).at(0).toDouble(), 30.7);
    QCOMPARE(plot.panel.sensorRotation(), 30.7);
    QCOMPARE(plot.scene().sensorRotation(), 30.7);
}

void TestPlotAreaLayers::controlsTurnAndMirrorTheCanvas()
{
    PlotArea plot;
    QGraphicsRectItem area(0, 0, 1000, 500);
    plot.panel.addItem(&area, PlotAreaForm::AreaItemType);
    QSignalSpy rotated(&plot.panel, &PlotAreaForm::sensorRotationChanged);
    QSignalSpy flipped(&plot.panel, &PlotAreaForm::sensorFlipped);

    plot.child<QDial>("sensorRotationDial")->setValue(90);
    QCOMPARE(plot.child<QDoubleSpinBox>("sensorRotationSpin")->value(), 90.0);
    plot.child<QDoubleSpinBox>("sensorRotationSpin")->setValue(45.5);
    QCOMPARE(plot.child<QDial>("sensorRotationDial")->value(), 45);
    plot.child<QToolButton>("flipButton")->click();

    QCOMPARE(rotated.count(), 2);
    QCOMPARE(rotated.at(0).at(0).toDouble(), 90.0);
    QCOMPARE(rotated.at(1).at(0).toDouble(), 45.5);
    QCOMPARE(flipped.count(), 1);
    QCOMPARE(flipped.at(0).at(0).toBool(), true);
    QCOMPARE(area.rotation(), 360.0 - 45.5);
    QCOMPARE(area.transform(), QTransform::fromScale(1, -1));
    plot.panel.removeItem(&area);
}

void TestPlotAreaLayers::removeItemDropsEveryRegistration()
{
    PlotArea plot;
    QGraphicsRectItem twice(0, 0, 10, 10);
    QGraphicsRectItem other(0, 0, 10, 10);
    plot.panel.addItem(&twice, PlotAreaForm::AreaItemType);
    plot.panel.addItem(&other, PlotAreaForm::MeasurementItemType);
    plot.panel.addItem(&twice, PlotAreaForm::EditionItemType);
    QCOMPARE(plot.panel.layerItems().size(), 3);

    plot.panel.removeItem(&twice);

    const QVector<PlotAreaForm::LayerItem> left{{&other, PlotAreaForm::MeasurementItemType}};
    QCOMPARE(plot.panel.layerItems(), left);
    QVERIFY(!twice.scene());
    QCOMPARE(other.scene(), &plot.scene());
    plot.panel.removeItem(&other);
}

void TestPlotAreaLayers::removeItemOfAnItemTheSceneNoLongerHolds()
{
    PlotArea plot;
    auto* taken = new QGraphicsRectItem(0, 0, 10, 10);
    plot.panel.addItem(taken, PlotAreaForm::AreaItemType);
    plot.scene().removeItem(taken);

    // Still forgotten, so that nothing touches it once its owner has deleted it.
    plot.panel.removeItem(taken);
    QVERIFY(plot.panel.layerItems().isEmpty());
    delete taken;
    plot.panel.setSensorRotation(30);
    plot.panel.setSensorFlipped(true);
    plot.panel.setAreaOpacity(50);
}

void TestPlotAreaLayers::deletedGraphicsObjectLeavesTheLayers()
{
    // Regression: an area drawing deleted by its owner stayed registered, and the next
    // rotation wrote into freed memory.
    PlotArea plot;
    auto* drawing = new AreaDrawing;
    QGraphicsRectItem kept(0, 0, 10, 10);
    plot.panel.addItem(drawing, PlotAreaForm::AreaItemType);
    plot.panel.addItem(&kept, PlotAreaForm::AreaItemType);

    delete drawing;

    const QVector<PlotAreaForm::LayerItem> left{{&kept, PlotAreaForm::AreaItemType}};
    QCOMPARE(plot.panel.layerItems(), left);
    plot.panel.setSensorRotation(30);
    plot.panel.setSensorFlipped(true);
    plot.panel.setAreaOpacity(50);
    QCOMPARE(kept.rotation(), 330.0);
    plot.panel.removeItem(&kept);
}

void TestPlotAreaLayers::addItemWithoutAPlot()
{
    PlotArea plot;
    delete plot.panel.plotFrame();
    QGraphicsRectItem area(0, 0, 10, 10);

    plot.panel.addItem(&area, PlotAreaForm::AreaItemType);
    plot.panel.addItem(&area);
    plot.panel.setSensorRotation(30);
    plot.panel.setZoomLevel(300);
    plot.panel.zoomIn();

    QVERIFY(plot.panel.layerItems().isEmpty());
    QVERIFY(!area.scene());
    QCOMPARE(plot.panel.zoomLevel(), 0);
    QCOMPARE(plot.panel.sensorRotation(), 0.0);
    plot.panel.removeItem(&area);
}

void TestPlotAreaLayers::panelLeavesRegisteredItemsToTheirOwners()
{
    auto plot = std::make_unique<PlotArea>();
    auto area = std::make_unique<QGraphicsRectItem>(0, 0, 10, 10);
    auto label = std::make_unique<QGraphicsSimpleTextItem>(QStringLiteral("1"));
    plot->panel.addItem(area.get(), PlotAreaForm::AreaItemType);
    plot->panel.addItem(label.get(), PlotAreaForm::OtherItemType);

    plot.reset();

    // Alive and out of the scene that went with the panel; their owners delete them.
    QVERIFY(!area->scene());
    QVERIFY(!label->scene());
}

QTEST_MAIN(TestPlotAreaLayers)
#include "tst_plotarealayers.moc"
