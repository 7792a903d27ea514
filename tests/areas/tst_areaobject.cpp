// An area and its regions: ids and the enabled flag, region creation and colours, settings
// passed on to the regions, shared parameters, the section mode and undo/redo.
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>
#include <functional>

#include "areas/areaobject.h"
#include "areas/regionfactory.h"
#include "areas/regionobject.h"
#include "framework/parametersmodel.h"

namespace {

const QByteArray kAreaParametersWithMode = R"([
    {"name": "Mode", "default_value": 0, "values": [{"value": 0}, {"value": 1}]},
    {"name": "Delay", "default_value": 0, "values": [{"value": 0}, {"value": 5}]}
])";
const QByteArray kAreaParametersWithoutMode = R"([
    {"name": "Delay", "default_value": 0, "values": [{"value": 0}, {"value": 5}]}
])";
const QByteArray kRegionParameters = R"([
    {"name": "Speed", "default_value": 1, "values": [{"value": 1}, {"value": 2}, {"value": 3}]}
])";

QJsonArray json(const QByteArray& text)
{
    return QJsonDocument::fromJson(text).array();
}

void prepare(AreaObject& area, int id = 1)
{
    area.setId(id);
    area.setMaxRange(5000);
    area.setFieldOfView(QPainterPath());
}

RegionObject* regionAt(const AreaObject& area, int index)
{
    return qobject_cast<RegionObject*>(area.at(index).data());
}

}  // namespace

using RegionEdit = std::function<void(AreaObject&)>;
Q_DECLARE_METATYPE(RegionEdit)

class TestAreaObject : public QObject
{
    Q_OBJECT

private slots:
    void newAreaIsTheLaserOffArea();
    void idOfAnOutputDemoAreaDisables();
    void regionCountAndColours_data();
    void regionCountAndColours();
    void unchangedRegionCountSignalsNothing();
    void maxSections_data();
    void maxSections();
    void settingsReachEveryRegion();
    void regionsMadeLaterKeepTheSensorSupport();
    void regionsAddedLaterStartAsMaskingRegions();
    void sectionLinesStayOnAMaskingSensor_data();
    void sectionLinesStayOnAMaskingSensor();
    void rangeResolutionMustBePositive_data();
    void rangeResolutionMustBePositive();
    void dependencyType();
    void globalParameters();
    void copyKeepsTheOutputDemoList();
    void modeParameterFollowsSectionedRegions();
    void parameterEditWithoutModeKeepsSections();
    void undoRedoOfRegionEdits();
    void undoOfSwitchToSectionsIsOneStep();
    void continuousOperationRecordsNoSnapshot();
    void unchangedTextKeepsTheRedoSteps();
    void dependentsFollowAnEditOnce_data();
    void dependentsFollowAnEditOnce();
    void chainOutlinesFollowEveryEdit_data();
    void chainOutlinesFollowEveryEdit();
    void rotationIsRefusedWhole();
};

void TestAreaObject::newAreaIsTheLaserOffArea()
{
    AreaObject area;
    QCOMPARE(area.id(), 0);
    QVERIFY(area.isLaserOff());
    QVERIFY(area.isLaserOffOrOutputDemo());
    QCOMPARE(area.label(), QStringLiteral("0"));
    QSignalSpy enabled(&area, &AreaObject::enabledChanged);
    area.setEnabled(true);
    QVERIFY(!area.isEnabled());
    QCOMPARE(enabled.count(), 1);
    QCOMPARE(enabled.at(0).at(0).toBool(), false);
}

void TestAreaObject::idOfAnOutputDemoAreaDisables()
{
    AreaObject area;
    area.setOutputDemo({3});
    area.setId(5);
    area.setEnabled(true);
    QVERIFY(area.isEnabled());

    QStringList order;
    connect(&area, &AreaObject::enabledChanged, this,
            [&order](bool state) { order.append(state ? "enabled" : "disabled"); });
    connect(&area, &AreaObject::idChanged, this,
            [&order](int id) { order.append(QString::number(id)); });
    area.setId(3);
    QCOMPARE(order, QStringList({"disabled", "3"}));
    QVERIFY(!area.isEnabled());
    QCOMPARE(area.label(), QStringLiteral("3"));
}

