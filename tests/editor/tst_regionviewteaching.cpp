// Teaching through the region page against the emulator: the measurement worker around a run,
// the Teaching tab following the connection, and a run still waiting for scans that loses its
// region (disconnection, another area) writing nothing anywhere, and a taught sectioned
// polygon keeping its sections; and the Teach button in sight at the end of the page's scroll.
#include <QClipboard>
#include <QGuiApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>
#include <algorithm>

#include "editor/areateachingform.h"
#include "editor/controlstable.h"
#include "regionviewfixture.h"
#include "sensor/measurementworker.h"
#include "support/emulatordevice.h"
#include "support/screenshot.h"

namespace {

const QString kPolygon =
    QStringLiteral("Area=1\nType=3:Points=-1500,1000|-1500,3000|0,4000|1500,3000|1500,1000");
const QString kArc = QStringLiteral("Area=1\nType=1:Points=-1000,1000|1000,3000");

}  // namespace

class TestRegionViewTeaching : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void runStartsAndStopsAStoppedWorker();
    void runLeavesARunningWorkerRunning();
    void teachingTabFollowsConnectionAndKind();
    void teachButtonWholeAtTheEndOfTheScroll_data();
    void teachButtonWholeAtTheEndOfTheScroll();
    void pendingRunLosingItsConnectionWritesNothing();
    void pendingRunLosingItsRegionWritesNothing();
    void runWithoutTeachingRegionKeepsTheRegion();
    void pastedPolygonTakesOnePointPerScanStep();
    void taughtOutlineKeepsTheSections();

private:
    MeasurementWorker* worker() { return m_sensor.device().measurementWorker(); }
    /// As the connection panel does: the device lets go of its link, and takes it again.
    void disconnectSensor() { m_sensor.device().removeConnection(); }
    void reconnect()
    {
        if (!m_sensor.device().connection()) {
            m_sensor.device().setConnection(m_sensor.link());
        }
    }
    QToolButton* teachButton(RegionView& view) const
    {
        return view.teachingForm()->findChild<QToolButton*>(QStringLiteral("teachingButton"));
    }
    /// Marks the teaching region around the sensor, as the user does with Select before Teach.
    static void markTeachingRegion(RegionView& view)
    {
        view.teachingRegionItem()->itemMoved(0, QPointF(-3000, -3000));
        view.teachingRegionItem()->itemMoved(2, QPointF(3000, 3000));
    }
    /// One run of teaching as the user makes it: the teaching region marked, the button held
    /// until the outline shows, then let go.
    void teach(RegionView& view) const
    {
        markTeachingRegion(view);
        QTest::mousePress(teachButton(view), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!view.teachingPathItem()->path().isEmpty(), 10000);
        QTest::mouseRelease(teachButton(view), Qt::LeftButton);
        QTRY_VERIFY(!view.teachingForm()->isTeaching());
    }
    /// Waits until the worker has delivered `count` more scans.
    bool scansArrive(int count)
    {
        QSignalSpy scans(worker(), &MeasurementWorker::measurementAvailable);
        return QTest::qWaitFor([&] { return scans.count() >= count; }, 10000);
    }

    EmulatorDevice m_sensor;
};

void TestRegionViewTeaching::initTestCase()
{
    registerMouseTypes();
    QVERIFY2(m_sensor.start(EmulatorProcess::Tcp), qPrintable(m_sensor.errorString()));
    QVERIFY(m_sensor.device().getInformation(false)->isValid());
}

void TestRegionViewTeaching::init()
{
    reconnect();
    worker()->stopMeasurement();
}

void TestRegionViewTeaching::cleanup()
{
    worker()->stopMeasurement();
}

void TestRegionViewTeaching::runStartsAndStopsAStoppedWorker()
{
    RegionArea area(kPolygon);
    RegionObject* region = area.region(0);
    const QVector<QPoint> before = region->points();
    RegionRig rig;
    rig.view.setSensor(&m_sensor.device());
    rig.view.setRegion(area.area->at(0).objectCast<RegionObject>());
    rig.view.extraTab()->setCurrentIndex(RegionView::TeachingTab);
    QCOMPARE(rig.view.extraTab()->currentIndex(), int(RegionView::TeachingTab));
    QVERIFY(!worker()->isRunning());

    markTeachingRegion(rig.view);
    QTest::mousePress(teachButton(rig.view), Qt::LeftButton);
    QVERIFY(worker()->isRunning());
    QVERIFY(!rig.view.regionPathView()->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!rig.view.teachingPathItem()->path().isEmpty(), 10000);
    QTest::mouseRelease(teachButton(rig.view), Qt::LeftButton);

    QTRY_VERIFY(!rig.view.teachingForm()->isTeaching());
    QVERIFY(!worker()->isRunning());
    QVERIFY(region->points() != before);
    QVERIFY2(region->vertexCount() > 3, qPrintable(QString::number(region->vertexCount())));
    QVERIFY(rig.view.regionPathView()->isVisible());
}

