// The device without a sensor: status texts, geometry from an offline information text, link
// attachment and the failure values of commands that cannot reach a sensor.
#include <QSignalSpy>
#include <QtTest>

#include "sensor/kivdevice.h"
#include "sensor/qzelethernetconnection.h"

namespace {

QByteArray information(const QByteArray& fieldOfView, const QByteArray& minRange,
                       const QByteArray& areaMaxRange)
{
    return "product_name,5=TEST:front_step,2=10E:num_steps,2=2D0:first_step,2=000:"
           "last_step,2=21C:max_range,2=1770:range_resolution,2=1:field_of_view,2=" +
           fieldOfView + ":min_range,2=" + minRange + ":area_max_range,2=" + areaMaxRange;
}

QPointF polar(double radius, double degrees)
{
    const double a = qDegreesToRadians(degrees);
    return QPointF(radius * std::cos(a), radius * std::sin(a));
}

}  // namespace

class TestKivDeviceCore : public QObject
{
    Q_OBJECT

private slots:
    void statusTexts_data();
    void statusTexts();
    void geometryFollowsInformation_data();
    void geometryFollowsInformation();
    void areaConverterFollowsVariableResolution();
    void badOfflineTextsAreReported_data();
    void badOfflineTextsAreReported();
    void attachingAndRemovingLinks();
    void setProtocolWithTheSameProtocolDoesNothing();
    void commandsWithoutLinkOrProtocolFail();
    void commandsWithoutALinkFailInTheirOwnWords();
    void pointersAreNeverNull();
};

void TestKivDeviceCore::statusTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("state") << 0x21 << "Err: 21 -> The command is not valid in the current state";
    QTest::newRow("no description, no leading zero") << 0x05 << "Err: 5 -> ";
    QTest::newRow("hardware") << 0xFF << "Err: FF -> General hardware malfunction problem";
    QTest::newRow("no reply") << 0 << "Err: 0 -> ";
    QTest::newRow("table record") << 0x57
                                  << "Err: 57 -> Failed writing the requested correction table "
                                     "record to sensor memory";
}

void TestKivDeviceCore::statusTexts()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(KivDevice::statusText(code), text);
}

void TestKivDeviceCore::geometryFollowsInformation_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QRectF>("bounds");
    QTest::addColumn<QList<QPointF>>("inside");
    QTest::addColumn<QList<QPointF>>("outside");
    QTest::newRow("270 degrees, no dead zone")
        << information("10E", "0000", "0FA0") << QRectF(-4000, -4000, 8000, 8000)
        << QList<QPointF>{polar(10, 0), polar(3990, 0), polar(2000, 134.9), polar(2000, -134.9)}
        << QList<QPointF>{polar(2000, 180), polar(2000, 135.1), polar(4010, 0)};
    QTest::newRow("90 degrees, a disc cut out")
        << information("05A", "0014", "1388") << QRectF(-5000, -5000, 10000, 10000)
        << QList<QPointF>{polar(30, 0), polar(4990, 44.9)}
        << QList<QPointF>{polar(10, 0), polar(1000, 46), polar(1000, -46)};
}

void TestKivDeviceCore::geometryFollowsInformation()
{
    QFETCH(QByteArray, text);
    QFETCH(QRectF, bounds);
    QFETCH(QList<QPointF>, inside);
    QFETCH(QList<QPointF>, outside);
    KivDevice device;
    QSignalSpy changed(&device, &AreaSensor::informationChanged);
    device.loadInformation(text);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(device.areaBoundingRect(), bounds);
    const QPainterPath shape = device.sensorShape();
    for (const QPointF& p : inside) {
        QVERIFY2(shape.contains(p), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    }
    for (const QPointF& p : outside) {
        QVERIFY2(!shape.contains(p), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    }
    const Converter c = device.getConverter();
    QCOMPARE(c.frontStep, 270);
    QCOMPARE(c.totalSteps, 720);
    QCOMPARE(c.lastStep, 540);
    QCOMPARE(c.maxRange, 6000);
    QCOMPARE(c.areaMaxRange, int(bounds.width() / 2));
}

void TestKivDeviceCore::areaConverterFollowsVariableResolution()
{
    KivDevice device;
    const QByteArray base = information("10E", "0000", "0FA0");
    device.loadInformation(base);
    QCOMPARE(device.getAreaConverter().totalSteps, 720);
    device.loadInformation(base +
                           ":supports_variable_resolution,1=1:area_front_step,2=87:"
                           "area_num_steps,2=168:area_first_step,2=0:area_last_step,2=10E");
    const Converter area = device.getAreaConverter();
    QCOMPARE(area.frontStep, 135);
    QCOMPARE(area.totalSteps, 360);
    QCOMPARE(area.lastStep, 270);
    QCOMPARE(device.getConverter().totalSteps, 720);
}

void TestKivDeviceCore::badOfflineTextsAreReported_data()
{
    QTest::addColumn<bool>("parameters");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("information without entries") << false << QByteArray("garbage");
    QTest::newRow("parameters shorter than the head") << true << QByteArray("#CL00");
    QTest::newRow("parameters without entries") << true << QByteArray("#CL00:garbage");
}

void TestKivDeviceCore::badOfflineTextsAreReported()
{
    QFETCH(bool, parameters);
    QFETCH(QByteArray, text);
    KivDevice device;
    device.loadInformation(information("10E", "0000", "0FA0"));
    const Converter before = device.getConverter();
    QSignalSpy errors(&device, &AreaSensor::error);
    QSignalSpy changed(&device, &AreaSensor::informationChanged);
    QSignalSpy parametersChanged(&device, &AreaSensor::parametersChanged);
    if (parameters) {
        device.loadParameters(text);
        QVERIFY(!device.getParameters(false)->isValid());
    } else {
        device.loadInformation(text);
        QVERIFY(!device.getInformation(false)->isValid());
    }
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("Area Sensor"));
    QCOMPARE(device.errorString(), errors.at(0).at(1).toString());
    // The tables give no text for a load without entries; the failure used to say nothing.
    QVERIFY(!device.errorString().isEmpty());
    QCOMPARE(changed.count() + parametersChanged.count(), 0);
    QCOMPARE(device.getConverter().totalSteps, before.totalSteps);
}

void TestKivDeviceCore::attachingAndRemovingLinks()
{
    QZelEthernetConnection link;
    KivDevice device(nullptr, &link);
    QCOMPARE(device.connection(), &link);
    QSignalSpy connected(&device, &AreaSensor::connected);
    QSignalSpy disconnected(&device, &AreaSensor::disconnected);
    QSignalSpy changed(&device, &KivDevice::connectionChanged);

    // Given to the constructor only: the link's signals are not forwarded yet.
    emit link.connected();
    QCOMPARE(connected.count(), 0);

    device.setConnection(&link);
    device.setConnection(&link);
    QCOMPARE(connected.count(), 0);
    QCOMPARE(changed.count(), 2);
    emit link.connected();
    QCOMPARE(connected.count(), 1);

    device.setConnection(nullptr);
    QCOMPARE(disconnected.count(), 1);
    QCOMPARE(changed.last().at(0).value<QZelConnection*>(), nullptr);
    QCOMPARE(device.connection(), nullptr);
    emit link.connected();
    QCOMPARE(connected.count(), 1);

    device.removeConnection();
    QCOMPARE(disconnected.count(), 2);
    QCOMPARE(changed.count(), 4);
}

void TestKivDeviceCore::setProtocolWithTheSameProtocolDoesNothing()
{
    KivDevice device;
    auto* protocol = new QZelLAProtocol(&device);
    device.setProtocol(protocol);
    device.setProtocol(protocol);
    QSignalSpy errors(&device, &AreaSensor::error);
    emit protocol->crcErrorDetected();
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(1).toString(), QStringLiteral("CRC Error detected"));
}

