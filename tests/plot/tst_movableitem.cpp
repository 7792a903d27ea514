// The drag handle: its look, and how every move, the user's or the code's, reaches its
// delegate.
#include <QCursor>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <cmath>

#include "plot/qgraphicsmovableitem.h"
#include "plot/qgraphicsmovableitemdelegate.h"
#include "shapeviewfixture.h"

namespace {

struct Call
{
    int id;
    QPointF position;
    bool dragging;
    bool shift;
    bool control;
    bool alt;
};

/// Notes every question; answers with the position snapped to `step` (0: unchanged).
class RecordingDelegate : public QGraphicsMovableItemDelegate
{
public:
    QPointF itemMoved(int id, QPointF position, bool dragging, bool shift, bool control,
                      bool alt) override
    {
        calls.append({id, position, dragging, shift, control, alt});
        if (step <= 0) {
            return position;
        }
        return QPointF(std::round(position.x() / step) * step,
                       std::round(position.y() / step) * step);
    }

    double step = 0;
    QVector<Call> calls;
};

bool near(QPointF a, QPointF b)
{
    return std::abs(a.x() - b.x()) < 1e-9 && std::abs(a.y() - b.y()) < 1e-9;
}

const QColor kNormal(20, 60, 200);
// Ten pixels per millimetre, so that a handle of 10 mm is 100 pixels across.
constexpr double kPixels = 10;

}  // namespace

Q_DECLARE_METATYPE(QGraphicsMovableItem::ItemShape)
Q_DECLARE_METATYPE(Qt::MouseButton)

class TestMovableItem : public QObject
{
    Q_OBJECT

private slots:
    void constructorsSetUpAHandle();
    void paints_data();
    void paints();
    void shapeRotationTurnsTheShapeOnly();
    void setRectAnnouncesTheNewGeometry();
    void jitterDoesNotReachTheDelegate();
    void theDelegateDecidesWhereTheHandleGoes();
    void blockedSignalsPlaceExactly();
    void firstMoveIsNotADrag();
    void mouseReports_data();
    void mouseReports();
    void deletionKeys_data();
    void deletionKeys();
};

void TestMovableItem::constructorsSetUpAHandle()
{
    QGraphicsMovableItem plain;
    QGraphicsMovableItem fromRect(QRectF(-5, -5, 10, 10));
    QGraphicsMovableItem fromNumbers(3, 4, 20, 10);

    QCOMPARE(plain.pos(), QPointF(0, 0));
    QCOMPARE(plain.rect(), QRectF());
    QCOMPARE(fromRect.pos(), QPointF(-5, -5));
    QCOMPARE(fromRect.boundingRect(), QRectF(-5, -5, 10, 10));
    QCOMPARE(fromNumbers.pos(), QPointF(3, 4));
    QCOMPARE(fromNumbers.rect(), QRectF(3, 4, 20, 10));
    for (QGraphicsMovableItem* item : {&plain, &fromRect, &fromNumbers}) {
        const auto flags = item->flags();
        QVERIFY(flags.testFlag(QGraphicsItem::ItemIsMovable));
        QVERIFY(flags.testFlag(QGraphicsItem::ItemIsSelectable));
        QVERIFY(flags.testFlag(QGraphicsItem::ItemIsFocusable));
        QVERIFY(flags.testFlag(QGraphicsItem::ItemSendsScenePositionChanges));
        QCOMPARE(item->cursor().shape(), Qt::SizeAllCursor);
        QCOMPARE(item->acceptedMouseButtons(), Qt::LeftButton | Qt::RightButton);
        QCOMPARE(item->id(), 0);
        QCOMPARE(item->selectedColor(), QColor(Qt::green));
        QVERIFY(!item->normalColor().isValid());
        QCOMPARE(item->itemShape(), QGraphicsMovableItem::RECTANGLE_SHAPE);
        QVERIFY(!item->hatching());
        QCOMPARE(item->shapeRotation(), 0.0);
    }
}

