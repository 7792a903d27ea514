#include <QBrush>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

#include "app/applicationdirectory.h"
#include "app/sensorprofilemodel.h"
#include "loggedmessages.h"
#include "tools/scrambler/scrambledcontainer.h"

namespace {

const QString kRevision = QStringLiteral("3335");

QStringList column(const QAbstractItemModel& model, int section)
{
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row) {
        values.append(model.index(row, section).data().toString());
    }
    return values;
}

}  // namespace

class TestSensorProfileModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sortsByOrderThenTitle_data();
    void sortsByOrderThenTitle();
    void equalProfilesKeepFileNameOrder_data();
    void equalProfilesKeepFileNameOrder();
    void onlyProfileFilesAreLoaded();
    void table();
    void lookup_data();
    void lookup();
    void offeredProfiles();
    void missingPluginsFolder();

private:
    void addProfile(const QString& fileName, const QJsonObject& profile);
    QStringList titles() const;

    QScopedPointer<QTemporaryDir> m_dir;
};

void TestSensorProfileModel::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir(m_dir->path()).mkdir("plugins"));
    setApplicationDirectory(m_dir->path());
}

void TestSensorProfileModel::cleanup()
{
    setApplicationDirectory(QString());
}

void TestSensorProfileModel::addProfile(const QString& fileName, const QJsonObject& profile)
{
    QVERIFY(writeScrambledFile(m_dir->filePath("plugins/" + fileName),
                               QJsonDocument(profile).toJson()));
}

QStringList TestSensorProfileModel::titles() const
{
    QStringList result;
    const auto profiles = SensorProfileModel::loadProfiles(m_dir->filePath("plugins"));
    for (const QJsonObject& profile : profiles) {
        result.append(profile.value("title").toString());
    }
    return result;
}

void TestSensorProfileModel::sortsByOrderThenTitle_data()
{
    QTest::addColumn<QVariantList>("orders");
    QTest::addColumn<QStringList>("titlesInFiles");
    QTest::addColumn<QStringList>("sorted");

    // A null order stands for a profile without the key.
    QTest::newRow("by order") << QVariantList{3, 1, 2} << QStringList{"C", "A", "B"}
                              << QStringList{"A", "B", "C"};
    QTest::newRow("equal order by title")
        << QVariantList{1, 1, 0} << QStringList{"Zeta", "Alpha", "First"}
        << QStringList{"First", "Alpha", "Zeta"};
    QTest::newRow("missing order counts as 0")
        << QVariantList{1, QVariant(), -1} << QStringList{"One", "None", "Minus"}
        << QStringList{"Minus", "None", "One"};
    QTest::newRow("titles compare case-sensitively")
        << QVariantList{0, 0, 0} << QStringList{"beta", "Beta", "alpha"}
        << QStringList{"Beta", "alpha", "beta"};
    QTest::newRow("missing title sorts first")
        << QVariantList{2, 2, 1} << QStringList{"B", QString(), "A"}
        << QStringList{"A", QString(), "B"};
}

void TestSensorProfileModel::sortsByOrderThenTitle()
{
    QFETCH(QVariantList, orders);
    QFETCH(QStringList, titlesInFiles);
    QFETCH(QStringList, sorted);

    for (int i = 0; i < orders.size(); ++i) {
        QJsonObject profile{{"product", QStringLiteral("P%1").arg(i)}};
        if (orders.at(i).isValid()) {
            profile.insert("order", orders.at(i).toInt());
        }
        if (!titlesInFiles.at(i).isNull()) {
            profile.insert("title", titlesInFiles.at(i));
        }
        addProfile(QStringLiteral("%1.set").arg(i), profile);
    }
    QCOMPARE(titles(), sorted);
}

void TestSensorProfileModel::equalProfilesKeepFileNameOrder_data()
{
    QTest::addColumn<QStringList>("creationOrder");

    QTest::newRow("created in name order") << QStringList{"a", "b", "c", "d"};
    QTest::newRow("created in reverse") << QStringList{"d", "c", "b", "a"};
    QTest::newRow("created mixed") << QStringList{"c", "a", "d", "b"};
}

