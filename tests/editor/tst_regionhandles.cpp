// The handles of a region on a real plot: dragging, deleting, which handles show, rubber-band
// removal, and their size on screen as the plot zooms.
#include <QImage>
#include <QtTest>

#include "plothandlesfixture.h"

namespace {

const QString kPolygon =
    QStringLiteral("Area=1\nType=3:Points=-1500,1000|-1500,3000|0,4000|1500,3000|1500,1000");
const QString kRectangle = QStringLiteral("Area=1\nType=2:Points=-1000,1000|1000,3000");
const QString kSectioned =
    QStringLiteral("Area=1\nType=34:Sections=0,1500|0,2000|0,2500:Points=-1000,1000|1000,3000");

/// A polygon of `count` points: an arc ahead of the sensor, closed by the centre point the
/// polygon kind adds.
QString arcPolygon(int count)
{
    QStringList points;
    for (int i = 0; i < count - 1; ++i) {
        const double angle = M_PI * (0.2 + 0.6 * i / (count - 1));
        points.append(QStringLiteral("%1,%2")
                          .arg(qRound(-3000 * std::cos(angle)))
                          .arg(qRound(3000 * std::sin(angle))));
    }
    return QStringLiteral("Area=1\nType=3:Points=") + points.join(QLatin1Char('|'));
}

/// The pixels of the handle colour in a square of `size` pixels around `centre`.
int handlePixels(const QImage& image, QPoint centre, int size = 40)
{
    int count = 0;
    for (int y = centre.y() - size / 2; y < centre.y() + size / 2; ++y) {
        for (int x = centre.x() - size / 2; x < centre.x() + size / 2; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.blue() > 90 && c.red() < 60 && c.green() < 60) {
                ++count;
            }
        }
    }
    return count;
}

}  // namespace

Q_DECLARE_METATYPE(Qt::Key)

class TestRegionHandles : public QObject
{
    Q_OBJECT

private slots:
    void init() { registerMouseTypes(); }
    void dragFollowsTheRegionsRule();
    void deletePoint_data();
    void deletePoint();
    void deletingTheCenterReturnsItToTheSensor();
    void altOffsetSurvivesALaterDrag();
    void centerVisibility_data();
    void centerVisibility();
    void handleShapes_data();
    void handleShapes();
    void surplusHandlesHiddenAndReused();
    void rubberBand_data();
    void rubberBand();
    void handlesKeepTheirSizeOnScreen();
    void selection();
};

void TestRegionHandles::dragFollowsTheRegionsRule()
{
    // A rectangle keeps its corners square: dragging one corner moves two others with it.
    RegionArea area(kRectangle);
    RegionObject* region = area.region(0);
    PlotHandles fixture(region);
    QVector<bool> continuous;
    connect(region, &AbstractRegionObject::regionChanged, this,
            [&] { continuous.append(region->continuousOperation()); });
    QSignalSpy selections(&fixture.points, &RegionHandleControl::selectionChanged);
    const QVector<QPoint> before = region->points();
    QGraphicsMovableItem* handle = fixture.points.controls().at(0);
    const QPoint from = fixture.at(handle);

    QTest::mousePress(fixture.viewport(), Qt::LeftButton, Qt::NoModifier, from);
    QCOMPARE(selections.count(), 1);
    QCOMPARE(selections.at(0).at(0).toInt(), 0);
    // QTest's own moves carry no held button; these do, as the user's drag does.
    for (int i = 1; i <= 5; ++i) {
        fixture.mouse(QEvent::MouseMove, from + QPoint(6 * i, 9 * i), Qt::NoButton, Qt::LeftButton);
    }
    QVERIFY(!continuous.isEmpty());
    QVERIFY(!continuous.contains(false));
    const int duringDrag = continuous.size();
    QTest::mouseRelease(fixture.viewport(), Qt::LeftButton, Qt::NoModifier, from + QPoint(30, 45));

    // Released: one more change, the empty batch, with the drag over.
    QCOMPARE(continuous.size(), duringDrag + 1);
    QCOMPARE(continuous.last(), false);
    QVERIFY(region->points() != before);
    int moved = 0;
    for (int i = 0; i < region->vertexCount(); ++i) {
        QCOMPARE(fixture.points.controls().at(i)->pos(), QPointF(region->pointAt(i)));
        moved += region->pointAt(i) != before.at(i) ? 1 : 0;
    }
    QVERIFY(moved > 1);
}

void TestRegionHandles::deletePoint_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("right release") << 0;
    QTest::newRow("Delete") << int(Qt::Key_Delete);
    QTest::newRow("Backspace") << int(Qt::Key_Backspace);
    QTest::newRow("Minus") << int(Qt::Key_Minus);
}