void TestMovableItem::paints_data()
{
    QTest::addColumn<QGraphicsMovableItem::ItemShape>("shape");
    QTest::addColumn<bool>("hatching");
    QTest::addColumn<bool>("selected");

    QTest::newRow("rectangle") << QGraphicsMovableItem::RECTANGLE_SHAPE << false << false;
    QTest::newRow("ellipse") << QGraphicsMovableItem::ELLIPSE_SHAPE << false << false;
    QTest::newRow("hatched ellipse") << QGraphicsMovableItem::ELLIPSE_SHAPE << true << false;
    QTest::newRow("selected rectangle") << QGraphicsMovableItem::RECTANGLE_SHAPE << false << true;
    QTest::newRow("selected hatched rectangle")
        << QGraphicsMovableItem::RECTANGLE_SHAPE << true << true;
}

void TestMovableItem::paints()
{
    QFETCH(QGraphicsMovableItem::ItemShape, shape);
    QFETCH(bool, hatching);
    QFETCH(bool, selected);

    ShapeView shapes(1);
    auto* item = new QGraphicsMovableItem(QRectF(-5, -5, 10, 10));
    shapes.scene.addItem(item);
    item->setPos(0, 0);
    item->setNormalColor(kNormal);
    item->setItemShape(shape);
    item->setHatching(hatching);
    item->setSelected(selected);

    const QImage image = shapes.render(QRectF(-10, -10, 20, 20), kPixels);
    const QColor fill = selected ? QColor(Qt::green) : kNormal;
    QCOMPARE(image.pixelColor(100, 100), fill);
    // Just inside the corner of the rectangle: filled for a rectangle, outside an ellipse.
    const QColor corner = image.pixelColor(53, 53);
    QCOMPARE(corner == fill, shape == QGraphicsMovableItem::RECTANGLE_SHAPE);
    QRect painted;
    int black = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (colour.alpha() > 0) {
                painted |= QRect(x, y, 1, 1);
            }
            black += colour.alpha() == 255 && colour.red() < 40 && colour.green() < 40 &&
                     colour.blue() < 40;
        }
    }
    // 10 x 10 millimetres, plus the one-pixel outline when hatched.
    QVERIFY2(std::abs(painted.width() - 100) <= 1 && std::abs(painted.height() - 100) <= 1,
             qPrintable(QStringLiteral("%1 x %2").arg(painted.width()).arg(painted.height())));
    // A one-pixel ring around a 100-pixel shape: a few hundred pixels, never a thick line.
    if (hatching) {
        QVERIFY2(black > 250 && black < 500, qPrintable(QString::number(black)));
    } else {
        QCOMPARE(black, 0);
    }
}

void TestMovableItem::shapeRotationTurnsTheShapeOnly()
{
    ShapeView shapes(1);
    auto* item = new QGraphicsMovableItem(QRectF(-5, -5, 10, 10));
    shapes.scene.addItem(item);
    item->setPos(0, 0);
    item->setNormalColor(kNormal);
    QSignalSpy turned(item, &QGraphicsMovableItem::shapeRotationChanged);

    item->setShapeRotation(45);
    item->setShapeRotation(45);
    item->setProperty("shapeRotation", 30.0);

    QCOMPARE(turned.count(), 2);
    QCOMPARE(turned.at(0).at(0).toDouble(), 45.0);
    QCOMPARE(item->shapeRotation(), 30.0);
    item->setShapeRotation(45);
    QCOMPARE(item->boundingRect(), QRectF(-5, -5, 10, 10));
    const QImage image = shapes.render(QRectF(-10, -10, 20, 20), kPixels);
    // The square turned by 45 degrees leaves its corners empty and reaches out along the axes.
    QCOMPARE(image.pixelColor(53, 53).alpha(), 0);
    QCOMPARE(image.pixelColor(100, 100), kNormal);
    QCOMPARE(image.pixelColor(100, 148), kNormal);
}

