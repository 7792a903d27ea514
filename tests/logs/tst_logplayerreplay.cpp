// Scans streamed by the emulated sensor over TCP, decoded as live scans are, written to a scan
// log and replayed by the log player: the replayed scans equal the live ones. Also pictures of
// the player with that log open and while a longer one is indexed.
#include <QFile>
#include <QMessageBox>
#include <QProgressBar>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

#include "logfixture.h"
#include "logs/kivloghandler.h"
#include "logs/logplayerwidget.h"
#include "logs/logrecordsmodel.h"
#include "playerlog.h"
#include "sensor/measurementresponse.h"
#include "sensor/measurementworker.h"
#include "sensor/variablearearesponse.h"
#include "support/emulatordevice.h"
#include "support/screenshot.h"
#include "support/scripteduserdialogs.h"
#include "support/threadsignalspy.h"

class TestLogPlayerReplay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void replaysLiveScans();
    void pictures();

private:
    QTemporaryDir m_dir;
    EmulatorDevice m_sensor;
    QVector<MeasurementResponse> m_live;
    QVector<VariableAreaResponse> m_liveAreas;
    QString m_log;
    KivInformation* m_information = nullptr;
};

void TestLogPlayerReplay::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QCoreApplication::setApplicationName(QStringLiteral("Skarnel"));
    QVERIFY2(m_sensor.start(EmulatorProcess::Tcp, QStringLiteral("full")),
             qPrintable(m_sensor.errorString()));
    KivDevice& device = m_sensor.device();
    m_information = device.getInformation(false);
    QVERIFY(m_information->isValid());
    device.setMeasurementTypes(AreaSensor::MS_RangeLevelType);
    MeasurementWorker* worker = device.measurementWorker();
    worker->setContinuous(true);
    ThreadSignalSpy scans(worker, &MeasurementWorker::measurementAvailable);
    ThreadSignalSpy areas(worker, &MeasurementWorker::variableAreaAvailable);
    worker->startMeasurement();
    // Other areas selected on the way give other outputs.
    for (int inputs = 1; inputs <= 3; ++inputs) {
        QVERIFY(m_sensor.control("inputs " + QByteArray::number(inputs)));
        const int target = scans.count() + 15;
        QTRY_VERIFY_WITH_TIMEOUT(scans.count() >= target, 10000);
    }
    worker->stopMeasurement();

    const Converter converter = device.getConverter();
    KivLogHandler log;
    m_log = m_dir.filePath(QStringLiteral("live.ubh"));
    QVERIFY(log.create(m_log));
    log.setCaptureMode(6);
    QVERIFY(log.writeSensorInfo(m_information) > 0);
    QVERIFY(log.writeCaptureMode(6) > 0);
    log.writeAreaRecord(QStringLiteral("Area=1"));
    for (const QVariantList& reply : scans) {
        const MeasurementResponse scan(reply.at(0).value<QZelProtocolTransaction>().data,
                                       device.measurementTypes(), m_information, converter);
        QVERIFY(scan.valid);
        ScanRecord record = LogFixture::scanRecord(scan);
        if (m_live.size() < areas.count()) {
            const VariableAreaResponse area(
                areas.at(m_live.size()).at(0).value<QZelProtocolTransaction>().data, converter);
            QVERIFY(area.valid);
            m_liveAreas << area;
            record.variableAreaStep = area.stepNumber;
            record.variableAreaRange = area.distance;
            record.variableAreaLevel = area.intensity;
            record.variableAreaPosition = area.linePosition;
            record.variableAreaOffset = area.lineOffset;
            record.variableAreaState = area.present;
        }
        QVERIFY(log.writeScan(record) > 0);
        m_live << scan;
    }
    QVERIFY(log.close());
}

void TestLogPlayerReplay::cleanupTestCase()
{
    m_sensor.emulator().stop();
}

