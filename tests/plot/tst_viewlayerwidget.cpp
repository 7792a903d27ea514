// The view layer panel on a real plot panel and area table: the layers it draws, how they
// follow the plot, and what the table's clicks and check boxes do to them.
#include <QEvent>
#include <QGraphicsRectItem>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>
#include <algorithm>
#include <memory>

#include "framework/areatableviewstyle.h"
#include "support/screenshot.h"
#include "viewlayerpanelfixture.h"

namespace {

void runDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QVector<QGraphicsItem*> asItems(const QVector<AbstractAreaPathView*>& views)
{
    QVector<QGraphicsItem*> items;
    for (AbstractAreaPathView* view : views) {
        items.append(view);
    }
    return items;
}

}  // namespace

class TestViewLayerWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void layersEnterThePlotAsAreaDrawings();
    void aNewPlotTakesTheLayersOver();
    void layersFollowThePlot_data();
    void layersFollowThePlot();
    void tableSizedFromTheModel();
    void sizedWhenAreasArriveLater();
    void clickedRowIsActiveAndOnTop();
    void clickOnEmptySpaceLeavesNoLayerActive();
    void uncheckingHidesTheLayer();
    void firstRowStaysChecked();
    void areaChangesAreReported();
    void rowsRemovedFromTheHighestDown();
    void rowsInsertedInPlace();
    void resetDrawsEveryLayerAgain();
    void areaTypeAppliesAtTheNextRebuild();
    void contentIsEmptyAndIgnored();
    void rowsHiddenFromTheProfile();
    void shownLateAsIfShownThroughout_data();
    void shownLateAsIfShownThroughout();
    void monitoringActivatesTheLayersOnEachScan();
    void layersWaitForTheFactory();
    void titles();
    void panelAndPlotGoInEitherOrder();
};

void TestViewLayerWidget::initTestCase()
{
    registerMouseTypes();
}

void TestViewLayerWidget::layersEnterThePlotAsAreaDrawings()
{
    ViewLayers fixture;

    const QVector<PlotAreaForm::LayerItem> registered{
        {&fixture.layers(), PlotAreaForm::AreaItemType}};
    QCOMPARE(fixture.plot.panel.layerItems(), registered);
    QCOMPARE(fixture.layers().scene(), &fixture.plot.scene());
    QCOMPARE(fixture.layers().areaViews().size(), 5);
    for (int row = 0; row < 5; ++row) {
        AreaPathView* view = fixture.areaView(row);
        QVERIFY(view);
        QCOMPARE(view->parentItem(), &fixture.layers());
        // The sensor's copy of each area.
        QCOMPARE(view->area(), fixture.areas.table.remoteArea(row).data());
        QVERIFY(view->isVisible());
    }
    QCOMPARE(fixture.areaView(2)->regionItems().size(), 3);
    QVERIFY(!fixture.areaView(2)->regionItems().at(0)->path().isEmpty());

    fixture.panel.setPlotAreaForm(&fixture.plot.panel);
    QCOMPARE(fixture.plot.panel.layerItems(), registered);
}

void TestViewLayerWidget::aNewPlotTakesTheLayersOver()
{
    ViewLayers fixture;
    PlotArea other;

    fixture.panel.setPlotAreaForm(&other.panel);
    fixture.plot.panel.setSensorRotation(45);

    QVERIFY(fixture.plot.panel.layerItems().isEmpty());
    QCOMPARE(other.panel.layerItems().size(), 1);
    QCOMPARE(fixture.layers().scene(), &other.scene());
    QCOMPARE(fixture.layers().rotation(), 0.0);
}

void TestViewLayerWidget::layersFollowThePlot_data()
{
    QTest::addColumn<double>("rotation");
    QTest::addColumn<bool>("flipped");
    QTest::addColumn<int>("opacity");

    QTest::newRow("as mounted") << 0.0 << false << 0;
    QTest::newRow("turned") << 30.0 << false << 40;
    QTest::newRow("mirrored") << 0.0 << true << 60;
    QTest::newRow("turned and mirrored") << 250.0 << true << 100;
}

