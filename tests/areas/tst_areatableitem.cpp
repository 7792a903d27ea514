// One row of the area table: which copies a masked setting reaches and in which order, the
// transfer between the edited and the sensor's copy, and the row's error and hidden flags.
#include <QSignalSpy>
#include <QtTest>

#include "areas/areaobject.h"
#include "areas/areapreview.h"
#include "areas/areatableitem.h"
#include "areas/regionfactory.h"
#include "areatablefixture.h"

using AreaTableFixture::polygonArea;
using AreaTableFixture::squareArea;

namespace {

enum class Setting
{
    MaxRange,
    RotationOffset,
    Content,
    Reset
};

QString stateOf(const AreaTableItem& item, AreaTableItem::AreaType type)
{
    return QStringLiteral("%1 %2 %3")
        .arg(item.content(type))
        .arg(item.area(type)->maxRange())
        .arg(item.preview(type)->rotationOffset());
}

// Applies the setting through the item and tells which copies it changed.
QPair<bool, bool> applyWithMask(AreaTableItem& item, Setting setting, AreaTableItem::AreaTypes mask)
{
    const QString local = stateOf(item, AreaTableItem::LocalAreaType);
    const QString remote = stateOf(item, AreaTableItem::RemoteAreaType);
    switch (setting) {
        case Setting::MaxRange:
            item.setMaxRange(4321, mask);
            break;
        case Setting::RotationOffset:
            item.setRotationOffset(90, mask);
            break;
        case Setting::Content:
            item.setContent(polygonArea(), mask);
            break;
        case Setting::Reset:
            item.reset(mask);
            break;
    }
    return {stateOf(item, AreaTableItem::LocalAreaType) != local,
            stateOf(item, AreaTableItem::RemoteAreaType) != remote};
}

}  // namespace

Q_DECLARE_METATYPE(Setting)
Q_DECLARE_METATYPE(AreaTableItem::AreaTypes)

class TestAreaTableItem : public QObject
{
    Q_OBJECT

private slots:
    void idsAndEnabledFlags_data();
    void idsAndEnabledFlags();
    void maskSelectsCopies_data();
    void maskSelectsCopies();
    void servingOrder_data();
    void servingOrder();
    void contentKeepsTheIdAndSkipsEqualCopies();
    void localToRemote();
    void remoteToLocalRestartsBothHistories();
    void errorMark_data();
    void errorMark();
    void hiddenFlag();
    void rotationIsRefusedForBothCopies();

private:
    void fill(AreaTableItem& item, int id);
    RegionFactory m_factory;
};

void TestAreaTableItem::fill(AreaTableItem& item, int id)
{
    item.setId(id);
    item.setRegionCount(1);
    item.setContent(squareArea(id));
}

void TestAreaTableItem::idsAndEnabledFlags_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QVector<int>>("demo");
    QTest::addColumn<bool>("localEnabled");

    QTest::newRow("new item") << 0 << QVector<int>() << false;
    QTest::newRow("ordinary area") << 4 << QVector<int>() << true;
    QTest::newRow("output-demo area") << 4 << QVector<int>{4} << false;
}

void TestAreaTableItem::idsAndEnabledFlags()
{
    QFETCH(int, id);
    QFETCH(QVector<int>, demo);
    QFETCH(bool, localEnabled);

    AreaTableItem item(nullptr, &m_factory);
    item.setOutputDemoAreas(demo);
    if (id != 0) {
        item.setId(id);
    }
    QCOMPARE(item.id(AreaTableItem::LocalAreaType), id);
    QCOMPARE(item.id(AreaTableItem::RemoteAreaType), id);
    QCOMPARE(item.area(AreaTableItem::LocalAreaType)->isEnabled(), localEnabled);
    QVERIFY(!item.area(AreaTableItem::RemoteAreaType)->isEnabled());
}

