// The pooled dots and rays of a measured series: items reused scan after scan, colours, the
// dot's size on screen and rays that stay on their points however the layer is oriented.
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QtTest>

#include "plot/qgraphicslinegroup.h"
#include "plot/qgraphicspointgroup.h"
#include "plot/qgraphicspointiem.h"

namespace {

template <typename T>
QList<T*> childrenOf(const QGraphicsItem& group)
{
    QList<T*> result;
    for (QGraphicsItem* child : group.childItems()) {
        result << static_cast<T*>(child);
    }
    return result;
}

const QVector<QPointF> kThree = {{1000, 0}, {0, 2000}, {-500, -500}};
const QVector<QPointF> kTwo = {{300, 300}, {400, -100}};
const QVector<QPointF> kThreeMoved = {{10, 20}, {30, 40}, {-3000, 50}};

/// The bounding box, in pixels, of what differs from the background.
QRect paintedBox(const QImage& image, QRgb background)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != background) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

}  // namespace

class TestPointItems : public QObject
{
    Q_OBJECT

private slots:
    void pointPoolReusesItems();
    void linePoolReusesItems();
    void emptySeriesHidesEverything();
    void colours();
    void pointBounds();
    void dotKeepsItsScreenSize_data();
    void dotKeepsItsScreenSize();
    void raysEndOnTheirPointsInAnOrientedLayer_data();
    void raysEndOnTheirPointsInAnOrientedLayer();
};

void TestPointItems::pointPoolReusesItems()
{
    QGraphicsPointGroup group;
    group.setPoints(kThree);
    const QList<QGraphicsPointIem*> made = childrenOf<QGraphicsPointIem>(group);
    QCOMPARE(made.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QVERIFY(made[i]->isVisible());
        QCOMPARE(made[i]->pos(), kThree[i]);
    }

    group.setPoints(kTwo);
    QCOMPARE(childrenOf<QGraphicsPointIem>(group), made);
    QCOMPARE(made[0]->pos(), kTwo[0]);
    QCOMPARE(made[1]->pos(), kTwo[1]);
    QVERIFY(made[1]->isVisible());
    QVERIFY(!made[2]->isVisible());

    group.setPoints(kThreeMoved);
    QCOMPARE(childrenOf<QGraphicsPointIem>(group), made);
    QVERIFY(made[2]->isVisible());
    QCOMPARE(made[2]->pos(), kThreeMoved[2]);
}

void TestPointItems::linePoolReusesItems()
{
    QGraphicsLineGroup group;
    group.setLines(kThree);
    const QList<QGraphicsLineItem*> made = childrenOf<QGraphicsLineItem>(group);
    QCOMPARE(made.size(), 3);

    group.setLines(kTwo);
    QCOMPARE(childrenOf<QGraphicsLineItem>(group), made);
    QVERIFY(!made[2]->isVisible());
    QCOMPARE(made[1]->line(), QLineF(QPointF(0, 0), kTwo[1]));

    group.setLines(kThreeMoved);
    QCOMPARE(childrenOf<QGraphicsLineItem>(group), made);
    for (int i = 0; i < 3; ++i) {
        QVERIFY(made[i]->isVisible());
        QCOMPARE(made[i]->line(), QLineF(QPointF(0, 0), kThreeMoved[i]));
        QCOMPARE(made[i]->pos(), QPointF(0, 0));
    }
}

void TestPointItems::emptySeriesHidesEverything()
{
    QGraphicsPointGroup points;
    QGraphicsLineGroup lines;
    points.setPoints(kThree);
    lines.setLines(kThree);
    points.setPoints({});
    lines.setLines({});
    QCOMPARE(points.childItems().size(), 3);
    QCOMPARE(lines.childItems().size(), 3);
    for (QGraphicsItem* item : points.childItems() + lines.childItems()) {
        QVERIFY(!item->isVisible());
    }
}

