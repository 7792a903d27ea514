// The four-corner shape: its corners, kept inside the bounds when dragged, and the outline it
// reports.
#include <QSignalSpy>

#include "plot/qgraphicsresizableitem.h"
#include "shapeviewfixture.h"

namespace {

QPolygonF points(std::initializer_list<QPointF> list)
{
    return QPolygonF(QVector<QPointF>(list));
}

QPolygonF handlePositions(const QGraphicsResizableItem& item)
{
    QPolygonF positions;
    for (const QGraphicsMovableItem* handle : item.handles()) {
        positions.append(handle->pos());
    }
    return positions;
}

const QColor kFill(40, 160, 90);

}  // namespace

Q_DECLARE_METATYPE(QGraphicsResizableItem::ItemShape)

class TestResizableItem : public QObject
{
    Q_OBJECT

private slots:
    void startsCollapsedAtTheOrigin();
    void newItemClampsEveryDragToTheOrigin();
    void cornersMovedDirectlyAndDragged();
    void quadrilateralAndBack();
    void polygon_data();
    void polygon();
    void newBoundsCollapseTheOutline();
    void geometryFollowsTheOutline();
    void hiddenHandlesLeaveTheShape();
};

void TestResizableItem::startsCollapsedAtTheOrigin()
{
    QGraphicsResizableItem item;

    QCOMPARE(item.handles().size(), 4);
    QCOMPARE(item.polygon().size(), 5);
    QCOMPARE(item.rect(), QRectF(0, 0, 0, 0));
    for (int i = 0; i < 4; ++i) {
        const QGraphicsMovableItem* handle = item.handles().at(i);
        QCOMPARE(handle->parentItem(), &item);
        QCOMPARE(handle->id(), i);
        QCOMPARE(handle->pos(), QPointF(0, 0));
        QCOMPARE(handle->rect(), QRectF(-5, -5, 10, 10));
        QVERIFY(handle->flags().testFlag(QGraphicsItem::ItemIgnoresTransformations));
        QCOMPARE(handle->delegate(), static_cast<QGraphicsMovableItemDelegate*>(&item));
        QCOMPARE(handle->normalColor(), QColor(Qt::magenta));
        QCOMPARE(handle->selectedColor(), QColor(Qt::magenta));
        QCOMPARE(handle->itemShape(), QGraphicsMovableItem::ELLIPSE_SHAPE);
    }
}

void TestResizableItem::newItemClampsEveryDragToTheOrigin()
{
    ShapeView shapes(1);
    auto* item = new QGraphicsResizableItem;
    shapes.scene.addItem(item);

    shapes.drag(QPointF(0, 0), QPointF(60, 40));

    QCOMPARE(handlePositions(*item), QPolygonF(QVector<QPointF>(4, QPointF(0, 0))));
    QCOMPARE(item->polygon(), QPolygonF(QVector<QPointF>(5, QPointF(0, 0))));
}

void TestResizableItem::cornersMovedDirectlyAndDragged()
{
    // A tenth of a pixel per millimetre: the bounds fit the view, the handles stay 10 pixels.
    ShapeView shapes(0.1, QRectF(-6000, -6000, 12000, 12000));
    auto* item = new QGraphicsResizableItem;
    shapes.scene.addItem(item);
    item->setRect(QRectF(-1000, -1000, 2000, 2000));
    QSignalSpy changed(item, &QGraphicsResizableItem::shapeChanged);

    // Typed in: taken as given, even beyond the bounds.
    item->itemMoved(0, QPointF(-200, -100));
    item->itemMoved(2, QPointF(300, 5000));
    const QPolygonF typed =
        points({{-200, -100}, {300, -100}, {300, 5000}, {-200, 5000}, {-200, -100}});
    QCOMPARE(item->polygon(), typed);
    QCOMPARE(handlePositions(*item), typed.mid(0, 4));
    // One report per change: placing the handles does not come back through the delegate.
    QCOMPARE(changed.count(), 2);

    // Dragged: held inside the bounds.
    item->itemMoved(2, QPointF(0, 0));
    shapes.drag(QPointF(0, 0), QPointF(300, 5000));
    QCOMPARE(item->handles().at(2)->pos(), QPointF(300, 1000));
    QCOMPARE(item->polygon(),
             points({{-200, -100}, {300, -100}, {300, 1000}, {-200, 1000}, {-200, -100}}));

    // An id that names no corner moves nothing, but still reports.
    changed.clear();
    item->itemMoved(7, QPointF(50, 50));
    QCOMPARE(item->polygon(),
             points({{-200, -100}, {300, -100}, {300, 1000}, {-200, 1000}, {-200, -100}}));
    QCOMPARE(changed.count(), 1);
}

void TestResizableItem::quadrilateralAndBack()
{
    ShapeView shapes(0.5);
    auto* item = new QGraphicsResizableItem;
    shapes.scene.addItem(item);
    item->setRect(QRectF(-500, -500, 1000, 1000));
    item->itemMoved(0, QPointF(-100, -100));
    item->itemMoved(2, QPointF(100, 200));
    QSignalSpy changed(item, &QGraphicsResizableItem::shapeChanged);

    item->setItemShape(QGraphicsResizableItem::POLYGON_SHAPE);
    item->setItemShape(QGraphicsResizableItem::POLYGON_SHAPE);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(item->polygon(), points({{-100, -100}, {100, -100}, {100, 200}, {-100, 200}}));

    // Only vertex 1 follows its handle.
    shapes.drag(QPointF(100, -100), QPointF(300, -400));
    QCOMPARE(item->polygon(), points({{-100, -100}, {300, -400}, {100, 200}, {-100, 200}}));

    item->setItemShape(QGraphicsResizableItem::RECTANGLE_SHAPE);
    QCOMPARE(item->polygon(),
             points({{-100, -400}, {300, -400}, {300, 200}, {-100, 200}, {-100, -400}}));
    QCOMPARE(handlePositions(*item), points({{-100, -400}, {300, -400}, {300, 200}, {-100, 200}}));
}