void TestAreaTableItem::maskSelectsCopies_data()
{
    QTest::addColumn<Setting>("setting");
    QTest::addColumn<AreaTableItem::AreaTypes>("mask");
    QTest::addColumn<bool>("local");
    QTest::addColumn<bool>("remote");

    const QVector<QPair<const char*, Setting>> settings{{"max range", Setting::MaxRange},
                                                        {"rotation", Setting::RotationOffset},
                                                        {"content", Setting::Content},
                                                        {"reset", Setting::Reset}};
    using Types = AreaTableItem::AreaTypes;
    for (const auto& setting : settings) {
        const QByteArray name(setting.first);
        QTest::newRow(name + ", local")
            << setting.second << Types(AreaTableItem::LocalAreaType) << true << false;
        QTest::newRow(name + ", remote")
            << setting.second << Types(AreaTableItem::RemoteAreaType) << false << true;
        QTest::newRow(name + ", all")
            << setting.second << Types(AreaTableItem::AllAreaType) << true << true;
        QTest::newRow(name + ", both bits") << setting.second << Types(3) << true << true;
        QTest::newRow(name + ", no copy bit") << setting.second << Types(4) << false << false;
    }
}

void TestAreaTableItem::maskSelectsCopies()
{
    QFETCH(Setting, setting);
    QFETCH(AreaTableItem::AreaTypes, mask);
    QFETCH(bool, local);
    QFETCH(bool, remote);

    AreaTableItem item(nullptr, &m_factory);
    fill(item, 3);
    const auto changed = applyWithMask(item, setting, mask);
    QCOMPARE(changed.first, local);
    QCOMPARE(changed.second, remote);
}

void TestAreaTableItem::servingOrder_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QStringList>("order");

    const QStringList localFirst{"local", "remote"};
    const QStringList remoteFirst{"remote", "local"};
    QTest::newRow("id") << "id" << localFirst;
    QTest::newRow("max range") << "maxRange" << localFirst;
    QTest::newRow("content") << "content" << remoteFirst;
    QTest::newRow("range resolution") << "rangeResolution" << remoteFirst;
    QTest::newRow("colour model") << "colorModel" << remoteFirst;
}

void TestAreaTableItem::servingOrder()
{
    QFETCH(QString, setting);
    QFETCH(QStringList, order);

    AreaTableItem item(nullptr, &m_factory);
    fill(item, 3);
    QStringList served;
    const QVector<QPair<QString, AreaObject*>> copies{
        {"local", item.area(AreaTableItem::LocalAreaType).data()},
        {"remote", item.area(AreaTableItem::RemoteAreaType).data()}};
    for (const auto& copy : copies) {
        const QString name = copy.first;
        auto record = [&served, name]() { served.append(name); };
        connect(copy.second, &AreaObject::idChanged, this, record);
        connect(copy.second, &AreaObject::maxRangeChanged, this, record);
        connect(copy.second, &AreaObject::rangeResolutionChanged, this, record);
        connect(copy.second, &AreaObject::regionColorModelChanged, this, record);
        if (setting == "content") {
            connect(copy.second, &AreaObject::areachanged, this, record);
        }
    }
    if (setting == "id") {
        item.setId(5);
    } else if (setting == "maxRange") {
        item.setMaxRange(2500);
    } else if (setting == "content") {
        item.setContent(polygonArea());
    } else if (setting == "rangeResolution") {
        item.setRangeResolution(10);
    } else {
        item.setRegionColorModel(QJsonArray{QJsonObject{{"b", 255}}});
    }
    served.removeDuplicates();
    QCOMPARE(served, order);
}

void TestAreaTableItem::contentKeepsTheIdAndSkipsEqualCopies()
{
    AreaTableItem item(nullptr, &m_factory);
    fill(item, 3);
    item.setContent(squareArea(7), AreaTableItem::LocalAreaType);
    QCOMPARE(item.id(AreaTableItem::LocalAreaType), 3);
    QCOMPARE(item.id(AreaTableItem::RemoteAreaType), 3);

    QSignalSpy changed(&item, &AreaTableItem::areaChanged);
    item.setContent(item.content(AreaTableItem::RemoteAreaType), AreaTableItem::RemoteAreaType);
    QCOMPARE(changed.count(), 0);
}

