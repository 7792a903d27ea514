// The area actions by identifier and the single read and write requests for the current row.
#include <QSignalSpy>
#include <QtTest>

#include "editor/areaactionmemu.h"

class TestAreaActionMemu : public QObject
{
    Q_OBJECT

private slots:
    void everyIdentifierHasItsAction();
    void requestsCarryTheCurrentRow_data();
    void requestsCarryTheCurrentRow();
};

void TestAreaActionMemu::everyIdentifierHasItsAction()
{
    AreaActionMemu menu;
    QSet<QAction*> distinct;
    for (int id = AreaActionMemu::CopyAction; id <= AreaActionMemu::RotateAction; ++id) {
        QVERIFY2(menu.action(id), qPrintable(QString::number(id)));
        QVERIFY(!menu.action(id)->isEnabled());
        distinct.insert(menu.action(id));
    }
    QCOMPARE(distinct.size(), 13);
    QCOMPARE(menu.action(13), nullptr);
    QCOMPARE(menu.action(-1), nullptr);
    QVERIFY(!menu.actions().contains(menu.action(AreaActionMemu::RotateAction)));
    QVERIFY(!menu.isFirstAreaCurrent());

    menu.setRotateVisible(false);
    menu.setPasteAllVisible(false);
    QVERIFY(!menu.action(AreaActionMemu::RotateAction)->isVisible());
    QVERIFY(!menu.action(AreaActionMemu::PasteAllAction)->isVisible());
}

void TestAreaActionMemu::requestsCarryTheCurrentRow_data()
{
    QTest::addColumn<int>("row");
    QTest::newRow("first area") << 0;
    QTest::newRow("later area") << 5;
}

void TestAreaActionMemu::requestsCarryTheCurrentRow()
{
    QFETCH(int, row);
    AreaActionMemu menu;
    QSignalSpy reads(&menu, &AreaActionMemu::readAreaTriggered);
    QSignalSpy writes(&menu, &AreaActionMemu::writeAreaTriggered);
    menu.setCurrentIndex(row);
    QCOMPARE(menu.isFirstAreaCurrent(), row == 0);

    menu.action(AreaActionMemu::ReadAction)->trigger();
    menu.action(AreaActionMemu::WriteAction)->trigger();
    QCOMPARE(reads.count(), 1);
    QCOMPARE(reads.first().at(0).toInt(), row);
    QCOMPARE(writes.count(), 1);
    QCOMPARE(writes.first().at(0).toInt(), row);
}

QTEST_MAIN(TestAreaActionMemu)
#include "tst_areaactionmemu.moc"