void TestResizableItem::polygon_data()
{
    QTest::addColumn<QGraphicsResizableItem::ItemShape>("shape");
    QTest::addColumn<int>("count");

    QTest::newRow("rectangle: closed box") << QGraphicsResizableItem::RECTANGLE_SHAPE << 5;
    QTest::newRow("ellipse: closed box") << QGraphicsResizableItem::ELLIPSE_SHAPE << 5;
    QTest::newRow("quadrilateral: its vertices") << QGraphicsResizableItem::POLYGON_SHAPE << 4;
}

void TestResizableItem::polygon()
{
    QFETCH(QGraphicsResizableItem::ItemShape, shape);
    QFETCH(int, count);

    QGraphicsResizableItem item;
    item.setRect(QRectF(-100, -100, 200, 200));
    item.setItemShape(shape);
    item.itemMoved(0, QPointF(-50, -20));
    item.itemMoved(2, QPointF(40, 60));

    const QPolygonF outline = item.polygon();
    QCOMPARE(outline.size(), count);
    QCOMPARE(outline.first(), QPointF(-50, -20));
    QCOMPARE(outline.at(2), QPointF(40, 60));
    QCOMPARE(outline.boundingRect(), QRectF(-50, -20, 90, 80));
}

void TestResizableItem::newBoundsCollapseTheOutline()
{
    QGraphicsResizableItem item;
    item.setRect(QRectF(-100, -100, 200, 200));
    item.itemMoved(0, QPointF(-50, -20));
    item.itemMoved(2, QPointF(40, 60));
    QSignalSpy changed(&item, &QGraphicsResizableItem::shapeChanged);

    item.setRect(QRectF(-100, -100, 200, 200));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(item.polygon().boundingRect(), QRectF(-50, -20, 90, 80));

    item.setRect(QRectF(-300, -300, 600, 600));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(item.rect(), QRectF(-300, -300, 600, 600));
    QCOMPARE(item.polygon(), QPolygonF(QVector<QPointF>(5, QPointF(0, 0))));
    QCOMPARE(handlePositions(item), QPolygonF(QVector<QPointF>(4, QPointF(0, 0))));
}

void TestResizableItem::geometryFollowsTheOutline()
{
    ShapeView shapes(1);
    // An index fine enough that a stale outline would be looked for in the wrong place.
    shapes.scene.setBspTreeDepth(6);
    auto* item = new QGraphicsResizableItem;
    shapes.scene.addItem(item);
    item->setColor(kFill);
    item->setRect(QRectF(-500, -500, 1000, 1000));
    QVERIFY(shapes.scene.items(QPointF(350, 250)).isEmpty());

    item->itemMoved(2, QPointF(400, 300));
    QVERIFY(shapes.scene.items(QPointF(350, 250)).contains(item));

    item->itemMoved(2, QPointF(100, 60));
    QCOMPARE(item->boundingRect(), QRectF(-5, -5, 115, 75));
    QVERIFY(!shapes.scene.items(QPointF(350, 250)).contains(item));
    QVERIFY(shapes.scene.items(QPointF(50, 30)).contains(item));
    QCOMPARE(shapes.render(QRectF(0, 0, 100, 60), 1).pixelColor(80, 10), kFill);

    // An ellipse leaves the corners of its box out; a quadrilateral is its own outline.
    item->setItemShape(QGraphicsResizableItem::ELLIPSE_SHAPE);
    QVERIFY(item->shape().contains(QPointF(50, 30)));
    QVERIFY(!item->shape().contains(QPointF(95, 55)));
    QCOMPARE(shapes.render(QRectF(0, 0, 100, 60), 1).pixelColor(93, 6).alpha(), 0);
    item->setItemShape(QGraphicsResizableItem::POLYGON_SHAPE);
    item->itemMoved(1, QPointF(0, 0));
    QVERIFY(item->shape().contains(QPointF(20, 40)));
    QVERIFY(!item->shape().contains(QPointF(80, 20)));
}

void TestResizableItem::hiddenHandlesLeaveTheShape()
{
    ShapeView shapes(1);
    auto* item = new QGraphicsResizableItem;
    shapes.scene.addItem(item);
    item->setColor(kFill);
    item->setRect(QRectF(-500, -500, 1000, 1000));
    item->itemMoved(2, QPointF(100, 60));

    item->setHandlesVisible(false);

    for (const QGraphicsMovableItem* handle : item->handles()) {
        QVERIFY(!handle->isVisible());
    }
    QVERIFY(item->isVisible());
    QCOMPARE(shapes.render(QRectF(0, 0, 100, 60), 1).pixelColor(50, 30), kFill);

    item->setHandlesVisible(true);
    for (const QGraphicsMovableItem* handle : item->handles()) {
        QVERIFY(handle->isVisible());
    }
}

QTEST_MAIN(TestResizableItem)
#include "tst_resizableitem.moc"
