// Area and region parameter descriptions from a sensor profile that ask for billions of
// allowed values: a slip in the profile aborted the program (two billion generated values
// reserved at once) or grew past 10 GB (a range to the top of int listed value by value).
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>
#include <limits>

#include "areas/areaobject.h"
#include "areas/regionfactory.h"
#include "areas/regionobject.h"
#include "framework/parametersmodel.h"

namespace {

const QByteArray kAreaParameters = R"([
    {"name": "Count", "default_value": 0, "values": {"items_count": 2000000000}},
    {"name": "Mode", "default_value": 0, "values": [{"value": 0}, {"value": 1}]}
])";
const QByteArray kRegionParameters = R"([
    {"title": "limits", "items": [
        {"name": "Far", "default_value": 0, "values": [{"min": 0}, {"max": 2147483647}]}]}
])";

RegionObject* regionAt(const AreaObject& area, int index)
{
    return qobject_cast<RegionObject*>(area.at(index).data());
}

void prepare(AreaObject& area)
{
    area.setId(3);
    area.setMaxRange(5000);
    area.setParametersModel(QJsonDocument::fromJson(kAreaParameters).array());
    area.setRegionParametersModel(QJsonDocument::fromJson(kRegionParameters).array());
    area.setRegionCount(2);
}

}  // namespace

class TestBoundedParameters : public QObject
{
    Q_OBJECT

private slots:
    void hugeDescriptionsLoadAndRoundTrip();
};

void TestBoundedParameters::hugeDescriptionsLoadAndRoundTrip()
{
    const int top = std::numeric_limits<int>::max();
    RegionFactory factory;
    AreaObject area(nullptr, &factory);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Generated choice list of .* cut to"));
    prepare(area);
    QCOMPARE(area.size(), 2);

    ParametersModel* areaParameters = area.parametersManager().data();
    QVERIFY(areaParameters->isValid(QStringLiteral("Count"), 99999));
    QVERIFY(!areaParameters->isValid(QStringLiteral("Count"), 100000));
    areaParameters->setValue(QStringLiteral("Count"), 99999);
    ParametersModel* regionParameters = regionAt(area, 1)->parametersManager().data();
    QVERIFY(regionParameters->isValid(QStringLiteral("Far"), top));
    QVERIFY(!regionParameters->isValid(QStringLiteral("Far"), -1));
    regionParameters->setValue(QStringLiteral("Far"), top);

    AreaObject copy(nullptr, &factory);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Generated choice list of .* cut to"));
    prepare(copy);
    copy.setContent(area.content());
    QCOMPARE(copy.parametersManager()->value(QStringLiteral("Count")).toInt(), 99999);
    QCOMPARE(regionAt(copy, 1)->parametersManager()->value(QStringLiteral("Far")).toInt(), top);
    QCOMPARE(copy.content(), area.content());
}

QTEST_GUILESS_MAIN(TestBoundedParameters)
#include "tst_boundedparameters.moc"
