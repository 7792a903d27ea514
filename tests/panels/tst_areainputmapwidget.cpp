// The area input map: its local and sensor-side maps, their text form and when they differ.
#include <QComboBox>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include "areas/areatablemodel.h"
#include "panels/areainputmapwidget.h"
#include "storage/projectfixture.h"
#include "support/screenshot.h"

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
    void textForm_data();
    void textForm();
    void comboBoxFollowsTheAreas();
    void shownLateAsIfShownThroughout_data();
    void shownLateAsIfShownThroughout();
    void buttonsFollowTheMap();
    void withoutModels();
    void projectRestoresTheMap_data();
    void projectRestoresTheMap();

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
    QVERIFY(map.mapTableModel());
    QCOMPARE(map.mapTableModel()->count(), 4);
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
    // How often the table learns of a change.
    QTest::addColumn<int>("announced");

    QTest::newRow("another map") << "Map=00|03|03|01" << QStringList() << "Map=00|03|03|01" << 1;
    QTest::newRow("spaces and padding")
        << " Map = 0 | 2|1 |123 " << QStringList() << "Map=00|02|01|123" << 1;
    QTest::newRow("map among other entries")
        << "Other=1:Map=01|01|01|01:" << QStringList() << "Map=01|01|01|01" << 1;
    QTest::newRow("map of another size is ignored")
        << "Map=00|01|02" << QStringList() << "Map=00|01|02|03" << 0;
    QTest::newRow("unreadable piece shortens it")
        << "Map=00|x|02|03" << QStringList() << "Map=00|01|02|03" << 0;
    QTest::newRow("excepted key") << "Map=03|02|01|00" << QStringList{"Map"} << "Map=00|01|02|03"
                                  << 0;
    QTest::newRow("key is case-sensitive")
        << "map=03|02|01|00" << QStringList() << "Map=00|01|02|03" << 0;
    // Each map of a section changed the whole table in turn: a project of many megabytes of
    // them held the window for seconds.
    QTest::newRow("later map wins")
        << "Map=01|01|01|01:Map=02|02|02|02" << QStringList() << "Map=02|02|02|02" << 1;
    QTest::newRow("last map that fits wins")
        << QStringLiteral("Map=01|01|01|01:").repeated(1000) +
               "Map=02|02|02|02:\nMap=03|03:Other=1:map=00|00|00|00:Map=01|x|01|01:"
        << QStringList() << "Map=02|02|02|02" << 1;
    QTest::newRow("excepted key among many") << QStringLiteral("Map=01|01|01|01:").repeated(1000)
                                             << QStringList{"Map"} << "Map=00|01|02|03" << 0;
    // An entry is read only as far as it can still fit; what it gives must not change.
    QTest::newRow("more numbers than inputs")
        << "Map=02|02|02|02|02" << QStringList() << "Map=00|01|02|03" << 0;
    QTest::newRow("more pieces than inputs, some no number")
        << "Map=03|x|02| |01|y|00" << QStringList() << "Map=03|02|01|00" << 1;
    QTest::newRow("separators around key and value")
        << "==Map==03|02|01|00==" << QStringList() << "Map=03|02|01|00" << 1;
    QTest::newRow("a third part is no map")
        << "Map=03|02|01|00=1" << QStringList() << "Map=00|01|02|03" << 0;
    QTest::newRow("a million numbers after the map that fits")
        << "Map=03|02|01|00:Map=" + QStringLiteral("02|").repeated(1000000) << QStringList()
        << "Map=03|02|01|00" << 1;
}

