// The log player's replay threads and the interface thread on one reader: the interface seeks
// while a loop reads, many times over, and every replayed scan is still one whole record.
// Run under ThreadSanitizer (scripts/build.sh tsan) this shows that the sharing is race-free.
#include <QDoubleSpinBox>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "logs/logplayerwidget.h"
#include "playerlog.h"
#include "support/scripteduserdialogs.h"
#include "support/threadsignalspy.h"

class TestLogPlayerConcurrency : public QObject
{
    Q_OBJECT

private slots:
    void seeksWhileLoopsRead_data();
    void seeksWhileLoopsRead();
};

void TestLogPlayerConcurrency::seeksWhileLoopsRead_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("play") << QStringLiteral("playButton");
    QTest::newRow("jump ahead") << QStringLiteral("nextButton");
    QTest::newRow("jump back") << QStringLiteral("previousButton");
}

void TestLogPlayerConcurrency::seeksWhileLoopsRead()
{
    QFETCH(QString, control);
    constexpr int kRecords = 400;
    constexpr int kRuns = 25;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("shared.ubh"));
    QVector<LogRecord> records;
    for (int i = 0; i < kRecords; ++i) {
        // Outputs change every few records, so that jumps find changes both ways.
        records << PlayerLog::record(i, 1000 + quint64(i) * 25, (i / 7) % 4);
    }
    QVERIFY(PlayerLog::write(path, records));

    RecordingPacer pacer;
    ScriptedUserDialogs dialogs;
    LogPlayerWidget player;
    player.setPacer(&pacer);
    ThreadSignalSpy replies(&player, &LogPlayerWidget::measurementAvailable);
    ThreadSignalSpy stopped(&player, &LogPlayerWidget::readingStopped);
    PlayerLog::open(player, dialogs, path);
    QVERIFY(player.isLogOpen());

    auto* position = player.findChild<QDoubleSpinBox*>(QStringLiteral("positionBox"));
    auto* start = player.findChild<QToolButton*>(control);
    QRandomGenerator random(17);
    for (int run = 0; run < kRuns; ++run) {
        QTRY_COMPARE(stopped.count(), run + 1);
        start->click();
        // Seeks land while the loop reads (or, once it has ended, show their record).
        for (int i = 0; i < 100; ++i) {
            position->setValue(random.bounded(kRecords));
        }
    }
    QTRY_COMPARE(stopped.count(), kRuns + 1);
    QVERIFY(replies.count() > kRuns);

    for (const QVariantList& reply : replies) {
        const MeasurementResponse scan = reply.at(0).value<MeasurementResponse>();
        const int n = scan.ranges().value(0) - 1000;
        QVERIFY2(n >= 0 && n < kRecords, qPrintable(QString::number(n)));
        QCOMPARE(scan.ranges(), QVector<int>(PlayerLog::kSteps, 1000 + n));
        QCOMPARE(scan.timestamp, (1000 + quint64(n) * 25) * 1000);
        QCOMPARE(scan.detections(), QVector<int>{(n / 7) % 4});
        QCOMPARE(scan.timeText, QStringLiteral("log %1").arg(n));
    }
}

QTEST_MAIN(TestLogPlayerConcurrency)
#include "tst_logplayerconcurrency.moc"
