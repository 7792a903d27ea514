#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include "plot/drawingobjectline.h"
#include "plot/drawingobjectruler.h"
#include "plot/scene.h"

Q_DECLARE_METATYPE(Qt::MouseButton)
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

namespace {

const QColor kBackground(215, 215, 215);

void sendMouse(Scene& scene, QEvent::Type type, QPointF pos, Qt::MouseButton button)
{
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(pos);
    event.setButton(button);
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : button);
    event.setModifiers(Qt::ShiftModifier);
    QCoreApplication::sendEvent(&scene, &event);
}

/// A scene as the plot sets it up: a square of twice the sensor range around the sensor.
void setUp(Scene& scene, double sensorMaxRange)
{
    scene.setItemIndexMethod(QGraphicsScene::NoIndex);
    scene.setBackgroundBrush(QBrush(kBackground, Qt::SolidPattern));
    scene.setSceneRect(-sensorMaxRange, -sensorMaxRange, 2 * sensorMaxRange, 2 * sensorMaxRange);
}

/// Paints the background over `source` (scene millimetres) into a square image, scene +x to
/// the right: enough to read colours at scene points.
QImage paint(Scene& scene, const QRectF& source, int size = 400)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    scene.render(&painter, QRectF(0, 0, size, size), source);
    return image;
}

QColor colorAt(const QImage& image, const QRectF& source, QPointF scenePoint)
{
    const double x = (scenePoint.x() - source.x()) / source.width() * image.width();
    const double y = (scenePoint.y() - source.y()) / source.height() * image.height();
    return image.pixelColor(int(x), int(y));
}

}  // namespace

class TestScene : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void registeringTwiceAddsOnce();
    void unregisteringLeavesTheItem();
    void nullAndItemlessToolsAreIgnored();
    void pressReachesEnabledToolsAfterTheSceneSignal();
    void dragThroughTheSceneDrawsALine();
    void toolDestroyedByAnotherToolsSignalIsSkipped();
    void destroyedToolLeavesTheRegistry();
    void sceneDestroyedBeforeItsTools();
    void fieldColours_data();
    void fieldColours();
    void colourSettersRepaintOnlyOnChange();
    void gridFollowsTheExposedExtent_data();
    void gridFollowsTheExposedExtent();
};

void TestScene::initTestCase()
{
    qRegisterMetaType<Qt::MouseButton>();
    qRegisterMetaType<Qt::KeyboardModifiers>();
}

void TestScene::registeringTwiceAddsOnce()
{
    Scene scene;
    DrawingObjectRuler ruler;
    scene.addDrawingObject(&ruler);
    scene.addDrawingObject(&ruler);

    QCOMPARE(scene.drawingObjects().size(), 1);
    // The group and its line and label.
    QCOMPARE(scene.items().size(), 3);
    QCOMPARE(ruler.graphicsItem()->scene(), &scene);
}

void TestScene::unregisteringLeavesTheItem()
{
    Scene scene;
    DrawingObjectLine line;
    DrawingObjectLine other;

    scene.removeDrawingObject(&line);
    QVERIFY(scene.items().isEmpty());

    scene.addDrawingObject(&line);
    scene.removeDrawingObject(&other);
    QCOMPARE(scene.drawingObjects().size(), 1);

    scene.removeDrawingObject(&line);
    QVERIFY(scene.drawingObjects().isEmpty());
    QVERIFY(scene.items().isEmpty());
    QCOMPARE(line.graphicsItem()->scene(), nullptr);

    scene.addDrawingObject(&line);
    QCOMPARE(scene.drawingObjects().size(), 1);
}

void TestScene::nullAndItemlessToolsAreIgnored()
{
    Scene scene;
    scene.addDrawingObject(nullptr);
    scene.removeDrawingObject(nullptr);
    QVERIFY(scene.drawingObjects().isEmpty());
}

void TestScene::pressReachesEnabledToolsAfterTheSceneSignal()
{
    Scene scene;
    DrawingObjectLine enabled;
    DrawingObjectLine disabled;
    enabled.setEnabled(true);
    scene.addDrawingObject(&enabled);
    scene.addDrawingObject(&disabled);

    bool toolHadSeenPress = true;
    QPointF signalled;
    connect(&scene, &Scene::mousePressed, this,
            [&](QPointF pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
                toolHadSeenPress = enabled.isDrawing();
                signalled = pos;
                QCOMPARE(button, Qt::LeftButton);
                QCOMPARE(modifiers, Qt::KeyboardModifiers(Qt::ShiftModifier));
            });

    sendMouse(scene, QEvent::GraphicsSceneMousePress, QPointF(120, -40), Qt::LeftButton);

    QVERIFY(!toolHadSeenPress);
    QCOMPARE(signalled, QPointF(120, -40));
    QVERIFY(enabled.isDrawing());
    QCOMPARE(enabled.startPoint(), QPointF(120, -40));
    QVERIFY(!disabled.isDrawing());
}

