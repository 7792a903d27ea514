// The teaching maths without widgets: clipping to the teaching region, the farthest crossing,
// the three teaching methods, the merges and the path simplification, as worked examples.
#include <QtTest>
#include <cmath>

#include "editor/teachingpipeline.h"

namespace {

enum Operation
{
    Clip,
    Crossing,
    Erode,
    Offset,
    Percent,
    MergeMinimum,
    MergeAverage,
    Simplify
};

using Points = QVector<QPointF>;

constexpr double kDegree = M_PI / 180.0;

QPointF polar(double distance, double degrees)
{
    return QPointF(distance * std::cos(degrees * kDegree), distance * std::sin(degrees * kDegree));
}

// A convex region ahead of the sensor that does not contain it, corners not repeated: its
// last edge is only there when the outline counts as closed.
const QPolygonF kAhead({QPointF(1000, -500), QPointF(2000, -500), QPointF(2000, 500),
                        QPointF(1000, 500)});
// A square around the sensor.
const QPolygonF kAround({QPointF(-1000, -1000), QPointF(1000, -1000), QPointF(1000, 1000),
                         QPointF(-1000, 1000)});

TeachingSamples samplesOf(const Points& points, const QString& flags)
{
    TeachingSamples samples;
    for (int i = 0; i < points.size(); ++i) {
        samples.append({flags.at(i) == QLatin1Char('i'), points.at(i)});
    }
    return samples;
}

QString flagsOf(const TeachingSamples& samples)
{
    QString flags;
    for (const TeachingSample& sample : samples) {
        flags += sample.inside ? QLatin1Char('i') : QLatin1Char('o');
    }
    return flags;
}

bool near(const Points& actual, const Points& expected)
{
    if (actual.size() != expected.size()) {
        return false;
    }
    for (int i = 0; i < actual.size(); ++i) {
        if (std::abs(actual.at(i).x() - expected.at(i).x()) > 1e-6 ||
            std::abs(actual.at(i).y() - expected.at(i).y()) > 1e-6) {
            return false;
        }
    }
    return true;
}

}  // namespace

Q_DECLARE_METATYPE(Operation)

class TestTeachingPipeline : public QObject
{
    Q_OBJECT

private slots:
    void workedExamples_data();
    void workedExamples();
    void teachScanClipsBeforeAndAfterTheMethod();
};