void TestPointItems::colours()
{
    QGraphicsPointGroup points;
    QGraphicsLineGroup lines;
    QVERIFY(!points.color().isValid());
    QCOMPARE(lines.color(), QColor(Qt::green));
    QCOMPARE(QGraphicsPointIem().color(), QColor(0, 138, 255));

    points.setPoints(kTwo);
    lines.setLines(kTwo);
    const QColor red(200, 0, 0);
    points.setColor(red);
    lines.setColor(red);
    points.setPoints(kThree);
    lines.setLines(kThree);
    for (QGraphicsPointIem* dot : childrenOf<QGraphicsPointIem>(points)) {
        QCOMPARE(dot->color(), red);
    }
    for (QGraphicsLineItem* ray : childrenOf<QGraphicsLineItem>(lines)) {
        QCOMPARE(ray->pen().color(), red);
        QVERIFY(ray->pen().isCosmetic());
    }

    // The same colour again leaves a dot that was given another one alone.
    const QColor blue(0, 0, 200);
    childrenOf<QGraphicsPointIem>(points).at(0)->setColor(blue);
    points.setColor(red);
    QCOMPARE(childrenOf<QGraphicsPointIem>(points).at(0)->color(), blue);
}

void TestPointItems::pointBounds()
{
    QCOMPARE(QGraphicsPointIem().boundingRect(), QRectF(-2, -2, 4, 4));
}

void TestPointItems::dotKeepsItsScreenSize_data()
{
    QTest::addColumn<double>("pixelsPerMillimetre");
    QTest::newRow("whole field") << 0.05;
    QTest::newRow("room") << 0.5;
    QTest::newRow("close-up") << 13.0;
}

void TestPointItems::dotKeepsItsScreenSize()
{
    QFETCH(double, pixelsPerMillimetre);
    QGraphicsScene scene;
    auto* dot = new QGraphicsPointIem;
    dot->setColor(Qt::black);
    scene.addItem(dot);
    QGraphicsView view(&scene);
    view.setFrameShape(QFrame::NoFrame);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setBackgroundBrush(Qt::white);
    view.setSceneRect(-2000, -2000, 4000, 4000);
    view.resize(60, 60);
    view.scale(pixelsPerMillimetre, pixelsPerMillimetre);
    view.centerOn(0, 0);

    QImage image(view.viewport()->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    view.render(&painter, QRectF(), view.viewport()->rect());
    painter.end();

    const QRect box = paintedBox(image, qRgb(255, 255, 255));
    QVERIFY(box.isValid());
    QVERIFY2(box.width() >= 3 && box.width() <= 5 && box.height() >= 3 && box.height() <= 5,
             qPrintable(QStringLiteral("%1 x %2").arg(box.width()).arg(box.height())));
}

void TestPointItems::raysEndOnTheirPointsInAnOrientedLayer_data()
{
    QTest::addColumn<double>("rotation");
    QTest::addColumn<bool>("flipped");
    QTest::newRow("as mounted") << 0.0 << false;
    QTest::newRow("turned 30") << 30.0 << false;
    QTest::newRow("turned 120 and flipped") << 120.0 << true;
}

void TestPointItems::raysEndOnTheirPointsInAnOrientedLayer()
{
    QFETCH(double, rotation);
    QFETCH(bool, flipped);
    QGraphicsScene scene;
    // The layer as the plot panel orients it, already in the scene when the items are made.
    auto* layer = new QGraphicsRectItem;
    scene.addItem(layer);
    layer->setTransform(QTransform::fromScale(1, flipped ? -1 : 1));
    layer->setRotation(rotation);
    auto* lines = new QGraphicsLineGroup(layer);
    auto* points = new QGraphicsPointGroup(layer);
    lines->setLines(kThree);
    points->setPoints(kThree);

    const QList<QGraphicsLineItem*> rays = childrenOf<QGraphicsLineItem>(*lines);
    const QList<QGraphicsPointIem*> dots = childrenOf<QGraphicsPointIem>(*points);
    for (int i = 0; i < kThree.size(); ++i) {
        const QPointF expected = layer->mapToScene(kThree[i]);
        const QPointF rayEnd = rays[i]->mapToScene(rays[i]->line().p2());
        const QPointF dot = dots[i]->mapToScene(QPointF(0, 0));
        QVERIFY2(QLineF(rayEnd, expected).length() < 1e-6, qPrintable(QString::number(i)));
        QVERIFY2(QLineF(dot, expected).length() < 1e-6, qPrintable(QString::number(i)));
        QVERIFY(rays[i]->transform().isIdentity());
        QCOMPARE(rays[i]->mapToScene(rays[i]->line().p1()), layer->mapToScene(QPointF(0, 0)));
    }
}

QTEST_MAIN(TestPointItems)
#include "tst_pointitems.moc"
