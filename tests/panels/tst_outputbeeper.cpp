#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <limits>
#include <memory>

#include "panels/outputbeeper.h"
#include "support/recordingsound.h"

namespace {

// A period no test waits for: the tone can only end through the scans.
constexpr unsigned int kLongPeriod = 600000;

struct Beeper
{
    Beeper()
    {
        auto recording = std::make_unique<RecordingSound>();
        sound = recording->record();
        beeper = std::make_unique<OutputBeeper>(std::move(recording));
        beeper->setPeriod(kLongPeriod);
        beeper->setActive(true);
    }
    std::shared_ptr<const RecordingSound::Record> sound;
    std::unique_ptr<OutputBeeper> beeper;
};

}  // namespace

class TestOutputBeeper : public QObject
{
    Q_OBJECT

private slots:
    void initialState();
    void detectionAgainstMask_data();
    void detectionAgainstMask();
    void beepBitSelectsOneOutput_data();
    void beepBitSelectsOneOutput();
    void settersAnnounceOnlyChanges();
    void repeatedDetectionKeepsTheToneWithoutRestart();
    void clearedDetectionStopsAtOnce();
    void switchedOffToneEndsWithTheTimer();
    void hugePeriodStillEndsTheTone();
    void destructionStopsTheTone();
};

void TestOutputBeeper::initialState()
{
    auto recording = std::make_unique<RecordingSound>();
    const auto sound = recording->record();
    OutputBeeper beeper(std::move(recording));
    QCOMPARE(beeper.beepBit(), 1u);
    QCOMPARE(beeper.detectionBit(), 1u);
    QCOMPARE(beeper.period(), 25u);
    QVERIFY(!beeper.isActive());
    // Silent until switched on, whatever the scans say.
    beeper.beepOutput(-1);
    QCOMPARE(sound->starts, 0);
}

void TestOutputBeeper::detectionAgainstMask_data()
{
    QTest::addColumn<unsigned int>("mask");
    QTest::addColumn<int>("detection");
    QTest::addColumn<bool>("beeps");

    QTest::newRow("mask 4, outputs 1 and 2") << 4u << 3 << false;
    QTest::newRow("mask 4, outputs 1 and 3") << 4u << 5 << true;
    QTest::newRow("scan without word, mask 1") << 1u << -1 << true;
    QTest::newRow("scan without word, mask 0") << 0u << -1 << false;
    QTest::newRow("output 32") << 0x80000000u << std::numeric_limits<int>::min() << true;
    QTest::newRow("nothing detected") << 7u << 0 << false;
}

void TestOutputBeeper::detectionAgainstMask()
{
    QFETCH(unsigned int, mask);
    QFETCH(int, detection);
    QFETCH(bool, beeps);

    Beeper fixture;
    fixture.beeper->setDetectionBit(mask);
    fixture.beeper->beepOutput(detection);
    QCOMPARE(fixture.sound->playing, beeps);
    QCOMPARE(fixture.sound->starts, beeps ? 1 : 0);
}

void TestOutputBeeper::beepBitSelectsOneOutput_data()
{
    QTest::addColumn<unsigned int>("number");
    QTest::addColumn<unsigned int>("mask");

    QTest::newRow("output 3") << 3u << 4u;
    QTest::newRow("output 0 wraps to bit 31") << 0u << 2147483648u;
    QTest::newRow("output 33 wraps to bit 0") << 33u << 1u;
}

void TestOutputBeeper::beepBitSelectsOneOutput()
{
    QFETCH(unsigned int, number);
    QFETCH(unsigned int, mask);

    Beeper fixture;
    OutputBeeper& beeper = *fixture.beeper;
    QSignalSpy beepBitSpy(&beeper, &OutputBeeper::beepBitChanged);
    QSignalSpy maskSpy(&beeper, &OutputBeeper::detectionBitChanged);
    beeper.setBeepBit(number);
    QCOMPARE(beeper.beepBit(), number);
    QCOMPARE(beeper.detectionBit(), mask);
    QCOMPARE(beepBitSpy.count(), 1);
    QCOMPARE(beepBitSpy.at(0).at(0).toUInt(), number);
    QCOMPARE(maskSpy.count(), 0);
}

