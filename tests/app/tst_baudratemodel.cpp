#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

#include "app/baudratemodel.h"

namespace {

QJsonArray parse(const QByteArray& json)
{
    return QJsonDocument::fromJson(json).array();
}

/// "title=value" per row, as the serial form's baud box would offer them.
QStringList rows(const BaudrateModel& model)
{
    QStringList shown;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row);
        shown.append(index.data().toString() + '=' +
                     QString::number(index.data(Qt::UserRole).toDouble()));
    }
    return shown;
}

const QByteArray kTwoLanguages = R"([
    {"title": {"en": "9600 bps", "ja": "9600 ボー"}, "value": 9600},
    {"title": {"en": "115200 bps", "ja": "115200 ボー"}, "value": 115200}
])";

}  // namespace

class TestBaudrateModel : public QObject
{
    Q_OBJECT

private slots:
    void load_data();
    void load();
    void otherRolesAndIndexes();
    void setLanguageSignalsOnlyOnChange();
    void languageWithOtherRows();
    void reloadReplacesRows();
};

void TestBaudrateModel::load_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("plain titles")
        << QByteArray(R"([{"title": "9600", "value": 9600}, {"title": "115200", "value": 115200}])")
        << "en" << QStringList{"9600=9600", "115200=115200"};
    QTest::newRow("english") << kTwoLanguages << "en"
                             << QStringList{"9600 bps=9600", "115200 bps=115200"};
    QTest::newRow("japanese") << kTwoLanguages << "ja"
                              << QStringList{"9600 ボー=9600", "115200 ボー=115200"};
    QTest::newRow("language nobody has falls back to plain titles")
        << QByteArray(R"([{"title": {"en": "a"}, "value": 1}, {"title": "b", "value": 2}])") << "de"
        << QStringList{"b=2"};
    QTest::newRow("only other languages: no rows")
        << QByteArray(R"([{"title": {"ja": "a"}, "value": 1}, {"title": {"ja": "b"}, "value": 2}])")
        << "en" << QStringList{};
    // Titles and values used to be two lists: a number title added a value without a title,
    // and every later title was shown over the value of the element before it.
    QTest::newRow("number title keeps the others paired")
        << QByteArray(R"([{"title": 4800, "value": 4800}, {"title": "9600", "value": 9600},
                         {"title": "115200", "value": 115200}])")
        << "en" << QStringList{"9600=9600", "115200=115200"};
    QTest::newRow("title object without the language keeps the others paired")
        << QByteArray(R"([{"title": {"en": "9600"}, "value": 9600},
                         {"title": {"ja": "57600"}, "value": 57600},
                         {"title": {"en": "115200"}, "value": 115200}])")
        << "en" << QStringList{"9600=9600", "115200=115200"};
    QTest::newRow("non-objects and empty objects are skipped")
        << QByteArray(R"([9600, "115200", null, [], {}, {"title": "19200", "value": 19200}])")
        << "en" << QStringList{"19200=19200"};
    QTest::newRow("missing or non-number value is 0")
        << QByteArray(R"([{"title": "none"}, {"title": "text", "value": "9600"}])") << "en"
        << QStringList{"none=0", "text=0"};
    QTest::newRow("empty list") << QByteArray("[]") << "en" << QStringList{};
}

void TestBaudrateModel::load()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, language);
    QFETCH(QStringList, expected);

    BaudrateModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setLanguage(language);
    model.load(parse(json));
    QCOMPARE(rows(model), expected);
}

void TestBaudrateModel::otherRolesAndIndexes()
{
    BaudrateModel model;
    model.load(parse(kTwoLanguages));
    QVERIFY(!model.index(0).data(Qt::ToolTipRole).isValid());
    QVERIFY(!model.index(2).data().isValid());
    QVERIFY(!model.data(QModelIndex()).isValid());
    QCOMPARE(model.index(1).data(Qt::UserRole).type(), QVariant::Double);
}

void TestBaudrateModel::setLanguageSignalsOnlyOnChange()
{
    BaudrateModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.load(parse(kTwoLanguages));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    model.setLanguage("en");
    QCOMPARE(changed.count(), 0);

    model.setLanguage("ja");
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex(), model.index(0));
    QCOMPARE(changed.at(0).at(1).toModelIndex(), model.index(1));
    QCOMPARE(reset.count(), 0);
    QCOMPARE(rows(model), (QStringList{"9600 ボー=9600", "115200 ボー=115200"}));

    model.setLanguage("ja");
    QCOMPARE(changed.count(), 1);
}

void TestBaudrateModel::languageWithOtherRows()
{
    BaudrateModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.load(parse(R"([{"title": {"en": "9600", "ja": "9600 ボー"}, "value": 9600},
                        {"title": {"en": "38400"}, "value": 38400},
                        {"title": {"en": "115200", "ja": "115200 ボー"}, "value": 115200}])"));
    QCOMPARE(model.rowCount(), 3);

    // Fewer rows in Japanese: the views must hear of it as a reset, not as changed texts.
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.setLanguage("ja");
    QCOMPARE(reset.count(), 1);
    QCOMPARE(rows(model), (QStringList{"9600 ボー=9600", "115200 ボー=115200"}));
}

void TestBaudrateModel::reloadReplacesRows()
{
    BaudrateModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.load(parse(kTwoLanguages));
    model.load(parse(R"([{"title": "57600", "value": 57600}])"));
    QCOMPARE(rows(model), QStringList{"57600=57600"});
}

QTEST_GUILESS_MAIN(TestBaudrateModel)
#include "tst_baudratemodel.moc"