void TestAreaTableItem::localToRemote()
{
    AreaTableItem item(nullptr, &m_factory);
    fill(item, 3);
    QSignalSpy changed(&item, &AreaTableItem::areaChanged);
    item.localToRemoteArea();
    QCOMPARE(changed.count(), 0);

    item.setContent(polygonArea(), AreaTableItem::LocalAreaType);
    item.setParameterGlobal(true, AreaTableItem::LocalAreaType);
    QVERIFY(item.isChanged());
    changed.clear();
    item.localToRemoteArea();
    QVERIFY(!item.isChanged());
    const auto remote = item.area(AreaTableItem::RemoteAreaType);
    QVERIFY(!remote->isEnabled());
    QVERIFY(!remote->globalParams());
    QVERIFY(!changed.isEmpty());
    for (const QList<QVariant>& arguments : qAsConst(changed)) {
        QCOMPARE(arguments.at(0).value<AreaTableItem::AreaType>(), AreaTableItem::RemoteAreaType);
    }
}

void TestAreaTableItem::remoteToLocalRestartsBothHistories()
{
    AreaTableItem item(nullptr, &m_factory);
    fill(item, 3);
    item.setContent(polygonArea(), AreaTableItem::LocalAreaType);
    item.setContent(polygonArea(), AreaTableItem::RemoteAreaType);
    item.setContent(squareArea(), AreaTableItem::LocalAreaType);
    const auto local = item.area(AreaTableItem::LocalAreaType);
    QVERIFY(local->canUndo());

    item.remoteToLocalArea();
    QVERIFY(!item.isChanged());
    QVERIFY(local->isEnabled());
    QVERIFY(!local->canUndo());
    QVERIFY(!item.area(AreaTableItem::RemoteAreaType)->canUndo());
}

void TestAreaTableItem::errorMark_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("errorAfterEdit");

    QTest::newRow("first edit clears the mark") << false << false;
    QTest::newRow("a locked mark survives edits") << true << true;
}

void TestAreaTableItem::errorMark()
{
    QFETCH(bool, locked);
    QFETCH(bool, errorAfterEdit);

    AreaTableItem item(nullptr, &m_factory);
    fill(item, 3);
    QSignalSpy errors(&item, &AreaTableItem::errorChanged);
    item.setError(true);
    QCOMPARE(errors.count(), 1);
    if (locked) {
        item.lockErrorState();
        item.setError(false);
        QVERIFY(item.error());
    }
    errors.clear();
    item.setContent(polygonArea(), AreaTableItem::LocalAreaType);
    QCOMPARE(item.error(), errorAfterEdit);
    QCOMPARE(errors.count(), errorAfterEdit ? 0 : 1);

    item.unlockErrorState();
    item.setContent(squareArea(), AreaTableItem::LocalAreaType);
    QVERIFY(!item.error());
}

void TestAreaTableItem::hiddenFlag()
{
    AreaTableItem item(nullptr, &m_factory);
    QSignalSpy hidden(&item, &AreaTableItem::hiddenChanged);
    item.setHidden(true);
    item.setHidden(true);
    QVERIFY(item.isHidden());
    QCOMPARE(hidden.count(), 1);
}

void TestAreaTableItem::rotationIsRefusedForBothCopies()
{
    AreaTableItem item(nullptr, &m_factory);
    item.setMaxRange(5000);
    item.setSupportsDetached(true);
    fill(item, 3);
    item.setContent(polygonArea(3), AreaTableItem::LocalAreaType);
    item.setContent(QStringLiteral("Area=3\nType=3:Shift=500,0:Points=0,2000|-1000,2000"),
                    AreaTableItem::RemoteAreaType);
    const QString local = item.content(AreaTableItem::LocalAreaType);
    const QString remote = item.content(AreaTableItem::RemoteAreaType);
    // The local copy turned before the remote one refused.
    QVERIFY(!item.rotate(90));
    QCOMPARE(item.content(AreaTableItem::LocalAreaType), local);
    QCOMPARE(item.content(AreaTableItem::RemoteAreaType), remote);
    QVERIFY(item.rotate(90, AreaTableItem::LocalAreaType));
    QVERIFY(item.content(AreaTableItem::LocalAreaType) != local);
}

QTEST_MAIN(TestAreaTableItem)
#include "tst_areatableitem.moc"
