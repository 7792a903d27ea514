// Scans streamed by the emulated sensors with the longest scans, exported as workbooks the size
// the recorder makes at most: every value comes back in its cell, and the files are left for
// xlrd and LibreOffice.
#include <QtTest>

#include "logfixture.h"
#include "logs/kivloghandler.h"
#include "sensor/measurementresponse.h"
#include "sensor/measurementworker.h"
#include "support/emulatordevice.h"
#include "support/threadsignalspy.h"
#include "workbookmanifest.h"
#include "xlsstreamreader.h"

namespace {

// The first cell of a column that does not hold what the scan gave, or an empty text. One
// QCOMPARE per cell would cost more than the export itself.
QString firstDifference(const XlsSheet& sheet, int column, const QVector<int>& values)
{
    for (int s = 0; s < values.size(); ++s) {
        const XlsCell* cell = sheet.cellAt(s + 1, column);
        if (!cell || cell->type() != XlsCell::Double || cell->number() != values.at(s)) {
            return QStringLiteral("row %1 column %2: %3 expected")
                .arg(s + 1)
                .arg(column)
                .arg(values.at(s));
        }
    }
    return QString();
}

}  // namespace

class TestLogExportRecording : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fullWorkbookOfStreamedScans_data();
    void fullWorkbookOfStreamedScans();

private:
    LogFixture m_files;
};

void TestLogExportRecording::initTestCase()
{
    QVERIFY(m_files.isValid());
    QDir(QStringLiteral(SKARNEL_XLS_CHECK_DIR)).removeRecursively();
}

void TestLogExportRecording::fullWorkbookOfStreamedScans_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("types");
    QTest::newRow("270 degrees, master and two slaves")
        << QStringLiteral("wide") << 1081 << int(AreaSensor::MS_RangeLevelType);
    QTest::newRow("the whole turn, one unit")
        << QStringLiteral("round") << 1440 << int(AreaSensor::RangeLevelType);
}

void TestLogExportRecording::fullWorkbookOfStreamedScans()
{
    QFETCH(QString, model);
    QFETCH(int, steps);
    QFETCH(int, types);
    EmulatorDevice sensor;
    QVERIFY2(sensor.start(EmulatorProcess::Tcp, model,
                          {QStringLiteral("--scan-period"), QStringLiteral("5")}),
             qPrintable(sensor.errorString()));
    KivDevice& device = sensor.device();
    KivInformation* information = device.getInformation(false);
    QVERIFY(information->isValid());
    QCOMPARE(information->stepsCount(), steps);
    device.setMeasurementTypes(AreaSensor::MeasurementTypes(types));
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
    QCOMPARE(scans.first().distances.size(), steps);
    const QVector<int>& areas = scans.first().areaNumbers;
    QVERIFY(!areas.isEmpty());

    const QString file = m_files.path(model + QStringLiteral(".xls"));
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
    // The steps, then Area, Detection, Status (no auxiliary outputs) and the time stamp.
    const int timestampRow = steps + 1 + (scans.first().auxiliaries.isEmpty() ? 3 : 4);
    QCOMPARE(distances.cellAt(timestampRow, 0)->string(), QByteArray("Timestamp"));
    QCOMPARE(int(distances.rowCount()), timestampRow + 1 + 4 * (areas.size() - 1));
    for (int i = 0; i < 201; ++i) {
        const ScanRecord& scan = scans.at(i);
        QString wrong = firstDifference(distances, i + 1, scan.distances);
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("distances, ") + wrong));
        wrong = firstDifference(levels, i + 1, scan.levels);
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("intensities, ") + wrong));
        QCOMPARE(distances.cellAt(timestampRow, i + 1)->number(), double(scan.timestamp));
        QCOMPARE(distances.cellAt(steps + 1, i + 1)->integer(), scan.areaNumbers.first());
    }
    if (areas.size() > 2) {
        QCOMPARE(distances.cellAt(timestampRow + 1, 0)->string(), QByteArray("Area (Master)"));
        QCOMPARE(distances.cellAt(timestampRow + 1, 1)->integer(), scans.first().areaNumbers.at(1));
    }
    const XlsSheet info = reader.sheet(0);
    const ManifestSheets sheets{{reader.sheetName(0), &info},
                                {reader.sheetName(1), &distances},
                                {reader.sheetName(2), &levels}};
    QVERIFY(keepWorkbookForReaders(QStringLiteral(SKARNEL_XLS_CHECK_DIR),
                                   QStringLiteral("export_%1_steps").arg(steps), file, sheets));
}

QTEST_GUILESS_MAIN(TestLogExportRecording)
#include "tst_logexportrecording.moc"