void TestViewLayerWidget::layersFollowThePlot()
{
    QFETCH(double, rotation);
    QFETCH(bool, flipped);
    QFETCH(int, opacity);

    ViewLayers fixture;
    // An area drawing registered by any other owner, for comparison.
    QGraphicsRectItem reference(0, 0, 10, 10);
    fixture.plot.panel.addItem(&reference, PlotAreaForm::AreaItemType);

    fixture.plot.panel.setSensorRotation(rotation);
    fixture.plot.panel.setSensorFlipped(flipped);
    fixture.plot.panel.setAreaOpacity(opacity);

    QCOMPARE(fixture.layers().sceneTransform(), reference.sceneTransform());
    QCOMPARE(fixture.layers().opacity(), reference.opacity());
    // Every region drawn where the sensor sees it, at the plot's area opacity.
    AreaPathView* view = fixture.areaView(3);
    const QPainterPath region = fixture.areas.table.remoteArea(3)->at(1)->path();
    QCOMPARE(view->regionItems().at(1)->sceneTransform().map(region),
             reference.sceneTransform().map(region));
    QCOMPARE(view->regionItems().at(1)->effectiveOpacity(), reference.opacity());

    // A panel joining a plot already turned takes its orientation too.
    ViewLayerWidget late;
    late.setPlotAreaForm(&fixture.plot.panel);
    QCOMPARE(late.pathView()->sceneTransform(), reference.sceneTransform());
    fixture.plot.panel.removeItem(&reference);
}

void TestViewLayerWidget::tableSizedFromTheModel()
{
    ViewLayers fixture;
    fixture.areas.table.setPreviewFieldWidth(90);
    fixture.view().recalculateSizes();

    // The header keeps a section no narrower than its own minimum.
    const int narrowest = fixture.view().horizontalHeader()->minimumSectionSize();
    QCOMPARE(fixture.view().columnWidth(ViewLayerTableModel::CheckBoxColumn),
             std::max(20, narrowest));
    QCOMPARE(fixture.view().columnWidth(ViewLayerTableModel::AreaNumberColumn), 80);
    for (int row = 0; row < 5; ++row) {
        QCOMPARE(fixture.view().rowHeight(row), 90);
    }
    QVERIFY(fixture.view().horizontalHeader()->isVisible());
    QVERIFY(!fixture.view().verticalHeader()->isVisible());
    // Drawn through the area tables' own style, under the view's style sheet.
    QVERIFY(fixture.view().findChild<AreaTableViewStyle*>());
}

void TestViewLayerWidget::sizedWhenAreasArriveLater()
{
    // Regression: the columns were sized only on a reset, so areas added to the empty table
    // of a fresh project showed in columns of no width.
    ViewLayers fixture(0);

    fixture.areas.table.setItemCount(4);

    QCOMPARE(fixture.view().columnWidth(ViewLayerTableModel::CheckBoxColumn),
             std::max(20, fixture.view().horizontalHeader()->minimumSectionSize()));
    QCOMPARE(fixture.view().columnWidth(ViewLayerTableModel::AreaNumberColumn), 80);
    QCOMPARE(fixture.view().rowHeight(3), 100);
}

void TestViewLayerWidget::clickedRowIsActiveAndOnTop()
{
    ViewLayers fixture;

    fixture.clickCell(2, ViewLayerTableModel::AreaNumberColumn);
    QCOMPARE(fixture.activeRows(), QVector<int>{2});
    QCOMPARE(fixture.areaView(2)->zValue(), 1.0);
    QCOMPARE(fixture.areaView(1)->zValue(), 0.0);

    fixture.clickCell(4, ViewLayerTableModel::AreaImageColumn);
    QCOMPARE(fixture.activeRows(), QVector<int>{4});
    QCOMPARE(fixture.areaView(4)->zValue(), 1.0);
    QCOMPARE(fixture.areaView(2)->zValue(), 0.0);
    QCOMPARE(fixture.view().currentIndex().row(), 4);
}

void TestViewLayerWidget::clickOnEmptySpaceLeavesNoLayerActive()
{
    ViewLayers fixture;
    fixture.clickCell(3, ViewLayerTableModel::AreaNumberColumn);
    const QRect last = fixture.view().visualRect(fixture.cell(4, 1));
    QVERIFY(last.bottom() + 40 < fixture.view().viewport()->height());

    fixture.click(QPoint(last.center().x(), last.bottom() + 30));

    QVERIFY(fixture.activeRows().isEmpty());
    QVERIFY(!fixture.view().currentIndex().isValid());
    QVERIFY(fixture.view().selectionModel()->selectedRows().isEmpty());
    for (int row = 0; row < 5; ++row) {
        QCOMPARE(fixture.areaView(row)->zValue(), 0.0);
    }
}

