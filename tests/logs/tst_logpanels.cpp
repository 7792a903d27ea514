// The log panels before any log is opened, recorded or extracted.
#include <QSignalSpy>
#include <QtTest>

#include "areas/areatablemodel.h"
#include "logs/logextractorwidget.h"
#include "logs/logplayerwidget.h"
#include "logs/logrecorderwidget.h"
#include "sensor/kivdevice.h"

class TestLogPanels : public QObject
{
    Q_OBJECT

private slots:
    void playerWithoutLog();
    void recorderNeverRecords();
    void extractorKeepsItsSettings();
    void borrowedModelMayGoFirst();
};

void TestLogPanels::playerWithoutLog()
{
    LogPlayerWidget player;
    QSignalSpy stopped(&player, &LogPlayerWidget::measurementStopped);
    QVERIFY(!player.isLogOpen());
    QVERIFY(player.logModel().isEmpty());
    player.closeLog();
    player.stop();
    QCOMPARE(stopped.count(), 0);

    player.setOutputCount(4);
    player.setOutputColorModel(QJsonArray{QJsonObject{{"r", 255}}});
    QCOMPARE(player.outputCount(), 4);
    QCOMPARE(player.outputColorModel().size(), 1);
}

void TestLogPanels::recorderNeverRecords()
{
    LogRecorderWidget recorder;
    QSignalSpy stopped(&recorder, &LogRecorderWidget::recordStopped);
    QVERIFY(!recorder.isRecording());
    recorder.stopRecording();
    QCOMPARE(stopped.count(), 0);
    QVERIFY(!recorder.areaInputMapWidget);
}

void TestLogPanels::extractorKeepsItsSettings()
{
    LogExtractorWidget extractor;
    QCOMPARE(extractor.logCaptureMode(), LogExtractorWidget::BothMode);
    extractor.setLogCaptureMode(LogExtractorWidget::ContinuousMode);
    extractor.setDeveloperMode(true);
    extractor.setScanRate(25000);
    extractor.setExtractFailSupport(true);
    // The transfer mode is decided for a sensor.
    KivDevice sensor;
    extractor.setSensor(&sensor);
    extractor.setContinousMode(true);
    QCOMPARE(extractor.logCaptureMode(), LogExtractorWidget::ContinuousMode);
    QVERIFY(extractor.isDeveloperMode());
    QCOMPARE(extractor.scanRate(), 25000);
    QVERIFY(extractor.isExtractFailSupported());
    QVERIFY(extractor.isContinousMode());
}

void TestLogPanels::borrowedModelMayGoFirst()
{
    LogExtractorWidget extractor;
    {
        AreaTableModel model;
        extractor.downloader().setAreasSource(&model);
        QCOMPARE(extractor.downloader().areasSource(), &model);
    }
    QVERIFY(!extractor.downloader().areasSource());
}

QTEST_MAIN(TestLogPanels)
#include "tst_logpanels.moc"
