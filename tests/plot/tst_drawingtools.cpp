#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include "plot/drawingobjectline.h"
#include "plot/drawingobjectruler.h"
#include "plot/drawingobjectsquare.h"

namespace {

using Points = QVector<QPointF>;

std::unique_ptr<DrawingObject> makeTool(const QString& kind)
{
    if (kind == QLatin1String("line")) {
        return std::make_unique<DrawingObjectLine>();
    }
    if (kind == QLatin1String("rectangle")) {
        return std::make_unique<DrawingObjectSquare>();
    }
    return std::make_unique<DrawingObjectRuler>();
}

void drag(DrawingObject& tool, QPointF from, QPointF to)
{
    tool.mousePressed(from, Qt::LeftButton);
    tool.mouseMoved(to);
    tool.mouseReleased(to, Qt::LeftButton);
}

}  // namespace

class TestDrawingTools : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rectangleDragGivesClosedOutline_data();
    void rectangleDragGivesClosedOutline();
    void lineDragReportsItsEnds();
    void clickWithoutMovementDrawsNothing_data();
    void clickWithoutMovementDrawsNothing();
    void rightButtonStartsNothingButEndsADrag_data();
    void rightButtonStartsNothingButEndsADrag();
    void cancelOfLineAndRectangleReportsOrigin_data();
    void cancelOfLineAndRectangleReportsOrigin();
    void rulerMeasurementStaysUntilCancelled();
    void rulerNewDragReplacesMeasurementOnMove();
    void rulerLabel_data();
    void rulerLabel();
    void setEnabledAlwaysSignals();
};

void TestDrawingTools::initTestCase()
{
    qRegisterMetaType<Points>();
}

void TestDrawingTools::rectangleDragGivesClosedOutline_data()
{
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<QRectF>("preview");
    QTest::addColumn<Points>("outline");

    const Points positive{{0, 0}, {100, 0}, {100, 50}, {0, 50}, {0, 0}};
    QTest::newRow("down and right")
        << QPointF(0, 0) << QPointF(100, 50) << QRectF(0, 0, 100, 50) << positive;
    QTest::newRow("back up and left")
        << QPointF(100, 50) << QPointF(0, 0) << QRectF(0, 0, 100, 50) << positive;
    QTest::newRow("across the axes")
        << QPointF(250, -300) << QPointF(-150, 200) << QRectF(-150, -300, 400, 500)
        << Points{{-150, -300}, {250, -300}, {250, 200}, {-150, 200}, {-150, -300}};
}

void TestDrawingTools::rectangleDragGivesClosedOutline()
{
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(QRectF, preview);
    QFETCH(Points, outline);

    DrawingObjectSquare tool;
    auto* item = static_cast<QGraphicsRectItem*>(tool.graphicsItem());
    QSignalSpy squares(&tool, &DrawingObjectSquare::onSquareDrawn);
    QSignalSpy ready(&tool, &DrawingObject::onDrawingReady);

    tool.mousePressed(from, Qt::LeftButton);
    tool.mouseMoved(to);
    QCOMPARE(item->rect(), preview);
    tool.mouseReleased(to, Qt::LeftButton);

    QVERIFY(item->rect().isNull());
    QVERIFY(!tool.isDrawing());
    QCOMPARE(squares.count(), 1);
    QCOMPARE(squares.at(0).at(0).value<Points>(), outline);
    QCOMPARE(ready.count(), 1);
    QCOMPARE(ready.at(0).at(0).toPointF(), from);
    QCOMPARE(ready.at(0).at(1).toPointF(), to);
}

void TestDrawingTools::lineDragReportsItsEnds()
{
    DrawingObjectLine tool;
    auto* item = static_cast<QGraphicsLineItem*>(tool.graphicsItem());
    QSignalSpy lines(&tool, &DrawingObjectLine::onLineDrawn);
    QSignalSpy ready(&tool, &DrawingObject::onDrawingReady);

    tool.mousePressed(QPointF(10, 20), Qt::LeftButton);
    tool.mouseMoved(QPointF(400, -30));
    QCOMPARE(item->line(), QLineF(10, 20, 400, -30));
    tool.mouseReleased(QPointF(500, -60), Qt::LeftButton);

    QCOMPARE(item->line(), QLineF());
    QCOMPARE(lines.count(), 1);
    QCOMPARE(lines.at(0).at(0).toPointF(), QPointF(10, 20));
    QCOMPARE(lines.at(0).at(1).toPointF(), QPointF(500, -60));
    QCOMPARE(ready.count(), 1);
    QCOMPARE(ready.at(0).at(1).toPointF(), QPointF(500, -60));
}

void TestDrawingTools::clickWithoutMovementDrawsNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("line") << QStringLiteral("line");
    QTest::newRow("rectangle") << QStringLiteral("rectangle");
    QTest::newRow("ruler") << QStringLiteral("ruler");
}

void TestDrawingTools::clickWithoutMovementDrawsNothing()
{
    QFETCH(QString, kind);
    std::unique_ptr<DrawingObject> tool = makeTool(kind);
    QSignalSpy ready(tool.get(), &DrawingObject::onDrawingReady);

    tool->mousePressed(QPointF(120, 80), Qt::LeftButton);
    QVERIFY(tool->isDrawing());
    tool->mouseReleased(QPointF(120, 80), Qt::LeftButton);

    QVERIFY(!tool->isDrawing());
    QCOMPARE(ready.count(), 0);
    // A drag that ends where it started after all is still a click.
    drag(*tool, QPointF(5, 5), QPointF(5, 5));
    QCOMPARE(ready.count(), 0);
}

void TestDrawingTools::rightButtonStartsNothingButEndsADrag_data()
{
    clickWithoutMovementDrawsNothing_data();
}