void TestViewLayerWidget::uncheckingHidesTheLayer()
{
    ViewLayers fixture;
    QSignalSpy toggled(&fixture.model(), &ViewLayerTableModel::checkBoxToggled);
    QSignalSpy changed(&fixture.panel, &ViewLayerWidget::areaChanged);

    fixture.click(fixture.checkBoxCentre(2));

    QCOMPARE(toggled.count(), 1);
    QCOMPARE(toggled.at(0).at(0).toInt(), 2);
    QCOMPARE(toggled.at(0).at(1).toBool(), false);
    QVERIFY(!fixture.areaView(2)->isVisible());
    QVERIFY(fixture.areaView(1)->isVisible());
    QCOMPARE(fixture.cell(2, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QCOMPARE(changed.count(), 0);

    fixture.click(fixture.checkBoxCentre(2));
    QCOMPARE(toggled.count(), 2);
    QCOMPARE(toggled.at(1).at(1).toBool(), true);
    QVERIFY(fixture.areaView(2)->isVisible());
    QCOMPARE(changed.count(), 0);
}

void TestViewLayerWidget::firstRowStaysChecked()
{
    ViewLayers fixture;
    QSignalSpy toggled(&fixture.model(), &ViewLayerTableModel::checkBoxToggled);

    fixture.click(fixture.checkBoxCentre(0));

    QCOMPARE(toggled.count(), 0);
    QCOMPARE(fixture.cell(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QVERIFY(fixture.areaView(0)->isVisible());
}

void TestViewLayerWidget::areaChangesAreReported()
{
    ViewLayers fixture;
    QSignalSpy changed(&fixture.panel, &ViewLayerWidget::areaChanged);
    const QPainterPath before = fixture.areaView(2)->regionItems().at(2)->path();

    fixture.areas.table.setRemoteContent(2, AreaTableOfASensor::areaText(4));

    QVERIFY(changed.count() > 0);
    // The layer draws the area as it is now.
    const QPainterPath after = fixture.areaView(2)->regionItems().at(2)->path();
    QVERIFY(after != before);
    QCOMPARE(after, fixture.areas.table.remoteArea(2)->at(2)->path());

    QSignalSpy inserted(&fixture.model(), &QAbstractItemModel::rowsInserted);
    fixture.areas.table.setItemCount(6);
    QCOMPARE(inserted.count(), 1);
    changed.clear();
    fixture.areas.table.removeRows(5, 1);
    QVERIFY(changed.count() > 0);
    changed.clear();
    fixture.areas.table.reset();
    QCOMPARE(changed.count(), 1);
}

void TestViewLayerWidget::rowsRemovedFromTheHighestDown()
{
    ViewLayers fixture;
    const QVector<AbstractAreaPathView*> before = fixture.layers().areaViews();
    QPointer<AbstractAreaPathView> gone1 = before.at(1);
    QPointer<AbstractAreaPathView> gone2 = before.at(2);

    QVERIFY(fixture.areas.table.removeRows(1, 2));

    const QVector<AbstractAreaPathView*> left{before.at(0), before.at(3), before.at(4)};
    QCOMPARE(fixture.layers().areaViews(), left);
    // Off the plot at once, deleted once the event loop runs.
    QVERIFY(!gone1->isVisible());
    QVERIFY(!gone2->isVisible());
    runDeferredDeletes();
    QVERIFY(!gone1);
    QVERIFY(!gone2);
    QCOMPARE(fixture.layers().childItems().size(), 3);
    QCOMPARE(fixture.areaView(1)->area(), fixture.areas.table.remoteArea(1).data());
}

void TestViewLayerWidget::rowsInsertedInPlace()
{
    ViewLayers fixture;
    const QVector<AbstractAreaPathView*> before = fixture.layers().areaViews();

    QVERIFY(fixture.areas.table.insertRows(1, 2));
    fixture.areas.table.setItemCount(8);

    const QVector<AbstractAreaPathView*> views = fixture.layers().areaViews();
    QCOMPARE(views.size(), 8);
    QCOMPARE(views.at(0), before.at(0));
    QCOMPARE(views.mid(3, 4), before.mid(1, 4));
    for (int row = 0; row < 8; ++row) {
        QCOMPARE(fixture.areaView(row)->area(), fixture.areas.table.remoteArea(row).data());
    }
}

void TestViewLayerWidget::resetDrawsEveryLayerAgain()
{
    ViewLayers fixture;
    fixture.click(fixture.checkBoxCentre(3));
    QVERIFY(!fixture.areaView(3)->isVisible());
    QPointer<AbstractAreaPathView> old = fixture.layers().areaViews().at(3);

    fixture.areas.table.reset();

    QVERIFY(!old);
    QCOMPARE(fixture.layers().areaViews().size(), 5);
    // Drawn again whatever the boxes say; the boxes keep their state.
    QVERIFY(fixture.areaView(3)->isVisible());
    QCOMPARE(fixture.cell(3, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
}

void TestViewLayerWidget::areaTypeAppliesAtTheNextRebuild()
{
    ViewLayers fixture;
    QSignalSpy typeChanged(&fixture.layers(), &ViewLayerPathView::areaTypeChanged);

    fixture.layers().setAreaType(AreaTableItem::LocalAreaType);
    fixture.layers().setAreaType(AreaTableItem::LocalAreaType);

    QCOMPARE(typeChanged.count(), 1);
    QCOMPARE(fixture.areaView(2)->area(), fixture.areas.table.remoteArea(2).data());
    fixture.areas.table.reset();
    QCOMPARE(fixture.areaView(2)->area(), fixture.areas.table.localArea(2).data());

    // Neither copy: no layers at all.
    fixture.layers().setAreaType(AreaTableItem::AllAreaType);
    fixture.areas.table.reset();
    QVERIFY(fixture.layers().areaViews().isEmpty());
    fixture.layers().setLayerActive(0, true);
}

void TestViewLayerWidget::contentIsEmptyAndIgnored()
{
    ViewLayers fixture;
    fixture.click(fixture.checkBoxCentre(2));
    fixture.clickCell(3, ViewLayerTableModel::AreaNumberColumn);
    const QVector<AbstractAreaPathView*> views = fixture.layers().areaViews();
    QSignalSpy changed(&fixture.panel, &ViewLayerWidget::areaChanged);

    fixture.panel.setContent(AreaTableOfASensor::areaText(1));
    fixture.panel.setContent(QStringLiteral("Area=3\nType=3:Points=0,0"), {QStringLiteral("Area")});

    QVERIFY(fixture.panel.content().isEmpty());
    QCOMPARE(fixture.layers().areaViews(), views);
    QCOMPARE(fixture.model().hiddenRows(), QVector<int>{2});
    QCOMPARE(fixture.activeRows(), QVector<int>{3});
    QCOMPARE(changed.count(), 0);
}

void TestViewLayerWidget::rowsHiddenFromTheProfile()
{
    ViewLayers fixture;
    const QJsonObject option =
        QJsonDocument::fromJson(R"({"hidden_area_number": [2, 4, 99, "x"]})").object();

    fixture.panel.setRowsHidden(option.value(QStringLiteral("hidden_area_number")).toArray(), true);

    // A value that is no number counts as row 0; rows the table lacks are ignored.
    QVector<int> hidden;
    for (int row = 0; row < 5; ++row) {
        if (fixture.view().isRowHidden(row)) {
            hidden.append(row);
        }
    }
    QCOMPARE(hidden, (QVector<int>{0, 2, 4}));
    // Only the table's rows: the layers stay.
    QVERIFY(fixture.areaView(2)->isVisible());

    fixture.panel.showAllRows();
    for (int row = 0; row < 5; ++row) {
        QVERIFY(!fixture.view().isRowHidden(row));
    }
}

void TestViewLayerWidget::shownLateAsIfShownThroughout_data()
{
    QTest::addColumn<bool>("showAllBefore");
    QTest::addColumn<QJsonArray>("hidden");
    QTest::addColumn<bool>("showAllAfter");
    QTest::addColumn<int>("areas");

    QTest::newRow("as the areas came") << false << QJsonArray() << false << 5;
    QTest::newRow("rows hidden") << false << QJsonArray({1, 3}) << false << 5;
    QTest::newRow("rows hidden as a profile does") << true << QJsonArray({1, 3}) << false << 5;
    QTest::newRow("rows hidden, then all shown") << false << QJsonArray({1, 3}) << true << 5;
    QTest::newRow("areas added") << true << QJsonArray({6}) << false << 8;
}

// The table takes the layers when the panel is first shown: rows hidden while the window kept
// the dock hidden would have been lost with no model to keep them.
void TestViewLayerWidget::shownLateAsIfShownThroughout()
{
    QFETCH(bool, showAllBefore);
    QFETCH(QJsonArray, hidden);
    QFETCH(bool, showAllAfter);
    QFETCH(int, areas);

    ViewLayers early;
    ViewLayers late(5, false);
    for (ViewLayers* fixture : {&early, &late}) {
        fixture->areas.table.setItemCount(areas);
        if (showAllBefore) {
            fixture->panel.showAllRows();
        }
        if (!hidden.isEmpty()) {
            fixture->panel.setRowsHidden(hidden, true);
        }
        if (showAllAfter) {
            fixture->panel.showAllRows();
        }
        fixture->panel.setLayersActive(true);
    }
    late.show();
    // Taken before anything asks the panel for its table, which sets the table up too.
    const QImage latePicture =
        pictureWhenActive(late.panel, late.panel.findChild<ViewLayerTableView*>());

    QCOMPARE(late.view().model()->rowCount(), areas);
    for (int row = 0; row < areas; ++row) {
        QCOMPARE(late.view().isRowHidden(row), early.view().isRowHidden(row));
        QCOMPARE(late.view().rowHeight(row), early.view().rowHeight(row));
    }
    for (const QJsonValue& row : hidden) {
        QCOMPARE(late.view().isRowHidden(row.toInt()), !showAllAfter);
    }
    for (int column = 0; column < late.model().columnCount(); ++column) {
        QCOMPARE(late.view().columnWidth(column), early.view().columnWidth(column));
    }
    QCOMPARE(latePicture, pictureWhenActive(early.panel, &early.view()));
}

void TestViewLayerWidget::monitoringActivatesTheLayersOnEachScan()
{
    ViewLayers fixture;
    fixture.clickCell(1, ViewLayerTableModel::AreaNumberColumn);
    fixture.panel.setLayersActive(false);
    QVERIFY(!fixture.layers().isVisible());
    QVERIFY(!fixture.view().isEnabled());
    // A disabled table picks no layer.
    fixture.clickCell(2, ViewLayerTableModel::AreaNumberColumn);
    QCOMPARE(fixture.activeRows(), QVector<int>{1});

    // Monitoring with area switching: every scan activates the layers again.
    fixture.panel.setLayersActive(true);
    fixture.clickCell(2, ViewLayerTableModel::AreaNumberColumn);
    const QVector<AbstractAreaPathView*> views = fixture.layers().areaViews();
    for (int scan = 0; scan < 20; ++scan) {
        fixture.panel.setLayersActive(true);
    }

    QVERIFY(fixture.layers().isVisible());
    QVERIFY(fixture.view().isEnabled());
    QCOMPARE(fixture.layers().areaViews(), views);
    QCOMPARE(fixture.activeRows(), QVector<int>{2});
    QVERIFY(fixture.areaView(2)->isVisible());
}

void TestViewLayerWidget::layersWaitForTheFactory()
{
    PlotArea plot;
    AreaTableOfASensor areas(4);
    ViewLayerWidget panel;
    panel.setPlotAreaForm(&plot.panel);
    panel.setAreaModel(&areas.table);

    QCOMPARE(panel.tableModel()->rowCount(), 4);
    QVERIFY(panel.pathView()->areaViews().isEmpty());
    panel.layerActive(panel.tableModel()->index(1, 1));

    panel.setAreaViewFactory(AreaPathView::factory());
    QCOMPARE(asItems(panel.pathView()->areaViews()).size(), 4);
    QCOMPARE(panel.pathView()->childItems().size(), 4);
}

void TestViewLayerWidget::titles()
{
    ViewLayerWidget panel;
    QCOMPARE(panel.title(), QStringLiteral("View Layer"));
    QCOMPARE(panel.windowTitle(), QStringLiteral("Form"));

    panel.setWindowTitle(QStringLiteral("changed"));
    QEvent languageChange(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&panel, &languageChange);
    QCOMPARE(panel.windowTitle(), QStringLiteral("Form"));
}

void TestViewLayerWidget::panelAndPlotGoInEitherOrder()
{
    {
        auto plot = std::make_unique<PlotArea>();
        AreaTableOfASensor areas(3);
        auto panel = std::make_unique<ViewLayerWidget>();
        panel->setAreaViewFactory(AreaPathView::factory());
        panel->setPlotAreaForm(&plot->panel);
        panel->setAreaModel(&areas.table);

        panel.reset();
        QVERIFY(plot->panel.layerItems().isEmpty());
        QVERIFY(plot->scene().items().isEmpty());
        plot->panel.setSensorRotation(20);
    }
    {
        auto plot = std::make_unique<PlotArea>();
        AreaTableOfASensor areas(3);
        ViewLayerWidget panel;
        panel.setAreaViewFactory(AreaPathView::factory());
        panel.setPlotAreaForm(&plot->panel);
        panel.setAreaModel(&areas.table);

        plot.reset();
        QVERIFY(panel.pathView());
        QVERIFY(!panel.pathView()->scene());
        areas.table.setItemCount(4);
        QCOMPARE(panel.pathView()->areaViews().size(), 4);
    }
}

QTEST_MAIN(TestViewLayerWidget)
#include "tst_viewlayerwidget.moc"