void TestRegionHandles::deletePoint()
{
    QFETCH(int, key);
    RegionArea area(kPolygon);
    RegionObject* region = area.region(0);
    PlotHandles fixture(region);
    const int count = region->vertexCount();
    const QPoint gone = region->pointAt(2);
    QGraphicsMovableItem* handle = fixture.points.controls().at(2);

    if (key == 0) {
        QTest::mouseClick(fixture.viewport(), Qt::RightButton, Qt::NoModifier, fixture.at(handle));
    } else {
        QTest::mouseClick(fixture.viewport(), Qt::LeftButton, Qt::NoModifier, fixture.at(handle));
        QCOMPARE(fixture.plot.scene().focusItem(), handle);
        QTest::keyClick(&fixture.plot.view(), Qt::Key(key));
    }

    QCOMPARE(region->vertexCount(), count - 1);
    QVERIFY(!region->points().contains(gone));
    QVERIFY(!fixture.points.controls().at(count - 1)->isVisible());
}

void TestRegionHandles::deletingTheCenterReturnsItToTheSensor()
{
    RegionArea area(kPolygon);
    RegionObject* region = area.region(0);
    region->setCenter(QPoint(500, -300));
    QCOMPARE(region->center(), QPoint(500, -300));
    PlotHandles fixture(region);
    QVERIFY(fixture.centre.handle()->isVisible());

    QTest::mouseClick(fixture.viewport(), Qt::RightButton, Qt::NoModifier,
                      fixture.at(fixture.centre.handle()));

    QCOMPARE(region->center(), QPoint(0, 0));
    QCOMPARE(fixture.centre.handle()->pos(), QPointF(-100, 0));
}

void TestRegionHandles::altOffsetSurvivesALaterDrag()
{
    RegionArea area(kPolygon);
    RegionObject* region = area.region(0);
    PlotHandles fixture(region);
    QGraphicsMovableItem* handle = fixture.centre.handle();
    const QVector<QPoint> points = region->points();

    fixture.drag(handle, QPoint(40, 25), Qt::AltModifier);
    QCOMPARE(region->points(), points);
    const QPointF offset = fixture.centre.offset();
    QVERIFY(offset != QPointF(100, 0));
    QCOMPARE(QPointF(region->center()) - handle->pos(), offset);
    QCOMPARE(fixture.centre.guideLine()->line().p2(), handle->pos());

    fixture.drag(handle, QPoint(-30, 20), Qt::NoModifier);
    QVERIFY(region->center() != QPoint(0, 0));
    QVERIFY(region->points() != points);
    QCOMPARE(fixture.centre.offset(), offset);
    QCOMPARE(QPointF(region->center()) - handle->pos(), offset);
    QCOMPARE(fixture.centre.marker()->pos(), QPointF(region->center()));
    QVERIFY(!region->continuousOperation());
}

void TestRegionHandles::centerVisibility_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("regionIndex");
    QTest::addColumn<bool>("detached");
    QTest::addColumn<bool>("shown");

    QTest::newRow("polygon") << kPolygon << 0 << true << true;
    QTest::newRow("30 points") << arcPolygon(30) << 0 << true << true;
    QTest::newRow("31 points") << arcPolygon(31) << 0 << true << false;
    QTest::newRow("dependent fan")
        << QStringLiteral("Area=1\nType=3:Points=-1000,1000|1000,3000\nType=17:Points=0,2000") << 1
        << true << false;
    QTest::newRow("excluded polygon") << QStringLiteral(
                                             "Area=1\nType=3:Points=-1000,1000|1000,3000\n"
                                             "Type=67:Points=-300,1500|300,2500")
                                      << 1 << true << true;
    QTest::newRow("cannot be detached") << kPolygon << 0 << false << false;
}

void TestRegionHandles::centerVisibility()
{
    QFETCH(QString, text);
    QFETCH(int, regionIndex);
    QFETCH(bool, detached);
    QFETCH(bool, shown);
    RegionArea area(text, detached);
    PlotHandles fixture(area.region(regionIndex));
    if (QTest::currentDataTag() == QByteArray("30 points")) {
        QCOMPARE(area.region(0)->vertexCount(), 30);
    } else if (QTest::currentDataTag() == QByteArray("31 points")) {
        QCOMPARE(area.region(0)->vertexCount(), 31);
    }

    QCOMPARE(fixture.centre.handle()->isVisible(), shown);
    QCOMPARE(fixture.centre.marker()->isVisible(), shown);
    QCOMPARE(fixture.centre.guideLine()->isVisible(), shown);
    // Every point has its handle whatever the centre does.
    for (int i = 0; i < area.region(regionIndex)->vertexCount(); ++i) {
        QVERIFY(fixture.points.controls().at(i)->isVisible());
    }
}