void TestKivDeviceCore::commandsWithoutLinkOrProtocolFail()
{
    KivDevice device;
    QSignalSpy errors(&device, &AreaSensor::error);
    QVERIFY(!device.open("127.0.0.1", 10940));
    QVERIFY(!device.isConnected());
    QVERIFY(!device.updateInformation());
    QVERIFY(!device.getInformation(true)->isValid());
    QVERIFY(!device.getParameters(true)->isValid());
    QCOMPARE(device.getParameterValue("response_time", "default"), QByteArray("default"));
    QVERIFY(!device.requestMeasurement(false).success);
    QVERIFY(!device.setProtectionMode(AreaSensor::PROTECTION_MODE));

    device.setProtocol(nullptr);
    QSignalSpy marks(&device, QOverload<QString>::of(&AreaSensor::performance));
    const QZelProtocolTransaction scan = device.requestMeasurement(false);
    QVERIFY(!scan.success);
    QCOMPARE(scan.errorCode, -1);
    QCOMPARE(marks.count(), 1);
    QCOMPARE(marks.at(0).at(0).toString(), QStringLiteral("Get Meas Freq"));
    QVERIFY(!device.setParameterValue("response_time", "060"));
    QVERIFY(!device.probeMeasurement());
    QVERIFY(device.acquireWave(1, 2, 4).isEmpty());
    QByteArray response("untouched");
    QVERIFY(!device.sendAndReceive("#IN", response));
    QCOMPARE(response, QByteArray("untouched"));
}

void TestKivDeviceCore::commandsWithoutALinkFailInTheirOwnWords()
{
    KivDevice device;
    QSignalSpy errors(&device, &AreaSensor::error);
    QVERIFY(device.getMapValue().isEmpty());
    QCOMPARE(device.errorString(), QStringLiteral("Got answer for a different command then MR"));
    // A region read without a reply only leaves a line on the standard error stream.
    QVERIFY(device.getRegion(1, 0).isEmpty());
    QVERIFY(!device.writeJTableEntry(1, "0000"));
    QCOMPARE(device.errorString(), QStringLiteral("JW: Err: 0 -> "));
    QVERIFY(!device.reboot());
    QCOMPARE(device.errorString(), QStringLiteral("RB: Err: 0 -> "));
    QCOMPARE(device.setLogReadPosition(16), qint64(0));
    QVERIFY(device.getImageIdentity().isEmpty());
    QCOMPARE(device.getSensorMode(), AreaSensor::UNKNOWN_SENSOR_MODE);
    QCOMPARE(errors.count(), 3);
}

void TestKivDeviceCore::pointersAreNeverNull()
{
    KivDevice device;
    QVERIFY(device.getInformation(false));
    QVERIFY(device.getParameters(false));
    QVERIFY(device.measurementWorker());
    QVERIFY(!device.isMeasuring());
    QSignalSpy ready(&device, &AreaSensor::communicationReady);
    device.notifyCommunicationReady();
    QCOMPARE(ready.count(), 1);
}

QTEST_GUILESS_MAIN(TestKivDeviceCore)
#include "tst_kivdevicecore.moc"
