// The area input map table as the user sees it: what each cell paints, the combo box that one
// click opens and that stores a pick at once, and the context menu's actions.
#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QPainter>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

#include "areainputmapfixture.h"
#include "areas/areatablefixture.h"
#include "panels/areainputmapactionmenu.h"
#include "panels/areainputmaptabledelegate.h"
#include "panels/areainputmaptablemodel.h"
#include "panels/areainputmaptableview.h"
#include "support/screenshot.h"

namespace {

using AreaInputMapFixture::defaultMap;

constexpr int kAreas = 8;
const QColor kClean(QStringLiteral("#FF00FF"));
const QColor kDirty(QStringLiteral("#8BC34A"));
const QColor kHighlight(QStringLiteral("#FF0000"));

}  // namespace

class TestAreaInputMapViews : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void arrowSitsWhereItBelongs();
    void cellsPaintTheirRows_data();
    void cellsPaintTheirRows();
    void selectedPreviewIsHighlighted();
    void tableSetUpHiddenLooksTheSame();
    void rowsTakeThePreviewSize();
    void inputZeroOpensNoEditor();
    void pickingAnAreaStoresItAtOnce();
    void closedListStaysClosed();
    void resetAllRestoresInputZero();
    void unlistedAreaSurvivesTheEditor();
    void pictures();

private:
    QImage paintCell(int row, int column, QStyle::State state = QStyle::State_Enabled);
    QComboBox* openEditor(int row);

    std::unique_ptr<RegionFactory> m_factory;
    std::unique_ptr<AreaTableModel> m_areas;
    std::unique_ptr<AreaInputMapTableModel> m_map;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    std::unique_ptr<AreaInputMapTableDelegate> m_delegate;
    std::unique_ptr<AreaInputMapActionMenu> m_menu;
    std::unique_ptr<AreaInputMapTableView> m_view;
};

void TestAreaInputMapViews::init()
{
    m_factory = std::make_unique<RegionFactory>();
    m_areas = std::make_unique<AreaTableModel>();
    AreaTableFixture::prepare(*m_areas, *m_factory, kAreas);
    m_areas->setCleanColor(kClean);
    m_areas->setLocalContent(2, AreaTableFixture::squareArea(2));
    m_areas->setLocalContent(3, AreaTableFixture::polygonArea(3));
    m_map = std::make_unique<AreaInputMapTableModel>();
    m_tester = std::make_unique<QAbstractItemModelTester>(
        m_map.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    m_map->setAreaModel(m_areas.get());
    m_delegate = std::make_unique<AreaInputMapTableDelegate>();
    m_delegate->setAreaCount(kAreas);
    m_menu = std::make_unique<AreaInputMapActionMenu>();
    m_menu->setModel(m_map.get());
    m_view = std::make_unique<AreaInputMapTableView>();
    m_view->setActionMenu(m_menu.get());
    m_view->setItemDelegate(m_delegate.get());
    m_view->setModel(m_map.get());
    m_view->resize(400, 500);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
}

void TestAreaInputMapViews::cleanup()
{
    m_view.reset();
    m_menu.reset();
    m_delegate.reset();
    m_tester.reset();
    m_map.reset();
    m_areas.reset();
    m_factory.reset();
}

QImage TestAreaInputMapViews::paintCell(int row, int column, QStyle::State state)
{
    QImage image(100, 30, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.initFrom(m_view.get());
    option.rect = image.rect();
    option.state = state;
    option.palette.setColor(QPalette::Highlight, kHighlight);
    m_delegate->paint(&painter, option, m_map->index(row, column));
    painter.end();
    return image;
}

QComboBox* TestAreaInputMapViews::openEditor(int row)
{
    const QModelIndex index = m_map->index(row, AreaInputMapTableModel::AreaNumberColumn);
    m_view->scrollTo(index);
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      m_view->visualRect(index).center());
    return m_view->viewport()->findChild<QComboBox*>();
}

void TestAreaInputMapViews::arrowSitsWhereItBelongs()
{
    // Right and bottom are the inclusive edges (99 and 29); the middle line rounds down.
    QCOMPARE(AreaInputMapTableDelegate::arrowPolygon(QRect(0, 0, 100, 30)),
             QPolygon({QPoint(91, 17), QPoint(87, 14), QPoint(94, 14)}));
    QCOMPARE(AreaInputMapTableDelegate::arrowPolygon(QRect(10, 5, 50, 21)),
             QPolygon({QPoint(51, 18), QPoint(47, 15), QPoint(54, 15)}));
}

void TestAreaInputMapViews::cellsPaintTheirRows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("arrow");
    QTest::addColumn<QColor>("state");

    QTest::newRow("input 0: no arrow, no state") << 0 << false << QColor(Qt::white);
    QTest::newRow("input 1: clean") << 1 << true << kClean;
    QTest::newRow("input 5: modified") << 5 << true << kDirty;
}