void TestRegionHandles::handleShapes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("regionIndex");
    QTest::addColumn<QRectF>("pointRect");

    const QRectF square(-5, -5, 10, 10);
    const QRectF bar(-25, -2, 50, 4);
    const QString master = QStringLiteral("Area=1\nType=3:Points=-1000,1000|1000,3000\n");
    QTest::newRow("polygon") << kPolygon << 0 << square;
    QTest::newRow("fan") << master + QStringLiteral("Type=17:Points=0,2000") << 1 << bar;
    QTest::newRow("straight") << master + QStringLiteral("Type=18:Points=0,2000") << 1 << bar;
    QTest::newRow("ratio") << master + QStringLiteral("Type=19:Points=0,2000") << 1 << bar;
    QTest::newRow("sectioned rectangle") << kSectioned << 0 << square;
}

void TestRegionHandles::handleShapes()
{
    QFETCH(QString, text);
    QFETCH(int, regionIndex);
    QFETCH(QRectF, pointRect);
    RegionArea area(text);
    RegionObject* region = area.region(regionIndex);
    PlotHandles fixture(region);

    QVERIFY(region->vertexCount() > 0);
    for (int i = 0; i < region->vertexCount(); ++i) {
        QCOMPARE(fixture.points.controls().at(i)->rect(), pointRect);
        QCOMPARE(fixture.points.controls().at(i)->toolTip(), QString::number(i + 1));
    }
    for (int i = 0; i < region->sectionCount(); ++i) {
        QCOMPARE(fixture.sections.controls().at(i)->rect(), QRectF(-25, -2, 50, 4));
        QCOMPARE(fixture.sections.controls().at(i)->pos(), region->sectionAt(i));
    }
    if (region->sectionCount() > 0) {
        const QString first = fixture.sections.controls().at(0)->toolTip();
        QCOMPARE(first, region->sectionCount() < region->maxSections() ? QStringLiteral("+")
                                                                       : QStringLiteral("1"));
    }

    fixture.points.setRotation(30);
    QCOMPARE(fixture.points.controls().at(0)->shapeRotation(), 30.0);
}

void TestRegionHandles::surplusHandlesHiddenAndReused()
{
    RegionArea area(kPolygon);
    RegionObject* region = area.region(0);
    PlotHandles fixture(region);
    const QVector<QGraphicsMovableItem*> handles = fixture.points.controls();
    const int larger = region->vertexCount();
    QCOMPARE(handles.size(), larger);
    const QString content = region->content();

    region->setContent(QStringLiteral("Type=3:Points=-1500,1000|0,4000|1500,1000"));
    const int smaller = region->vertexCount();
    QVERIFY(smaller < larger);
    QCOMPARE(fixture.points.controls(), handles);
    for (int i = 0; i < larger; ++i) {
        QCOMPARE(handles.at(i)->isVisible(), i < smaller);
    }

    // Pasting the larger region back reuses the hidden handles.
    region->setContent(content);
    QCOMPARE(fixture.points.controls(), handles);
    for (int i = 0; i < larger; ++i) {
        QVERIFY(handles.at(i)->isVisible());
        QCOMPARE(handles.at(i)->pos(), QPointF(region->pointAt(i)));
        QCOMPARE(handles.at(i)->id(), i);
    }

    // And a region larger than any before gets new ones.
    region->addPoints({QPointF(-2000, 2000)});
    QCOMPARE(fixture.points.controls().size(), region->vertexCount());
    QVERIFY(fixture.points.controls().last()->isVisible());
}

void TestRegionHandles::rubberBand_data()
{
    // The band is drawn around the entries named by index, as the user would draw it.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVector<int>>("pointsInside");
    QTest::addColumn<QVector<int>>("sectionsInside");
    QTest::addColumn<int>("pointsRemoved");
    QTest::addColumn<int>("sectionsRemoved");

    QTest::newRow("polygon points") << kPolygon << QVector<int>{0, 1} << QVector<int>() << 2 << 0;
    QTest::newRow("rectangle keeps its points")
        << kRectangle << QVector<int>{1} << QVector<int>() << 0 << 0;
    // Two neighbouring boundaries inside the band: both go.
    QTest::newRow("sections of a rectangle")
        << kSectioned << QVector<int>() << QVector<int>{1, 2} << 0 << 2;
    // A regression: walking the live handles skipped the boundary that moved onto a handle
    // already visited, when a boundary outside the band followed.
    QTest::newRow("neighbouring sections before one outside")
        << QStringLiteral(
               "Area=1\nType=34:Sections=0,1200|0,1500|0,1800|0,2600:"
               "Points=-1000,1000|1000,3000")
        << QVector<int>() << QVector<int>{1, 2} << 0 << 2;
    QTest::newRow("sections of a sectioned polygon")
        << QStringLiteral(
               "Area=1\nType=35:Sections=0,3000|0,1500|0,2200:"
               "Points=-1000,3000|1000,3000|0,1000")
        << QVector<int>() << QVector<int>{1, 2} << 0 << 2;
}