void TestSensorProfileModel::equalProfilesKeepFileNameOrder()
{
    QFETCH(QStringList, creationOrder);

    for (const QString& name : creationOrder) {
        addProfile(name + ".set", {{"product", name}, {"order", 5}, {"title", "Same"}});
    }
    QStringList products;
    for (const QJsonObject& profile :
         SensorProfileModel::loadProfiles(m_dir->filePath("plugins"))) {
        products.append(profile.value("product").toString());
    }
    QCOMPARE(products, QStringList({"a", "b", "c", "d"}));
}

void TestSensorProfileModel::onlyProfileFilesAreLoaded()
{
    const QJsonObject profile{{"product", "ZX-1"}, {"title", "Kept"}};
    addProfile("kept.set", profile);
    addProfile("other.json", {{"product", "ZX-2"}, {"title", "Json"}});
    addProfile("kept.set.bak", {{"product", "ZX-3"}, {"title", "Backup"}});
    addProfile("fragment.set", {{"title", "No product"}});
    addProfile("sub/nested.set", {{"product", "ZX-4"}, {"title", "Subfolder"}});
    QVERIFY(writeFixtureFile(m_dir->filePath("plugins/broken.set"), "not a container"));

    LoggedMessages log;
    const auto profiles = SensorProfileModel::loadProfiles(m_dir->filePath("plugins"));
    QCOMPARE(profiles.size(), 1);
    QJsonObject expected = profile;
    expected.insert("filename", "kept.set");
    QCOMPARE(profiles.first(), expected);
    // The broken file is named in its parse error; nothing else complains.
    QCOMPARE(log.count(QtCriticalMsg, "broken.set"), 1);
    QCOMPARE(log.messages(QtCriticalMsg).size(), 1);
}

void TestSensorProfileModel::table()
{
    addProfile("a.set", {{"product", "ZX-1"},
                         {"order", 2},
                         {"title", "ZX One"},
                         {"version", "1.2"},
                         {"min_revision", 3000},
                         {"supported", true}});
    addProfile("b.set", {{"product", "ZX-9"},
                         {"order", 1},
                         {"title", "ZX Nine"},
                         {"version", "0.9"},
                         {"min_revision", 3336}});
    addProfile("c.set", {{"product", "ZX-0"}});
    const SensorProfileModel model(kRevision);

    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.columnCount(), 5);
    QCOMPARE(model.rowCount(model.index(0, 0)), 0);
    QCOMPARE(column(model, SensorProfileModel::OrderColumn), QStringList({"0", "1", "2"}));
    QCOMPARE(column(model, SensorProfileModel::ProductColumn),
             QStringList({"", "ZX Nine", "ZX One"}));
    QCOMPARE(column(model, SensorProfileModel::VersionColumn), QStringList({"", "0.9", "1.2"}));
    QCOMPARE(model.index(1, SensorProfileModel::MinVersionColumn).data(), QVariant(3336));
    QCOMPARE(model.index(0, SensorProfileModel::MinVersionColumn).data(), QVariant(0));
    QCOMPARE(column(model, SensorProfileModel::SupportedColumn),
             QStringList({"Import", "Import", "Available"}));

    // Only the profile that needs a newer revision is marked.
    QCOMPARE(model.index(1, 3).data(Qt::BackgroundRole).value<QBrush>(), QBrush(Qt::yellow));
    QVERIFY(!model.index(0, 3).data(Qt::BackgroundRole).isValid());
    QVERIFY(!model.index(2, 0).data(Qt::BackgroundRole).isValid());
    QCOMPARE(model.index(2, 4).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    QVERIFY(!model.index(0, 0).data(Qt::ToolTipRole).isValid());
    QVERIFY(!model.index(3, 0).data().isValid());
    QVERIFY(!model.index(0, 5).data().isValid());

    QStringList headers;
    for (int section = 0; section < model.columnCount(); ++section) {
        headers.append(model.headerData(section, Qt::Horizontal).toString());
        QCOMPARE(model.headerData(section, Qt::Vertical, Qt::TextAlignmentRole).toInt(),
                 int(Qt::AlignCenter));
    }
    QCOMPARE(headers, QStringList({"Order", "Product", "Version", "Min Ver", "Supported"}));
    QVERIFY(!model.headerData(5, Qt::Horizontal).isValid());
    QVERIFY(!model.headerData(0, Qt::Vertical).isValid());
}