void TestAreaInputMapViews::cellsPaintTheirRows()
{
    QFETCH(int, row);
    QFETCH(bool, arrow);
    QFETCH(QColor, state);
    QVector<int> map = defaultMap(kAreas);
    map[5] = 3;
    m_map->setLocalMaps(map);

    const QImage number = paintCell(row, AreaInputMapTableModel::AreaNumberColumn);
    // Inside the triangle, and just below its tip.
    QCOMPARE(number.pixelColor(91, 15) == QColor(Qt::black), arrow);
    QCOMPARE(number.pixelColor(90, 15) == QColor(Qt::black), arrow);
    QCOMPARE(number.pixelColor(91, 19), QColor(Qt::white));
    QCOMPARE(number.pixelColor(97, 15), QColor(Qt::white));
    // Selected or not, the state cell shows the row's state and never the highlight.
    for (QStyle::State extra : {QStyle::State_None, QStyle::State_Selected}) {
        const QImage cell =
            paintCell(row, AreaInputMapTableModel::StateColumn, QStyle::State_Enabled | extra);
        QCOMPARE(cell.pixelColor(50, 15), state);
        QCOMPARE(cell.pixelColor(0, 0), state);
    }
}

void TestAreaInputMapViews::selectedPreviewIsHighlighted()
{
    const auto selected = QStyle::State_Enabled | QStyle::State_Selected | QStyle::State_Active;
    const auto highlightPixels = [](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                count += image.pixelColor(x, y) == kHighlight ? 1 : 0;
            }
        }
        return count;
    };
    // The preview's own background is transparent: the highlight shows around what it draws.
    const QImage plain = paintCell(1, AreaInputMapTableModel::AreaImageColumn);
    const QImage highlighted = paintCell(1, AreaInputMapTableModel::AreaImageColumn, selected);
    QCOMPARE(highlightPixels(plain), 0);
    QVERIFY(highlightPixels(highlighted) > 100);

    // The preview is drawn over the highlight: a drawn area leaves pixels of its own.
    const QImage drawn = paintCell(2, AreaInputMapTableModel::AreaImageColumn, selected);
    QVERIFY(drawn != highlighted);
}

// The program's table is set up in a dock that opens long after: it must look as one set up
// while shown.
void TestAreaInputMapViews::tableSetUpHiddenLooksTheSame()
{
    const auto setUp = [this](AreaInputMapTableView& view) {
        view.setItemDelegate(m_delegate.get());
        view.setModel(m_map.get());
        view.selectRow(1);
    };
    const auto panelOf = [](QWidget& panel, AreaInputMapTableView* view) {
        (new QVBoxLayout(&panel))->addWidget(view);
        panel.resize(400, 500);
    };
    QWidget seenPanel;
    auto* seen = new AreaInputMapTableView;
    panelOf(seenPanel, seen);
    seenPanel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&seenPanel));
    setUp(*seen);

    QWidget panel;
    auto* view = new AreaInputMapTableView;
    panelOf(panel, view);
    setUp(*view);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QCOMPARE(view->minimumHeight(), seen->minimumHeight());
    // The current cell, the row's first, wears the focus frame of the window that has the focus.
    const QRect row =
        view->visualRect(m_map->index(1, AreaInputMapTableModel::AreaNumberColumn))
            .united(view->visualRect(m_map->index(1, AreaInputMapTableModel::AreaImageColumn)));
    QCOMPARE(
        row,
        seen->visualRect(m_map->index(1, AreaInputMapTableModel::AreaNumberColumn))
            .united(seen->visualRect(m_map->index(1, AreaInputMapTableModel::AreaImageColumn))));
    const QImage picture = view->viewport()->grab().toImage().copy(row);
    QCOMPARE(picture, seen->viewport()->grab().toImage().copy(row));
    // In the list's own selection colour, not the style's.
    QCOMPARE(picture.pixelColor(2, row.height() / 2), QColor(QStringLiteral("#6495ED")));
}

