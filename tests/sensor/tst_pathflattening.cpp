// A sensor's outline flattened into a polygon: the same points as Qt's pointAtPercent gives,
// for outlines from a few centimetres to the widest range an information table may claim.
#include <QPainterPath>
#include <QtTest>

#include "sensor/pathflattening.h"

Q_DECLARE_METATYPE(QPainterPath)

namespace {

/// What the outline was flattened with before: one pointAtPercent, and so one measure of the
/// whole path, per point.
QPainterPath flattenedPointByPoint(const QPainterPath& path, double step)
{
    QPainterPath flat;
    flat.moveTo(path.pointAtPercent(0));
    for (double t = 0; t < 1; t += step) {
        flat.lineTo(path.pointAtPercent(t));
    }
    flat.closeSubpath();
    return flat;
}

QPainterPath pie(double radius, double fieldOfView)
{
    QPainterPath path;
    path.arcTo(QRectF(-radius, -radius, 2 * radius, 2 * radius), fieldOfView / 2 + 0.01,
               -(fieldOfView + 0.02));
    path.closeSubpath();
    return path;
}

}  // namespace

class TestPathFlattening : public QObject
{
    Q_OBJECT

private slots:
    void samePointsAsPointAtPercent_data();
    void samePointsAsPointAtPercent();
};

void TestPathFlattening::samePointsAsPointAtPercent_data()
{
    QTest::addColumn<QPainterPath>("path");
    QTest::addColumn<double>("step");
    QTest::newRow("a 270 degree field of 30 m") << pie(30000, 270) << 0.001;
    QTest::newRow("a 190 degree field of 4 m") << pie(4000, 190) << 0.001;
    QTest::newRow("the widest range a table may claim") << pie(0xFFFF * 0xFF, 359.9) << 0.001;
    QTest::newRow("a field of a few centimetres") << pie(20, 90) << 0.01;
    QPainterPath circle;
    circle.arcTo(QRectF(-500, -500, 1000, 1000), 0, 360);
    circle.closeSubpath();
    QTest::newRow("the blind circle around the sensor") << circle << 0.001;
    QPainterPath lines;
    lines.moveTo(0, 0);
    lines.lineTo(1000, 0);
    lines.lineTo(1000, 3000);
    QTest::newRow("lines only") << lines << 0.05;
    QPainterPath point;
    point.moveTo(5, 5);
    QTest::newRow("a single point") << point << 0.1;
    QTest::newRow("nothing") << QPainterPath() << 0.1;
}

void TestPathFlattening::samePointsAsPointAtPercent()
{
    QFETCH(QPainterPath, path);
    QFETCH(double, step);
    const QPainterPath expected = flattenedPointByPoint(path, step);
    const QPainterPath flat = flattenPath(path, step);
    QCOMPARE(flat.elementCount(), expected.elementCount());
    for (int i = 0; i < flat.elementCount(); ++i) {
        QCOMPARE(QPointF(flat.elementAt(i)), QPointF(expected.elementAt(i)));
    }
}

QTEST_GUILESS_MAIN(TestPathFlattening)
#include "tst_pathflattening.moc"