void TestAreaInputMapWidget::setContent()
{
    QFETCH(QString, content);
    QFETCH(QStringList, exceptions);
    QFETCH(QString, expected);
    QFETCH(int, announced);

    AreaInputMapWidget map;
    map.setAreaModel(m_areas.get());
    QSignalSpy changed(&map, &AreaInputMapWidget::areaInputMapChanged);
    QSignalSpy tableChanged(map.mapTableModel(), &QAbstractItemModel::dataChanged);
    map.setContent(content, exceptions);

    QCOMPARE(map.content(), expected);
    QCOMPARE(tableChanged.count(), announced);
    // Once for the call, and once more for every map it applied.
    QVERIFY(changed.count() >= 1);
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

    QSignalSpy errors(&map, &AreaInputMapWidget::error);

    QVERIFY(!map.readSettings());
    QVERIFY(!map.readSettings(true));
    QVERIFY(!map.writeSettings());
    QCOMPARE(changed.count(), 0);
    // Writing what was modified ends by announcing the map, written or not.
    QVERIFY(!map.writeModifiedSettings());
    // A read that brought nothing leaves the edits alone.
    QCOMPARE(map.content(), QStringLiteral("Map=00|03|03|01"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(errors.count(), 3);
    QCOMPARE(errors.first().at(0).toString(), QStringLiteral("Sensor device"));
    QCOMPARE(errors.first().at(1).toString(), QStringLiteral("Sensor not connected"));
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

void TestAreaInputMapWidget::textForm_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QStringList>("exceptions");
    QTest::addColumn<QString>("expected");

    QStringList pairs;
    for (int i = 0; i < 32; ++i) {
        pairs << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    }
    const QString defaultMap = QStringLiteral("Map=") + pairs.join(QLatin1Char('|'));
    QTest::newRow("default map of 32") << 32 << defaultMap << QStringList() << defaultMap;
    QTest::newRow("16 entries on 32")
        << 32 << QStringLiteral("Map=") + pairs.mid(0, 16).join(QLatin1Char('|')) << QStringList()
        << defaultMap;
    QTest::newRow("blanks and another key excepted")
        << 3 << "Map = 01|00 |02:Other=5" << QStringList{"Other"} << "Map=01|00|02";
    QTest::newRow("a piece that is no number")
        << 3 << "Map=01|x|02" << QStringList() << "Map=00|01|02";
    QTest::newRow("map excepted") << 3 << "Map=02|01|00" << QStringList{"Map"} << "Map=00|01|02";
    QTest::newRow("nothing but separators") << 3 << "Map=|||::" << QStringList() << "Map=00|01|02";
    QTest::newRow("numbers beyond two digits")
        << 3 << "Map=123|-1|7" << QStringList() << "Map=123|-1|07";
}

void TestAreaInputMapWidget::textForm()
{
    QFETCH(int, entries);
    QFETCH(QString, content);
    QFETCH(QStringList, exceptions);
    QFETCH(QString, expected);

    m_areas->setItemCount(entries);
    AreaInputMapWidget map;
    map.setAreaModel(m_areas.get());
    QSignalSpy changed(&map, &AreaInputMapWidget::areaInputMapChanged);
    map.setContent(content, exceptions);
    QCOMPARE(map.content(), expected);
    QVERIFY(changed.count() >= 1);

    // The sensor side reads the same text, without exceptions.
    AreaInputMapWidget remote;
    remote.setAreaModel(m_areas.get());
    remote.setRemoteContent(expected);
    for (int input = 0; input < entries; ++input) {
        QCOMPARE(remote.remoteArea(input), map.localArea(input));
    }
}

void TestAreaInputMapWidget::comboBoxFollowsTheAreas()
{
    m_areas->setItemCount(8);
    AreaInputMapWidget map;
    map.setAreaModel(m_areas.get());
    QCOMPARE(map.delegate()->areaCount(), 8);
    map.setContent(QStringLiteral("Map=00|03|03|01|04|05|06|07"), {});

    m_areas->setItemCount(10);
    QCOMPARE(map.delegate()->areaCount(), 10);
    QCOMPARE(map.count(), 10);
    QVERIFY(map.isDefault());

    map.resize(400, 600);
    map.show();
    QVERIFY(QTest::qWaitForWindowExposed(&map));
    const QModelIndex index =
        map.mapTableModel()->index(7, AreaInputMapTableModel::AreaNumberColumn);
    map.view()->scrollTo(index);
    QTest::mouseClick(map.view()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      map.view()->visualRect(index).center());
    auto* combo = map.view()->viewport()->findChild<QComboBox*>();
    QVERIFY(combo);
    QCOMPARE(combo->count(), 10);
    QCOMPARE(combo->itemText(9), QStringLiteral("Area 9"));
}

void TestAreaInputMapWidget::shownLateAsIfShownThroughout_data()
{
    QTest::addColumn<int>("areas");
    QTest::addColumn<QString>("local");
    QTest::addColumn<QString>("remote");
    QTest::addColumn<bool>("switchLanguage");

    QTest::newRow("no areas yet") << 0 << QString() << QString() << false;
    QTest::newRow("default map") << 4 << QString() << QString() << false;
    QTest::newRow("edited and read") << 4 << "Map=00|03|03|01"
                                     << "Map=00|02|01|01" << false;
    QTest::newRow("area count changed") << 12 << "Map=00|11|10|09|08|07|06|05|04|03|02|01"
                                        << "Map=00|01|02|03|04|05|06|07|08|09|10|11" << false;
    // The columns keep the widths of the titles in the language the map arrived in.
    QTest::newRow("language switched") << 4 << "Map=00|03|03|01"
                                       << "Map=00|02|01|01" << true;
}

// The table takes the map when the panel is first shown or the map arrives: a panel the window
// kept hidden meanwhile must show it as one shown all along does.
void TestAreaInputMapWidget::shownLateAsIfShownThroughout()
{
    QFETCH(int, areas);
    QFETCH(QString, local);
    QFETCH(QString, remote);
    QFETCH(bool, switchLanguage);

    AreaInputMapWidget early;
    early.resize(400, 600);
    early.show();
    QVERIFY(QTest::qWaitForWindowExposed(&early));
    AreaInputMapWidget late;
    late.resize(400, 600);
    for (AreaInputMapWidget* map : {&early, &late}) {
        map->setAreaModel(m_areas.get());
        m_areas->setItemCount(areas);
        if (!remote.isEmpty()) {
            map->setRemoteContent(remote);
        }
        if (!local.isEmpty()) {
            map->setContent(local, {});
        }
    }
    const auto compare = [&] {
        late.show();
        QVERIFY(QTest::qWaitForWindowExposed(&late));
        // Taken before anything asks the panel for its table, which sets the table up too.
        const QImage latePicture =
            pictureWhenActive(late, late.findChild<AreaInputMapTableView*>());

        AreaInputMapTableView* shown = early.view();
        AreaInputMapTableView* shownLate = late.view();
        QCOMPARE(shownLate->model()->rowCount(), areas);
        for (int row = 0; row < areas; ++row) {
            QCOMPARE(shownLate->rowHeight(row), shown->rowHeight(row));
        }
        for (int column = 0; column < shown->model()->columnCount(); ++column) {
            QCOMPARE(shownLate->columnWidth(column), shown->columnWidth(column));
        }
        QCOMPARE(latePicture, pictureWhenActive(early, shown));
    };
    if (switchLanguage) {
        QVERIFY(withJapanese(compare));
    } else {
        compare();
    }
}

void TestAreaInputMapWidget::buttonsFollowTheMap()
{
    AreaInputMapWidget map;
    map.setAreaModel(m_areas.get());
    auto* reset = map.findChild<QToolButton*>(QStringLiteral("resetButton"));
    auto* byDefault = map.findChild<QToolButton*>(QStringLiteral("defaultButton"));
    auto* read = map.findChild<QToolButton*>(QStringLiteral("readButton"));
    auto* write = map.findChild<QToolButton*>(QStringLiteral("writeButton"));
    QVERIFY(reset && byDefault && read && write);
    QVERIFY(!reset->isEnabled());
    QVERIFY(!byDefault->isEnabled());
    // Without a sensor there is nothing to read from or write to.
    QVERIFY(!read->isEnabled());
    QVERIFY(!write->isEnabled());

    map.setContent(QStringLiteral("Map=00|02|02|03"), {});
    QVERIFY(reset->isEnabled());
    QVERIFY(byDefault->isEnabled());
    reset->click();
    QCOMPARE(map.content(), QStringLiteral("Map=00|01|02|03"));
    QVERIFY(!reset->isEnabled());
    QVERIFY(!byDefault->isEnabled());

    // The sensor's map differs: Reset takes it, Default goes back.
    map.setRemoteContent(QStringLiteral("Map=00|02|02|03"));
    QVERIFY(reset->isEnabled());
    QVERIFY(!byDefault->isEnabled());
    reset->click();
    QCOMPARE(map.content(), QStringLiteral("Map=00|02|02|03"));
    QVERIFY(byDefault->isEnabled());
    QSignalSpy changed(&map, &AreaInputMapWidget::areaInputMapChanged);
    byDefault->click();
    QCOMPARE(map.content(), QStringLiteral("Map=00|01|02|03"));
    QVERIFY(!byDefault->isEnabled());
    QVERIFY(map.isDirty());
    QVERIFY(changed.count() >= 1);
}

void TestAreaInputMapWidget::withoutModels()
{
    AreaInputMapWidget map;
    map.setAreaModel(m_areas.get());
    map.setContent(QStringLiteral("Map=00|02|02|03"), {});

    // A null area model leaves the map as it is, but offers no area to pick.
    map.setAreaModel(nullptr);
    QCOMPARE(map.delegate()->areaCount(), 0);
    QCOMPARE(map.content(), QStringLiteral("Map=00|02|02|03"));

    map.setMapTableModel(nullptr);
    QVERIFY(map.isDefault());
    QVERIFY(!map.isDirty());
    QCOMPARE(map.remoteArea(1), 0);
    QCOMPARE(map.content(), QStringLiteral("Map="));
    QSignalSpy changed(&map, &AreaInputMapWidget::areaInputMapChanged);
    map.setContent(QStringLiteral("Map=00|01|02|03"), {});
    map.defaultSettings();
    map.initSettings();
    QCOMPARE(changed.count(), 0);
}

void TestAreaInputMapWidget::projectRestoresTheMap_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("map");

    QTest::newRow("arax") << "round.arax"
                          << "Map=00|03|03|01|07|02";
    QTest::newRow("arx, numbers the sensor would refuse") << "ROUND.ARX"
                                                          << "Map=00|123|-1|01|04|05";
}

void TestAreaInputMapWidget::projectRestoresTheMap()
{
    QFETCH(QString, name);
    QFETCH(QString, map);
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    Project project(6);
    AreaInputMapWidget panel;
    panel.setAreaModel(&project.areas);
    project.manager.setAreaInputMapModel(&panel);
    panel.setContent(map, {});
    QCOMPARE(panel.content(), map);

    const QString path = directory.filePath(name);
    QVERIFY(project.manager.saveProject(path));
    panel.setContent(QStringLiteral("Map=00|05|04|03|02|01"), {});
    panel.setRemoteContent(QStringLiteral("Map=00|05|04|03|02|01"));

    QVERIFY(project.manager.openProject(path));
    QCOMPARE(panel.content(), map);
    // Opened without a sensor, the project's map is the reference for later edits.
    QVERIFY(!panel.isDirty());
    QCOMPARE(panel.remoteArea(1), panel.localArea(1));
}

QTEST_MAIN(TestAreaInputMapWidget)
#include "tst_areainputmapwidget.moc"