void TestMovableItem::setRectAnnouncesTheNewGeometry()
{
    ShapeView shapes(1);
    // An index fine enough that a stale rectangle would be looked for in the wrong place.
    shapes.scene.setBspTreeDepth(6);
    auto* item = new QGraphicsMovableItem(QRectF(-5, -5, 10, 10));
    shapes.scene.addItem(item);
    item->setPos(0, 0);
    QVERIFY(shapes.scene.items(QPointF(400, 400)).isEmpty());

    item->setRect(QRectF(-500, -500, 1000, 1000));

    QCOMPARE(shapes.scene.items(QPointF(400, 400)).value(0), item);
    QCOMPARE(item->property("rect").toRectF(), QRectF(-500, -500, 1000, 1000));
}

void TestMovableItem::jitterDoesNotReachTheDelegate()
{
    ShapeView shapes(kPixels);
    RecordingDelegate delegate;
    delegate.step = 1;
    auto* item = new QGraphicsMovableItem(QRectF(-5, -5, 10, 10));
    shapes.scene.addItem(item);
    item->setPos(0, 0);
    item->setDelegate(&delegate);

    shapes.press(QPointF(0, 0));
    shapes.moveHeld(QPointF(0.3, -0.2));
    QVERIFY(delegate.calls.isEmpty());
    QCOMPARE(item->pos(), QPointF(0, 0));

    shapes.moveHeld(QPointF(1.2, 0.1));
    QCOMPARE(delegate.calls.size(), 1);
    // The delegate sees the position as proposed, not rounded.
    QVERIFY(near(delegate.calls.at(0).position, QPointF(1.2, 0.1)));
    QCOMPARE(item->pos(), QPointF(1, 0));

    // Around the last answer, the mouse's jitter changes nothing.
    shapes.moveHeld(QPointF(0.8, 0.4));
    shapes.moveHeld(QPointF(1.4, -0.3));
    shapes.release(QPointF(1.4, -0.3));
    QCOMPARE(delegate.calls.size(), 1);
    QCOMPARE(item->pos(), QPointF(1, 0));
}

void TestMovableItem::theDelegateDecidesWhereTheHandleGoes()
{
    ShapeView shapes(1);
    RecordingDelegate delegate;
    delegate.step = 10;
    auto* item = new QGraphicsMovableItem(QRectF(-5, -5, 10, 10));
    shapes.scene.addItem(item);
    item->setPos(0, 0);
    item->setDelegate(&delegate);
    item->setId(3);

    shapes.drag(QPointF(0, 0), QPointF(23, 47));

    QCOMPARE(item->pos(), QPointF(20, 50));
    QVERIFY(!delegate.calls.isEmpty());
    QCOMPARE(delegate.calls.last().id, 3);
    QVERIFY(near(delegate.calls.last().position, QPointF(23, 47)));

    // A move by code takes the same road.
    item->setPos(61, -38);
    QCOMPARE(item->pos(), QPointF(60, -40));
}

void TestMovableItem::blockedSignalsPlaceExactly()
{
    RecordingDelegate delegate;
    delegate.step = 10;
    QGraphicsMovableItem item(QRectF(-5, -5, 10, 10));
    item.setDelegate(&delegate);
    {
        const QSignalBlocker blocker(&item);
        item.setPos(12.34, -5.67);
    }
    QCOMPARE(item.pos(), QPointF(12.34, -5.67));
    QVERIFY(delegate.calls.isEmpty());

    // Without a delegate there is nobody to ask either.
    QGraphicsMovableItem loose(QRectF(-5, -5, 10, 10));
    loose.setPos(0.25, 0.75);
    QCOMPARE(loose.pos(), QPointF(0.25, 0.75));
}