void TestRegionViewTeaching::runLeavesARunningWorkerRunning()
{
    RegionArea area(kPolygon);
    RegionObject* region = area.region(0);
    const QVector<QPoint> before = region->points();
    RegionRig rig;
    rig.view.setSensor(&m_sensor.device());
    rig.view.setRegion(area.area->at(0).objectCast<RegionObject>());
    worker()->startMeasurement();
    QVERIFY(worker()->isRunning());

    teach(rig.view);
    QVERIFY(region->points() != before);
    QVERIFY(worker()->isRunning());
    // A later stop of the form's own, with the region no longer teachable, leaves it alone too.
    region->setType(RegionType::ArcType);
    QVERIFY(worker()->isRunning());
}

void TestRegionViewTeaching::teachingTabFollowsConnectionAndKind()
{
    RegionArea polygon(kPolygon);
    RegionArea arc(kArc);
    RegionRig rig;
    rig.view.setSensor(&m_sensor.device());
    rig.view.setRegion(polygon.area->at(0).objectCast<RegionObject>());
    QTabWidget* tabs = rig.view.extraTab();
    QVERIFY(tabs->isTabEnabled(RegionView::TeachingTab));

    rig.view.setRegion(arc.area->at(0).objectCast<RegionObject>());
    QVERIFY(!tabs->isTabEnabled(RegionView::TeachingTab));

    rig.view.setRegion(polygon.area->at(0).objectCast<RegionObject>());
    tabs->setCurrentIndex(RegionView::TeachingTab);
    disconnectSensor();
    QVERIFY(!tabs->isTabEnabled(RegionView::TeachingTab));
    QCOMPARE(tabs->currentIndex(), int(RegionView::CoordinateTab));

    reconnect();
    QVERIFY(tabs->isTabEnabled(RegionView::TeachingTab));
}

void TestRegionViewTeaching::teachButtonWholeAtTheEndOfTheScroll_data()
{
    QTest::addColumn<QString>("language");

    QTest::newRow("English") << "en";
    QTest::newRow("Japanese") << "ja";
}

// The teaching page is taller than the page's place in a window of a small screen: it scrolls,
// and scrolled to its end it shows the Teach button whole, the taller Japanese texts included.
void TestRegionViewTeaching::teachButtonWholeAtTheEndOfTheScroll()
{
    QFETCH(QString, language);
    std::unique_ptr<JapaneseCatalogue> catalogue;
    if (language == QLatin1String("ja")) {
        catalogue = std::make_unique<JapaneseCatalogue>();
        QVERIFY(catalogue->isInstalled());
    }

    RegionArea polygon(kPolygon);
    RegionRig rig;
    rig.view.setSensor(&m_sensor.device());
    rig.view.setRegion(polygon.area->at(0).objectCast<RegionObject>());
    rig.view.extraTab()->setCurrentIndex(RegionView::TeachingTab);
    rig.view.resize(385, 480);
    rig.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.view));
    settleLayouts();

    auto* page = rig.view.findChild<QScrollArea*>(QStringLiteral("scrollArea"));
    QScrollBar* bar = page->verticalScrollBar();
    QVERIFY2(bar->maximum() > 0, "the page does not scroll at this height");
    bar->setValue(bar->maximum());
    settleLayouts();
    const QWidget* teach = rig.view.findChild<QToolButton*>(QStringLiteral("teachingButton"));
    const QRect shown(teach->mapTo(page->viewport(), QPoint()), teach->size());
    QVERIFY2(page->viewport()->rect().contains(shown),
             qPrintable(QStringLiteral("button %1..%2, page %3 high")
                            .arg(shown.top())
                            .arg(shown.bottom())
                            .arg(page->viewport()->height())));
}

// A run released before its first scan waits for one; when the link went and came back, the
// first scan after the reconnection used to end that run and overwrite the region.
void TestRegionViewTeaching::pendingRunLosingItsConnectionWritesNothing()
{
    RegionArea area(kPolygon);
    RegionObject* region = area.region(0);
    const QString before = region->content();
    RegionRig rig;
    rig.view.setSensor(&m_sensor.device());
    rig.view.setRegion(area.area->at(0).objectCast<RegionObject>());

    markTeachingRegion(rig.view);
    QTest::mousePress(teachButton(rig.view), Qt::LeftButton);
    QTest::mouseRelease(teachButton(rig.view), Qt::LeftButton);
    QVERIFY(rig.view.teachingForm()->isTeaching());

    disconnectSensor();
    QVERIFY(!rig.view.teachingForm()->isTeaching());
    reconnect();
    QVERIFY(rig.view.extraTab()->isTabEnabled(RegionView::TeachingTab));
    worker()->startMeasurement();
    QVERIFY(scansArrive(5));

    QCOMPARE(region->content(), before);
}