void TestAreaObject::regionCountAndColours_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("emptyModel");
    QTest::addColumn<QVector<QColor>>("colours");

    QTest::newRow("yellow, orange, red")
        << 3 << false
        << QVector<QColor>{QColor(255, 255, 0, 180), QColor(255, 165, 0, 180),
                           QColor(255, 0, 0, 180)};
    QTest::newRow("red again beyond the model")
        << 4 << false
        << QVector<QColor>{QColor(255, 255, 0, 180), QColor(255, 165, 0, 180),
                           QColor(255, 0, 0, 180), QColor(255, 0, 0, 180)};
    QTest::newRow("empty model gives invalid colours")
        << 2 << true << QVector<QColor>{QColor(), QColor()};
}

void TestAreaObject::regionCountAndColours()
{
    QFETCH(int, count);
    QFETCH(bool, emptyModel);
    QFETCH(QVector<QColor>, colours);

    RegionFactory factory;
    AreaObject area(nullptr, &factory);
    if (emptyModel) {
        area.setRegionColorModel(QJsonArray());
    }
    area.setRegionCount(count);
    QCOMPARE(area.size(), count);
    for (int i = 0; i < count; ++i) {
        QCOMPARE(area.at(i)->id(), i);
        QCOMPARE(area.at(i)->color(), colours.at(i));
    }
}

void TestAreaObject::unchangedRegionCountSignalsNothing()
{
    RegionFactory factory;
    AreaObject area(nullptr, &factory);
    prepare(area);
    area.setRegionCount(2);
    QSignalSpy changed(&area, &AreaObject::areachanged);
    area.setRegionCount(2);
    QCOMPARE(changed.count(), 0);

    area.setRegionCount(3);
    QCOMPARE(changed.count(), 1);
    QVERIFY(!area.canUndo());
    QVERIFY(!area.canRedo());
}

void TestAreaObject::maxSections_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVector<int>>("expected");

    QTest::newRow("per region") << "2;4" << QVector<int>{2, 4, 7};
    QTest::newRow("hexadecimal") << "10;A" << QVector<int>{16, 10, 7};
    QTest::newRow("separators only change nothing") << ";;" << QVector<int>{7, 7, 7};
}

void TestAreaObject::maxSections()
{
    QFETCH(QString, text);
    QFETCH(QVector<int>, expected);

    RegionFactory factory;
    AreaObject area(nullptr, &factory);
    area.setRegionCount(3);
    area.forEachRegion([](AbstractRegionObject* region) { region->setMaxSections(7); });
    QSignalSpy changed(&area, &AreaObject::maxSectionsChanged);
    area.setMaxSections(text);
    QCOMPARE(changed.count(), 1);
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(area.at(i)->maxSections(), expected.at(i));
    }
}

void TestAreaObject::settingsReachEveryRegion()
{
    RegionFactory factory;
    AreaObject area(nullptr, &factory);
    area.setRegionCount(2);
    QPainterPath field;
    field.addRect(-100, -100, 200, 200);
    QSignalSpy changed(&area, &AreaObject::areachanged);
    area.setFieldOfView(field);
    area.setMaxRange(4000);
    area.setMinRange(100);
    area.setSupportsDetached(true);
    area.setRangeResolution(10);
    QCOMPARE(changed.count(), 5);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(area.at(i)->fieldOfView(), field);
        QCOMPARE(area.at(i)->maxRange(), 4000.0);
        QCOMPARE(area.at(i)->minRange(), 100.0);
        QVERIFY(area.at(i)->supportsDetached());
        QCOMPARE(area.at(i)->rangeResolution(), 10.0);
    }
    // A region added later starts with the same settings.
    area.setRegionCount(3);
    QCOMPARE(area.at(2)->maxRange(), 4000.0);
    QCOMPARE(area.at(2)->rangeResolution(), 10.0);
}

// A region made when a text grew the area did not know that the sensor has masking and
// sectioned regions: the text's masking regions came back plain.
void TestAreaObject::regionsMadeLaterKeepTheSensorSupport()
{
    RegionFactory factory;
    AreaObject area(nullptr, &factory);
    prepare(area);
    area.setRegionCount(1);
    area.setExcludedSupport(true);
    area.setSectionsSupport(true);
    area.setMaxSections(QStringLiteral("1;2;3"));
    area.setContent(
        QStringLiteral("Area=1\nType=3:Id=0:Shift=0,0:Points=0,0\n"
                       "Type=67:Id=1:Shift=0,0:Points=0,0\n"
                       "Type=67:Id=2:Shift=0,0:Points=0,0"));
    QCOMPARE(area.size(), 3);
    for (int i = 1; i < 3; ++i) {
        const RegionObject* region = regionAt(area, i);
        QVERIFY(region->excludedSupport());
        QVERIFY(region->sectionsSupport());
        QCOMPARE(region->maxSections(), i + 1);
        QCOMPARE(int(region->typeValue()), 67);
    }
}

