// Scans of 1081 steps streamed by the emulated sensor, exported as a workbook the size the
// recorder makes at most: every value comes back in its cell, and the file is left for xlrd.
#include <QtTest>

#include "logfixture.h"
#include "logs/kivloghandler.h"
#include "sensor/measurementresponse.h"
#include "sensor/measurementworker.h"
#include "support/emulatordevice.h"
#include "support/threadsignalspy.h"
#include "workbookmanifest.h"
#include "xlsstreamreader.h"

class TestLogExportRecording : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fullWorkbookOfStreamedScans();

private:
    EmulatorDevice m_sensor;
    LogFixture m_files;
};

void TestLogExportRecording::initTestCase()
{
    QVERIFY(m_files.isValid());
    QDir(QStringLiteral(SKARNEL_XLS_CHECK_DIR)).removeRecursively();
}

void TestLogExportRecording::fullWorkbookOfStreamedScans()
{
    QVERIFY2(m_sensor.start(EmulatorProcess::Tcp, QStringLiteral("wide"),
                            {QStringLiteral("--scan-period"), QStringLiteral("5")}),
             qPrintable(m_sensor.errorString()));
    KivDevice& device = m_sensor.device();
    KivInformation* information = device.getInformation(false);
    QVERIFY(information->isValid());
    QCOMPARE(information->stepsCount(), 1081);
    device.setMeasurementTypes(AreaSensor::MS_RangeLevelType);
    MeasurementWorker* worker = device.measurementWorker();
    worker->setContinuous(true);
    ThreadSignalSpy replies(worker, &MeasurementWorker::measurementAvailable);
    worker->startMeasurement();
    QTRY_VERIFY_WITH_TIMEOUT(replies.count() >= 202, 30000);
    worker->stopMeasurement();

    const Converter converter = device.getConverter();
    QVector<ScanRecord> scans;
    for (const QVariantList& reply : replies) {
        const MeasurementResponse scan(reply.at(0).value<QZelProtocolTransaction>().data,
                                       device.measurementTypes(), information, converter);
        QVERIFY(scan.valid);
        scans << LogFixture::scanRecord(scan);
    }
    QCOMPARE(scans.first().distances.size(), 1081);
    QCOMPARE(scans.first().areaNumbers.size(), 3);

    const QString file = m_files.path(QStringLiteral("wide.xls"));
    KivLogHandler log;
    QVERIFY(log.create(file));
    QVERIFY(log.writeSensorInfo(information) > 0);
    QVERIFY(log.writeCaptureMode(6) > 0);
    for (int i = 0; i < 201; ++i) {
        QVERIFY(log.writeScan(scans.at(i)) >= 0);
    }
    QCOMPARE(log.writeScan(scans.at(201)), -1);
    QVERIFY2(log.close(), qPrintable(log.lastError()));

    XlsStreamReader reader;
    QVERIFY2(reader.read(XlsStreamReader::streamOf(file)), qPrintable(reader.error()));
    QCOMPARE(reader.sheetCount(), 3);
    const XlsSheet distances = reader.sheet(1);
    const XlsSheet levels = reader.sheet(2);
    QCOMPARE(distances.columnCount(), 202u);
    for (int i = 0; i < 201; ++i) {
        const ScanRecord& scan = scans.at(i);
        for (int s = 0; s < 1081; ++s) {
            QCOMPARE(distances.cellAt(s + 1, i + 1)->number(), double(scan.distances.at(s)));
            QCOMPARE(levels.cellAt(s + 1, i + 1)->number(), double(scan.levels.at(s)));
        }
        // Area, Detection, Status (no auxiliary outputs), then the time stamp.
        const int units = scan.auxiliaries.isEmpty() ? 3 : 4;
        QCOMPARE(distances.cellAt(1082 + units, 0)->string(), QByteArray("Timestamp"));
        QCOMPARE(distances.cellAt(1082 + units, i + 1)->number(), double(scan.timestamp));
        QCOMPARE(distances.cellAt(1082 + units + 1, 0)->string(), QByteArray("Area (Master)"));
        QCOMPARE(distances.cellAt(1082 + units + 1, i + 1)->integer(), scan.areaNumbers.at(1));
    }
    const XlsSheet info = reader.sheet(0);
    const ManifestSheets sheets{{reader.sheetName(0), &info},
                                {reader.sheetName(1), &distances},
                                {reader.sheetName(2), &levels}};
    QVERIFY(keepWorkbookForReaders(QStringLiteral(SKARNEL_XLS_CHECK_DIR),
                                   QStringLiteral("export_1081_steps"), file, sheets));
}

QTEST_GUILESS_MAIN(TestLogExportRecording)
#include "tst_logexportrecording.moc"
