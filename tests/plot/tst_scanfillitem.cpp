#include <QGraphicsPathItem>
#include <QPainter>
#include <QtTest>
#include <cmath>

#include "plot/qgraphicsscanfillitem.h"

// The live scan's polygon is repainted only where a scan changed it: every pixel that differs
// between the old and the new polygon must lie in the region repainted, or the window keeps a
// trace of the old scan.

namespace {

using Points = QVector<QPointF>;

constexpr int kSteps = 541;
// The finest resolution: at a fitted zoom several steps fall on one pixel.
constexpr int kFineSteps = 4321;
const double kDegree = std::acos(-1.0) / 180.0;

/// A scan of `steps` steps over 270 degrees: `distance(i)` millimetres on step i's ray.
template <typename Distance>
Points scan(Distance distance, int steps)
{
    Points points;
    for (int i = 0; i < steps; ++i) {
        const double angle = (i - (steps - 1) / 2.0) * 270.0 / (steps - 1) * kDegree;
        points << QPointF(std::cos(angle), std::sin(angle)) * distance(i);
    }
    return points;
}

Points room(int noise, int seed, int steps = kSteps)
{
    // The same walls at every resolution: step i of a finer scan looks where the full
    // model's step i * 540 / (steps - 1) does.
    const double scale = double(kSteps - 1) / (steps - 1);
    return scan(
        [&](int i) {
            // A deterministic jitter of up to `noise` mm.
            const int jitter =
                noise > 0 ? int((i * 7919 + seed * 104729) % (2 * noise + 1)) - noise : 0;
            return 3000.0 + 800.0 * std::sin(i * scale * 0.05) + jitter;
        },
        steps);
}

QImage draw(const Points& points, const QTransform& transform)
{
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setTransform(transform);
    QPen pen(QColor(0, 127, 0));
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(QColor(0, 255, 0, 64));
    QPainterPath path;
    path.moveTo(0, 0);
    for (const QPointF& point : points) {
        path.lineTo(point);
    }
    path.lineTo(0, 0);
    painter.drawPath(path);
    return image;
}

}  // namespace

Q_DECLARE_METATYPE(Points)
Q_DECLARE_METATYPE(QVector<QRect>)

class TestScanFillItem : public QObject
{
    Q_OBJECT

private slots:
    void changedPixelsAreRepainted_data();
    void changedPixelsAreRepainted();
    void unitedRegionCoversTheRectangles_data();
    void unitedRegionCoversTheRectangles();
};

void TestScanFillItem::changedPixelsAreRepainted_data()
{
    QTest::addColumn<Points>("before");
    QTest::addColumn<Points>("after");
    QTest::addColumn<QTransform>("toViewport");

    // The plot's view: the sensor in the middle, its forward axis up, 0.05 pixels a mm.
    const QTransform fitted = QTransform::fromScale(1, -1) * QTransform::fromScale(0.05, 0.05) *
                              QTransform().rotate(-90) * QTransform::fromTranslate(200, 200);
    const QTransform closeUp = QTransform::fromScale(1, -1) * QTransform::fromScale(0.4, 0.4) *
                               QTransform().rotate(-90) * QTransform::fromTranslate(200, 1300);
    const QTransform turned = QTransform().rotate(33) * QTransform::fromScale(1, -1) * fitted;

    QTest::newRow("noise on every step") << room(5, 1) << room(5, 2) << fitted;
    QTest::newRow("noise on every step, close up") << room(5, 1) << room(5, 2) << closeUp;
    QTest::newRow("noise on every step, canvas turned and flipped")
        << room(5, 1) << room(5, 2) << turned;
    Points object = room(0, 0);
    for (int i = 300; i < 320; ++i) {
        object[i] *= 0.3;
    }
    QTest::newRow("an object comes close") << room(0, 0) << object << fitted;
    QTest::newRow("an object goes") << object << room(0, 0) << fitted;
    Points ends = room(0, 0);
    ends.first() *= 0.5;
    ends.last() *= 1.2;
    QTest::newRow("the first and the last step move") << room(0, 0) << ends << fitted;
    Points noEcho = room(0, 0);
    noEcho[100] = QPointF(0, 0);
    noEcho[101] = QPointF(0, 0);
    QTest::newRow("steps without an echo") << room(0, 0) << noEcho << fitted;
    QTest::newRow("nothing moved") << room(3, 4) << room(3, 4) << fitted;
    // At 4321 steps the boxes of eight steps overlapped so much that they merged into a
    // region larger than half the polygon's box, repainted with every scan.
    QTest::newRow("4321 steps, noise on every step")
        << room(5, 1, kFineSteps) << room(5, 2, kFineSteps) << fitted;
    QTest::newRow("4321 steps, noise on every step, canvas turned and flipped")
        << room(5, 1, kFineSteps) << room(5, 2, kFineSteps) << turned;
}

