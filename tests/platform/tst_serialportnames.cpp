#include <QtTest>
#include <algorithm>

#include "platform/serialportnames.h"

class TestSerialPortNames : public QObject
{
    Q_OBJECT

private slots:
    void names_data();
    void names();
    void order_data();
    void order();
};

void TestSerialPortNames::names_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("isPort");
    QTest::addColumn<QString>("stem");
    QTest::addColumn<int>("number");

    QTest::newRow("windows") << "COM10" << true << "COM" << 10;
    QTest::newRow("windows lower case") << "com3" << true << "com" << 3;
    QTest::newRow("usb adapter") << "ttyUSB1" << true << "ttyUSB" << 1;
    QTest::newRow("virtual com port") << "ttyACM0" << true << "ttyACM" << 0;
    QTest::newRow("built-in port") << "ttyS12" << true << "ttyS" << 12;
    QTest::newRow("full path") << "/dev/ttyUSB0" << true << "/dev/ttyUSB" << 0;
    QTest::newRow("emulator link") << "/tmp/tst-x/ttyEMU0" << true << "/tmp/tst-x/ttyEMU" << 0;
    QTest::newRow("no number") << "ttyprintk" << true << "ttyprintk" << 0;
    // The pseudo-terminal itself is listed through a link, never under its own name.
    QTest::newRow("pseudo-terminal") << "/dev/pts/7" << false << "/dev/pts/" << 7;
    QTest::newRow("tty only in the folder")
        << "/dev/tty/console" << false << "/dev/tty/console" << 0;
    // The Windows rule looks for "COM" anywhere; a Bluetooth serial port has it too.
    QTest::newRow("bluetooth") << "rfcomm0" << true << "rfcomm" << 0;
    QTest::newRow("printer") << "lp0" << false << "lp" << 0;
    QTest::newRow("empty") << "" << false << "" << 0;
}

void TestSerialPortNames::names()
{
    QFETCH(QString, name);
    QFETCH(bool, isPort);
    QFETCH(QString, stem);
    QFETCH(int, number);

    QCOMPARE(isSerialPortName(name), isPort);
    QCOMPARE(serialPortStem(name), stem);
    QCOMPARE(serialPortNumber(name), number);
}

void TestSerialPortNames::order_data()
{
    QTest::addColumn<QStringList>("ports");
    QTest::addColumn<QStringList>("ordered");

    QTest::newRow("windows, tagged first, by number")
        << QStringList{"COM10", "COM2 [Tavrin]", "COM3"}
        << QStringList{"COM2 [Tavrin]", "COM3", "COM10"};
    QTest::newRow("linux, by name then number") << QStringList{"ttyUSB1", "ttyACM0", "ttyUSB0"}
                                                << QStringList{"ttyACM0", "ttyUSB0", "ttyUSB1"};
    QTest::newRow("numbers compare as numbers") << QStringList{"ttyUSB10", "ttyUSB9", "ttyUSB1"}
                                                << QStringList{"ttyUSB1", "ttyUSB9", "ttyUSB10"};
    QTest::newRow("tagged linux ports first")
        << QStringList{"ttyS0", "ttyUSB1 [ZEL]", "ttyACM3 [Tavrin]"}
        << QStringList{"ttyACM3 [Tavrin]", "ttyUSB1 [ZEL]", "ttyS0"};
    QTest::newRow("letter case of the name does not count")
        << QStringList{"COM4", "com3"} << QStringList{"com3", "COM4"};
    QTest::newRow("equal keys keep their order")
        << QStringList{"ttyUSB1", "ttyusb1"} << QStringList{"ttyUSB1", "ttyusb1"};
}

void TestSerialPortNames::order()
{
    QFETCH(QStringList, ports);
    QFETCH(QStringList, ordered);

    std::stable_sort(ports.begin(), ports.end(), serialPortEntryLess);
    QCOMPARE(ports, ordered);
}

QTEST_GUILESS_MAIN(TestSerialPortNames)
#include "tst_serialportnames.moc"