void TestScene::dragThroughTheSceneDrawsALine()
{
    Scene scene;
    DrawingObjectLine tool;
    tool.setEnabled(true);
    scene.addDrawingObject(&tool);
    QSignalSpy moved(&scene, &Scene::mouseMoved);
    QSignalSpy released(&scene, &Scene::mouseReleased);
    QSignalSpy lines(&tool, &DrawingObjectLine::onLineDrawn);

    sendMouse(scene, QEvent::GraphicsSceneMousePress, QPointF(0, 0), Qt::LeftButton);
    sendMouse(scene, QEvent::GraphicsSceneMouseMove, QPointF(500, 250), Qt::LeftButton);
    sendMouse(scene, QEvent::GraphicsSceneMouseRelease, QPointF(1000, 500), Qt::LeftButton);

    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.at(0).at(0).toPointF(), QPointF(500, 250));
    QCOMPARE(released.count(), 1);
    QCOMPARE(lines.count(), 1);
    QCOMPARE(lines.at(0).at(1).toPointF(), QPointF(1000, 500));
}

void TestScene::toolDestroyedByAnotherToolsSignalIsSkipped()
{
    // A listener of one tool may tear down another before the release reaches it.
    Scene scene;
    DrawingObjectLine first;
    auto second = std::make_unique<DrawingObjectLine>();
    first.setEnabled(true);
    second->setEnabled(true);
    scene.addDrawingObject(&first);
    scene.addDrawingObject(second.get());
    connect(&first, &DrawingObjectLine::onLineDrawn, this, [&]() {
        scene.removeDrawingObject(second.get());
        second.reset();
    });

    sendMouse(scene, QEvent::GraphicsSceneMousePress, QPointF(0, 0), Qt::LeftButton);
    sendMouse(scene, QEvent::GraphicsSceneMouseRelease, QPointF(300, 0), Qt::LeftButton);

    QVERIFY(!second);
    QCOMPARE(scene.drawingObjects().size(), 1);
}

void TestScene::destroyedToolLeavesTheRegistry()
{
    Scene scene;
    auto tool = std::make_unique<DrawingObjectRuler>();
    tool->setEnabled(true);
    scene.addDrawingObject(tool.get());
    tool.reset();

    QVERIFY(scene.drawingObjects().isEmpty());
    QVERIFY(scene.items().isEmpty());
    sendMouse(scene, QEvent::GraphicsSceneMousePress, QPointF(0, 0), Qt::LeftButton);
    sendMouse(scene, QEvent::GraphicsSceneMouseRelease, QPointF(10, 0), Qt::LeftButton);
}

void TestScene::sceneDestroyedBeforeItsTools()
{
    // The tools own their items: a scene going first must not delete them.
    DrawingObjectRuler ruler;
    DrawingObjectLine line;
    {
        Scene scene;
        scene.addDrawingObject(&ruler);
        scene.addDrawingObject(&line);
    }
    QCOMPARE(ruler.graphicsItem()->scene(), nullptr);
    QCOMPARE(line.graphicsItem()->scene(), nullptr);
    QCOMPARE(ruler.graphicsItem()->childItems().size(), 2);
}

