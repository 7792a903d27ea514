// Record lines of the sensor's own log read into records, and the counter steps between them.
#include <QtTest>
#include <limits>

#include "logs/extractedrecord.h"
#include "logs/logextractordownloader.h"

using Steps = QVector<QVector<int>>;

class TestExtractedRecord : public QObject
{
    Q_OBJECT

private slots:
    void recordLine_data();
    void recordLine();
    void shortLinesGiveNoRecord_data();
    void shortLinesGiveNoRecord();
    void writtenWithoutVariableArea();
    void counterDifference_data();
    void counterDifference();
    void timeDistance_data();
    void timeDistance();
};

void TestExtractedRecord::recordLine_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("logTime");
    QTest::addColumn<QString>("errorCode");
    QTest::addColumn<quint64>("micros");
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("outputs");
    QTest::addColumn<Steps>("distances");
    QTest::addColumn<Steps>("levels");
    QTest::addColumn<Steps>("originDistances");
    QTest::addColumn<Steps>("originLevels");

    QTest::newRow("two steps, unused fields empty")
        << QByteArray("17:0:F4240:0300A1:03E80064000A0001::") << "17"
        << "0" << quint64(1000000) << 3 << 0xA1 << Steps{{1000}, {10}} << Steps{{100}, {1}}
        << Steps{} << Steps{};
    QTest::newRow("error code and counter kept as text")
        << QByteArray("000123:1A:3E8:12FFFF:00010002:x:y") << "000123"
        << "1A" << quint64(1000) << 12 << 0xFFFF << Steps{{1}} << Steps{{2}} << Steps{} << Steps{};
    QTest::newRow("origin scan in field 7")
        << QByteArray("5:0:0:0000:00020003:::00040005") << "5"
        << "0" << quint64(0) << 0 << 0 << Steps{{2}} << Steps{{3}} << Steps{{4}} << Steps{{5}};
    QTest::newRow("empty step field: no steps")
        << QByteArray("5:0:10:0100::") << "5"
        << "0" << quint64(16) << 1 << 0 << Steps{} << Steps{} << Steps{} << Steps{};
    // Missing digits read as "0": the outputs "1" are 0x1000, the level "02" 0x0200.
    QTest::newRow("digits missing at the ends")
        << QByteArray("5:0:10:011:000102") << "5"
        << "0" << quint64(16) << 1 << 0x1000 << Steps{{1}} << Steps{{0x200}} << Steps{} << Steps{};
    QTest::newRow("step cut after its distance") << QByteArray("5:0:10:01:00010002000A") << "5"
                                                 << "0" << quint64(16) << 1 << 0 << Steps{{1}, {10}}
                                                 << Steps{{2}, {0}} << Steps{} << Steps{};
    QTest::newRow("numbers that are none read as 0")
        << QByteArray("c:0:ZZ:XY12G4:GGGG0001") << "c"
        << "0" << quint64(0) << 0 << 0 << Steps{{0}} << Steps{{1}} << Steps{} << Steps{};
    QTest::newRow("time beyond 32 bits")
        << QByteArray("1:0:FFFFFFFFFFFF:00:") << "1"
        << "0" << quint64(0xFFFFFFFFFFFFULL) << 0 << 0 << Steps{} << Steps{} << Steps{} << Steps{};
}

void TestExtractedRecord::recordLine()
{
    QFETCH(QByteArray, line);
    ExtractedRecord record;
    quint64 micros = 1;
    QVERIFY(parseExtractedRecord(line, &record, &micros));
    QTEST(record.logTime, "logTime");
    QTEST(record.errorCode, "errorCode");
    QTEST(micros, "micros");
    QCOMPARE(record.timestamp, micros / 1000);
    QFETCH(int, area);
    QFETCH(int, outputs);
    QCOMPARE(record.areaNumbers, QVector<int>{area});
    QCOMPARE(record.detections, QVector<int>{outputs});
    QTEST(record.distances, "distances");
    QTEST(record.levels, "levels");
    QTEST(record.originDistances, "originDistances");
    QTEST(record.originLevels, "originLevels");
    QVERIFY(record.auxiliaries.isEmpty());
    QCOMPARE(record.sensorStatus, QVector<int>{0});
    QCOMPARE(record.sensorCount, 0);
    QCOMPARE(record.variableAreaStep, -1);
}

void TestExtractedRecord::shortLinesGiveNoRecord_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("four fields") << QByteArray("1:0:3E8:0100");
    QTest::newRow("four empty fields") << QByteArray(":::");
}

