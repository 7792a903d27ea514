#include <QtTest>

#include "platform/serialdevicerecord.h"
#include "sensor/qzelserialconnection.h"
#include "sensor/serialportlist.h"

Q_DECLARE_METATYPE(SerialDeviceRecord)

class TestSerialPortList : public QObject
{
    Q_OBJECT

private slots:
    void portFromFriendlyName_data();
    void portFromFriendlyName();
    void entriesFromRecords_data();
    void entriesFromRecords();
    void hardwareIdCarriesVendor();
    void devicePath_data();
    void devicePath();
};

void TestSerialPortList::portFromFriendlyName_data()
{
    QTest::addColumn<QByteArray>("friendly");
    QTest::addColumn<QByteArray>("port");
    QTest::newRow("com1") << QByteArray("Communications Port (COM1)") << QByteArray("COM1");
    QTest::newRow("com12") << QByteArray("USB Serial Device (COM12)") << QByteArray("COM12");
    QTest::newRow("linux name") << QByteArray("Sensor (ttyACM0)") << QByteArray("ttyACM0");
    QTest::newRow("last parentheses win")
        << QByteArray("A (x) B (ttyUSB1)") << QByteArray("ttyUSB1");
    QTest::newRow("no parentheses") << QByteArray("Communications Port") << QByteArray();
    QTest::newRow("too short") << QByteArray("(COM)") << QByteArray();
}

void TestSerialPortList::portFromFriendlyName()
{
    QFETCH(QByteArray, friendly);
    QFETCH(QByteArray, port);
    QCOMPARE(::portFromFriendlyName(friendly), port);
}

void TestSerialPortList::entriesFromRecords_data()
{
    QTest::addColumn<QVector<SerialDeviceRecord>>("records");
    QTest::addColumn<QStringList>("expected");  // port|description|manufacturer

    const SerialDeviceRecord sensor{"ttyACM0", "Area Sensor (ttyACM0)", "Area Sensor", "Maker",
                                    usbHardwareId(0x6A3F, 0x0010)};
    QTest::newRow("sensor vendor id marks the family")
        << QVector<SerialDeviceRecord>{sensor} << QStringList{"ttyACM0|Area Sensor|tavrin"};

    SerialDeviceRecord lower = sensor;
    lower.hardwareId = "USB\\vid_6a3f&PID_0010";
    QTest::newRow("vendor id match is case-sensitive")
        << QVector<SerialDeviceRecord>{lower} << QStringList{"ttyACM0|Area Sensor|Maker"};

    const SerialDeviceRecord bridged{"tnt0", "Null modem (COM3<->COM4)", "Bridge", "Virtual", ""};
    // The library still knows the device; only its bridged name is not taken.
    QTest::newRow("bridged pair is not listed from its friendly name")
        << QVector<SerialDeviceRecord>{bridged} << QStringList{"tnt0|library|lib"};

    const SerialDeviceRecord nameless{"ttyS0", "Serial", "Serial", "", ""};
    QTest::newRow("friendly name without port is skipped")
        << QVector<SerialDeviceRecord>{nameless} << QStringList{"ttyS0|library|lib"};

    QTest::newRow("described port is listed once with its own texts")
        << QVector<SerialDeviceRecord>{sensor, nameless}
        << QStringList{"ttyACM0|Area Sensor|tavrin", "ttyS0|library|lib"};
}

void TestSerialPortList::entriesFromRecords()
{
    QFETCH(QVector<SerialDeviceRecord>, records);
    QFETCH(QStringList, expected);
    // The library pass knows every record's port, with texts of its own.
    std::vector<SerialPortEntry> library;
    for (const SerialDeviceRecord& record : records) {
        library.push_back({record.portName, QStringLiteral("library"), QStringLiteral("lib")});
    }
    QStringList actual;
    for (const SerialPortEntry& entry : serialPortsFromRecords(records, library)) {
        actual << QStringLiteral("%1|%2|%3")
                      .arg(QString::fromLatin1(entry.port), entry.description, entry.manufacturer);
    }
    QCOMPARE(actual, expected);
}

void TestSerialPortList::hardwareIdCarriesVendor()
{
    QCOMPARE(usbHardwareId(0x6A3F, 0x1), QByteArray("USB\\VID_6A3F&PID_0001"));
    QCOMPARE(usbHardwareId(0x0403, 0x6001), QByteArray("USB\\VID_0403&PID_6001"));
}

void TestSerialPortList::devicePath_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("path");
    QTest::newRow("bare name lives in /dev") << QByteArray("ttyACM0") << QByteArray("/dev/ttyACM0");
    QTest::newRow("path kept") << QByteArray("/dev/pts/3") << QByteArray("/dev/pts/3");
    QTest::newRow("relative path kept") << QByteArray("./link") << QByteArray("./link");
}

void TestSerialPortList::devicePath()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, path);
    QCOMPARE(QZelSerialConnection::devicePath(name), path);
}

QTEST_GUILESS_MAIN(TestSerialPortList)
#include "tst_serialportlist.moc"