void TestOutputBeeper::settersAnnounceOnlyChanges()
{
    Beeper fixture;
    OutputBeeper& beeper = *fixture.beeper;
    QSignalSpy periodSpy(&beeper, &OutputBeeper::periodChanged);
    QSignalSpy activeSpy(&beeper, &OutputBeeper::activeChanged);
    QSignalSpy maskSpy(&beeper, &OutputBeeper::detectionBitChanged);
    QSignalSpy beepBitSpy(&beeper, &OutputBeeper::beepBitChanged);

    beeper.setPeriod(kLongPeriod);
    beeper.setActive(true);
    beeper.setDetectionBit(1);
    beeper.setBeepBit(1);
    QCOMPARE(periodSpy.count() + activeSpy.count() + maskSpy.count() + beepBitSpy.count(), 0);

    beeper.setPeriod(50);
    beeper.setActive(false);
    beeper.setDetectionBit(6);
    QCOMPARE(periodSpy.count(), 1);
    QCOMPARE(periodSpy.at(0).at(0).toUInt(), 50u);
    QCOMPARE(activeSpy.count(), 1);
    QCOMPARE(activeSpy.at(0).at(0).toBool(), false);
    QCOMPARE(maskSpy.count(), 1);
    QCOMPARE(maskSpy.at(0).at(0).toUInt(), 6u);
    QCOMPARE(beeper.property("detectionBit").toUInt(), 6u);
}

void TestOutputBeeper::repeatedDetectionKeepsTheToneWithoutRestart()
{
    Beeper fixture;
    fixture.beeper->beepOutput(1);
    fixture.beeper->beepOutput(3);
    fixture.beeper->beepOutput(1);
    QVERIFY(fixture.sound->playing);
    QCOMPARE(fixture.sound->starts, 1);
    QCOMPARE(fixture.sound->stops, 0);
}

void TestOutputBeeper::clearedDetectionStopsAtOnce()
{
    Beeper fixture;
    fixture.beeper->beepOutput(1);
    fixture.beeper->beepOutput(2);
    QVERIFY(!fixture.sound->playing);
    QCOMPARE(fixture.sound->stops, 1);
    // A silent beeper is not stopped again for every further scan.
    fixture.beeper->beepOutput(0);
    QCOMPARE(fixture.sound->stops, 1);
    fixture.beeper->beepOutput(1);
    QCOMPARE(fixture.sound->starts, 2);
}

void TestOutputBeeper::switchedOffToneEndsWithTheTimer()
{
    Beeper fixture;
    OutputBeeper& beeper = *fixture.beeper;
    beeper.setPeriod(20);
    beeper.beepOutput(1);
    QVERIFY(fixture.sound->playing);

    beeper.setActive(false);
    QVERIFY(fixture.sound->playing);
    // Switched off, a scan without the output no longer stops the tone either.
    beeper.beepOutput(0);
    QVERIFY(fixture.sound->playing);
    QTRY_VERIFY_WITH_TIMEOUT(!fixture.sound->playing, 10000);
    beeper.beepOutput(1);
    QCOMPARE(fixture.sound->starts, 1);
}

void TestOutputBeeper::hugePeriodStillEndsTheTone()
{
    // A period beyond what a timer takes left the timer stopped, so the tone played on after
    // the scans stopped.
    Beeper fixture;
    fixture.beeper->setPeriod(std::numeric_limits<unsigned int>::max());
    fixture.beeper->beepOutput(1);
    auto* timer = fixture.beeper->findChild<QTimer*>();
    QVERIFY(timer);
    QVERIFY(timer->isActive());
    QVERIFY(timer->isSingleShot());
}

void TestOutputBeeper::destructionStopsTheTone()
{
    Beeper fixture;
    fixture.beeper->beepOutput(1);
    fixture.beeper.reset();
    QVERIFY(!fixture.sound->playing);
    QCOMPARE(fixture.sound->stops, 1);
}

QTEST_GUILESS_MAIN(TestOutputBeeper)
#include "tst_outputbeeper.moc"
