// Point rules and outlines of the arc, rectangle and polygon kinds.
#include <QtTest>
#include <memory>

#include "areas/kinds/regiontypefactory.h"

using Points = QVector<QPoint>;

class TestShapeKinds : public QObject
{
    Q_OBJECT

private slots:
    void fitPoints_data();
    void fitPoints();
    void insertPoint_data();
    void insertPoint();
    void movePoint_data();
    void movePoint();
    void removePoint_data();
    void removePoint();
    void outlineCovers_data();
    void outlineCovers();
    void polygonOutlineIgnoresListOrder();
};

static std::unique_ptr<RegionType> kind(int number, double maxRange = 100000)
{
    std::unique_ptr<RegionType> made(
        RegionTypeFactory().create(RegionType::RegionTypeEnum(number)));
    made->setMaxRange(maxRange);
    return made;
}

void TestShapeKinds::fitPoints_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<double>("maxRange");
    QTest::addColumn<Points>("points");
    QTest::addColumn<QPoint>("centre");
    QTest::addColumn<Points>("fitted");

    QTest::newRow("arc ends share the shorter radius")
        << 1 << 5000.0 << Points{{2000, 0}, {0, 1000}} << QPoint() << Points{{1000, 0}, {0, 1000}};
    QTest::newRow("arc held to the maximum range")
        << 1 << 800.0 << Points{{2000, 0}, {0, 1000}} << QPoint() << Points{{800, 0}, {0, 800}};
    QTest::newRow("arc of one point")
        << 65 << 5000.0 << Points{{300, 40}} << QPoint() << Points{{300, 40}, {300, 40}};
    QTest::newRow("arc of one point beyond the maximum range")
        << 1 << 1000.0 << Points{{3000, 4000}} << QPoint() << Points{{600, 800}, {600, 800}};
    QTest::newRow("arc of no points")
        << 1 << 5000.0 << Points() << QPoint(10, 20) << Points{{10, 20}, {10, 20}};
    QTest::newRow("arc end on the centre collapses the arc")
        << 1 << 5000.0 << Points{{0, 0}, {0, 1000}} << QPoint() << Points{{0, 0}, {0, 0}};
    QTest::newRow("arc drops further points")
        << 1 << 5000.0 << Points{{1000, 0}, {0, 1000}, {3000, 3000}} << QPoint()
        << Points{{1000, 0}, {0, 1000}};
    // A centre beyond the maximum range gave a negative radius that flipped both ends.
    QTest::newRow("arc centre beyond the maximum range")
        << 1 << 5000.0 << Points{{7000, 0}, {6000, 1000}} << QPoint(6000, 0)
        << Points{{6000, 0}, {6000, 0}};
    // Re-placing an end that was already rounded onto the radius moved it by a millimetre, so an
    // arc read back from its own text changed.
    QTest::newRow("fitted arc stays as it is") << 1 << 5000.0 << Points{{1216, 2502}, {2430, -1353}}
                                               << QPoint() << Points{{1216, 2502}, {2430, -1353}};
    QTest::newRow("sectioned arc fits as an arc")
        << 33 << 800.0 << Points{{2000, 0}, {0, 1000}} << QPoint() << Points{{800, 0}, {0, 800}};

    QTest::newRow("rectangle of no points")
        << 2 << 0.0 << Points() << QPoint(5, 6) << Points{{5, 6}, {5, 6}, {5, 6}, {5, 6}};
    QTest::newRow("rectangle of one point is symmetric about the sensor")
        << 2 << 0.0 << Points{{2000, 1000}} << QPoint(300, 300)
        << Points{{-2000, 1000}, {2000, 1000}, {2000, -1000}, {-2000, -1000}};
    QTest::newRow("rectangle of two opposite corners")
        << 66 << 0.0 << Points{{1000, 500}, {3000, -500}} << QPoint()
        << Points{{1000, 500}, {3000, 500}, {3000, -500}, {1000, -500}};
    QTest::newRow("rectangle of three points is their bounding box")
        << 2 << 0.0 << Points{{1000, 0}, {3000, 500}, {2000, -700}} << QPoint()
        << Points{{3000, -700}, {1000, -700}, {1000, 500}, {3000, 500}};
    // Four corners in order were rebuilt from another corner, so a saved rectangle changed.
    QTest::newRow("sectioned rectangle of four ordered corners keeps them")
        << 34 << 0.0 << Points{{1000, 500}, {3000, 500}, {3000, -500}, {1000, -500}} << QPoint()
        << Points{{1000, 500}, {3000, 500}, {3000, -500}, {1000, -500}};
    // Typed into the table corner after corner, a rectangle came back from its text as the
    // same rectangle in rows starting at another corner.
    QTest::newRow("rectangle of four corners round the other way keeps them")
        << 2 << 0.0 << Points{{500, 1000}, {500, -1000}, {2000, -1000}, {2000, 1000}} << QPoint()
        << Points{{500, 1000}, {500, -1000}, {2000, -1000}, {2000, 1000}};
    QTest::newRow("rectangle of four corners out of order is their bounding box")
        << 2 << 0.0 << Points{{1000, 500}, {3000, -500}, {3000, 500}, {1000, -500}} << QPoint()
        << Points{{3000, -500}, {1000, -500}, {1000, 500}, {3000, 500}};

    QTest::newRow("polygon keeps the centre only at the end")
        << 3 << 0.0 << Points{{0, 0}, {1000, 0}, {0, 0}, {0, 1000}} << QPoint()
        << Points{{1000, 0}, {0, 1000}, {0, 0}};
    QTest::newRow("polygon of no points is its centre")
        << 67 << 0.0 << Points() << QPoint(40, 0) << Points{{40, 0}};
    QTest::newRow("sectioned polygon appends the centre")
        << 35 << 0.0 << Points{{1000, 1000}, {1000, -1000}} << QPoint()
        << Points{{1000, 1000}, {1000, -1000}, {0, 0}};
}