void TestLogPlayerReplay::replaysLiveScans()
{
    LogPlayerWidget player;
    RecordingPacer pacer;
    ScriptedUserDialogs dialogs;
    player.setPacer(&pacer);
    ThreadSignalSpy scans(&player, &LogPlayerWidget::measurementAvailable);
    ThreadSignalSpy areas(&player, &LogPlayerWidget::variableAreaAvailable);
    ThreadSignalSpy stopped(&player, &LogPlayerWidget::readingStopped);
    QSignalSpy opened(&player, &LogPlayerWidget::logFileOpened);
    PlayerLog::open(player, dialogs, m_log);
    QTRY_COMPARE(stopped.count(), 1);
    QCOMPARE(opened.at(0).at(0).toString(), QString::fromLatin1(m_information->productName()));

    QCOMPARE(scans.count(), m_live.size());
    const Converter live = m_sensor.device().getConverter();
    QCOMPARE(player.converter().frontStep, live.frontStep);
    QCOMPARE(player.converter().totalSteps, live.totalSteps);
    QCOMPARE(player.converter().firstStep, live.firstStep);
    QCOMPARE(player.converter().lastStep, live.lastStep);
    QSet<int> outputs;
    for (int i = 0; i < m_live.size(); ++i) {
        const MeasurementResponse& expected = m_live.at(i);
        const MeasurementResponse replayed = scans.at(i).at(0).value<MeasurementResponse>();
        QVERIFY(replayed.valid);
        QCOMPARE(replayed.ranges(), expected.ranges());
        QCOMPARE(replayed.levels(), expected.levels());
        QCOMPARE(replayed.inputs(), expected.inputs());
        QCOMPARE(replayed.detections(), expected.detections());
        QCOMPARE(replayed.auxiliaries(), expected.auxiliaries());
        QCOMPARE(replayed.errorCodes(), expected.errorCodes());
        QCOMPARE(replayed.slaveCount, expected.slaveCount);
        // Logs keep whole milliseconds.
        QCOMPARE(replayed.timestamp, expected.timestamp / 1000 * 1000);
        QVERIFY(!replayed.timeText.isEmpty());
        QCOMPARE(replayed.rangePoints(0, QPointF(), -1, 0),
                 expected.rangePoints(0, QPointF(), -1, 0));
        outputs << expected.detections().value(0);
    }
    QCOMPARE(areas.count(), m_liveAreas.size());
    for (int i = 0; i < m_liveAreas.size(); ++i) {
        const VariableAreaResponse& expected = m_liveAreas.at(i);
        const VariableAreaResponse replayed = areas.at(i).at(0).value<VariableAreaResponse>();
        QVERIFY(replayed.valid);
        QCOMPARE(replayed.present, expected.present);
        QCOMPARE(replayed.stepNumber, expected.stepNumber);
        QCOMPARE(replayed.distance, expected.distance);
        QCOMPARE(replayed.intensity, expected.intensity);
        QCOMPARE(replayed.linePosition, expected.linePosition);
        QCOMPARE(replayed.lineOffset, expected.lineOffset);
    }
    qInfo() << "outputs seen:" << outputs.values();
}

void TestLogPlayerReplay::pictures()
{
    LogPlayerWidget player;
    RecordingPacer pacer;
    ScriptedUserDialogs dialogs;
    player.setPacer(&pacer);
    player.setOutputCount(4);
    player.resize(560, 640);
    player.show();
    QVERIFY(QTest::qWaitForWindowExposed(&player));

    // A longer log of the same scans, so that indexing shows its progress.
    const QString longer = m_dir.filePath(QStringLiteral("longer.ubh"));
    {
        KivLogHandler log;
        QVERIFY(log.create(longer));
        log.setCaptureMode(6);
        log.writeSensorInfo(m_information);
        log.writeCaptureMode(6);
        for (int i = 0; i < 3000; ++i) {
            ScanRecord record = LogFixture::scanRecord(m_live.at(i % m_live.size()));
            record.timestamp += quint64(i / m_live.size()) * 100000;
            QVERIFY(log.writeScan(record) > 0);
        }
        QVERIFY(log.close());
    }
    QString indexing;
    auto* progress = player.findChild<QProgressBar*>(QStringLiteral("loadingProgress"));
    connect(progress, &QProgressBar::valueChanged, this, [&](int value) {
        if (indexing.isEmpty() && value >= 30) {
            indexing = saveScreenshot(&player, QStringLiteral("logplayer_indexing"));
        }
    });
    ThreadSignalSpy stopped(&player, &LogPlayerWidget::readingStopped);
    PlayerLog::open(player, dialogs, longer);
    QVERIFY2(!indexing.isEmpty(), "no picture while indexing");
    QTRY_COMPARE_WITH_TIMEOUT(stopped.count(), 1, 30000);

    PlayerLog::open(player, dialogs, m_log);
    QTRY_COMPARE(stopped.count(), 2);
    // Show the scans around a change of the outputs, so that the LEDs show both states.
    int change = 1;
    while (change < m_live.size() - 1 &&
           m_live.at(change).detections() == m_live.at(change - 1).detections()) {
        ++change;
    }
    player.findChild<QSlider*>(QStringLiteral("progressSlider"))->setValue(qMax(0, change - 3));
    QVERIFY(!saveScreenshots(&player, QStringLiteral("logplayer_open")).contains(QString()));

    // A file that is no log: the box the player asks for, opened again in each language.
    const QString foreign = m_dir.filePath(QStringLiteral("foreign.ubh"));
    QFile file(foreign);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("timestamp;step 0\n1;1200\n");
    file.close();
    QMessageBox box;
    const auto refuse = [&] {
        PlayerLog::open(player, dialogs, foreign);
        const ScriptedUserDialogs::Request request = dialogs.requests().last();
        box.setIcon(request.kind == UserDialogs::Critical ? QMessageBox::Critical
                                                          : QMessageBox::Information);
        box.setWindowTitle(request.title);
        box.setText(request.text);
        box.setStandardButtons(request.buttons);
    };
    refuse();
    QVERIFY(!player.isLogOpen());
    QCOMPARE(box.icon(), QMessageBox::Critical);
    QVERIFY(
        !saveScreenshots(&box, QStringLiteral("logplayer_notalog"), refuse).contains(QString()));
    QVERIFY(
        !saveScreenshots(&player, QStringLiteral("logplayer_notalog_panel")).contains(QString()));
}

QTEST_MAIN(TestLogPlayerReplay)
#include "tst_logplayerreplay.moc"
