#include <QtTest>

#include "plot/scenegrid.h"

namespace {

using Values = QVector<double>;

/// The constant coordinate of each line: x for the vertical ones, y for the horizontal ones.
void splitLines(const GridLineBuffer& lines, Values& xs, Values& ys)
{
    for (const QLineF& line : lines) {
        if (line.x1() == line.x2()) {
            xs.append(line.x1());
        } else {
            ys.append(line.y1());
        }
    }
}

}  // namespace

class TestSceneGrid : public QObject
{
    Q_OBJECT

private slots:
    void levels_data();
    void levels();
    void fieldPie_data();
    void fieldPie();
    void lines_data();
    void lines();
    void linesSpanTheGridRectangle();
    void circles_data();
    void circles();
    void farCoordinatesStillEnd();
};

void TestSceneGrid::levels_data()
{
    QTest::addColumn<double>("extent");
    QTest::addColumn<double>("cell");
    QTest::addColumn<int>("count");

    QTest::newRow("3000 mm: 100 to 100000 mm") << 3000.0 << 100.0 << 4;
    QTest::newRow("just below 3.5 cells of 1000") << 3499.0 << 100.0 << 4;
    QTest::newRow("3.5 cells of 1000") << 3500.0 << 1000.0 << 3;
    QTest::newRow("4000 mm: no 100 mm grid") << 4000.0 << 1000.0 << 3;
    QTest::newRow("12000 mm") << 12000.0 << 1000.0 << 3;
    QTest::newRow("35000 mm") << 35000.0 << 10000.0 << 2;
    QTest::newRow("349999 mm") << 349999.0 << 10000.0 << 2;
    QTest::newRow("350000 mm: coarsest only") << 350000.0 << 100000.0 << 1;
    QTest::newRow("nothing visible") << 0.0 << 100.0 << 4;
    QTest::newRow("beyond any integer") << 1e30 << 100000.0 << 1;
}

void TestSceneGrid::levels()
{
    QFETCH(double, extent);
    QFETCH(double, cell);
    QFETCH(int, count);
    const GridLevels levels = gridLevels(extent);
    QCOMPARE(levels.cell, cell);
    QCOMPARE(levels.count, count);
}

void TestSceneGrid::fieldPie_data()
{
    QTest::addColumn<double>("opening");
    QTest::addColumn<double>("rotation");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("span");

    QTest::newRow("270, forward") << 270.0 << 0.0 << 135 * 16 << -270 * 16;
    QTest::newRow("270, turned 90") << 270.0 << 90.0 << 45 * 16 << -270 * 16;
    QTest::newRow("270, turned -45") << 270.0 << -45.0 << 180 * 16 << -270 * 16;
    QTest::newRow("190, forward") << 190.0 << 0.0 << 95 * 16 << -190 * 16;
    // 135.05 * 16 = 2160.8 and -270.1 * 16 = -4321.6: both toward zero.
    QTest::newRow("truncated toward zero") << 270.1 << 0.0 << 2160 << -4321;
}

void TestSceneGrid::fieldPie()
{
    QFETCH(double, opening);
    QFETCH(double, rotation);
    QFETCH(int, start);
    QFETCH(int, span);
    const PieAngles angles = fieldPieAngles(opening, rotation);
    QCOMPARE(angles.start, start);
    QCOMPARE(angles.span, span);
}

