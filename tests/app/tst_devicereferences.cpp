// Profile references resolved from an emulated sensor and from the settings page's values: what
// a connected sensor gives, what stands without one, failed reads, and the pause of the
// measurement stream around the parameter reads.
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include "app/devicereferenceresolver.h"
#include "app/masterslaveaddresses.h"
#include "app/profilereferences.h"
#include "support/emulatordevice.h"
#include "support/requestorder.h"
#include "support/threadsignalspy.h"

namespace {

constexpr int kWait = 10000;

QJsonArray array(const QByteArray& text)
{
    return QJsonDocument::fromJson(text).array();
}

QVariant settingValue(const QByteArray& name)
{
    if (name == "name") {
        return QStringLiteral("a \"quoted\" \\ name");
    }
    if (name == "mode") {
        return 2;
    }
    return QVariant();
}

}  // namespace

class TestDeviceReferences : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sourcesWithAndWithoutASensor_data();
    void sourcesWithAndWithoutASensor();
    void failedReadGivesTheDefault();
    void sensorTextIsEscaped();
    void parameterReadsWaitForTheStreamToStop();
    void masterSlaveReadsWaitForTheStreamToStop();

private:
    MeasurementWorker* worker() { return m_sensor.device().measurementWorker(); }
    /// Streams scans until a few arrived, then forgets the requests so far.
    void startStreaming();
    /// The requests since the stream started: the stop first, then `reads`, and no scan
    /// request in between.
    void checkReadsAfterTheStop(const QList<QByteArray>& reads);

    EmulatorDevice m_sensor;
};

void TestDeviceReferences::init()
{
    QVERIFY2(m_sensor.start(EmulatorProcess::Tcp), qPrintable(m_sensor.errorString()));
    QVERIFY(m_sensor.device().getInformation(false)->isValid());
    QVERIFY(m_sensor.device().getParameters(false)->isValid());
}

void TestDeviceReferences::cleanup()
{
    worker()->unlock();
    worker()->stopMeasurement();
    m_sensor.emulator().stop();
}

void TestDeviceReferences::sourcesWithAndWithoutASensor_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("connected");
    QTest::addColumn<QByteArray>("offline");

    QTest::newRow("information number") << QByteArray(R"(["<%information.max_areas:7>"])")
                                        << QByteArray("[32]") << QByteArray("[7]");
    QTest::newRow("information text")
        << QByteArray(R"(["<!information.product_name:none>"])") << QByteArray(R"(["ZX-EMU-40"])")
        << QByteArray(R"(["none"])");
    QTest::newRow("parameter text") << QByteArray(R"(["<!parameter.sensor_name>"])")
                                    << QByteArray(R"(["EMULATED"])") << QByteArray(R"([""])");
    QTest::newRow("parameter number") << QByteArray(R"(["<%parameter.response_time:1>"])")
                                      << QByteArray("[60]") << QByteArray("[1]");
    QTest::newRow("negated parameter flag") << QByteArray(R"(["<&~parameter.restart_mode:5>"])")
                                            << QByteArray("[1]") << QByteArray("[0]");
    QTest::newRow("parameter the sensor lacks")
        << QByteArray(R"(["<%parameter.absent:4>"])") << QByteArray("[4]") << QByteArray("[4]");
    QTest::newRow("nested in a default")
        << QByteArray(R"(["<%parameter.absent:<%information.max_areas:7>>"])") << QByteArray("[32]")
        << QByteArray("[7]");
    QTest::newRow("nested parameter in a text default")
        << QByteArray(R"(["<!information.absent:<!parameter.sensor_name:none>>"])")
        << QByteArray(R"(["EMULATED"])") << QByteArray(R"(["none"])");
    QTest::newRow("settings without a sensor too")
        << QByteArray(R"(["<!setting.name>", "<%setting.mode>", "<%setting.unknown>"])")
        << QByteArray("[\"a \\\"quoted\\\" \\\\ name\", 2, 0]")
        << QByteArray("[\"a \\\"quoted\\\" \\\\ name\", 2, 0]");
}