void TestAreaInputMapViews::rowsTakeThePreviewSize()
{
    const int preview = m_areas->headerData(0, Qt::Horizontal, Qt::SizeHintRole).toSize().height();
    for (int row = 0; row < kAreas; ++row) {
        QCOMPARE(m_view->rowHeight(row), preview);
    }
    QCOMPARE(m_view->columnWidth(AreaInputMapTableModel::StateColumn), 10);
    // Titles and texts fit, the area number beside its arrow.
    for (int column : {int(AreaInputMapTableModel::InputNumberColumn),
                       int(AreaInputMapTableModel::AreaNumberColumn)}) {
        QVERIFY(m_view->columnWidth(column) >= m_view->horizontalHeader()->sectionSizeHint(column));
    }
    const QModelIndex number = m_map->index(7, AreaInputMapTableModel::AreaNumberColumn);
    const int text = m_view->fontMetrics().horizontalAdvance(number.data().toString());
    QVERIFY(m_view->columnWidth(AreaInputMapTableModel::AreaNumberColumn) >= text + 12);
    QVERIFY(!m_view->verticalHeader()->isVisible());
    QVERIFY(m_view->horizontalHeader()->isVisible());

    // Only a reset sizes the columns again.
    m_map->setStateFieldWidth(16);
    QCOMPARE(m_view->columnWidth(AreaInputMapTableModel::StateColumn), 10);
    m_map->initialize();
    QCOMPARE(m_view->columnWidth(AreaInputMapTableModel::StateColumn), 16);
}

void TestAreaInputMapViews::inputZeroOpensNoEditor()
{
    QVERIFY(!openEditor(0));
    QCOMPARE(m_view->currentIndex().row(), 0);
    QCOMPARE(m_menu->selectedIndex(), 0);
    for (auto action :
         {AreaInputMapActionMenu::ResetAction, AreaInputMapActionMenu::DefaultAction,
          AreaInputMapActionMenu::ResetAllAction, AreaInputMapActionMenu::DefaultAllAction}) {
        QVERIFY(!m_menu->action(action)->isEnabled());
    }
}

void TestAreaInputMapViews::closedListStaysClosed()
{
    // The user closes the list on the area the row has: the row stays in edit. The map then
    // changed under it (a read, a reset, or the row's own value taken when the user left it),
    // and the list opened again by itself; it took the keyboard from the window, whose
    // shortcuts then did nothing.
    QComboBox* combo = openEditor(4);
    QVERIFY(combo);
    QTRY_VERIFY(QApplication::activePopupWidget());
    combo->hidePopup();
    QVERIFY(!QApplication::activePopupWidget());

    m_map->setLocalMaps(QVector<int>(kAreas, 2));
    QCoreApplication::processEvents();
    QVERIFY(!QApplication::activePopupWidget());
    // The row's editor shows what the map now holds.
    if (QComboBox* still = m_view->viewport()->findChild<QComboBox*>()) {
        QCOMPARE(still->currentIndex(), m_map->localArea(4));
    }
}

void TestAreaInputMapViews::pickingAnAreaStoresItAtOnce()
{
    QComboBox* combo = openEditor(5);
    QVERIFY(combo);
    QCOMPARE(combo->count(), kAreas);
    QCOMPARE(combo->itemText(0), QStringLiteral("Area 0"));
    QCOMPARE(combo->itemText(7), QStringLiteral("Area 7"));
    // Setting the editor up shows the current area and stores nothing.
    QCOMPARE(combo->currentIndex(), 5);
    QVERIFY(!m_map->isDirty());

    combo->setCurrentIndex(3);
    QCOMPARE(m_map->localArea(5), 3);
    QCOMPARE(m_map->remoteArea(5), 5);
    QCOMPARE(m_map->index(5, AreaInputMapTableModel::StateColumn)
                 .data(Qt::BackgroundRole)
                 .value<QColor>(),
             kDirty);
    QTRY_VERIFY(!m_view->viewport()->findChild<QComboBox*>());
    QCOMPARE(m_menu->selectedIndex(), 5);
    for (auto action :
         {AreaInputMapActionMenu::ResetAction, AreaInputMapActionMenu::ResetAllAction,
          AreaInputMapActionMenu::DefaultAction, AreaInputMapActionMenu::DefaultAllAction}) {
        QVERIFY(m_menu->action(action)->isEnabled());
    }

    m_menu->action(AreaInputMapActionMenu::ResetAction)->trigger();
    QCOMPARE(m_map->localArea(5), 5);
    QVERIFY(!m_menu->action(AreaInputMapActionMenu::ResetAllAction)->isEnabled());
}