void TestExtractedRecord::shortLinesGiveNoRecord()
{
    QFETCH(QByteArray, line);
    ExtractedRecord record;
    record.logTime = QStringLiteral("kept");
    QVERIFY(!parseExtractedRecord(line, &record));
    QCOMPARE(record.logTime, QStringLiteral("kept"));
}

void TestExtractedRecord::writtenWithoutVariableArea()
{
    ExtractedRecord record;
    QVERIFY(parseExtractedRecord("42:7:F4240:0300A1:03E80064:::00010002", &record));
    // Whatever the record held there, the log says it has no variable-area data.
    record.variableAreaStep = 5;
    record.variableAreaState = true;
    const LogRecord logged = toLogRecord(record);
    QCOMPARE(logged.variableAreaStep, -1);
    QVERIFY(!logged.variableAreaState);
    QCOMPARE(logged.logTime, QStringLiteral("42"));
    QCOMPARE(logged.errorCode, QStringLiteral("7"));
    QCOMPARE(logged.timestamp, quint64(1000));
    QCOMPARE(logged.distances, record.distances);
    QCOMPARE(logged.levels, record.levels);
    QCOMPARE(logged.originDistances, Steps{{1}});
    QCOMPARE(logged.originLevels, Steps{{2}});
    QCOMPARE(logged.areaNumbers, QVector<int>{3});
    QCOMPARE(logged.detections, QVector<int>{0xA1});
    QCOMPARE(logged.sensorStatus, QVector<int>{0});
}

void TestExtractedRecord::counterDifference_data()
{
    QTest::addColumn<QByteArray>("current");
    QTest::addColumn<QByteArray>("previous");
    QTest::addColumn<qint64>("difference");
    QTest::newRow("next") << QByteArray("10") << QByteArray("9") << qint64(1);
    QTest::newRow("wrap") << QByteArray("0") << QByteArray("999999999") << qint64(1);
    QTest::newRow("back") << QByteArray("5") << QByteArray("7") << qint64(-2);
    QTest::newRow("not a number") << QByteArray("x") << QByteArray("7") << qint64(0);
    QTest::newRow("previous not a number") << QByteArray("7") << QByteArray("") << qint64(0);
    QTest::newRow("first record") << QByteArray("123") << QByteArray("123") << qint64(0);
    QTest::newRow("zero after another")
        << QByteArray("0") << QByteArray("999999998") << qint64(-999999998);
    // The difference of these two overflowed a 64-bit integer.
    QTest::newRow("extremes of 64 bits")
        << QByteArray("-9223372036854775808") << QByteArray("9223372036854775807") << qint64(0);
    QTest::newRow("extremes of 64 bits, the other way")
        << QByteArray("9223372036854775807") << QByteArray("-9223372036854775808") << qint64(0);
    QTest::newRow("beyond the wrap") << QByteArray("1000000000") << QByteArray("7") << qint64(0);
    QTest::newRow("negative") << QByteArray("-1") << QByteArray("7") << qint64(0);
    QTest::newRow("last before the wrap")
        << QByteArray("999999999") << QByteArray("999999998") << qint64(1);
}

void TestExtractedRecord::counterDifference()
{
    QFETCH(QByteArray, current);
    QFETCH(QByteArray, previous);
    QTEST(LogExtractorDownloader::counterDifference(current, previous), "difference");
}

void TestExtractedRecord::timeDistance_data()
{
    QTest::addColumn<quint64>("time");
    QTest::addColumn<quint64>("previous");
    QTest::addColumn<quint64>("distance");
    const quint64 half = quint64(1) << 63;
    QTest::newRow("forward") << quint64(1025) << quint64(1000) << quint64(25);
    QTest::newRow("backward") << quint64(1000) << quint64(1025) << quint64(25);
    // Taken as a signed step, 2^63 was the most negative value, whose absolute value is
    // undefined.
    QTest::newRow("2^63 forward") << half << quint64(0) << half;
    QTest::newRow("2^63 backward") << quint64(0) << half << half;
    QTest::newRow("the whole range")
        << quint64(0) << std::numeric_limits<quint64>::max() << std::numeric_limits<quint64>::max();
}

void TestExtractedRecord::timeDistance()
{
    QFETCH(quint64, time);
    QFETCH(quint64, previous);
    QTEST(LogExtractorDownloader::timeDistance(time, previous), "distance");
}

QTEST_GUILESS_MAIN(TestExtractedRecord)
#include "tst_extractedrecord.moc"