void TestShapeKinds::fitPoints()
{
    QFETCH(int, number);
    QFETCH(double, maxRange);
    QFETCH(Points, points);
    QFETCH(QPoint, centre);
    QFETCH(Points, fitted);
    QCOMPARE(kind(number, maxRange)->fitPoints(points, centre, QPainterPath()), fitted);
}

void TestShapeKinds::insertPoint_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<Points>("points");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<Points>("result");

    QTest::newRow("arc takes a second end")
        << 1 << Points{{1000, 0}} << QPoint(0, 2000) << Points{{1000, 0}, {0, 1000}};
    QTest::newRow("arc of two ignores a third")
        << 1 << Points{{1000, 0}, {0, 1000}} << QPoint(500, 500) << Points{{1000, 0}, {0, 1000}};
    QTest::newRow("rectangle takes an opposite corner")
        << 2 << Points{{1000, 500}} << QPoint(3000, -500)
        << Points{{1000, 500}, {3000, 500}, {3000, -500}, {1000, -500}};
    QTest::newRow("rectangle of four ignores a fifth")
        << 2 << Points{{1000, 500}, {3000, 500}, {3000, -500}, {1000, -500}} << QPoint(9000, 0)
        << Points{{1000, 500}, {3000, 500}, {3000, -500}, {1000, -500}};
    QTest::newRow("polygon inserts before the centre")
        << 3 << Points{{1000, 0}, {0, 1000}, {0, 0}} << QPoint(500, 500)
        << Points{{1000, 0}, {0, 1000}, {500, 500}, {0, 0}};
}

void TestShapeKinds::insertPoint()
{
    QFETCH(int, number);
    QFETCH(Points, points);
    QFETCH(QPoint, point);
    QFETCH(Points, result);
    QCOMPARE(kind(number)->insertPoint(points, QPoint(), point, QPainterPath()), result);
}