// An area that gained regions on a sensor with masking regions gave them plain: a new project
// then reset those regions to plain polygons where every other area's were masking regions.
void TestAreaObject::regionsAddedLaterStartAsMaskingRegions()
{
    RegionFactory factory;
    AreaObject whole(nullptr, &factory);
    prepare(whole);
    whole.setRegionCount(3);
    whole.setExcludedSupport(true);

    AreaObject grown(nullptr, &factory);
    prepare(grown);
    grown.setRegionCount(1);
    grown.setExcludedSupport(true);
    grown.setRegionCount(3);
    QCOMPARE(grown.content(), whole.content());
    QCOMPARE(int(regionAt(grown, 0)->typeValue()), int(RegionType::PolygonType));
    QCOMPARE(int(regionAt(grown, 2)->typeValue()), int(RegionType::ExcludedPolygonType));

    // The reset a new project gives keeps them masking regions.
    grown.reset();
    whole.reset();
    QCOMPARE(grown.content(), whole.content());
    QCOMPARE(int(regionAt(grown, 1)->typeValue()), int(RegionType::ExcludedPolygonType));
}

void TestAreaObject::sectionLinesStayOnAMaskingSensor_data()
{
    QTest::addColumn<bool>("supportFirst");
    QTest::newRow("text read on a sensor with masking regions") << true;
    QTest::newRow("sensor with masking regions connected later") << false;
}

// A sectioned area's section lines (as an old project imports them) turned into masking
// rectangles on a sensor that has masking regions; the next parameter edit then applied the
// section mode, which allows no masking region there, and left straight lines with no points.
void TestAreaObject::sectionLinesStayOnAMaskingSensor()
{
    QFETCH(bool, supportFirst);
    const QString text = QStringLiteral(
        "Area=2\nType=35:Id=0:Shift=0,0:Sections=0,600|0,700|0,1000|0,2000|0,3000:"
        "Points=0,0|-800,900|-800,2500|0,3000|800,2500|800,900|0,0\n"
        "Type=18:Id=1:Shift=0,0:Sections=0,0:Points=0,600\n"
        "Type=18:Id=2:Shift=0,0:Sections=0,0:Points=0,700");
    RegionFactory factory;
    const auto made = [&factory](AreaObject& area) {
        prepare(area, 2);
        area.setParametersModel(json(kAreaParametersWithMode));
        area.setRegionCount(3);
        area.setSectionsSupport(true);
        area.setMaxSections(QStringLiteral("7;7;7"));
    };
    AreaObject plain(nullptr, &factory);
    made(plain);
    plain.setContent(text);
    const QString expected = plain.content();
    QCOMPARE(int(regionAt(plain, 1)->typeValue()), int(RegionType::StraightType));

    AreaObject area(nullptr, &factory);
    made(area);
    if (supportFirst) {
        area.setExcludedSupport(true);
        area.setContent(text);
    } else {
        area.setContent(text);
        area.setExcludedSupport(true);
    }
    QCOMPARE(area.content(), expected);
    // A parameter edit applies the section mode again; it changes no region.
    area.parametersManager()->setValue(QStringLiteral("Delay"), 5);
    QCOMPARE(int(regionAt(area, 1)->typeValue()), int(RegionType::StraightType));
    QCOMPARE(int(regionAt(area, 2)->typeValue()), int(RegionType::StraightType));
    QCOMPARE(regionAt(area, 1)->points(), regionAt(plain, 1)->points());
    QCOMPARE(regionAt(area, 2)->points(), regionAt(plain, 2)->points());
    // Sections off again: the regions after the first are the sensor's masking regions.
    area.parametersManager()->setValue(QStringLiteral("Mode"), 0);
    area.setExcludedSupport(true);
    QCOMPARE(int(regionAt(area, 1)->typeValue()) & RegionType::kExcludedBit,
             RegionType::kExcludedBit);
}

