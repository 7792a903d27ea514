// The area list: the current row it reports, its first show and its drag permission.
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include "editor/areatableview.h"

class TestAreaTableView : public QObject
{
    Q_OBJECT

private slots:
    void reportsTheCurrentRow();
    void firstShowClearsVirgin();
    void dragFollowsTheSetting();
};

void TestAreaTableView::reportsTheCurrentRow()
{
    QStandardItemModel model(4, 1);
    AreaTableView view;
    view.setModel(&model);
    QSignalSpy spy(&view, &AreaTableView::currentSelectionChanged);

    view.setCurrentSelectedIndex(3);
    QCOMPARE(view.currentSelectedIndex(), 3);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().at(0).toInt(), 3);
}

void TestAreaTableView::firstShowClearsVirgin()
{
    AreaTableView view;
    QSignalSpy spy(&view, &AreaTableView::isVirginChanged);
    QVERIFY(view.isVirgin());

    view.show();
    QVERIFY(!view.isVirgin());
    view.hide();
    view.show();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().at(0).toBool(), false);
}

void TestAreaTableView::dragFollowsTheSetting()
{
    AreaTableView view;
    QVERIFY(!view.isDraggable());
    QVERIFY(!view.viewport()->acceptDrops());
    view.setDraggable(true);
    QVERIFY(view.isDraggable());
    QVERIFY(view.viewport()->acceptDrops());
}

QTEST_MAIN(TestAreaTableView)
#include "tst_areatableview.moc"