void TestSceneGrid::lines_data()
{
    QTest::addColumn<QRectF>("grid");
    QTest::addColumn<QRectF>("exposed");
    QTest::addColumn<double>("cell");
    QTest::addColumn<Values>("xs");
    QTest::addColumn<Values>("ys");

    const QRectF area(-2500, -1500, 5000, 3000);
    QTest::newRow("multiples of the cell")
        << area << area << 1000.0 << Values{-2000, -1000, 0, 1000, 2000} << Values{-1000, 0, 1000};
    const QRectF onCells(-2000, -1000, 4000, 2000);
    QTest::newRow("lines on the exposed edge are skipped")
        << onCells << onCells << 1000.0 << Values{-1000, 0, 1000} << Values{0};
    QTest::newRow("culled to the exposed part")
        << QRectF(-6000, -6000, 12000, 12000) << QRectF(0, 0, 1500, 1500) << 1000.0 << Values{1000}
        << Values{1000};
    QTest::newRow("finer cell") << QRectF(-250, 20, 500, 300) << QRectF(-250, 20, 500, 300) << 100.0
                                << Values{-200, -100, 0, 100, 200} << Values{100, 200, 300};
}

void TestSceneGrid::lines()
{
    QFETCH(QRectF, grid);
    QFETCH(QRectF, exposed);
    QFETCH(double, cell);
    QFETCH(Values, xs);
    QFETCH(Values, ys);

    GridLineBuffer lines;
    appendGridLines(lines, grid, exposed, cell);
    Values gotXs;
    Values gotYs;
    splitLines(lines, gotXs, gotYs);
    QCOMPARE(gotXs, xs);
    QCOMPARE(gotYs, ys);
}

void TestSceneGrid::linesSpanTheGridRectangle()
{
    const QRectF grid(-6000, -6000, 12000, 12000);
    GridLineBuffer lines;
    appendGridLines(lines, grid, QRectF(0, 0, 1500, 1500), 1000.0);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], QLineF(1000, -6000, 1000, 6000));
    QCOMPARE(lines[1], QLineF(-6000, 1000, 6000, 1000));
}

void TestSceneGrid::circles_data()
{
    QTest::addColumn<QRectF>("exposed");
    QTest::addColumn<double>("cell");
    QTest::addColumn<double>("limit");
    QTest::addColumn<Values>("radii");

    QTest::newRow("sensor inside: up to the farthest corner")
        << QRectF(-1500, -1500, 3000, 3000) << 1000.0 << 6000.0 << Values{1000, 2000};
    QTest::newRow("sensor inside: up to half the scene")
        << QRectF(-5000, -5000, 10000, 10000) << 1000.0 << 2500.0 << Values{1000, 2000};
    // Corners at 2549.5 and 3535.5 mm.
    QTest::newRow("sensor outside: between the corners")
        << QRectF(2500, -500, 1000, 1000) << 1000.0 << 6000.0 << Values{3000};
    // 2500 passes through E's nearest edge but lies inside its nearest corner: not drawn.
    QTest::newRow("sensor outside: nearest edge point is not enough")
        << QRectF(2500, -500, 1000, 1000) << 100.0 << 6000.0
        << Values{2600, 2700, 2800, 2900, 3000, 3100, 3200, 3300, 3400, 3500};
    QTest::newRow("sensor outside: far out")
        << QRectF(40050, 0, 1000, 1000) << 1000.0 << 1e6 << Values{41000};
}

void TestSceneGrid::circles()
{
    QFETCH(QRectF, exposed);
    QFETCH(double, cell);
    QFETCH(double, limit);
    QFETCH(Values, radii);

    GridRadiusBuffer got;
    appendGridCircles(got, cell, limit, exposed);
    QCOMPARE(Values(got.begin(), got.end()), radii);
}

void TestSceneGrid::farCoordinatesStillEnd()
{
    // Stepping by adding cells to a far coordinate rounds back to the same value and never
    // reaches the end; the grid must stop all the same.
    const QRectF far(1e20, 1e20, 1e5, 1e5);
    GridLineBuffer lines;
    appendGridLines(lines, far, far, 100.0);
    QVERIFY(lines.size() <= 4 * 1000);
    GridRadiusBuffer radii;
    appendGridCircles(radii, 100.0, 1e30, far);
    QVERIFY(radii.isEmpty());
}

QTEST_GUILESS_MAIN(TestSceneGrid)
#include "tst_scenegrid.moc"