// The same with another area selected while the run waits: the run used to write into the
// region the page showed by then.
void TestRegionViewTeaching::pendingRunLosingItsRegionWritesNothing()
{
    RegionArea first(kPolygon);
    RegionArea second(kPolygon);
    const QString before = first.region(0)->content();
    RegionRig rig;
    rig.view.setSensor(&m_sensor.device());
    rig.view.setRegion(first.area->at(0).objectCast<RegionObject>());

    markTeachingRegion(rig.view);
    QTest::mousePress(teachButton(rig.view), Qt::LeftButton);
    QTest::mouseRelease(teachButton(rig.view), Qt::LeftButton);
    QVERIFY(rig.view.teachingForm()->isTeaching());

    rig.view.setRegion(second.area->at(0).objectCast<RegionObject>());
    QVERIFY(!rig.view.teachingForm()->isTeaching());
    QVERIFY(!worker()->isRunning());
    worker()->startMeasurement();
    QVERIFY(scansArrive(5));

    QCOMPARE(first.region(0)->content(), before);
    QCOMPARE(second.region(0)->content(), before);
}

// Teach pressed before a teaching region was marked: every point lands on the sensor, and the
// region used to be wiped down to its centre point.
void TestRegionViewTeaching::runWithoutTeachingRegionKeepsTheRegion()
{
    RegionArea area(kPolygon);
    RegionObject* region = area.region(0);
    const QString before = region->content();
    RegionRig rig;
    rig.view.setSensor(&m_sensor.device());
    rig.view.setRegion(area.area->at(0).objectCast<RegionObject>());
    QSignalSpy ready(rig.view.teachingForm(), &AreaTeachingForm::dataReady);

    QTest::mousePress(teachButton(rig.view), Qt::LeftButton);
    QVERIFY(scansArrive(3));
    QTest::mouseRelease(teachButton(rig.view), Qt::LeftButton);
    QTRY_VERIFY(!rig.view.teachingForm()->isTeaching());

    QCOMPARE(ready.count(), 1);
    QCOMPARE(region->content(), before);
    QVERIFY(!worker()->isRunning());
}

void TestRegionViewTeaching::pastedPolygonTakesOnePointPerScanStep()
{
    // A pasted polygon took any number of rows, one by one in time growing with their square.
    RegionArea area(kPolygon);
    RegionRig rig;
    rig.view.setSensor(&m_sensor.device());
    rig.view.setRegion(area.area->at(0).objectCast<RegionObject>());
    auto* table = rig.view.findChild<ControlsTable*>(QStringLiteral("xyTable"));
    QVERIFY(table);
    const int steps = m_sensor.device().getInformation(false)->stepsCount();
    QVERIFY2(steps > 30, qPrintable(QString::number(steps)));
    // As many points as the sensor measures directions, and the centre row a copy ends with.
    QStringList rows;
    for (int i = 0; i < steps; ++i) {
        rows << QStringLiteral("%1,2000").arg(i - steps / 2);
    }
    rows << QStringLiteral("0,0");
    QGuiApplication::clipboard()->setText(rows.join(QLatin1Char('\n')));
    table->pasteAction()->trigger();
    QCOMPARE(area.region(0)->vertexCount(), steps + 1);
    QCOMPARE(rig.warnings(), 0);
    const int requests = rig.plot.dialogs.requests().size();

    const QString before = area.region(0)->content();
    rows.prepend(QStringLiteral("5000,5000"));
    QGuiApplication::clipboard()->setText(rows.join(QLatin1Char('\n')));
    table->pasteAction()->trigger();
    QCOMPARE(area.region(0)->content(), before);
    QCOMPARE(rig.plot.dialogs.requests().size(), requests + 1);
    QCOMPARE(rig.plot.dialogs.requests().last().text,
             QStringLiteral("This table takes at most %1 rows, the text holds %2: the table is "
                            "unchanged.")
                 .arg(steps + 1)
                 .arg(steps + 2));
}

void TestRegionViewTeaching::taughtOutlineKeepsTheSections()
{
    // A taught outline held the inner section boundaries of a sectioned polygon on its centre.
    RegionArea area(QStringLiteral(
        "Area=1\nType=35:Sections=0,4000|0,1000|0,500:Points=-1500,1000|0,4000|1500,1000"));
    RegionObject* region = area.region(0);
    QCOMPARE(region->sections(), (QVector<QPoint>{{4000, 0}, {1000, 0}, {500, 0}}));
    const QVector<QPoint> before = region->points();
    RegionRig rig;
    rig.view.setSensor(&m_sensor.device());
    rig.view.setRegion(area.area->at(0).objectCast<RegionObject>());

    teach(rig.view);
    QVERIFY(region->points() != before);
    // The room's wall lies beyond both inner boundaries; the far edge follows the outline.
    const QVector<QPoint> points = region->points();
    const int farthest = std::max_element(points.cbegin(), points.cend(), [](auto a, auto b) {
                             return a.x() < b.x();
                         })->x();
    QVERIFY2(farthest > 1000, qPrintable(QString::number(farthest)));
    QCOMPARE(region->sections(), (QVector<QPoint>{{farthest, 0}, {1000, 0}, {500, 0}}));
}

QTEST_MAIN(TestRegionViewTeaching)
#include "tst_regionviewteaching.moc"