void TestAreaObject::rangeResolutionMustBePositive_data()
{
    QTest::addColumn<double>("resolution");
    QTest::newRow("zero") << 0.0;
    QTest::newRow("negative") << -1.0;
}

void TestAreaObject::rangeResolutionMustBePositive()
{
    QFETCH(double, resolution);
    RegionFactory factory;
    AreaObject area(nullptr, &factory);
    area.setRegionCount(1);
    QSignalSpy changed(&area, &AreaObject::rangeResolutionChanged);
    area.setRangeResolution(resolution);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(area.rangeResolution(), 1.0);
    QCOMPARE(area.at(0)->rangeResolution(), 1.0);
}

void TestAreaObject::dependencyType()
{
    RegionFactory factory;
    AreaObject area(nullptr, &factory);
    prepare(area);
    area.setRegionCount(1);
    QVERIFY(area.isDependencyType());
    area.setRegionCount(2);
    QVERIFY(!area.isDependencyType());
    regionAt(area, 1)->setType(RegionType::StraightType);
    QVERIFY(area.isDependencyType());
}

void TestAreaObject::globalParameters()
{
    RegionFactory factory;
    AreaObject area(nullptr, &factory);
    prepare(area);
    area.setRegionParametersModel(json(kRegionParameters));
    area.setRegionCount(2);
    area.setGlobalParams(true);

    regionAt(area, 1)->parametersManager()->setValue(QStringLiteral("Speed"), 3);
    QVERIFY(area.isRegionParametersGlobalCompatible());
    QCOMPARE(regionAt(area, 1)->parametersContent(), QStringList{"Speed=1"});

    regionAt(area, 0)->parametersManager()->setValue(QStringLiteral("Speed"), 2);
    QCOMPARE(regionAt(area, 1)->parametersContent(), QStringList{"Speed=2"});
}

void TestAreaObject::copyKeepsTheOutputDemoList()
{
    RegionFactory factory;
    AreaObject source(nullptr, &factory);
    prepare(source, 4);
    source.setRegionCount(2);
    regionAt(source, 1)->addVertex(QPointF(1500, 300));
    AreaObject target(nullptr, &factory);
    target.setOutputDemo({7});

    target = source;
    QCOMPARE(target.outputDemo(), QVector<int>{7});
    QCOMPARE(target.id(), 4);
    QCOMPARE(target.size(), 2);
    QCOMPARE(target.content(), source.content());
}

void TestAreaObject::modeParameterFollowsSectionedRegions()
{
    RegionFactory factory;
    AreaObject area(nullptr, &factory);
    prepare(area);
    area.setParametersModel(json(kAreaParametersWithMode));
    area.setRegionCount(2);
    area.setSectionsSupport(true);

    regionAt(area, 0)->setType(RegionType::PolygonMultiType);
    QCOMPARE(area.parametersManager()->value(QStringLiteral("Mode")).toInt(), 1);

    // A mode read from outside switches the kinds through the factory.
    area.parametersManager()->setValue(QStringLiteral("Mode"), 0);
    QCOMPARE(int(regionAt(area, 0)->typeValue()), int(RegionType::PolygonType));
}

void TestAreaObject::parameterEditWithoutModeKeepsSections()
{
    // Without a "Mode" parameter every parameter edit applied mode 0 and lost the sections.
    RegionFactory factory;
    AreaObject area(nullptr, &factory);
    prepare(area);
    area.setParametersModel(json(kAreaParametersWithoutMode));
    area.setRegionCount(1);
    area.setSectionsSupport(true);
    regionAt(area, 0)->setType(RegionType::PolygonMultiType);

    area.parametersManager()->setValue(QStringLiteral("Delay"), 5);
    QCOMPARE(int(regionAt(area, 0)->typeValue()), int(RegionType::PolygonMultiType));
}

void TestAreaObject::undoRedoOfRegionEdits()
{
    RegionFactory factory;
    AreaObject area(nullptr, &factory);
    prepare(area);
    area.setRegionCount(1);
    const QString start = area.content();
    regionAt(area, 0)->addVertex(QPointF(1000, 0));
    const QString edited = area.content();
    QVERIFY(area.canUndo());

    area.undo();
    QCOMPARE(area.content(), start);
    QVERIFY(area.canRedo());
    area.redo();
    QCOMPARE(area.content(), edited);

    // The laser-off area keeps no history the user could step through.
    area.setId(0);
    QVERIFY(!area.canUndo());
}

