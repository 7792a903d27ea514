#include <QtTest>

#include "sensor/kivparameter.h"

class TestKivParameter : public QObject
{
    Q_OBJECT

private slots:
    void descriptor_data();
    void descriptor();
    void has_data();
    void has();
    void parsing_data();
    void parsing();
    void decodeValue_data();
    void decodeValue();
    void swapEmptiesAFailedTable();
};

void TestKivParameter::descriptor_data()
{
    QTest::addColumn<QByteArray>("descriptor");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("accessLevel");

    QTest::newRow("user decimal") << QByteArray("10AU") << 1 << 10 << 85;
    QTest::newRow("empty type part") << QByteArray("04D") << 0 << 4 << 68;
    QTest::newRow("two-digit type") << QByteArray("1210U") << 12 << 16 << 85;
    QTest::newRow("other letter kept") << QByteArray("502X") << 5 << 2 << int('X');
    QTest::newRow("only a letter") << QByteArray("U") << 0 << 0 << 85;
    QTest::newRow("one width digit") << QByteArray("AU") << 0 << 10 << 85;
    QTest::newRow("empty") << QByteArray("") << 0 << 0 << 0;
    QTest::newRow("high byte letter") << QByteArray("104\xC5") << 1 << 4 << 0xC5;
    QTest::newRow("not numbers") << QByteArray("xyzzU") << 0 << 0 << 85;
}

void TestKivParameter::descriptor()
{
    QFETCH(QByteArray, descriptor);
    QFETCH(int, type);
    QFETCH(int, length);
    QFETCH(int, accessLevel);

    KivParameter table;
    table.load("p," + descriptor);
    QVERIFY(table.isValid());
    QCOMPARE(int(table.type("p")), type);
    QCOMPARE(table.length("p"), length);
    QCOMPARE(int(table.accessLevel("p")), accessLevel);
    QCOMPARE(table.extra("p"), descriptor);
    QCOMPARE(int(table.typeAt(0)), type);
    QCOMPARE(table.lengthAt(0), length);
    QCOMPARE(int(table.accessLevelAt(0)), accessLevel);
}

void TestKivParameter::has_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<KivParameter::AccessLevel>("level");
    QTest::addColumn<bool>("expected");
    QTest::newRow("user asked user") << QByteArray("u") << KivParameter::USER_ACCESS_LEVEL << true;
    QTest::newRow("user asked developer")
        << QByteArray("u") << KivParameter::DEVELOPER_ACCESS_LEVEL << false;
    QTest::newRow("user, any level")
        << QByteArray("u") << KivParameter::UNKNOWN_ACCESS_LEVEL << true;
    QTest::newRow("developer asked developer")
        << QByteArray("d") << KivParameter::DEVELOPER_ACCESS_LEVEL << true;
    QTest::newRow("absent") << QByteArray("z") << KivParameter::UNKNOWN_ACCESS_LEVEL << false;
}

void TestKivParameter::has()
{
    QFETCH(QByteArray, key);
    QFETCH(KivParameter::AccessLevel, level);
    QFETCH(bool, expected);
    KivParameter table;
    table.load("u,10AU:d,04D");
    QCOMPARE(table.has(key, level), expected);
}

void TestKivParameter::parsing_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QList<QByteArray>>("keys");
    QTest::addColumn<int>("recordCount");
    using L = QList<QByteArray>;
    QTest::newRow("two") << QByteArray("a,104U:b,208D") << L{"a", "b"} << 2;
    QTest::newRow("no comma skipped") << QByteArray("a104U:b,208D") << L{"b"} << 2;
    QTest::newRow("two commas skipped") << QByteArray("a,1,04U:b,208D") << L{"b"} << 2;
    QTest::newRow("repeat keeps first place")
        << QByteArray("a,104U:b,208D:a,302U") << L{"a", "b"} << 3;
    QTest::newRow("empty") << QByteArray() << L{} << 1;
}

void TestKivParameter::parsing()
{
    QFETCH(QByteArray, text);
    QFETCH(QList<QByteArray>, keys);
    QFETCH(int, recordCount);
    KivParameter table;
    QSignalSpy updated(&table, &KivParameter::updated);
    table.load(text);
    QCOMPARE(updated.count(), 1);
    QCOMPARE(table.keys(), keys);
    QCOMPARE(table.isValid(), !keys.isEmpty());
    QCOMPARE(table.errorString(), QString());
    QCOMPARE(table.records().size(), recordCount);
    QCOMPARE(table.records().join(':'), text);
    for (int i = 0; i < keys.size(); ++i) {
        QCOMPARE(table.keyAt(i), keys.at(i));
    }
}

void TestKivParameter::decodeValue_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("hex") << QByteArray("h") << QByteArray("00FF") << QVariant(qulonglong(255));
    QTest::newRow("signed") << QByteArray("s") << QByteArray("-012") << QVariant(qulonglong(-12));
    QTest::newRow("string cut to width")
        << QByteArray("t") << QByteArray("ABCDEF") << QVariant(QByteArray("ABCD"));
    QTest::newRow("unknown key") << QByteArray("z") << QByteArray("1") << QVariant();
}

void TestKivParameter::decodeValue()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, raw);
    QFETCH(QVariant, expected);
    KivParameter table;
    table.load("h,204U:s,303D:t,504U");
    QCOMPARE(table.decodeValue(key, raw), expected);
}

void TestKivParameter::swapEmptiesAFailedTable()
{
    KivParameter table;
    table.load("a,104U");
    KivParameter empty;
    table.swap(empty);
    QVERIFY(!table.isValid());
    QVERIFY(table.keys().isEmpty());
    QVERIFY(table.records().isEmpty());
    QVERIFY(!table.has("a"));
    QCOMPARE(empty.keys(), QList<QByteArray>{"a"});
}

QTEST_GUILESS_MAIN(TestKivParameter)
#include "tst_kivparameter.moc"
