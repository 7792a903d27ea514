// The view layers of the window connected to a sensor that switches its areas itself: the areas
// the sensor holds are drawn on the plot, and the user's ticks in the layer table show and hide
// them there; pictures in both languages.
#include <QAction>
#include <QDockWidget>
#include <QGraphicsScene>
#include <QStyleOptionViewItem>
#include <QtTest>
#include <memory>

#include "app/applicationdirectory.h"
#include "app/mainwindow.h"
#include "areas/areaobject.h"
#include "connectingfixture.h"
#include "editor/areapathview.h"
#include "plot/viewlayerpathview.h"
#include "plot/viewlayertablemodel.h"
#include "plot/viewlayertableview.h"
#include "plot/viewlayerwidget.h"
#include "tests/support/screenshot.h"
#include "ui_mainwindow.h"

class TestMainWindowViewLayers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_fixture.setUpFolder()); }
    void cleanupTestCase()
    {
        // Closed while the test framework still logs: a window left to the test object's end
        // tells of the link its emulator took with it after the framework's logger is gone.
        m_window.reset();
        setApplicationDirectory(QString());
    }
    void tickingDrawsTheArea();

private:
    AreaPathView* layer(int row) const;
    /// Clicks the row's check box where the table's style draws it, as a user does.
    void tick(int row) const;

    ConnectingFixture m_fixture;
    std::unique_ptr<MainWindow> m_window;
};

AreaPathView* TestMainWindowViewLayers::layer(int row) const
{
    return qobject_cast<AreaPathView*>(
        m_window->viewLayerWidget->pathView()->areaViews().value(row));
}

void TestMainWindowViewLayers::tick(int row) const
{
    ViewLayerTableView* view = m_window->viewLayerWidget->tableView();
    view->scrollTo(view->model()->index(row, 0));
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.rect = view->visualRect(view->model()->index(row, ViewLayerTableModel::CheckBoxColumn));
    option.features = QStyleOptionViewItem::HasCheckIndicator;
    option.widget = view;
    const QPoint box = view->style()
                           ->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view)
                           .center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, box);
}

// The window never gave the panel the area editor's drawings: its table listed the areas, and
// its ticks showed and hid nothing, for the plot had no layer to draw.
void TestMainWindowViewLayers::tickingDrawsTheArea()
{
    m_fixture.reset();
    EmulatorProcess emulator;
    QVERIFY(ConnectingFixture::startEmulator(emulator, EmulatorProcess::Tcp, {},
                                             QStringLiteral("variable")));
    m_window = m_fixture.makeWindow();
    m_window->welcomeDialog.hide();
    QVERIFY(ConnectingFixture::connectEthernet(*m_window, emulator));
    QList<QByteArray> requests;
    QVERIFY(ConnectingFixture::waitForScans(emulator, &requests));
    QTRY_VERIFY_WITH_TIMEOUT(m_window->ui->viewLayerDock->isVisible(),
                             ConnectingFixture::kGiveUpMs);
    // The layers come with the first scans of the sensor's own area switching.
    ViewLayerPathView* layers = m_window->viewLayerWidget->pathView();
    QTRY_VERIFY_WITH_TIMEOUT(layers->isVisible(), ConnectingFixture::kGiveUpMs);
    QCOMPARE(layers->scene(), m_window->plotter->findChild<QGraphicsView*>()->scene());

    // Each area the sensor holds is a layer drawn region by region, the far one the larger.
    AreaTableModel& areas = *m_window->areaTableModel;
    QCOMPARE(layers->areaViews().size(), areas.rowCount());
    QRectF drawn[3];
    for (int row : {1, 2}) {
        AreaPathView* view = layer(row);
        QVERIFY(view);
        QCOMPARE(view->area(), areas.remoteArea(row).data());
        QVERIFY(areas.remoteArea(row)->size() > 0);
        QCOMPARE(view->regionItems().size(), areas.remoteArea(row)->size());
        QVERIFY(view->isVisible());
        drawn[row] = view->mapRectToScene(view->childrenBoundingRect());
        QVERIFY(!drawn[row].isEmpty());
    }
    QVERIFY2(drawn[2].height() > drawn[1].height() || drawn[2].width() > drawn[1].width(),
             "the 4 m area is drawn no larger than the 2 m one");

    // Unticked, the area leaves the plot; the other stays. Ticked again, it is back.
    ViewLayerTableModel* table = m_window->viewLayerWidget->tableModel();
    const QModelIndex box = table->index(2, ViewLayerTableModel::CheckBoxColumn);
    tick(2);
    QCOMPARE(table->data(box, Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QVERIFY(!layer(2)->isVisible());
    QVERIFY(layer(1)->isVisible());
    QVERIFY(saveScreenshots(m_window.get(), QStringLiteral("mainwindow_viewlayer_unticked"))
                .count(QString()) == 0);
    tick(2);
    QCOMPARE(table->data(box, Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QVERIFY(layer(2)->isVisible());
    QCOMPARE(layer(2)->mapRectToScene(layer(2)->childrenBoundingRect()), drawn[2]);
    QVERIFY(
        saveScreenshots(m_window.get(), QStringLiteral("mainwindow_viewlayer")).count(QString()) ==
        0);
    m_window.reset();
}

QTEST_MAIN(TestMainWindowViewLayers)
#include "tst_mainwindowviewlayers.moc"
