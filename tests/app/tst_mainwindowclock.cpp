// Setting the sensor's clock from the computer's on connect, checked by what the emulated sensor
// received over TCP and by the clock it then reads.
#include <QAction>
#include <QDateTime>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "app/applicationdirectory.h"
#include "app/configfile.h"
#include "app/mainwindow.h"
#include "sensor/qzelethernetconnection.h"
#include "tests/support/emulatorprocess.h"
#include "tests/support/fakeplatform.h"
#include "tools/scrambler/scrambledcontainer.h"
#include "ui_mainwindow.h"
#include "usersettingsfile.h"

namespace {

const QByteArray kClockWrite = "CWsystem_date_time=";

/// The protection-mode switches and parameter writes among `requests`, in order.
QList<QByteArray> modeAndWrites(const QList<QByteArray>& requests)
{
    QList<QByteArray> found;
    for (const QByteArray& request : requests) {
        if (request.startsWith("PD") || request.startsWith("PE") || request.startsWith("CW")) {
            found.append(request.startsWith("CW") ? request.left(kClockWrite.size()) : request);
        }
    }
    return found;
}

}  // namespace

class TestMainWindowClock : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void clockOnConnect_data();
    void clockOnConnect();
    void writtenInTheSensorsForm();

private:
    bool writeConfiguration(const QByteArray& json);
    /// The window's device on a link to `emulator`, its tables read.
    bool attach(MainWindow& window, EmulatorProcess& emulator, QZelEthernetConnection& link);

    QTemporaryDir m_folder;
    FakePlatform m_platform;
};

void TestMainWindowClock::initTestCase()
{
    useTestSettingsLocation();
    QVERIFY(m_folder.isValid());
    setApplicationDirectory(m_folder.path());
}

void TestMainWindowClock::init()
{
    clearUserSettings();
    setUserSetting(QStringLiteral("currentLanguage"), QStringLiteral("en_US"));
    QVERIFY(writeConfiguration(R"({"support_serial": true, "support_ethernet": true})"));
}

void TestMainWindowClock::cleanupTestCase()
{
    setApplicationDirectory(QString());
}

bool TestMainWindowClock::writeConfiguration(const QByteArray& json)
{
    return writeScrambledFile(configFilePath(), json);
}

bool TestMainWindowClock::attach(MainWindow& window, EmulatorProcess& emulator,
                                 QZelEthernetConnection& link)
{
    if (!emulator.start(EmulatorProcess::Tcp)) {
        qWarning() << emulator.errorString();
        return false;
    }
    if (!link.open("127.0.0.1", long(emulator.port()))) {
        return false;
    }
    window.device.setConnection(&link);
    return window.device.getInformation(true) && window.device.getParameters(true);
}

void TestMainWindowClock::clockOnConnect_data()
{
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("wanted");
    QTest::addColumn<QByteArrayList>("controls");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QByteArrayList>("sent");

    const QByteArrayList none;
    const QByteArray write = kClockWrite;
    QTest::newRow("action hidden") << false << true << none << false << none;
    QTest::newRow("user setting off") << true << false << none << false << none;
    QTest::newRow("protected: switched for the write and back")
        << true << true << none << true << QByteArrayList{"PD", write, "PE"};
    QTest::newRow("unprotected: written as it is")
        << true << true << QByteArrayList{"state no-protection"} << true << QByteArrayList{write};
    QTest::newRow("switch refused: nothing written")
        << true << true << QByteArrayList{"status PD 21"} << false << QByteArrayList{"PD"};
    QTest::newRow("write refused: protection restored")
        << true << true << QByteArrayList{"status CW 12"} << false
        << QByteArrayList{"PD", write, "PE"};
}

void TestMainWindowClock::clockOnConnect()
{
    QFETCH(bool, visible);
    QFETCH(bool, wanted);
    QFETCH(QByteArrayList, controls);
    QFETCH(bool, result);
    QFETCH(QByteArrayList, sent);

    setUserSetting(QStringLiteral("settings/SyncSensorTimeOnConnect"), wanted);
    // Declared first, so that the window (and its worker) is gone before the link.
    EmulatorProcess emulator;
    QZelEthernetConnection link;
    MainWindow window(m_platform.services());
    QVERIFY(attach(window, emulator, link));
    window.ui->actionTimeSync->setVisible(visible);
    for (const QByteArray& line : controls) {
        QVERIFY2(emulator.control(line), line.constData());
    }
    // The information read again, so that the device knows the state the emulator now has.
    QVERIFY(window.device.getInformation(true));
    QList<QByteArray> before;
    QVERIFY(emulator.requests(&before));

    QCOMPARE(window.syncSensorClock(), result);
    QList<QByteArray> requests;
    QVERIFY(emulator.requests(&requests));
    QCOMPARE(modeAndWrites(requests), QList<QByteArray>(sent));

    window.device.removeConnection();
    link.close();
}

void TestMainWindowClock::writtenInTheSensorsForm()
{
    setUserSetting(QStringLiteral("settings/SyncSensorTimeOnConnect"), true);
    // Declared first, so that the window (and its worker) is gone before the link.
    EmulatorProcess emulator;
    QZelEthernetConnection link;
    MainWindow window(m_platform.services());
    QVERIFY(attach(window, emulator, link));
    window.ui->actionTimeSync->setVisible(true);
    // The sensor's clock an hour off, as after a power cut.
    QVERIFY(emulator.control("clock 3600"));
    QList<QByteArray> before;
    QVERIFY(emulator.requests(&before));

    const QDateTime start = QDateTime::currentDateTime();
    QVERIFY(window.syncSensorClock());
    QList<QByteArray> requests;
    QVERIFY(emulator.requests(&requests));
    QByteArray written;
    for (const QByteArray& request : requests) {
        if (request.startsWith(kClockWrite)) {
            written = request.mid(kClockWrite.size());
        }
    }
    static const QRegularExpression form(
        QStringLiteral("^\\d{4}\\.\\d{2}\\.\\d{2} \\d{2}\\.\\d{2}\\.\\d{2}$"));
    QVERIFY2(form.match(QString::fromLatin1(written)).hasMatch(), written.constData());
    const QDateTime sent =
        QDateTime::fromString(QString::fromLatin1(written), QStringLiteral("yyyy.MM.dd HH.mm.ss"));
    QVERIFY(sent.isValid());
    QVERIFY2(qAbs(sent.secsTo(start)) <= 2, written.constData());

    // The sensor now reads the computer's time.
    const QDateTime read =
        QDateTime::fromString(QString::fromLatin1(window.device.getParameterValue(
                                  "system_date_time", "?", KivParameter::USER_ACCESS_LEVEL)),
                              QStringLiteral("yyyy.MM.dd HH.mm.ss"));
    QVERIFY(read.isValid());
    QVERIFY(qAbs(read.secsTo(QDateTime::currentDateTime())) <= 2);

    window.device.removeConnection();
    link.close();
}

QTEST_MAIN(TestMainWindowClock)
#include "tst_mainwindowclock.moc"