void TestDrawingTools::rightButtonStartsNothingButEndsADrag()
{
    QFETCH(QString, kind);
    std::unique_ptr<DrawingObject> tool = makeTool(kind);
    QSignalSpy ready(tool.get(), &DrawingObject::onDrawingReady);

    tool->mousePressed(QPointF(0, 0), Qt::RightButton);
    QVERIFY(!tool->isDrawing());
    tool->mouseMoved(QPointF(300, 300));
    tool->mouseReleased(QPointF(300, 300), Qt::RightButton);
    QCOMPARE(ready.count(), 0);

    tool->mousePressed(QPointF(0, 0), Qt::LeftButton);
    tool->mouseMoved(QPointF(300, 200));
    tool->mouseReleased(QPointF(300, 200), Qt::RightButton);
    QVERIFY(!tool->isDrawing());
    QCOMPARE(ready.count(), 1);
    QCOMPARE(ready.at(0).at(1).toPointF(), QPointF(300, 200));
}

void TestDrawingTools::cancelOfLineAndRectangleReportsOrigin_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("line") << QStringLiteral("line");
    QTest::newRow("rectangle") << QStringLiteral("rectangle");
}

void TestDrawingTools::cancelOfLineAndRectangleReportsOrigin()
{
    QFETCH(QString, kind);
    std::unique_ptr<DrawingObject> tool = makeTool(kind);
    QSignalSpy ready(tool.get(), &DrawingObject::onDrawingReady);

    tool->mousePressed(QPointF(50, 50), Qt::LeftButton);
    tool->mouseMoved(QPointF(700, 900));
    tool->cancel();

    QVERIFY(!tool->isDrawing());
    QCOMPARE(ready.count(), 1);
    QCOMPARE(ready.at(0).at(0).toPointF(), QPointF(0, 0));
    QCOMPARE(ready.at(0).at(1).toPointF(), QPointF(0, 0));
    QVERIFY(tool->graphicsItem()->boundingRect().width() <= 1.0);
    // The drag is over: a later release draws nothing.
    tool->mouseReleased(QPointF(800, 900), Qt::LeftButton);
    QCOMPARE(ready.count(), 1);
}

void TestDrawingTools::rulerMeasurementStaysUntilCancelled()
{
    DrawingObjectRuler tool;
    QSignalSpy lines(&tool, &DrawingObjectRuler::onLineDrawn);
    QSignalSpy ready(&tool, &DrawingObject::onDrawingReady);

    drag(tool, QPointF(0, 0), QPointF(3000, 4000));

    QCOMPARE(tool.labelItem().toPlainText(), QStringLiteral("5.000m"));
    QCOMPARE(tool.labelItem().pos(), QPointF(1500, 2000));
    QCOMPARE(tool.lineItem().line(), QLineF(0, 0, 3000, 4000));
    QCOMPARE(lines.count(), 1);
    QCOMPARE(ready.count(), 1);
    QCOMPARE(lines.at(0).at(1).toPointF(), QPointF(3000, 4000));
    QVERIFY(tool.labelItem().flags() & QGraphicsItem::ItemIgnoresTransformations);

    tool.cancel();
    QCOMPARE(tool.lineItem().line(), QLineF());
    QVERIFY(tool.labelItem().toPlainText().isEmpty());
    QCOMPARE(lines.count(), 1);
    QCOMPARE(ready.count(), 1);
}

void TestDrawingTools::rulerNewDragReplacesMeasurementOnMove()
{
    DrawingObjectRuler tool;
    drag(tool, QPointF(0, 0), QPointF(3000, 4000));

    tool.mousePressed(QPointF(1000, 1000), Qt::LeftButton);
    QCOMPARE(tool.labelItem().toPlainText(), QStringLiteral("5.000m"));
    tool.mouseMoved(QPointF(1000, 2250));
    QCOMPARE(tool.labelItem().toPlainText(), QStringLiteral("1.250m"));
    QCOMPARE(tool.lineItem().line(), QLineF(1000, 1000, 1000, 2250));
}

void TestDrawingTools::rulerLabel_data()
{
    QTest::addColumn<QLineF>("line");
    QTest::addColumn<QString>("label");
    QTest::newRow("1250 mm") << QLineF(0, 0, 1250, 0) << QStringLiteral("1.250m");
    QTest::newRow("3-4-5") << QLineF(0, 0, -3000, -4000) << QStringLiteral("5.000m");
    QTest::newRow("under half a millimetre") << QLineF(0, 0, 0, 0.4) << QStringLiteral("0.000m");
    QTest::newRow("rounds the last decimal")
        << QLineF(10, 10, 10, 1010.6) << QStringLiteral("1.001m");
    QTest::newRow("long, no field width")
        << QLineF(0, 0, 1234567, 0) << QStringLiteral("1234.567m");
}

void TestDrawingTools::rulerLabel()
{
    QFETCH(QLineF, line);
    QFETCH(QString, label);
    QCOMPARE(DrawingObjectRuler::lengthLabel(line), label);
}

void TestDrawingTools::setEnabledAlwaysSignals()
{
    DrawingObjectLine tool;
    QSignalSpy changed(&tool, &DrawingObject::onEnabledChanged);
    QVERIFY(!tool.isEnabled());

    tool.setEnabled(false);
    tool.setEnabled(true);
    tool.setEnabled(true);

    QCOMPARE(changed.count(), 3);
    QCOMPARE(changed.at(0).at(0).toBool(), false);
    QCOMPARE(changed.at(2).at(0).toBool(), true);
    QVERIFY(tool.property("enabled").toBool());
}

QTEST_MAIN(TestDrawingTools)
#include "tst_drawingtools.moc"