void TestTeachingPipeline::workedExamples_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<Points>("points");
    // Clip: the expected inside flags; methods: the samples' inside flags.
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QPolygonF>("region");
    // Method value, or the previous points' ranges (minimum, maximum) for merges.
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("value2");
    QTest::addColumn<Points>("previous");
    QTest::addColumn<Points>("expected");

    const Points none;
    QTest::newRow("clip: a point at the centre stays and is outside")
        << Clip << Points{QPointF(0, 0)} << "o" << kAround << 0.0 << 0.0 << none
        << Points{QPointF(0, 0)};
    QTest::newRow("clip: inside kept, beyond the far side lands on the far edge")
        << Clip << Points{QPointF(1500, 100), QPointF(3000, 0), QPointF(3000, 1500)} << "ioo"
        << kAhead << 0.0 << 0.0 << none
        << Points{QPointF(1500, 100), QPointF(2000, 0), QPointF(1000, 500)};
    QTest::newRow("clip: between the sensor and a region lands on the origin")
        << Clip << Points{QPointF(500, 0), QPointF(0, 800)} << "oo" << kAhead << 0.0 << 0.0 << none
        << Points{QPointF(0, 0), QPointF(0, 0)};
    QTest::newRow("crossing: the segment's start is never chosen")
        << Crossing << Points{QPointF(2000, 0), QPointF(500, 0)} << "" << kAhead << 0.0 << 0.0
        << none << Points{QPointF(1000, 0)};
    QTest::newRow("crossing: the closing edge counts")
        << Crossing << Points{QPointF(0, 0), QPointF(1500, 0)} << "" << kAhead << 0.0 << 0.0 << none
        << Points{QPointF(1000, 0)};
    QTest::newRow("crossing: nothing crossed gives the start")
        << Crossing << Points{QPointF(10, 10), QPointF(20, 20)} << "" << kAhead << 0.0 << 0.0
        << none << Points{QPointF(10, 10)};
    QTest::newRow("crossing: two vertices enclose nothing")
        << Crossing << Points{QPointF(0, 0), QPointF(3000, 0)} << ""
        << QPolygonF(QVector<QPointF>{QPointF(1000, -10), QPointF(1000, 10)}) << 0.0 << 0.0 << none
        << Points{QPointF(0, 0)};

    const Points wall{polar(1000, 0), polar(1000, 1), polar(1000, 2), polar(1000, 3),
                      polar(1000, 4)};
    QTest::newRow("erosion: R = 0 changes nothing")
        << Erode << wall << "iiiii" << QPolygonF() << 0.0 << 1.0 << none << wall;
    QTest::newRow("erosion: an arc around the sensor comes R nearer")
        << Erode << wall << "iiiii" << QPolygonF() << 100.0 << 1.0 << none
        << Points{polar(900, 0), polar(900, 1), polar(900, 2), polar(900, 3), polar(900, 4)};
    QTest::newRow("erosion: an outside point is no centre but is pulled in")
        << Erode << Points{polar(1000, 0), polar(1000, 1)} << "oi" << QPolygonF() << 100.0 << 1.0
        << none << Points{polar(901.3824042689537, 0), polar(900, 1)};
    QTest::newRow("erosion: a point within R is no centre but a near neighbour pulls it")
        << Erode << Points{polar(110, 0), polar(100, 1), polar(1000, 2)} << "iii" << QPolygonF()
        << 100.0 << 1.0 << none
        << Points{polar(10, 0), polar(10.00167564804893, 1), polar(10.006705620988155, 2)};
    // The window is sized for points 1° apart but they lie 10° apart: the second ray passes
    // beside the first point's disc and keeps its length.
    QTest::newRow("erosion: a ray that misses the disc keeps its length")
        << Erode << Points{polar(1000, 0), polar(1000, 10)} << "io" << QPolygonF() << 100.0 << 1.0
        << none << Points{polar(900, 0), polar(1000, 10)};
    QTest::newRow("erosion: a window of l = 0 changes nothing")
        << Erode << Points{polar(1000, 0)} << "i" << QPolygonF() << 1.0 << 1.0 << none
        << Points{polar(1000, 0)};

    QTest::newRow("fixed offset: inside nearer, too large to the origin, outside kept")
        << Offset << Points{QPointF(300, 400), QPointF(30, 40), QPointF(600, 800)} << "iio"
        << QPolygonF() << 100.0 << 0.0 << none
        << Points{QPointF(240, 320), QPointF(0, 0), QPointF(600, 800)};
    QTest::newRow("percent offset: 100 puts inside points on the origin")
        << Percent << Points{QPointF(300, 400), QPointF(600, 800)} << "io" << QPolygonF() << 100.0
        << 0.0 << none << Points{QPointF(0, 0), QPointF(600, 800)};
    QTest::newRow("percent offset: 25 cuts a quarter")
        << Percent << Points{QPointF(300, 400)} << "i" << QPolygonF() << 25.0 << 0.0 << none
        << Points{QPointF(225, 300)};

    QTest::newRow("minimum: Manhattan lengths keep (0, 6) against (3, 4)")
        << MergeMinimum << Points{QPointF(3, 4)} << "" << QPolygonF() << 0.0 << 6000.0
        << Points{QPointF(0, 6)} << Points{QPointF(0, 6)};
    QTest::newRow("minimum: a tie goes to the current scan")
        << MergeMinimum << Points{QPointF(3, 4)} << "" << QPolygonF() << 0.0 << 6000.0
        << Points{QPointF(4, 3)} << Points{QPointF(3, 4)};
    QTest::newRow("minimum: the minimum range stretches a short point")
        << MergeMinimum << Points{QPointF(3, 4)} << "" << QPolygonF() << 10.0 << 6000.0
        << Points{QPointF(0, 1)} << Points{QPointF(6, 8)};
    QTest::newRow("minimum: the maximum range shortens a far point")
        << MergeMinimum << Points{QPointF(300, 400)} << "" << QPolygonF() << 0.0 << 50.0
        << Points{QPointF(1000, 1000)} << Points{QPointF(30, 40)};
    QTest::newRow("minimum: ranges never set give length 0")
        << MergeMinimum << Points{QPointF(3, 4)} << "" << QPolygonF() << 0.0 << 0.0
        << Points{QPointF(1, 1)} << Points{QPointF(0, 0)};
    QTest::newRow("minimum: the first scan is taken as it is")
        << MergeMinimum << Points{QPointF(3, 4), QPointF(5, 5)} << "" << QPolygonF() << 0.0 << 0.0
        << none << Points{QPointF(3, 4), QPointF(5, 5)};
    QTest::newRow("average: the newest scan weighs one half")
        << MergeAverage << Points{QPointF(30, 40)} << "" << QPolygonF() << 0.0 << 6000.0
        << Points{QPointF(10, 0)} << Points{QPointF(20, 20)};
    QTest::newRow("average: held to the minimum range first")
        << MergeAverage << Points{QPointF(3, 4)} << "" << QPolygonF() << 10.0 << 6000.0
        << Points{QPointF(0, 0)} << Points{QPointF(3, 4)};
    QTest::newRow("average: another length replaces the points")
        << MergeAverage << Points{QPointF(30, 40)} << "" << QPolygonF() << 0.0 << 6000.0
        << Points{QPointF(1, 1), QPointF(2, 2)} << Points{QPointF(30, 40)};

    QTest::newRow("simplify: a straight line keeps its ends")
        << Simplify << Points{QPointF(0, 0), QPointF(10, 0), QPointF(20, 0), QPointF(30, 0)} << ""
        << QPolygonF() << 20.0 << 0.0 << none << Points{QPointF(0, 0), QPointF(30, 0)};
    QTest::newRow("simplify: a right angle is kept")
        << Simplify << Points{QPointF(0, 0), QPointF(10, 0), QPointF(10, 10)} << "" << QPolygonF()
        << 20.0 << 0.0 << none << Points{QPointF(0, 0), QPointF(10, 0), QPointF(10, 10)};
    QTest::newRow("simplify: a 30° turn is kept, a 10° turn dropped")
        << Simplify
        << Points{QPointF(0, 0), QPointF(10, 0), QPointF(10, 0) + polar(10, 30),
                  QPointF(10, 0) + polar(10, 30) + polar(10, 40)}
        << "" << QPolygonF() << 20.0 << 0.0 << none
        << Points{QPointF(0, 0), QPointF(10, 0), QPointF(10, 0) + polar(10, 30) + polar(10, 40)};
    // Directions 355° and 5°: a 10° turn, but the difference is not wrapped at 360°.
    QTest::newRow("simplify: a small turn across 0° keeps its point")
        << Simplify << Points{QPointF(0, 0), polar(10, 5), polar(10, 5) + polar(10, -5)} << ""
        << QPolygonF() << 20.0 << 0.0 << none
        << Points{QPointF(0, 0), polar(10, 5), polar(10, 5) + polar(10, -5)};
    QTest::newRow("simplify: one point comes out twice")
        << Simplify << Points{QPointF(1, 2)} << "" << QPolygonF() << 20.0 << 0.0 << none
        << Points{QPointF(1, 2), QPointF(1, 2)};
    QTest::newRow("simplify: nothing gives nothing")
        << Simplify << none << "" << QPolygonF() << 20.0 << 0.0 << none << none;
}