void TestAreaObject::undoOfSwitchToSectionsIsOneStep()
{
    // The snapshot used to be taken before the mode followed the regions, so one undo landed on
    // a text whose mode switched the regions straight back.
    RegionFactory factory;
    AreaObject area(nullptr, &factory);
    prepare(area);
    area.setParametersModel(json(kAreaParametersWithMode));
    area.setRegionCount(1);
    area.setSectionsSupport(true);
    const QString start = area.content();
    regionAt(area, 0)->setType(RegionType::PolygonMultiType);

    area.undo();
    QCOMPARE(area.content(), start);
    QCOMPARE(int(regionAt(area, 0)->typeValue()), int(RegionType::PolygonType));
}

void TestAreaObject::continuousOperationRecordsNoSnapshot()
{
    RegionFactory factory;
    AreaObject area(nullptr, &factory);
    prepare(area);
    area.setRegionCount(1);
    area.at(0)->setContinuousOperation(true);
    regionAt(area, 0)->addVertex(QPointF(1000, 0));
    QVERIFY(!area.canUndo());
    area.at(0)->setContinuousOperation(false);
    regionAt(area, 0)->addVertex(QPointF(1000, 500));
    QVERIFY(area.canUndo());
}

void TestAreaObject::unchangedTextKeepsTheRedoSteps()
{
    // A notice that changed nothing (here: a setting the text does not hold) dropped the steps
    // the user could still redo.
    RegionFactory factory;
    AreaObject area(nullptr, &factory);
    prepare(area);
    area.setRegionCount(1);
    regionAt(area, 0)->addVertex(QPointF(1000, 0));
    const QString edited = area.content();
    area.undo();
    QVERIFY(area.canRedo());

    area.setSectionsSupport(true);
    regionAt(area, 0)->setContinuousOperation(true);
    QVERIFY(area.canRedo());
    area.redo();
    QCOMPARE(area.content(), edited);
}

void TestAreaObject::dependentsFollowAnEditOnce_data()
{
    QTest::addColumn<int>("regions");
    QTest::newRow("three regions") << 3;
    // The last one followed 2048 times.
    QTest::newRow("twelve regions") << 12;
}

void TestAreaObject::dependentsFollowAnEditOnce()
{
    QFETCH(int, regions);
    RegionFactory factory;
    AreaObject area(nullptr, &factory);
    prepare(area);
    QPainterPath field;
    field.addRect(-5000, -5000, 10000, 10000);
    area.setFieldOfView(field);
    area.setRegionCount(regions);
    QString text = QStringLiteral("Area=1\nType=3:Points=-1500,2000|0,3500|1500,2000|0,0");
    for (int i = 1; i < regions; ++i) {
        text += QStringLiteral("\nType=17:Points=0,%1").arg(3000 - 100 * i);
    }
    area.setContent(text);

    QVector<int> notices(regions, 0);
    for (int i = 0; i < regions; ++i) {
        connect(area.at(i).data(), &AbstractRegionObject::regionChanged, this,
                [&notices, i] { ++notices[i]; });
    }
    // The master's farthest vertex now lies 2500 mm away, nearer than every fan.
    regionAt(area, 0)->moveVertex(1, QPointF(2000, 0));

    QCOMPARE(notices, QVector<int>(regions, 1));
    // Every fan followed the new reach of the one before it: the area reads back as it stands.
    for (int i = 1; i < regions; ++i) {
        QVERIFY(regionAt(area, i)->vertexAt(0).x() <= 2500);
    }
    AreaObject copy(nullptr, &factory);
    prepare(copy);
    copy.setFieldOfView(field);
    copy.setContent(area.content());
    QCOMPARE(copy.content(), area.content());
}

