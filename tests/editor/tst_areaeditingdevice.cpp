// Editing one area end to end against the emulated sensor: the area chosen in the area list,
// a point handle dragged on the plot, undo and redo from the area menu, the single area written
// to the sensor from the menu and read back from it.
#include <QSignalSpy>
#include <QtTest>

#include "areafixtures.h"
#include "areas/areaitemdelegate.h"
#include "areas/areaobject.h"
#include "areas/areatablemodel.h"
#include "areas/regionfactory.h"
#include "editor/areaactionmemu.h"
#include "editor/areatableview.h"
#include "editor/regionpointcontrol.h"
#include "plot/qgraphicsmovableitem.h"
#include "storage/areaactionrequests.h"
#include "storage/sensorareamanager.h"
#include "support/emulatordevice.h"
#include "tests/editor/areaviewfixture.h"

namespace {

// A polygon a metre and a half ahead of the sensor, well inside its field of view.
const QString kPolygon = QStringLiteral("Type=3:Points=1500,-800|1500,800|700,800|700,-800");
const int kRow = 6;

}  // namespace

class TestAreaEditingDevice : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void editWriteAndReadBackOneArea();

private:
    EmulatorDevice m_sensor;
    RegionFactory m_factory;
};

void TestAreaEditingDevice::cleanup()
{
    m_sensor.emulator().stop();
}

void TestAreaEditingDevice::editWriteAndReadBackOneArea()
{
    QVERIFY2(m_sensor.start(EmulatorProcess::Tcp), qPrintable(m_sensor.errorString()));
    KivDevice& device = m_sensor.device();
    const AreaGeometry geometry = geometryOf(device);
    const KivInformation* information = device.getInformation(false);

    // The area table as the window sets it up for the connected sensor.
    AreaTableModel table;
    table.setRegionFactory(&m_factory);
    table.setParametersModel(jsonArray(kAreaParameters));
    table.setRegionParametersModel(jsonArray(kRegionParameters));
    table.setFieldOfView(geometry.fieldOfView);
    table.setMinRange(geometry.minRange);
    table.setMaxRange(geometry.maxRange);
    table.setRangeResolution(geometry.resolution);
    table.setSupportsDetached(geometry.detached);
    table.setExcludedSupport(information->supportsExcluded());
    table.setRegionCount(information->maxRegions());
    table.setItemCount(information->maxAreas());
    QVERIFY(table.rowCount() > kRow);

    ScriptedUserDialogs dialogs;
    SensorAreaManager manager;
    manager.setDialogs(&dialogs);
    manager.setSensor(&device);
    manager.setAreaModel(&table);
    QVERIFY(manager.loadRemoteAreas());
    table.resetAreas();
    // The first region of the area edited as a project would have it; the sensor's other
    // regions stay.
    table.localArea(kRow)->at(0)->setContent(kPolygon, QStringList());
    table.resetUndoState();

    // The area list, its menu and the region editor, wired as the window wires them.
    QWidget window;
    AreaActionMemu menu(&window);
    menu.setDialogs(&dialogs);
    menu.setModel(&table);
    menu.enableSensorActions();
    AreaActionRequests requests;
    connect(&menu, &AreaActionMemu::readAreaTriggered, &requests,
            &AreaActionRequests::readAreaTriggered);
    connect(&menu, &AreaActionMemu::writeAreaTriggered, &requests,
            &AreaActionRequests::writeAreaTriggered);
    manager.setAreaActionMenu(&requests);

    EditorRig rig;
    AreaTableView list(&window);
    list.setItemDelegate(new AreaItemDelegate(&list));
    list.setOrientationRole(AbstractAreaTableModel::OrientationRole);
    list.setModel(&table);
    list.setContextMenu(&menu);
    connect(&list, &AreaTableView::currentSelectionChanged, &menu,
            &AreaActionMemu::setCurrentIndex);
    connect(&list, &AreaTableView::currentSelectionChanged, &rig.view,
            [&](int row) { rig.view.setArea(table.localArea(row)); });
    window.resize(list.width(), 900);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    list.scrollTo(table.index(kRow, AbstractAreaTableModel::PreviewColumn));
    const QRect cell = list.visualRect(table.index(kRow, AbstractAreaTableModel::PreviewColumn));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QCOMPARE(menu.currentIndex(), kRow);
    QCOMPARE(rig.view.area(), table.localArea(kRow));
    QVERIFY(!menu.action(AreaActionMemu::UndoAction)->isEnabled());

    // Drag the first point handle 40 pixels across the plot.
    rig.plot.panel.zoomFit();
    const QSharedPointer<RegionObject> region = rig.page(0)->region();
    QVERIFY(region);
    QGraphicsMovableItem* handle = rig.page(0)->pointControl()->controls().value(0);
    QVERIFY(handle && handle->isVisible());
    const QPoint before = region->pointAt(0);
    QWidget* viewport = rig.plot.view().viewport();
    const QPoint from = rig.plot.view().mapFromScene(handle->scenePos());
    const auto mouse = [viewport](QEvent::Type type, QPoint at, Qt::MouseButton button,
                                  Qt::MouseButtons held) {
        QMouseEvent event(type, at, viewport->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    };
    mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= 4; ++step) {
        mouse(QEvent::MouseMove, from + QPoint(10 * step, 0), Qt::NoButton, Qt::LeftButton);
    }
    mouse(QEvent::MouseButtonRelease, from + QPoint(40, 0), Qt::LeftButton, Qt::NoButton);
    QVERIFY(region->pointAt(0) != before);
    QVERIFY(table.isAreaChanged(kRow));
    const QString dragged = table.localContent(kRow);

    // Undo and redo from the menu.
    QAction* undo = menu.action(AreaActionMemu::UndoAction);
    QAction* redo = menu.action(AreaActionMemu::RedoAction);
    QVERIFY(undo->isEnabled());
    undo->trigger();
    QVERIFY(table.localContent(kRow) != dragged);
    QVERIFY(redo->isEnabled());
    redo->trigger();
    QCOMPARE(table.localContent(kRow), dragged);

    // Written from the menu, the area is the sensor's: nothing left to write.
    menu.action(AreaActionMemu::WriteAction)->trigger();
    QVERIFY(!table.isAreaChanged(kRow));
    QCOMPARE(table.remoteContent(kRow), dragged);

    // Taken back here, then read from the sensor: the dragged area returns in both copies.
    undo->trigger();
    QVERIFY(table.isAreaChanged(kRow));
    menu.action(AreaActionMemu::ReadAction)->trigger();
    QCOMPARE(table.localContent(kRow), dragged);
    QCOMPARE(table.remoteContent(kRow), table.localContent(kRow));
    QVERIFY(dialogs.requests().isEmpty());
}

QTEST_MAIN(TestAreaEditingDevice)
#include "tst_areaeditingdevice.moc"