void TestTeachingPipeline::workedExamples()
{
    QFETCH(Operation, operation);
    QFETCH(Points, points);
    QFETCH(QString, flags);
    QFETCH(QPolygonF, region);
    QFETCH(double, value);
    QFETCH(double, value2);
    QFETCH(Points, previous);
    QFETCH(Points, expected);

    Points actual;
    switch (operation) {
        case Clip: {
            const TeachingSamples samples = clipSamplesToRegion(points, region, QPointF(0, 0));
            QCOMPARE(flagsOf(samples), flags);
            actual = samplePoints(samples);
            break;
        }
        case Crossing:
            actual = {farthestCrossing(region, QLineF(points.at(0), points.at(1)))};
            break;
        case Erode:
            actual = erodeSamples(samplesOf(points, flags), int(value), value2 * kDegree);
            break;
        case Offset:
            actual = offsetSamples(samplesOf(points, flags), value);
            break;
        case Percent:
            actual = percentSamples(samplesOf(points, flags), value);
            break;
        case MergeMinimum:
            actual = mergeMinimum(previous, points, value, value2);
            break;
        case MergeAverage:
            actual = mergeAverage(previous, points, value, value2);
            break;
        case Simplify:
            actual = simplifyPath(points, value);
            break;
    }
    if (!near(actual, expected)) {
        qWarning() << "got" << actual << "expected" << expected;
    }
    QVERIFY(near(actual, expected));
}

void TestTeachingPipeline::teachScanClipsBeforeAndAfterTheMethod()
{
    // A method that throws every point far out: the second clipping brings it back onto the
    // outline, so a taught point never leaves the teaching region.
    const TeachingFunction outward = [](const TeachingSamples& samples, double) {
        Points pushed;
        for (const TeachingSample& sample : samples) {
            pushed.append(sample.point * 10);
        }
        return pushed;
    };
    const Points taught = teachScan({QPointF(1500, 0), QPointF(500, 0)}, kAhead, QPointF(0, 0),
                                    outward, 0.25 * kDegree);
    QVERIFY(near(taught, {QPointF(2000, 0), QPointF(0, 0)}));
    // Without a method the clipped points pass unchanged.
    QVERIFY(near(teachScan({QPointF(3000, 0)}, kAhead, QPointF(0, 0), TeachingFunction(), 0.1),
                 {QPointF(2000, 0)}));
}

QTEST_GUILESS_MAIN(TestTeachingPipeline)
#include "tst_teachingpipeline.moc"