void TestAreaObject::chainOutlinesFollowEveryEdit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<RegionEdit>("edit");
    const QString fans = QStringLiteral(
        "Area=1\nType=3:Points=-1500,2000|0,3500|1500,2000|0,0\nType=17:Points=0,3000\n"
        "Type=17:Points=0,2800\nType=17:Points=0,2600");
    const QString mixed = QStringLiteral(
        "Area=1\nType=3:Points=-1234,1001|1777,2999|0,3500\nType=19:Points=0,2555\n"
        "Type=19:Points=0,1111\nType=18:Points=0,900");
    const RegionEdit moveVertex = [](AreaObject& area) {
        regionAt(area, 0)->moveVertex(1, QPointF(2000, 0));
    };
    const RegionEdit removeVertex = [](AreaObject& area) { regionAt(area, 0)->removeVertex(1); };
    const RegionEdit shift = [](AreaObject& area) {
        regionAt(area, 0)->setCenter(QPoint(200, -100), false);
    };
    const RegionEdit newKind = [](AreaObject& area) {
        regionAt(area, 0)->setType(RegionType::ArcType);
    };
    const RegionEdit middleKind = [](AreaObject& area) {
        regionAt(area, 1)->setType(RegionType::RatioType);
    };
    const RegionEdit range = [](AreaObject& area) { area.setMaxRange(2200); };
    const RegionEdit content = [](AreaObject& area) {
        regionAt(area, 0)->setContent(QStringLiteral("Type=3:Points=-900,900|0,2100|900,900|0,0"));
    };
    const RegionEdit undo = [](AreaObject& area) {
        regionAt(area, 0)->moveVertex(1, QPointF(1500, 0));
        area.undo();
    };
    for (const auto& [name, text] :
         {std::make_pair("fans", fans), std::make_pair("mixed", mixed)}) {
        QTest::addRow("%s, a vertex moved", name) << text << moveVertex;
        QTest::addRow("%s, a vertex removed", name) << text << removeVertex;
        QTest::addRow("%s, the first region shifted", name) << text << shift;
        QTest::addRow("%s, the first region's kind changed", name) << text << newKind;
        QTest::addRow("%s, a middle region's kind changed", name) << text << middleKind;
        QTest::addRow("%s, the range shortened", name) << text << range;
        QTest::addRow("%s, the first region read from text", name) << text << content;
        QTest::addRow("%s, an edit undone", name) << text << undo;
    }
}

// Each region's outline is kept between edits and cut from its master's kept one: after any edit
// of the chain, every outline must be the one a fresh area of the same text draws.
void TestAreaObject::chainOutlinesFollowEveryEdit()
{
    QFETCH(QString, text);
    QFETCH(RegionEdit, edit);
    RegionFactory factory;
    AreaObject area(nullptr, &factory);
    prepare(area);
    area.setSupportsDetached(true);
    area.setRegionCount(4);
    area.setContent(text);
    // Every outline and path is made, and kept, before the edit.
    for (int i = 0; i < area.size(); ++i) {
        QVERIFY(!regionAt(area, i)->outline().isEmpty());
        regionAt(area, i)->path();
    }
    edit(area);

    AreaObject fresh(nullptr, &factory);
    prepare(fresh);
    fresh.setSupportsDetached(true);
    fresh.setMaxRange(area.maxRange());
    fresh.setRegionCount(4);
    fresh.setContent(area.content());
    QCOMPARE(fresh.content(), area.content());
    for (int i = 0; i < area.size(); ++i) {
        QCOMPARE(regionAt(area, i)->outline(), regionAt(fresh, i)->outline());
        QCOMPARE(regionAt(area, i)->path(), regionAt(fresh, i)->path());
    }
}

void TestAreaObject::rotationIsRefusedWhole()
{
    RegionFactory factory;
    AreaObject area(nullptr, &factory);
    prepare(area);
    area.setSupportsDetached(true);
    area.setRegionCount(2);
    area.setContent(
        QStringLiteral("Area=1\nType=3:Points=0,1000|-1000,1000\n"
                       "Type=3:Shift=500,0:Points=0,2000|-1000,2000"));
    const QString before = area.content();
    QVERIFY(!area.canRotate(90));
    // The shifted polygon used to turn its own trailing centre into a new point for ever.
    QVERIFY(!area.rotate(90));
    QCOMPARE(area.content(), before);
    QVERIFY(!regionAt(area, 1)->rotate(90));
    QCOMPARE(area.content(), before);

    regionAt(area, 1)->setCenter(QPoint(), true);
    QVERIFY(area.rotate(90));
    QCOMPARE(regionAt(area, 0)->points(), QVector<QPoint>({{0, 1000}, {-1000, 1000}, {0, 0}}));
}

QTEST_GUILESS_MAIN(TestAreaObject)
#include "tst_areaobject.moc"