void TestShapeKinds::movePoint_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<Points>("points");
    QTest::addColumn<int>("index");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<Points>("result");

    QTest::newRow("arc end sets the radius of both")
        << 1 << Points{{1000, 0}, {0, 1000}} << 0 << QPoint(0, -2000)
        << Points{{0, -2000}, {0, 2000}};
    QTest::newRow("arc end on the centre turns to the right side")
        << 1 << Points{{0, 0}, {0, 0}} << 0 << QPoint(1000, 0) << Points{{1000, 0}, {0, -1000}};
    QTest::newRow("arc index outside only fits")
        << 1 << Points{{2000, 0}, {0, 1000}} << 2 << QPoint(5, 5) << Points{{1000, 0}, {0, 1000}};
    QTest::newRow("rectangle even corner keeps the opposite one")
        << 2 << Points{{1000, 500}, {3000, 500}, {3000, -500}, {1000, -500}} << 0
        << QPoint(1500, 800) << Points{{1500, 800}, {3000, 800}, {3000, -500}, {1500, -500}};
    QTest::newRow("rectangle odd corner keeps the opposite one")
        << 2 << Points{{1000, 500}, {3000, 500}, {3000, -500}, {1000, -500}} << 1
        << QPoint(3500, 800) << Points{{1000, 800}, {3500, 800}, {3500, -500}, {1000, -500}};
    QTest::newRow("rectangle index outside the list passed in")
        << 2 << Points{{1000, 500}, {3000, -500}} << 2 << QPoint(0, 0)
        << Points{{1000, 500}, {3000, 500}, {3000, -500}, {1000, -500}};
    QTest::newRow("polygon replaces the vertex")
        << 3 << Points{{1000, 0}, {0, 1000}, {0, 0}} << 1 << QPoint(0, 1500)
        << Points{{1000, 0}, {0, 1500}, {0, 0}};
    QTest::newRow("polygon vertex moved onto the centre goes")
        << 67 << Points{{1000, 0}, {0, 1000}, {0, 0}} << 0 << QPoint(0, 0)
        << Points{{0, 1000}, {0, 0}};
    QTest::newRow("polygon index outside")
        << 3 << Points{{1000, 0}, {0, 0}} << -1 << QPoint(7, 7) << Points{{1000, 0}, {0, 0}};
}

void TestShapeKinds::movePoint()
{
    QFETCH(int, number);
    QFETCH(Points, points);
    QFETCH(int, index);
    QFETCH(QPoint, point);
    QFETCH(Points, result);
    QCOMPARE(kind(number)->movePoint(points, QPoint(), index, point, QPainterPath()), result);
}

void TestShapeKinds::removePoint_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<Points>("points");
    QTest::addColumn<int>("index");
    QTest::addColumn<Points>("result");

    QTest::newRow("polygon vertex")
        << 3 << Points{{1000, 0}, {0, 1000}, {0, 0}} << 0 << Points{{0, 1000}, {0, 0}};
    QTest::newRow("index outside keeps the list")
        << 3 << Points{{1000, 0}, {0, 1000}, {0, 0}} << 5 << Points{{1000, 0}, {0, 1000}, {0, 0}};
    QTest::newRow("arc end leaves one end doubled")
        << 1 << Points{{1000, 0}, {0, 1000}} << 1 << Points{{1000, 0}, {1000, 0}};
}

void TestShapeKinds::removePoint()
{
    QFETCH(int, number);
    QFETCH(Points, points);
    QFETCH(int, index);
    QFETCH(Points, result);
    const auto made = kind(number);
    QCOMPARE(made->removePoint(points, QPoint(), index, QPainterPath()), result);
    const QPoint position = index < points.size() ? points.at(index) : QPoint(-99, -99);
    QCOMPARE(made->removePointAt(points, QPoint(), position, QPainterPath()), result);
}