void TestDeviceReferences::sourcesWithAndWithoutASensor()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, connected);
    QFETCH(QByteArray, offline);
    {
        DeviceReferenceResolver resolver(&m_sensor.device(), settingValue);
        QCOMPARE(ProfileReferences::expandProfileReferences(array(text), resolver),
                 array(connected));
    }
    // Offline tables from a profile are no sensor: the defaults stand.
    KivDevice unconnected;
    unconnected.loadInformation("product_name,5=ZX-EMU-40:max_areas,1=32");
    DeviceReferenceResolver resolver(&unconnected, settingValue);
    QCOMPARE(ProfileReferences::expandProfileReferences(array(text), resolver), array(offline));
}

void TestDeviceReferences::failedReadGivesTheDefault()
{
    // A refused read used to count as a value and read as 0.
    QVERIFY(m_sensor.control("status CR 12"));
    const QJsonArray references =
        array(R"(["<%parameter.response_time:77>", "<!parameter.sensor_name:none>"])");
    {
        DeviceReferenceResolver resolver(&m_sensor.device(), settingValue);
        QCOMPARE(ProfileReferences::expandProfileReferences(references, resolver),
                 array(R"([77, "none"])"));
    }
    QVERIFY(m_sensor.control("status CR off"));
    DeviceReferenceResolver resolver(&m_sensor.device(), settingValue);
    QCOMPARE(ProfileReferences::expandProfileReferences(references, resolver),
             array(R"([60, "EMULATED"])"));
}

void TestDeviceReferences::sensorTextIsEscaped()
{
    // An unescaped quote used to make the whole array invalid, and so empty.
    const QByteArray name = "a\"b\\c";
    QVERIFY(m_sensor.device().setParameterValue("sensor_name", name));
    DeviceReferenceResolver resolver(&m_sensor.device(), settingValue);
    QCOMPARE(ProfileReferences::expandProfileReferences(
                 array(R"([{"title": "<!parameter.sensor_name>", "n": 1}])"), resolver),
             array("[{\"title\": \"a\\\"b\\\\c\", \"n\": 1}]"));
}

void TestDeviceReferences::startStreaming()
{
    worker()->setContinuous(true);
    ThreadSignalSpy scans(worker(), &MeasurementWorker::measurementAvailable);
    worker()->startMeasurement();
    QTRY_VERIFY_WITH_TIMEOUT(scans.count() >= 3, kWait);
    QList<QByteArray> requests;
    QVERIFY(m_sensor.emulator().requests(&requests));
}

void TestDeviceReferences::checkReadsAfterTheStop(const QList<QByteArray>& reads)
{
    QList<QByteArray> requests;
    QVERIFY(m_sensor.emulator().requests(&requests));
    const QString fault = readsAfterStopFault(requests, reads);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // The stream comes back once the exchanges are over.
    QVERIFY(worker()->isRunning());
    QVERIFY(!worker()->isLocked());
    ThreadSignalSpy scans(worker(), &MeasurementWorker::measurementAvailable);
    QTRY_VERIFY_WITH_TIMEOUT(scans.count() >= 2, kWait);
}

void TestDeviceReferences::parameterReadsWaitForTheStreamToStop()
{
    startStreaming();
    {
        DeviceReferenceResolver resolver(&m_sensor.device(), settingValue);
        QCOMPARE(ProfileReferences::expandProfileReferences(
                     array(R"(["<%parameter.response_time:1>", "<!parameter.sensor_name>",
                               "<%information.max_areas:7>"])"),
                     resolver),
                 array(R"([60, "EMULATED", 32])"));
        QVERIFY(!worker()->isRunning());
    }
    checkReadsAfterTheStop({"CRresponse_time", "CRsensor_name"});
}

void TestDeviceReferences::masterSlaveReadsWaitForTheStreamToStop()
{
    startStreaming();
    const std::optional<MasterSlaveAddresses> found = MasterSlaveAddresses::read(m_sensor.device());
    QVERIFY(found.has_value());
    QCOMPARE(found->role, 0);
    QCOMPARE(found->addresses, QByteArrayList{"192168000010"});
    checkReadsAfterTheStop({"CRsensor_role", "CRip_address", "CRlist_of_slaves"});

    // A sensor without master/slave is not asked.
    KivDevice unconnected;
    unconnected.loadInformation("product_name,5=ZX-EMU-10:supports_master_slave,1=0");
    QVERIFY(!MasterSlaveAddresses::read(unconnected).has_value());
}

QTEST_GUILESS_MAIN(TestDeviceReferences)
#include "tst_devicereferences.moc"
