// The room a panel keeps for what it holds: a scroll area that sizes its content for the room
// it has, and a table that keeps room for a few rows in a short place.
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>

#include "framework/panelscrollarea.h"
#include "framework/tableroom.h"

namespace {

/// Content that needs `width` x `height` at least.
QWidget* content(int width, int height)
{
    auto* widget = new QWidget;
    auto* layout = new QVBoxLayout(widget);
    auto* label = new QLabel(QStringLiteral("content"));
    label->setMinimumSize(width, height);
    layout->addWidget(label);
    return widget;
}

}  // namespace

class TestPanelRoom : public QObject
{
    Q_OBJECT

private slots:
    void contentTakesTheRoomLeftByItsBar();
    void verticalPanelNeverScrollsSideways();
    void tableKeepsRoomForItsRows();
    void tableKeepsRoomForASidewaysBarOnlyWhileItShows();
};

// A bar beneath the content that appeared as the panel grew by its height left the panel's
// viewport as high as before: the content kept the height it had with the bar and the
// panel's own taller size, squeezing its labels.
void TestPanelRoom::contentTakesTheRoomLeftByItsBar()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* area = new PanelScrollArea(Qt::Horizontal);
    area->setWidget(content(400, 100));
    layout->addWidget(area);
    layout->addStretch(1);
    window.resize(600, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget* inside = area->widget();
    QTRY_VERIFY(!area->horizontalScrollBar()->isVisible());
    const int height = inside->height();
    QVERIFY(height >= inside->minimumSizeHint().height());

    window.resize(200, 300);
    QTRY_VERIFY(area->horizontalScrollBar()->isVisible());
    QTRY_COMPARE(inside->height(), area->viewport()->height());
    QCOMPARE(inside->height(), height);
    QVERIFY(inside->width() >= 400);
}

void TestPanelRoom::verticalPanelNeverScrollsSideways()
{
    PanelScrollArea area(Qt::Vertical);
    area.setWidget(content(300, 600));
    area.resize(area.minimumSizeHint().width(), 200);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    QVERIFY(area.minimumSizeHint().width() >= 300);
    QTRY_VERIFY(area.verticalScrollBar()->isVisible());
    QVERIFY(!area.horizontalScrollBar()->isVisible());
    QTRY_COMPARE(area.widget()->width(), area.viewport()->width());
    area.resize(500, 200);
    QTRY_COMPARE(area.widget()->width(), area.viewport()->width());
}

void TestPanelRoom::tableKeepsRoomForItsRows()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* table = new QTableView;
    QStandardItemModel model(10, 2);
    table->setModel(&model);
    keepRoomForRows(table, 3);
    layout->addWidget(table);
    layout->addWidget(content(100, 400));
    window.resize(300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(table->viewport()->height() >= 3 * table->rowHeight(0));

    // Taller rows, as pictures or a larger font make them.
    table->verticalHeader()->setDefaultSectionSize(60);
    table->resizeRowsToContents();
    for (int row = 0; row < model.rowCount(); ++row) {
        table->setRowHeight(row, 60);
    }
    QTRY_VERIFY(table->viewport()->height() >= 3 * 60);

    // A profile hides the first rows: those left keep their room.
    table->setRowHidden(0, true);
    table->setRowHidden(1, true);
    QVERIFY(table->minimumHeight() >= 3 * 60);
    QTRY_VERIFY(table->viewport()->height() >= 3 * 60);
}

// Room kept for a sideways bar that never showed left a short dock scrolling those few pixels,
// its bar beside the table's own.
void TestPanelRoom::tableKeepsRoomForASidewaysBarOnlyWhileItShows()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* table = new QTableView;
    QStandardItemModel model(10, 2);
    table->setModel(&model);
    table->horizontalHeader()->setStretchLastSection(true);
    keepRoomForRows(table, 3);
    layout->addWidget(table);
    layout->addWidget(content(100, 400));
    window.resize(400, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const int rows =
        table->horizontalHeader()->height() + 3 * table->rowHeight(0) + 2 * table->frameWidth();
    QTRY_VERIFY(!table->horizontalScrollBar()->isVisible());
    QCOMPARE(table->minimumHeight(), rows);

    // Columns wider than the table: the bar shows, and the rows keep their room above it.
    table->horizontalHeader()->setStretchLastSection(false);
    table->setColumnWidth(0, 600);
    QTRY_VERIFY(table->horizontalScrollBar()->isVisible());
    QTRY_COMPARE(table->minimumHeight(), rows + table->horizontalScrollBar()->sizeHint().height());
    QTRY_VERIFY(table->viewport()->height() >= 3 * table->rowHeight(0));

    // Narrow again: the room goes with the bar.
    table->setColumnWidth(0, 50);
    QTRY_VERIFY(!table->horizontalScrollBar()->isVisible());
    QTRY_COMPARE(table->minimumHeight(), rows);
}

QTEST_MAIN(TestPanelRoom)
#include "tst_panelroom.moc"