void TestScene::fieldColours_data()
{
    QTest::addColumn<double>("rotation");
    QTest::addColumn<double>("areaMinRange");
    QTest::addColumn<double>("areaMaxRange");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QColor>("color");

    const QColor field(240, 240, 240);
    const QColor area(Qt::white);
    QTest::newRow("ahead, inside the area range")
        << 0.0 << 1000.0 << 5000.0 << QPointF(2500, 500) << area;
    QTest::newRow("ahead, beyond the area range")
        << 0.0 << 1000.0 << 5000.0 << QPointF(5500, 250) << field;
    QTest::newRow("beyond the sensor range")
        << 0.0 << 1000.0 << 5000.0 << QPointF(5900, 2500) << kBackground;
    QTest::newRow("to the side, within the opening")
        << 0.0 << 1000.0 << 5000.0 << QPointF(-500, 2500) << area;
    QTest::newRow("behind the sensor")
        << 0.0 << 1000.0 << 5000.0 << QPointF(-2500, 500) << kBackground;
    QTest::newRow("blind zone") << 0.0 << 1000.0 << 5000.0 << QPointF(500, 250) << kBackground;
    QTest::newRow("no blind zone") << 0.0 << 0.0 << 5000.0 << QPointF(500, 250) << area;
    QTest::newRow("area range beyond the sensor range")
        << 0.0 << 1000.0 << 8000.0 << QPointF(5500, 250) << area;
    // Turned by 90 degrees the forward axis is scene +y and the gap lies toward scene -y.
    QTest::newRow("turned: old forward still inside")
        << 90.0 << 1000.0 << 5000.0 << QPointF(2500, 500) << area;
    QTest::newRow("turned: the gap moved")
        << 90.0 << 1000.0 << 5000.0 << QPointF(500, -2500) << kBackground;
    QTest::newRow("turned: old gap now inside")
        << 90.0 << 1000.0 << 5000.0 << QPointF(-2500, 500) << area;
}

void TestScene::fieldColours()
{
    QFETCH(double, rotation);
    QFETCH(double, areaMinRange);
    QFETCH(double, areaMaxRange);
    QFETCH(QPointF, point);
    QFETCH(QColor, color);

    Scene scene;
    setUp(scene, 6000);
    scene.setRanges(6000, areaMaxRange, areaMinRange, 270, rotation);
    const QRectF source = scene.sceneRect();
    const QImage image = paint(scene, source);
    QCOMPARE(colorAt(image, source, point), color);
}

void TestScene::colourSettersRepaintOnlyOnChange()
{
    Scene scene;
    setUp(scene, 6000);
    scene.setRanges(6000, 5000, 0, 270, 0);
    QSignalSpy changed(&scene, &QGraphicsScene::changed);
    QTRY_COMPARE(changed.count(), 1);
    changed.clear();

    scene.setSensorAreaColor(Qt::white);
    scene.setGridLineColor(QColor(200, 200, 200));
    QCoreApplication::processEvents();
    QCOMPARE(changed.count(), 0);

    scene.setSensorAreaColor(QColor(255, 255, 200));
    QTRY_COMPARE(changed.count(), 1);
    QCOMPARE(scene.sensorAreaColor(), QColor(255, 255, 200));
    const QRectF source = scene.sceneRect();
    QCOMPARE(colorAt(paint(scene, source), source, QPointF(2500, 500)), QColor(255, 255, 200));
}

void TestScene::gridFollowsTheExposedExtent_data()
{
    QTest::addColumn<QRectF>("exposed");
    QTest::addColumn<QRectF>("grid");
    QTest::addColumn<double>("cell");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");

    QTest::newRow("3000 mm exposed") << QRectF(-1550, 250, 3000, 3000)
                                     << QRectF(-1550, 250, 3000, 3000) << 100.0 << -50.0 << 50.0;
    QTest::newRow("4000 mm exposed") << QRectF(-2000, -2000, 4000, 4000)
                                     << QRectF(-2000, -2000, 4000, 4000) << 1000.0 << 0.0 << 0.0;
    QTest::newRow("more than the scene: the scene")
        << QRectF(-9000, -9000, 18000, 18000) << QRectF(-6000, -6000, 12000, 12000) << 1000.0 << 0.0
        << 0.0;
}

void TestScene::gridFollowsTheExposedExtent()
{
    QFETCH(QRectF, exposed);
    QFETCH(QRectF, grid);
    QFETCH(double, cell);
    QFETCH(double, left);
    QFETCH(double, top);

    Scene scene;
    setUp(scene, 6000);
    scene.setRanges(6000, 5000, 0, 270, 0);
    QSignalSpy updated(&scene, &Scene::gridUpdated);
    paint(scene, exposed);

    QCOMPARE(updated.count(), 1);
    QCOMPARE(updated.at(0).at(0).toRectF(), grid);
    QCOMPARE(updated.at(0).at(1).toDouble(), cell);
    QCOMPARE(updated.at(0).at(2).toDouble(), left);
    QCOMPARE(updated.at(0).at(3).toDouble(), top);
}

QTEST_MAIN(TestScene)
#include "tst_scene.moc"