void TestAreaInputMapViews::resetAllRestoresInputZero()
{
    QVector<int> map = defaultMap(kAreas);
    map[0] = 4;
    map[6] = 2;
    m_map->setLocalMaps(map);
    m_menu->setSelectedIndex(0);
    QVERIFY(!m_menu->action(AreaInputMapActionMenu::ResetAction)->isEnabled());
    QVERIFY(m_menu->action(AreaInputMapActionMenu::ResetAllAction)->isEnabled());

    m_menu->action(AreaInputMapActionMenu::ResetAction)->trigger();
    QCOMPARE(m_map->localMaps(), map);
    m_menu->action(AreaInputMapActionMenu::DefaultAction)->trigger();
    QCOMPARE(m_map->localMaps(), map);

    m_menu->action(AreaInputMapActionMenu::ResetAllAction)->trigger();
    QCOMPARE(m_map->localMaps(), defaultMap(kAreas));
    QVERIFY(!m_menu->action(AreaInputMapActionMenu::ResetAllAction)->isEnabled());

    m_map->setLocalMaps(map);
    m_menu->action(AreaInputMapActionMenu::DefaultAllAction)->trigger();
    QCOMPARE(m_map->localMaps(), defaultMap(kAreas));

    // Without a model every action is off and does nothing.
    m_map->setLocalMaps(map);
    m_menu->setModel(nullptr);
    m_menu->setSelectedIndex(6);
    QVERIFY(!m_menu->action(AreaInputMapActionMenu::DefaultAllAction)->isEnabled());
    m_menu->action(AreaInputMapActionMenu::DefaultAllAction)->trigger();
    QCOMPARE(m_map->localMaps(), map);
}

void TestAreaInputMapViews::unlistedAreaSurvivesTheEditor()
{
    // A project may map an input to an area the sensor lacks: the combo box then has no
    // current entry, and closing it without a pick stored -1 in its place.
    QVector<int> map = defaultMap(kAreas);
    map[5] = 20;
    m_map->setLocalMaps(map);
    QComboBox* combo = openEditor(5);
    QVERIFY(combo);
    QCOMPARE(combo->currentIndex(), -1);
    m_delegate->setModelData(combo, m_map.get(),
                             m_map->index(5, AreaInputMapTableModel::AreaNumberColumn));
    QCOMPARE(m_map->localArea(5), 20);
}

void TestAreaInputMapViews::pictures()
{
    QVector<int> map = defaultMap(kAreas);
    map[1] = 3;
    map[4] = 2;
    m_map->setLocalMaps(map);
    m_view->selectRow(4);
    QVERIFY(
        !saveScreenshots(m_view.get(), QStringLiteral("areainputmap_table")).contains(QString()));

    QComboBox* combo = openEditor(3);
    QVERIFY(combo);
    QTRY_VERIFY(combo->view()->isVisible());
    QVERIFY(
        !saveScreenshots(m_view.get(), QStringLiteral("areainputmap_editor")).contains(QString()));
    QVERIFY(!saveScreenshot(combo->view()->window(), QStringLiteral("areainputmap_editor_list"))
                 .isEmpty());
    combo->hidePopup();

    m_menu->setSelectedIndex(4);
    m_menu->popup(m_view->mapToGlobal(QPoint(50, 50)));
    QTRY_VERIFY(m_menu->isVisible());
    QVERIFY(
        !saveScreenshots(m_menu.get(), QStringLiteral("areainputmap_menu")).contains(QString()));
    m_menu->hide();
}

QTEST_MAIN(TestAreaInputMapViews)
#include "tst_areainputmapviews.moc"
