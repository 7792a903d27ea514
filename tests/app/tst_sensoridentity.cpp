// Telling one sensor from another whichever address reached it.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "app/sensoridentity.h"

class TestSensorIdentity : public QObject
{
    Q_OBJECT

private slots:
    void networkAddresses_data();
    void networkAddresses();
    void serialPorts();
    void identity_data();
    void identity();
};

void TestSensorIdentity::networkAddresses_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<long>("firstPort");
    QTest::addColumn<QString>("second");
    QTest::addColumn<long>("secondPort");
    QTest::addColumn<bool>("same");

    QTest::newRow("loopback by name") << "127.0.0.1" << 10940L << "localhost" << 10940L << true;
    QTest::newRow("name in capitals") << "LocalHost" << 10940L << "127.0.0.1" << 10940L << true;
    QTest::newRow("blanks around")
        << " 192.168.0.10 " << 10940L << "192.168.0.10" << 10940L << true;
    QTest::newRow("host names in any case")
        << "Sensor.Example" << 10940L << "sensor.example" << 10940L << true;
    QTest::newRow("another port") << "192.168.0.10" << 10940L << "192.168.0.10" << 10941L << false;
    QTest::newRow("another loopback address")
        << "127.0.0.2" << 10940L << "localhost" << 10940L << false;
    QTest::newRow("another host") << "192.168.0.10" << 10940L << "192.168.0.11" << 10940L << false;
}

void TestSensorIdentity::networkAddresses()
{
    QFETCH(QString, first);
    QFETCH(long, firstPort);
    QFETCH(QString, second);
    QFETCH(long, secondPort);
    QFETCH(bool, same);
    QCOMPARE(normalisedLinkAddress(true, first, firstPort) ==
                 normalisedLinkAddress(true, second, secondPort),
             same);
}

void TestSensorIdentity::serialPorts()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString device = folder.filePath(QStringLiteral("ttyUSB0"));
    QFile file(device);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QString byName = folder.filePath(QStringLiteral("sensor-port"));
    QVERIFY(QFile::link(device, byName));
    const QString other = folder.filePath(QStringLiteral("ttyUSB1"));
    QFile otherFile(other);
    QVERIFY(otherFile.open(QIODevice::WriteOnly));
    otherFile.close();

    // A port named through a link is the port it leads to; another port is another sensor.
    QCOMPARE(normalisedLinkAddress(false, byName, 115200),
             normalisedLinkAddress(false, device, 115200));
    QCOMPARE(normalisedLinkAddress(false, device, 115200),
             normalisedLinkAddress(false, device, 9600));
    QVERIFY(normalisedLinkAddress(false, other, 115200) !=
            normalisedLinkAddress(false, device, 115200));
    // A port that is not there keeps its name.
    QCOMPARE(normalisedLinkAddress(false, QStringLiteral("COM3"), 115200), QStringLiteral("COM3"));
}

void TestSensorIdentity::identity_data()
{
    QTest::addColumn<QByteArray>("firstSerial");
    QTest::addColumn<QString>("firstAddress");
    QTest::addColumn<QByteArray>("secondSerial");
    QTest::addColumn<QString>("secondAddress");
    QTest::addColumn<bool>("same");

    QTest::newRow("one sensor at two addresses")
        << QByteArray(" 40000001 ") << "127.0.0.1:10940" << QByteArray("40000001")
        << "192.168.0.10:10940" << true;
    QTest::newRow("two sensors at one address, one after the other")
        << QByteArray("40000001") << "192.168.0.10:10940" << QByteArray("40000002")
        << "192.168.0.10:10940" << false;
    QTest::newRow("no serial number: by address")
        << QByteArray() << "192.168.0.10:10940" << QByteArray(" ") << "192.168.0.10:10940" << true;
    QTest::newRow("no serial number, other address")
        << QByteArray() << "192.168.0.10:10940" << QByteArray() << "192.168.0.11:10940" << false;
}

void TestSensorIdentity::identity()
{
    QFETCH(QByteArray, firstSerial);
    QFETCH(QString, firstAddress);
    QFETCH(QByteArray, secondSerial);
    QFETCH(QString, secondAddress);
    QFETCH(bool, same);
    QCOMPARE(sensorIdentity("ZX-EMU-40", firstSerial, firstAddress) ==
                 sensorIdentity("ZX-EMU-40", secondSerial, secondAddress),
             same);
}

QTEST_GUILESS_MAIN(TestSensorIdentity)
#include "tst_sensoridentity.moc"
