// The area input map: its local and sensor-side maps, their text form and when they differ.
#include <QSignalSpy>
#include <QtTest>

#include "areas/areatablemodel.h"
#include "panels/areainputmapwidget.h"

class TestAreaInputMapWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void startsAsTheDefaultMap();
    void setContent_data();
    void setContent();
    void resetsAndCleans();
    void nothingIsRead();
    void followsTheAreaCount();
    void holdersNoticeItsEnd();

private:
    std::unique_ptr<AreaTableModel> m_areas;
};

void TestAreaInputMapWidget::init()
{
    m_areas = std::make_unique<AreaTableModel>();
    m_areas->setItemCount(4);
}

void TestAreaInputMapWidget::startsAsTheDefaultMap()
{
    AreaInputMapWidget map;
    map.setAreaModel(m_areas.get());
    QCOMPARE(map.count(), 4);
    QCOMPARE(map.content(), QStringLiteral("Map=00|01|02|03"));
    QVERIFY(map.isDefault());
    QVERIFY(!map.isDirty());
    QCOMPARE(map.mapTableModel(), static_cast<AreaInputMapTable*>(&map));
    for (int input = 0; input < 4; ++input) {
        QCOMPARE(map.localArea(input), input);
        QCOMPARE(map.remoteArea(input), input);
    }
    QCOMPARE(map.remoteArea(4), 0);
    QCOMPARE(map.remoteArea(-1), 0);
}

void TestAreaInputMapWidget::setContent_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QStringList>("exceptions");
    QTest::addColumn<QString>("expected");

    QTest::newRow("another map") << "Map=00|03|03|01" << QStringList() << "Map=00|03|03|01";
    QTest::newRow("spaces and padding")
        << " Map = 0 | 2|1 |123 " << QStringList() << "Map=00|02|01|123";
    QTest::newRow("map among other entries")
        << "Other=1:Map=01|01|01|01:" << QStringList() << "Map=01|01|01|01";
    QTest::newRow("map of another size is ignored")
        << "Map=00|01|02" << QStringList() << "Map=00|01|02|03";
    QTest::newRow("unreadable piece shortens it")
        << "Map=00|x|02|03" << QStringList() << "Map=00|01|02|03";
    QTest::newRow("excepted key") << "Map=03|02|01|00" << QStringList{"Map"} << "Map=00|01|02|03";
    QTest::newRow("key is case-sensitive")
        << "map=03|02|01|00" << QStringList() << "Map=00|01|02|03";
    QTest::newRow("later map wins")
        << "Map=01|01|01|01:Map=02|02|02|02" << QStringList() << "Map=02|02|02|02";
}

void TestAreaInputMapWidget::setContent()
{
    QFETCH(QString, content);
    QFETCH(QStringList, exceptions);
    QFETCH(QString, expected);

    AreaInputMapWidget map;
    map.setAreaModel(m_areas.get());
    QSignalSpy changed(&map, &AreaInputMapWidget::areaInputMapChanged);
    map.setContent(content, exceptions);

    QCOMPARE(map.content(), expected);
    QCOMPARE(changed.count(), 1);
    const bool differs = expected != QStringLiteral("Map=00|01|02|03");
    QCOMPARE(map.isDirty(), differs);
    QCOMPARE(map.isDefault(), !differs);
}

void TestAreaInputMapWidget::resetsAndCleans()
{
    AreaInputMapWidget map;
    map.setAreaModel(m_areas.get());

    map.setContent(QStringLiteral("Map=00|03|03|01"), {});
    QVERIFY(map.isDirty());
    map.resetSettings();
    QVERIFY(!map.isDirty());
    QCOMPARE(map.content(), QStringLiteral("Map=00|01|02|03"));

    map.setContent(QStringLiteral("Map=00|03|03|01"), {});
    map.cleanSettings();
    QVERIFY(!map.isDirty());
    QVERIFY(!map.isDefault());
    QCOMPARE(map.remoteArea(1), 3);

    map.defaultSettings();
    QVERIFY(map.isDefault());
    QVERIFY(map.isDirty());
    map.setRemoteContent(QStringLiteral("Map=00|01|02|03"));
    QVERIFY(!map.isDirty());

    map.setContent(QStringLiteral("Map=02|02|02|02"), {});
    map.setRemoteContent(QStringLiteral("Map=01|01|01|01"));
    map.initSettings();
    QVERIFY(map.isDefault());
    QVERIFY(!map.isDirty());
}

void TestAreaInputMapWidget::nothingIsRead()
{
    AreaInputMapWidget map;
    map.setAreaModel(m_areas.get());
    map.setContent(QStringLiteral("Map=00|03|03|01"), {});
    QSignalSpy changed(&map, &AreaInputMapWidget::areaInputMapChanged);

    QVERIFY(!map.readSettings());
    QVERIFY(!map.readSettings(true));
    QVERIFY(!map.writeSettings());
    QVERIFY(!map.writeModifiedSettings());
    // A read that brought nothing leaves the edits alone.
    QCOMPARE(map.content(), QStringLiteral("Map=00|03|03|01"));
    QCOMPARE(changed.count(), 0);
}

void TestAreaInputMapWidget::followsTheAreaCount()
{
    AreaInputMapWidget map;
    QCOMPARE(map.count(), 0);
    QCOMPARE(map.content(), QStringLiteral("Map="));
    map.setAreaModel(m_areas.get());
    map.setContent(QStringLiteral("Map=00|03|03|01"), {});

    m_areas->setItemCount(6);
    QCOMPARE(map.count(), 6);
    QCOMPARE(map.content(), QStringLiteral("Map=00|01|02|03|04|05"));
    QVERIFY(!map.isDirty());
}

void TestAreaInputMapWidget::holdersNoticeItsEnd()
{
    auto* map = new AreaInputMapWidget;
    AreaInputMapPointer held(map);
    QVERIFY(held);
    delete map;
    QVERIFY(!held);
}

QTEST_MAIN(TestAreaInputMapWidget)
#include "tst_areainputmapwidget.moc"