void TestScanFillItem::changedPixelsAreRepainted()
{
    QFETCH(Points, before);
    QFETCH(Points, after);
    QFETCH(QTransform, toViewport);

    const QRegion region = QGraphicsScanFillItem::changedRegion(before, after, toViewport, 3);
    const QImage old = draw(before, toViewport);
    const QImage now = draw(after, toViewport);
    int changed = 0;
    for (int y = 0; y < old.height(); ++y) {
        for (int x = 0; x < old.width(); ++x) {
            if (old.pixel(x, y) != now.pixel(x, y)) {
                ++changed;
                QVERIFY2(region.contains(QPoint(x, y)),
                         qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
            }
        }
    }
    if (before == after) {
        QVERIFY(region.isEmpty());
    } else {
        QVERIFY(changed > 0);
        // A band along the outline, not the polygon: a small part of what it covers.
        const QRect whole = toViewport.mapRect(QPolygonF(before).boundingRect()).toAlignedRect();
        int area = 0;
        for (const QRect& rect : region) {
            area += rect.width() * rect.height();
        }
        QVERIFY2(area < whole.width() * whole.height() / 2, qPrintable(QString::number(area)));
    }
}

void TestScanFillItem::unitedRegionCoversTheRectangles_data()
{
    QTest::addColumn<QVector<QRect>>("rects");

    QTest::newRow("none") << QVector<QRect>();
    QTest::newRow("one") << QVector<QRect>{QRect(3, 4, 10, 5)};
    QTest::newRow("overlapping") << QVector<QRect>{QRect(0, 0, 10, 10), QRect(5, 5, 10, 10)};
    QTest::newRow("side by side") << QVector<QRect>{QRect(0, 0, 10, 10), QRect(10, 0, 10, 10)};
    QTest::newRow("one above the other")
        << QVector<QRect>{QRect(0, 0, 10, 10), QRect(0, 10, 10, 10)};
    QTest::newRow("one inside another")
        << QVector<QRect>{QRect(0, 0, 30, 30), QRect(5, 5, 5, 5), QRect(40, 0, 5, 5)};
    QTest::newRow("apart, empty ones among them")
        << QVector<QRect>{QRect(50, 50, 4, 4), QRect(), QRect(0, 0, 3, 8), QRect(9, 9, 0, 5)};
    QTest::newRow("the same twice") << QVector<QRect>{QRect(1, 1, 6, 6), QRect(1, 1, 6, 6)};
    // Boxes along a bent outline: a staircase of overlaps, the shape a scan gives.
    QVector<QRect> outline;
    for (int i = 0; i < 40; ++i) {
        outline << QRect(i * 7 % 90, i * 5 % 70, 12 + i % 5, 9 + i % 3);
    }
    QTest::newRow("along an outline") << outline;
}

// The region made at once must hold exactly the pixels of the rectangles' union: a pixel left
// out keeps a trace of the old scan, and a region in a form the widget cannot take repaints
// the wrong places.
void TestScanFillItem::unitedRegionCoversTheRectangles()
{
    QFETCH(QVector<QRect>, rects);

    QRegion expected;
    for (const QRect& rect : qAsConst(rects)) {
        expected += rect;
    }
    const QRegion region = QGraphicsScanFillItem::unitedRegion(rects);
    QVERIFY((region ^ expected).isEmpty());
    QCOMPARE(region.boundingRect(), expected.boundingRect());
    for (int y = -1; y < 101; ++y) {
        for (int x = -1; x < 101; ++x) {
            QCOMPARE(region.contains(QPoint(x, y)), expected.contains(QPoint(x, y)));
        }
    }
    // Another region united with it, as the widget's dirty region is.
    const QRegion other(QRect(2, 2, 60, 3));
    QVERIFY(((region + other) ^ (expected + other)).isEmpty());
}

QTEST_MAIN(TestScanFillItem)
#include "tst_scanfillitem.moc"