void TestShapeKinds::outlineCovers_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<Points>("points");
    QTest::addColumn<QPoint>("centre");
    QTest::addColumn<QPointF>("probe");
    QTest::addColumn<bool>("inside");

    const Points slice{{174, -985}, {-174, -985}};
    const Points sliceAhead{{985, -174}, {985, 174}};  // ends at sensor angles 80 and 100
    QTest::newRow("arc slice ahead covers straight ahead")
        << 1 << sliceAhead << QPoint() << QPointF(500, 0) << true;
    QTest::newRow("arc slice ahead leaves the rest of the disc")
        << 1 << sliceAhead << QPoint() << QPointF(-500, 0) << false;
    QTest::newRow("arc slice leaves the side")
        << 1 << sliceAhead << QPoint() << QPointF(0, 500) << false;
    QTest::newRow("arc on the right side") << 1 << slice << QPoint() << QPointF(0, -500) << true;
    QTest::newRow("arc ends in one direction give a disc")
        << 1 << Points{{1000, 0}, {1000, 0}} << QPoint() << QPointF(-500, 0) << true;
    QTest::newRow("arc of one point has no outline")
        << 1 << Points{{1000, 0}} << QPoint() << QPointF(500, 0) << false;
    QTest::newRow("arc about a shifted centre")
        << 1 << Points{{2000, -174}, {2000, 174}} << QPoint(1000, 0) << QPointF(1500, 0) << true;

    const Points ahead{{1000, 500}, {3000, 500}, {3000, -500}, {1000, -500}};
    QTest::newRow("rectangle ahead is joined to the centre")
        << 2 << ahead << QPoint() << QPointF(500, 0) << true;
    QTest::newRow("rectangle ahead covers itself")
        << 2 << ahead << QPoint() << QPointF(2000, 400) << true;
    QTest::newRow("rectangle ahead leaves the sides")
        << 2 << ahead << QPoint() << QPointF(500, 400) << false;
    const Points around{{-1000, -1000}, {1000, -1000}, {1000, 1000}, {-1000, 1000}};
    QTest::newRow("rectangle around the centre is itself")
        << 2 << around << QPoint() << QPointF(-900, 900) << true;
    QTest::newRow("rectangle around the centre ends at its edge")
        << 2 << around << QPoint() << QPointF(1100, 0) << false;
    const Points leftAhead{{1000, 1000}, {2000, 1000}, {2000, 2000}, {1000, 2000}};
    QTest::newRow("rectangle to one side is joined to the centre")
        << 66 << leftAhead << QPoint() << QPointF(600, 600) << true;
    QTest::newRow("rectangle to one side keeps its far corner")
        << 66 << leftAhead << QPoint() << QPointF(1950, 1950) << true;

    const Points square{{1000, 1000}, {-1000, 1000}, {-1000, -1000}, {1000, -1000}, {0, 0}};
    QTest::newRow("polygon around the centre covers ahead")
        << 3 << square << QPoint() << QPointF(500, 0) << true;
    QTest::newRow("polygon is closed through the centre behind it")
        << 3 << square << QPoint() << QPointF(-500, 0) << false;
    QTest::newRow("polygon keeps its corners behind")
        << 3 << square << QPoint() << QPointF(-500, 800) << true;
    QTest::newRow("polygon of only its centre is empty")
        << 3 << Points{{0, 0}} << QPoint() << QPointF(0, 0) << false;
}

void TestShapeKinds::outlineCovers()
{
    QFETCH(int, number);
    QFETCH(Points, points);
    QFETCH(QPoint, centre);
    QFETCH(QPointF, probe);
    QFETCH(bool, inside);
    QCOMPARE(kind(number)->outline(points, centre, QPainterPath()).contains(probe), inside);
}

static QSet<QPair<int, int>> vertexSet(const QPainterPath& path)
{
    QSet<QPair<int, int>> vertices;
    for (const QPointF& vertex : path.toFillPolygon()) {
        vertices.insert({qRound(vertex.x()), qRound(vertex.y())});
    }
    return vertices;
}

void TestShapeKinds::polygonOutlineIgnoresListOrder()
{
    const auto polygon = kind(3);
    const QSet<QPair<int, int>> expected{{0, 0}, {1000, 1000}, {2000, 0}, {1000, -1000}};
    QCOMPARE(vertexSet(polygon->outline(Points{{1000, 1000}, {1000, -1000}, {2000, 0}, {0, 0}},
                                        QPoint(), QPainterPath())),
             expected);
    QCOMPARE(vertexSet(polygon->outline(Points{{2000, 0}, {1000, -1000}, {0, 0}, {1000, 1000}},
                                        QPoint(), QPainterPath())),
             expected);
}

QTEST_GUILESS_MAIN(TestShapeKinds)
#include "tst_shapekinds.moc"
