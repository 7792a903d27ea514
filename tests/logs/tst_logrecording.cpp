// Scans streamed by the emulated sensor, decoded as the recorder decodes them, written to a
// scan log and read back: every value a record keeps comes back unchanged.
#include <QCoreApplication>
#include <QtTest>

#include "logfixture.h"
#include "logs/kivloghandler.h"
#include "sensor/measurementresponse.h"
#include "sensor/measurementworker.h"
#include "sensor/variablearearesponse.h"
#include "support/emulatordevice.h"
#include "support/threadsignalspy.h"

class TestLogRecording : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void streamedScansReadBackEqual_data();
    void streamedScansReadBackEqual();

private:
    EmulatorDevice m_sensor;
    LogFixture m_files;
};

void TestLogRecording::initTestCase()
{
    QVERIFY(m_files.isValid());
    QCoreApplication::setApplicationName(QStringLiteral("Skarnel"));
    QCoreApplication::setApplicationVersion(QStringLiteral("3.4.1"));
}

void TestLogRecording::cleanup()
{
    if (m_sensor.link()) {
        m_sensor.device().measurementWorker()->stopMeasurement();
    }
    m_sensor.emulator().stop();
}

void TestLogRecording::streamedScansReadBackEqual_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("types");
    QTest::newRow("master and slaves, levels, auxiliary outputs")
        << QStringLiteral("full") << int(AreaSensor::MS_RangeLevelType);
    QTest::newRow("plain sensor, ranges only")
        << QStringLiteral("plain") << int(AreaSensor::RangeOnlyType);
}

void TestLogRecording::streamedScansReadBackEqual()
{
    QFETCH(QString, model);
    QFETCH(int, types);
    QVERIFY2(m_sensor.start(EmulatorProcess::Tcp, model), qPrintable(m_sensor.errorString()));
    KivDevice& device = m_sensor.device();
    KivInformation* information = device.getInformation(false);
    QVERIFY(information->isValid());
    device.setMeasurementTypes(AreaSensor::MeasurementTypes(types));
    MeasurementWorker* worker = device.measurementWorker();
    worker->setContinuous(true);
    ThreadSignalSpy scans(worker, &MeasurementWorker::measurementAvailable);
    ThreadSignalSpy areas(worker, &MeasurementWorker::variableAreaAvailable);
    worker->startMeasurement();
    QTRY_VERIFY_WITH_TIMEOUT(scans.count() >= 20, 10000);
    worker->stopMeasurement();

    const Converter converter = device.getConverter();
    QVector<ScanRecord> written;
    for (const QVariantList& reply : scans) {
        const MeasurementResponse scan(reply.at(0).value<QZelProtocolTransaction>().data,
                                       device.measurementTypes(), information, converter);
        QVERIFY(scan.valid);
        ScanRecord record = LogFixture::scanRecord(scan);
        if (written.size() < areas.count()) {
            const VariableAreaResponse area(
                areas.at(written.size()).at(0).value<QZelProtocolTransaction>().data, converter);
            if (area.valid) {
                record.variableAreaStep = area.stepNumber;
                record.variableAreaRange = area.distance;
                record.variableAreaLevel = area.intensity;
                record.variableAreaPosition = area.linePosition;
                record.variableAreaOffset = area.lineOffset;
                record.variableAreaState = area.present;
            }
        }
        written << record;
    }

    KivLogHandler log;
    const QString file = m_files.path(model + QStringLiteral(".ubh"));
    QVERIFY(log.create(file));
    log.setAutoFlush(true);
    log.setCaptureMode(6);
    QVERIFY(log.writeSensorInfo(information) > 0);
    QVERIFY(log.writeCaptureMode(6) > 0);
    for (const ScanRecord& record : written) {
        QVERIFY(log.writeScan(record) > 0);
    }
    QCOMPARE(log.recordsWritten(), written.size());
    QVERIFY(log.close());

    KivLogHandler reader;
    QVERIFY(reader.open(file));
    QVERIFY(reader.getDataInit(false));
    QCOMPARE(reader.model(), QString::fromLatin1(information->productName()));
    QCOMPARE(reader.endStep() - reader.startStep() + 1, information->stepsCount());
    QCOMPARE(reader.recordCount(), qint64(written.size()));
    for (int i = 0; i < written.size(); ++i) {
        ScanRecord expected = written.at(i);
        if (expected.levels.isEmpty()) {
            // Mode 6 gives every distance an intensity.
            expected.levels = QVector<int>(expected.distances.size(), 0);
        }
        if (information->auxiliaryOutputs().isEmpty()) {
            // Without auxiliary outputs the log leaves them out.
            expected.auxiliaries = {0};
        }
        ScanRecord read;
        QCOMPARE(reader.readRecord(read), i);
        QVERIFY(!read.distances.isEmpty());
        QCOMPARE(read, expected);
    }
}

QTEST_GUILESS_MAIN(TestLogRecording)
#include "tst_logrecording.moc"
