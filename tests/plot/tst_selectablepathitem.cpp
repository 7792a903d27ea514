// The clickable path: only an item that may be selected or moved reports a click.
#include <QSignalSpy>

#include "plot/qgraphicsselectablepathitem.h"
#include "shapeviewfixture.h"

Q_DECLARE_METATYPE(QGraphicsItem::GraphicsItemFlags)

class TestSelectablePathItem : public QObject
{
    Q_OBJECT

private slots:
    void reportsClicks_data();
    void reportsClicks();
};

void TestSelectablePathItem::reportsClicks_data()
{
    QTest::addColumn<QGraphicsItem::GraphicsItemFlags>("flags");
    QTest::addColumn<int>("clicks");

    QTest::newRow("plain: no presses reach it") << QGraphicsItem::GraphicsItemFlags() << 0;
    QTest::newRow("selectable") << QGraphicsItem::GraphicsItemFlags(QGraphicsItem::ItemIsSelectable)
                                << 1;
    QTest::newRow("movable") << QGraphicsItem::GraphicsItemFlags(QGraphicsItem::ItemIsMovable) << 1;
}

void TestSelectablePathItem::reportsClicks()
{
    QFETCH(QGraphicsItem::GraphicsItemFlags, flags);
    QFETCH(int, clicks);

    ShapeView shapes(1);
    auto* item = new QGraphicsSelectablePathItem;
    QPainterPath path;
    path.addRect(-50, -50, 100, 100);
    item->setPath(path);
    item->setBrush(Qt::gray);
    item->setFlags(flags);
    shapes.scene.addItem(item);
    QSignalSpy clicked(item, &QGraphicsSelectablePathItem::clicked);

    shapes.press(QPointF(10, 10));
    QCOMPARE(clicked.count(), 0);
    shapes.release(QPointF(10, 10));
    QCOMPARE(clicked.count(), clicks);

    // A press elsewhere and a release on the item is no click.
    shapes.press(QPointF(200, 200));
    shapes.release(QPointF(10, 10));
    QCOMPARE(clicked.count(), clicks);
}

QTEST_MAIN(TestSelectablePathItem)
#include "tst_selectablepathitem.moc"
