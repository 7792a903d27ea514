// Pictures of the region editor beside the plot panel, with a sensor from the emulator: the
// region tabs, each page of a region (Coordinates, Sections, Teaching during a run), the region
// action menu and the polygon warning, saved under screenshots/ to be looked at.
#include <QApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include "areaviewfixture.h"
#include "editor/areateachingform.h"
#include "regionviewfixture.h"
#include "sensor/measurementworker.h"
#include "support/emulatordevice.h"
#include "support/screenshot.h"

namespace {

const QString kThreePolygons = QStringLiteral(
    "Area=1\nType=3:Points=-2500,500|-2500,3500|0,4500|2500,3500|2500,500|800,-600|-800,-600\n"
    "Type=3:Points=-1500,1000|-1500,2500|1500,2500|1500,1000\n"
    "Type=3:Points=-800,1000|-800,1800|800,1800|800,1000");
const QString kSectioned = QStringLiteral(
    "Area=2\nType=35:Sections=0,2000|0,3000|0,4000:Points=-2500,500|-2500,4500|2500,4500|"
    "2500,500\nType=18:Points=0,3000\nType=18:Points=0,1500");

/// The edition dock's place beside the plot, as the main window lays them out.
struct EditionScene
{
    EditionScene()
    {
        auto* layout = new QHBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        rig.plot.panel.setSensorMaxRange(6000);
        rig.plot.panel.setSensorOpening(270);
        layout->addWidget(&rig.plot.panel, 1);
        rig.view.setFixedWidth(385);
        layout->addWidget(&rig.view);
        window.resize(1280, 760);
    }

    QWidget window;
    EditorRig rig;
};

}  // namespace

class TestAreaViewPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void regionPages_data();
    void regionPages();
    void teachingRun();
    void regionActionMenu();
    void polygonWarning();

private:
    EmulatorDevice m_sensor;
};

void TestAreaViewPictures::initTestCase()
{
    registerMouseTypes();
    QVERIFY2(m_sensor.start(EmulatorProcess::Tcp), qPrintable(m_sensor.errorString()));
}

void TestAreaViewPictures::regionPages_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("region");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("coordinates");

    QTest::newRow("areaview_coordinates_xy") << kThreePolygons << 0 << 0 << 0;
    QTest::newRow("areaview_coordinates_polar") << kThreePolygons << 1 << 0 << 1;
    QTest::newRow("areaview_sections") << kSectioned << 0 << 1 << 0;
    QTest::newRow("areaview_teaching_idle") << kThreePolygons << 0 << 2 << 0;
}

void TestAreaViewPictures::regionPages()
{
    QFETCH(QString, text);
    QFETCH(int, region);
    QFETCH(int, page);
    QFETCH(int, coordinates);

    EditedArea area(text);
    EditionScene scene;
    scene.rig.view.setSensor(&m_sensor.device());
    scene.rig.view.setArea(area.area);
    scene.rig.tabs().setCurrentIndex(region);
    RegionView* view = scene.rig.page(region);
    view->extraTab()->setCurrentIndex(page);
    QCOMPARE(view->extraTab()->currentIndex(), page);
    for (auto* tabs : view->extraTab()->widget(page)->findChildren<QTabWidget*>()) {
        tabs->setCurrentIndex(coordinates);
    }
    scene.rig.plot.panel.zoomFit();

    QVERIFY(!saveScreenshots(&scene.window, QTest::currentDataTag()).contains(QString()));
}

void TestAreaViewPictures::teachingRun()
{
    EditedArea area(kThreePolygons);
    EditionScene scene;
    scene.rig.view.setSensor(&m_sensor.device());
    scene.rig.view.setArea(area.area);
    RegionView* view = scene.rig.page(0);
    view->extraTab()->setCurrentIndex(RegionView::TeachingTab);
    scene.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scene.window));
    scene.rig.plot.panel.zoomFit();

    auto* teach = view->teachingForm()->findChild<QToolButton*>(QStringLiteral("teachingButton"));
    view->teachingRegionItem()->itemMoved(0, QPointF(-500, -2000));
    view->teachingRegionItem()->itemMoved(2, QPointF(3500, 2000));
    QTest::mousePress(teach, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!view->teachingPathItem()->path().isEmpty(), 10000);
    QVERIFY(!saveScreenshots(&scene.window, QStringLiteral("areaview_teaching_run"))
                 .contains(QString()));
    QTest::mouseRelease(teach, Qt::LeftButton);
    QTRY_VERIFY(!view->teachingForm()->isTeaching());
    QVERIFY(!saveScreenshots(&scene.window, QStringLiteral("areaview_taught")).contains(QString()));
    m_sensor.device().measurementWorker()->stopMeasurement();
}

void TestAreaViewPictures::regionActionMenu()
{
    EditedArea area(kThreePolygons);
    EditionScene scene;
    scene.rig.view.setArea(area.area);
    scene.rig.view.regionActionMenu()->setSelectedIndex(0);
    scene.rig.view.regionActionMenu()->actions().at(1)->trigger();  // Copy
    scene.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scene.window));

    QString saved;
    QStringList texts;
    QTimer::singleShot(0, this, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu) {
            for (QAction* action : menu->actions()) {
                texts.append(action->text());
            }
            saved = saveScreenshot(menu, QStringLiteral("regionactionmenu"));
            menu->close();
        }
    });
    scene.rig.tabButton(1)->click();

    QVERIFY(!saved.isEmpty());
    QCOMPARE(texts.first(), QStringLiteral("Visibility"));
    QVERIFY(texts.contains(QStringLiteral("Flip Vertically")));
    // Taken out again once the menu closed.
    QVERIFY(!scene.rig.view.regionActionMenu()->actions().contains(
        scene.rig.page(1)->visibilityAction()));
}

void TestAreaViewPictures::polygonWarning()
{
    RegionArea area(arcPolygonArea(30));
    RegionRig rig;
    rig.view.setRegion(area.area->at(0).objectCast<RegionObject>());
    QVERIFY(area.region(0)->addVertex(QPointF(0, 500)));
    QCOMPARE(rig.warnings(), 1);

    // The box the desktop's dialogs would show for the request.
    const ScriptedUserDialogs::Request request = rig.plot.dialogs.requests().last();
    QMessageBox box(QMessageBox::Warning, request.title, request.text, request.buttons);
    QVERIFY(!saveScreenshot(&box, QStringLiteral("polygonwarning")).isEmpty());
}

QTEST_MAIN(TestAreaViewPictures)
#include "tst_areaviewpictures.moc"