void TestRegionHandles::rubberBand()
{
    QFETCH(QString, text);
    QFETCH(QVector<int>, pointsInside);
    QFETCH(QVector<int>, sectionsInside);
    QFETCH(int, pointsRemoved);
    QFETCH(int, sectionsRemoved);
    RegionArea area(text);
    RegionObject* region = area.region(0);
    PlotHandles fixture(region);
    const int points = region->vertexCount();
    const int sections = region->sectionCount();
    QPolygonF inside;
    for (int i : pointsInside) {
        inside.append(QPointF(region->pointAt(i)));
    }
    for (int i : sectionsInside) {
        inside.append(region->sectionAt(i));
    }
    const QRectF band = inside.boundingRect().adjusted(-1, -1, 1, 1);

    fixture.sections.removeControls(band);
    fixture.points.removeControls(band);

    QCOMPARE(region->vertexCount(), points - pointsRemoved);
    QCOMPARE(region->sectionCount(), sections - sectionsRemoved);

    // A band around nothing removes nothing.
    fixture.sections.removeControls(QRectF(-9000, -9000, 10, 10));
    fixture.points.removeControls(QRectF(-9000, -9000, 10, 10));
    QCOMPARE(region->vertexCount(), points - pointsRemoved);
    QCOMPARE(region->sectionCount(), sections - sectionsRemoved);
}

void TestRegionHandles::handlesKeepTheirSizeOnScreen()
{
    RegionArea area(kPolygon);
    RegionObject* region = area.region(0);
    PlotHandles fixture(region);
    QGraphicsMovableItem* handle = fixture.points.controls().at(2);
    const QPointF probe = fixture.path.mapToScene(QPointF(region->pointAt(0)));

    QVector<int> pixels;
    QVector<double> regionSpan;
    for (int zoom = 0; zoom < 2; ++zoom) {
        if (zoom > 0) {
            for (int i = 0; i < 4; ++i) {
                fixture.plot.panel.zoomIn();
            }
        }
        fixture.plot.view().centerOn(handle->scenePos());
        const QImage image = fixture.viewport()->grab().toImage();
        pixels.append(handlePixels(image, fixture.at(handle)));
        regionSpan.append(
            QLineF(fixture.plot.view().mapFromScene(probe), fixture.at(handle)).length());
    }

    // The plot did zoom: the region is larger on the screen.
    QVERIFY2(regionSpan.at(1) > 1.5 * regionSpan.at(0),
             qPrintable(QStringLiteral("%1 %2").arg(regionSpan.at(0)).arg(regionSpan.at(1))));
    // A 10 by 10 square at both levels.
    for (int count : qAsConst(pixels)) {
        QVERIFY2(count >= 64 && count <= 144, qPrintable(QString::number(count)));
    }
    QVERIFY(qAbs(pixels.at(0) - pixels.at(1)) <= 12);
}

void TestRegionHandles::selection()
{
    RegionArea area(kPolygon);
    PlotHandles fixture(area.region(0));
    const QVector<QGraphicsMovableItem*> handles = fixture.points.controls();

    fixture.points.selectControl(1);
    QVERIFY(handles.at(1)->isSelected());
    fixture.points.setControlSelected(3, true);
    fixture.points.setControlSelected(9, true);
    QVERIFY(handles.at(3)->isSelected());
    fixture.points.deselectAllControls();
    for (QGraphicsMovableItem* handle : handles) {
        QVERIFY(!handle->isSelected());
    }

    // Pressing one handle leaves it the only one selected.
    fixture.points.setControlSelected(0, true);
    QTest::mousePress(fixture.viewport(), Qt::LeftButton, Qt::NoModifier,
                      fixture.at(handles.at(4)));
    QVERIFY(!handles.at(0)->isSelected());
    QTest::mouseRelease(fixture.viewport(), Qt::LeftButton, Qt::NoModifier,
                        fixture.at(handles.at(4)));
}

QTEST_MAIN(TestRegionHandles)
#include "tst_regionhandles.moc"