void TestSensorProfileModel::lookup_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<bool>("supportedOnly");
    QTest::addColumn<QString>("file");

    QTest::newRow("exact name") << "ZX-10" << true << "pnp.set";
    QTest::newRow("P with has_pnp") << "ZX-10P" << true << "pnp.set";
    QTest::newRow("P without has_pnp") << "ZX-20P" << true << "";
    QTest::newRow("P with has_pnp false") << "ZX-30P" << false << "";
    QTest::newRow("other letter case") << "zx-10" << true << "";
    QTest::newRow("unsupported, supported only") << "ZX-30" << true << "";
    QTest::newRow("unsupported, any") << "ZX-30" << false << "unsupported.set";
    QTest::newRow("shared name, earlier in table wins") << "ZX-20" << true << "first.set";
    QTest::newRow("shared name, unsupported earlier skipped") << "ZX-40" << true << "late.set";
    QTest::newRow("shared name, unsupported earlier taken") << "ZX-40" << false << "early.set";
    QTest::newRow("newer revision still found") << "ZX-50" << true << "newer.set";
    QTest::newRow("unknown") << "ZX-99" << false << "";
}

void TestSensorProfileModel::lookup()
{
    QFETCH(QString, product);
    QFETCH(bool, supportedOnly);
    QFETCH(QString, file);

    addProfile("pnp.set", {{"product", "ZX-10"}, {"supported", true}, {"has_pnp", true}});
    addProfile("second.set", {{"product", "ZX-20"}, {"order", 2}, {"supported", true}});
    addProfile("first.set", {{"product", "ZX-20"}, {"order", 1}, {"supported", true}});
    addProfile("unsupported.set", {{"product", "ZX-30"}, {"has_pnp", false}});
    addProfile("early.set", {{"product", "ZX-40"}, {"order", 1}});
    addProfile("late.set", {{"product", "ZX-40"}, {"order", 2}, {"supported", true}});
    addProfile("newer.set", {{"product", "ZX-50"}, {"supported", true}, {"min_revision", 9999}});
    const SensorProfileModel model(kRevision);

    const QJsonObject found = model.profile(product, supportedOnly);
    QCOMPARE(found.value("filename").toString(), file);
    QCOMPARE(found.isEmpty(), file.isEmpty());
}

void TestSensorProfileModel::offeredProfiles()
{
    addProfile("a.set",
               {{"product", "ZX-1"}, {"order", 1}, {"supported", true}, {"image", "zx1.png"}});
    addProfile("b.set", {{"product", "ZX-2"}, {"order", 2}, {"supported", true}});
    addProfile("c.set", {{"product", "ZX-3"}, {"order", 3}, {"image", "zx3.png"}});
    addProfile("d.set",
               {{"product", "ZX-4"}, {"order", 4}, {"supported", true}, {"min_revision", 3336}});
    addProfile("e.set",
               {{"product", "ZX-5"}, {"order", 5}, {"supported", true}, {"min_revision", 3335}});
    const SensorProfileModel model(kRevision);

    LoggedMessages log;
    const auto offered = model.supportedProfiles();
    QStringList products;
    QStringList images;
    for (const QJsonObject& profile : offered) {
        products.append(profile.value("product").toString());
        images.append(profile.value("image").toString());
    }
    const QString folder = m_dir->path() + "/images/";
    QCOMPARE(products, QStringList({"ZX-1", "ZX-2", "ZX-5"}));
    QCOMPARE(images,
             QStringList({folder + "zx1.png", folder + "unknown.png", folder + "unknown.png"}));
    QCOMPARE(log.messages(QtCriticalMsg),
             QStringList("The sensor is not supported in this version: \"d.set\" 3335"));

    // The table and the lookups keep the profile that this revision may not offer.
    QCOMPARE(model.rowCount(), 5);
    QCOMPARE(model.profile("ZX-4", true).value("filename").toString(), QStringLiteral("d.set"));
    QCOMPARE(model.profile("ZX-1", true).value("image").toString(), QStringLiteral("zx1.png"));
}

void TestSensorProfileModel::missingPluginsFolder()
{
    QVERIFY(QDir(m_dir->filePath("plugins")).removeRecursively());
    const SensorProfileModel model(kRevision);
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(model.profile("ZX-1", false).isEmpty());
    QVERIFY(model.supportedProfiles().isEmpty());
}

QTEST_GUILESS_MAIN(TestSensorProfileModel)
#include "tst_sensorprofilemodel.moc"