void TestMovableItem::firstMoveIsNotADrag()
{
    ShapeView shapes(1);
    RecordingDelegate delegate;
    auto* item = new QGraphicsMovableItem(QRectF(-5, -5, 10, 10));
    shapes.scene.addItem(item);
    item->setPos(0, 0);
    item->setDelegate(&delegate);

    shapes.press(QPointF(0, 0), Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier);
    shapes.moveHeld(QPointF(10, 0), Qt::AltModifier);
    shapes.moveHeld(QPointF(20, 0));
    shapes.moveHeld(QPointF(30, 0));
    shapes.release(QPointF(30, 0));
    item->setPos(40, 0);

    QCOMPARE(delegate.calls.size(), 4);
    // Each move carries the flags of the event before it.
    const Call& first = delegate.calls.at(0);
    QVERIFY(!first.dragging);
    QVERIFY(first.shift && first.control && !first.alt);
    const Call& second = delegate.calls.at(1);
    QVERIFY(second.dragging);
    QVERIFY(!second.shift && !second.control && second.alt);
    QVERIFY(delegate.calls.at(2).dragging);
    QVERIFY(!delegate.calls.at(2).alt);
    // After the release, a move made by code is not the user's drag.
    QVERIFY(!delegate.calls.at(3).dragging);
    QCOMPARE(item->pos(), QPointF(40, 0));
}

void TestMovableItem::mouseReports_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<int>("placed");
    QTest::addColumn<int>("deleted");

    QTest::newRow("left release places") << Qt::LeftButton << 1 << 0;
    QTest::newRow("right release deletes") << Qt::RightButton << 0 << 1;
}

void TestMovableItem::mouseReports()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(int, placed);
    QFETCH(int, deleted);

    ShapeView shapes(1);
    auto* item = new QGraphicsMovableItem(QRectF(-5, -5, 10, 10));
    shapes.scene.addItem(item);
    item->setPos(0, 0);
    item->setId(7);
    QSignalSpy selectedSpy(item, &QGraphicsMovableItem::selected);
    QSignalSpy placedSpy(item, &QGraphicsMovableItem::placed);
    QSignalSpy deletedSpy(item, &QGraphicsMovableItem::deleted);

    shapes.press(QPointF(0, 0), button);
    QCOMPARE(selectedSpy.count(), 1);
    QCOMPARE(placedSpy.count() + deletedSpy.count(), 0);
    shapes.release(QPointF(0, 0), button);

    QCOMPARE(selectedSpy.count(), 1);
    QCOMPARE(selectedSpy.at(0).at(0).toInt(), 7);
    QCOMPARE(placedSpy.count(), placed);
    QCOMPARE(deletedSpy.count(), deleted);
    for (const QSignalSpy* spy : {&placedSpy, &deletedSpy}) {
        if (!spy->isEmpty()) {
            QCOMPARE(spy->at(0).at(0).toInt(), 7);
        }
    }
}

void TestMovableItem::deletionKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("deleted");

    QTest::newRow("Delete") << int(Qt::Key_Delete) << 1;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 1;
    QTest::newRow("Minus") << int(Qt::Key_Minus) << 1;
    QTest::newRow("an arrow does not move it") << int(Qt::Key_Left) << 0;
    QTest::newRow("a letter") << int(Qt::Key_A) << 0;
}

void TestMovableItem::deletionKeys()
{
    QFETCH(int, key);
    QFETCH(int, deleted);

    ShapeView shapes(1);
    auto* item = new QGraphicsMovableItem(QRectF(-5, -5, 10, 10));
    shapes.scene.addItem(item);
    item->setPos(0, 0);
    item->setId(4);
    shapes.view.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&shapes.view));
    item->setFocus();
    QVERIFY(item->hasFocus());
    QSignalSpy deletedSpy(item, &QGraphicsMovableItem::deleted);

    QTest::keyClick(shapes.view.viewport(), Qt::Key(key));

    QCOMPARE(deletedSpy.count(), deleted);
    if (deleted > 0) {
        QCOMPARE(deletedSpy.at(0).at(0).toInt(), 4);
    }
    QCOMPARE(item->pos(), QPointF(0, 0));
}

QTEST_MAIN(TestMovableItem)
#include "tst_movableitem.moc"
