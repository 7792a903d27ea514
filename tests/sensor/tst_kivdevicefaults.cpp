// The device when the sensor misbehaves: late and stale replies, corrupted checksums, silence,
// a far end that leaves while nobody reads; and an exchange asked for while another waits.
#include <QSignalSpy>
#include <QtTest>
#include <atomic>
#include <thread>

#include "support/emulatordevice.h"

namespace {

int countMessages(const QSignalSpy& errors, const QString& message)
{
    int count = 0;
    for (const QList<QVariant>& e : errors) {
        count += e.at(1).toString() == message ? 1 : 0;
    }
    return count;
}

// Counts the log lines that tell a refused exchange, from any thread.
std::atomic<int> refusalLines{0};
QtMessageHandler testHandler = nullptr;

void countRefusals(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String(" refused: "))) {
        ++refusalLines;
    }
    testHandler(type, context, message);
}

const QString kTimeout = QStringLiteral("Reception Timeout detected");
const QString kCrc = QStringLiteral("CRC Error detected");
const QString kRefusedWrite = QStringLiteral(
    "CW: Err: 12 -> Problem in the provided parameter(s)\n command: CWrestart_mode=22");
const QString kRefusedRegion =
    QStringLiteral("AW: Err: 54 -> Failed writing the requested area/region to sensor memory");

}  // namespace

Q_DECLARE_METATYPE(EmulatorProcess::Link)

class TestKivDeviceFaults : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void lateReplyServesOnlyItsOwnExchange_data();
    void lateReplyServesOnlyItsOwnExchange();
    void lateRepliesNeverAnswerLaterRequests_data();
    void lateRepliesNeverAnswerLaterRequests();
    void hostileInformationIsRefused();
    void staleReplyForAnotherKeyIsRefused();
    void corruptedChecksums_data();
    void corruptedChecksums();
    void silenceTimesOutAndLosesTheConnection();
    void nestedExchangeIsRefusedWhole_data();
    void nestedExchangeIsRefusedWhole();
    void farEndLeavingIsSeenWithoutReader_data();
    void farEndLeavingIsSeenWithoutReader();
    void replyCameDuringLongHook();

private:
    EmulatorDevice m_sensor;
};

void TestKivDeviceFaults::init()
{
    // These start the sensor on the link of their row; one started here would only be stopped.
    const QByteArray function(QTest::currentTestFunction());
    if (function == "lateRepliesNeverAnswerLaterRequests" ||
        function == "farEndLeavingIsSeenWithoutReader") {
        return;
    }
    QVERIFY2(m_sensor.start(EmulatorProcess::Tcp), qPrintable(m_sensor.errorString()));
    QVERIFY(m_sensor.device().getParameters(false)->isValid());
}

void TestKivDeviceFaults::cleanup()
{
    m_sensor.emulator().stop();
}

void TestKivDeviceFaults::lateReplyServesOnlyItsOwnExchange_data()
{
    QTest::addColumn<bool>("write");
    QTest::newRow("parameter write") << true;
    QTest::newRow("parameter read") << false;
}

void TestKivDeviceFaults::lateReplyServesOnlyItsOwnExchange()
{
    QFETCH(bool, write);
    KivDevice& device = m_sensor.device();
    QZelConnection* link = m_sensor.link();
    QSignalSpy errors(&device, &AreaSensor::error);
    // Half a second after the first attempt gave up: the second attempt takes that reply.
    QVERIFY(m_sensor.control("late 3500"));
    if (write) {
        QVERIFY(device.setParameterValue("response_time", "120"));
    } else {
        QCOMPARE(device.getParameterValue("response_time", "default"), QByteArray("060"));
    }
    QCOMPARE(countMessages(errors, kTimeout), 1);
    QVERIFY(m_sensor.control("late 0"));

    // The reply to the second attempt comes late as well and waits unread.
    QTRY_VERIFY_WITH_TIMEOUT((link->readAvailable(), link->lineCount() > 0), 10000);
    errors.clear();
    if (write) {
        // The stale "CW" success used to answer this write, which was then never sent.
        QVERIFY(!device.setParameterValue("restart_mode", "22"));
        QCOMPARE(device.errorString(),
                 QStringLiteral("CW: Err: 12 -> Problem in the provided parameter(s)\n"
                                " command: CWrestart_mode=22"));
        QCOMPARE(device.getParameterValue("restart_mode", "default"), QByteArray("0"));
        QCOMPARE(device.getParameterValue("response_time", "default"), QByteArray("120"));
    } else {
        QCOMPARE(device.getParameterValue("restart_mode", "default"), QByteArray("0"));
        QCOMPARE(errors.count(), 0);
    }
}

void TestKivDeviceFaults::lateRepliesNeverAnswerLaterRequests_data()
{
    QTest::addColumn<EmulatorProcess::Link>("link");
    QTest::addColumn<QString>("first");
    QTest::addColumn<int>("lateMs");
    for (const auto link : {EmulatorProcess::Tcp, EmulatorProcess::Pty}) {
        const char* name = link == EmulatorProcess::Tcp ? "tcp" : "pty";
        // A script's exchange gives up at 1000 ms; the sensor takes the write and answers
        // at 2500 ms, while the next write waits for its own answer.
        QTest::addRow("%s raw parameter write", name) << link << "raw write" << 2500;
        // The first attempt gives up at 3000 ms and the write is sent again; the reply to
        // the first answers the write, the one to the second is owed.
        QTest::addRow("%s retried parameter write", name) << link << "retried write" << 3500;
        QTest::addRow("%s raw region write", name) << link << "raw region" << 2500;
        QTest::addRow("%s reply late within the time-out", name) << link << "in time" << 2500;
    }
}

void TestKivDeviceFaults::lateRepliesNeverAnswerLaterRequests()
{
    QFETCH(EmulatorProcess::Link, link);
    QFETCH(QString, first);
    QFETCH(int, lateMs);
    QVERIFY2(m_sensor.start(link), qPrintable(m_sensor.errorString()));
    KivDevice& device = m_sensor.device();
    QVERIFY(device.getParameters(false)->isValid());
    QVERIFY(m_sensor.control("late " + QByteArray::number(lateMs)));
    QSignalSpy errors(&device, &AreaSensor::error);
    QByteArray response;
    if (first == "in time") {
        QVERIFY(device.setParameterValue("response_time", "120"));
        QCOMPARE(countMessages(errors, kTimeout), 0);
    } else if (first == "raw write") {
        QVERIFY(!device.sendAndReceive("#CWresponse_time=120", response, 1000));
        // The late "00" of the raw write used to answer this refused write.
        QVERIFY(!device.setParameterValue("restart_mode", "22"));
        QCOMPARE(device.errorString(), kRefusedWrite);
    } else if (first == "retried write") {
        // The sensor did take this write: its first answer says so.
        QVERIFY(device.setParameterValue("response_time", "120"));
        QCOMPARE(countMessages(errors, kTimeout), 1);
        // The answer to the repeated write used to answer this refused one.
        QVERIFY(!device.setParameterValue("restart_mode", "22"));
        QCOMPARE(device.errorString(), kRefusedWrite);
    } else {
        QVERIFY(!device.sendAndReceive("#AW031:X0100", response, 1000));
        // Area 40 lies outside the sensor.
        QVERIFY(!device.setArea("400:X0100"));
        QCOMPARE(device.errorString(), kRefusedRegion);
        QVERIFY(m_sensor.control("late 0"));
        QCOMPARE(device.getRegion(3, 1), QByteArray("031:X0100"));
        return;
    }
    QVERIFY(m_sensor.control("late 0"));
    QCOMPARE(device.getParameterValue("restart_mode", "default"), QByteArray("0"));
    QCOMPARE(device.getParameterValue("response_time", "default"), QByteArray("120"));
}

void TestKivDeviceFaults::hostileInformationIsRefused()
{
    KivDevice& device = m_sensor.device();
    QVERIFY(device.getInformation(false)->isValid());
    const Converter before = device.getConverter();
    QSignalSpy changed(&device, &AreaSensor::informationChanged);
    QSignalSpy errors(&device, &AreaSensor::error);
    // Anyone on the link can answer this; a range profile used to try 2^31 rays with it.
    QVERIFY(m_sensor.control("answer IN front_step,2=10E:num_steps,2=2D0:last_step,2=7FFFFFFF"));
    QVERIFY(!device.updateInformation());
    const QString text = QStringLiteral("Information entry last_step is out of range: 7FFFFFFF");
    QCOMPARE(device.errorString(), text);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(1).toString(), text);
    QCOMPARE(changed.count(), 0);
    const Converter after = device.getConverter();
    QCOMPARE(after.lastStep, before.lastStep);
    QCOMPARE(after.totalSteps, before.totalSteps);
    QVERIFY(!device.getInformation(false)->isValid());

    QVERIFY(m_sensor.control("answer IN off"));
    QVERIFY(device.getInformation(false)->isValid());
    QCOMPARE(changed.count(), 1);
}

void TestKivDeviceFaults::staleReplyForAnotherKeyIsRefused()
{
    KivDevice& device = m_sensor.device();
    QSignalSpy errors(&device, &AreaSensor::error);
    QCOMPARE(device.getParameterValue("response_time", "default"), QByteArray("060"));
    // The earlier reply arrives again just ahead of the right one, after the exchange began.
    QVERIFY(m_sensor.control("stale CR"));
    // Another key's value used to come back here.
    QCOMPARE(device.getParameterValue("ip_address", "default"), QByteArray("192168000010"));
    QCOMPARE(errors.count(), 0);
    QCOMPARE(device.getParameterValue("port_number", "default"), QByteArray("10940"));
}

void TestKivDeviceFaults::corruptedChecksums_data()
{
    QTest::addColumn<int>("badReplies");
    QTest::addColumn<bool>("information");
    QTest::addColumn<bool>("checkCrc");
    QTest::addColumn<bool>("success");
    QTest::addColumn<int>("crcErrors");
    QTest::newRow("parameter list, one bad reply") << 1 << false << true << true << 1;
    QTest::newRow("parameter list, every attempt bad") << 3 << false << true << false << 3;
    QTest::newRow("information, read once") << 1 << true << true << false << 1;
    QTest::newRow("information, checksum test off") << 1 << true << false << true << 0;
}

void TestKivDeviceFaults::corruptedChecksums()
{
    QFETCH(int, badReplies);
    QFETCH(bool, information);
    QFETCH(bool, checkCrc);
    QFETCH(bool, success);
    QFETCH(int, crcErrors);
    KivDevice& device = m_sensor.device();
    device.setCheckCRC(checkCrc);
    QSignalSpy errors(&device, &AreaSensor::error);
    QSignalSpy tables(
        &device, information ? &AreaSensor::informationChanged : &AreaSensor::parametersChanged);
    QVERIFY(m_sensor.control("crc " + QByteArray::number(badReplies)));
    QCOMPARE(information ? device.updateInformation() : device.updateParameters(), success);
    QCOMPARE(tables.count(), success ? 1 : 0);
    QCOMPARE(countMessages(errors, kCrc), crcErrors);
    QCOMPARE(errors.count(), crcErrors);
    for (const QList<QVariant>& e : errors) {
        QCOMPARE(e.at(0).toString(), QStringLiteral("Protocol"));
    }
    QVERIFY(m_sensor.control("clear"));
    QVERIFY(device.updateParameters());
}

void TestKivDeviceFaults::silenceTimesOutAndLosesTheConnection()
{
    KivDevice& device = m_sensor.device();
    QZelConnection* link = m_sensor.link();
    link->setLostRetries(3);
    QSignalSpy errors(&device, &AreaSensor::error);
    QSignalSpy lost(link, &QZelConnection::connectionLost);
    QVERIFY(m_sensor.control("silent on"));

    QVERIFY(!device.setParameterValue("response_time", "120"));
    QCOMPARE(countMessages(errors, kTimeout), 3);
    QCOMPARE(device.errorString(), QStringLiteral("CW: Err: 0 -> \n command: CWresponse_time=120"));
    QCOMPARE(lost.count(), 0);
    // The next exchange discards unread input but keeps counting: the fourth failure in a row
    // is one too many.
    QVERIFY(!device.updateInformation());
    QCOMPARE(lost.count(), 1);

    QVERIFY(m_sensor.control("silent off"));
    QVERIFY(device.updateInformation());
    QCOMPARE(link->failedCount(), 0);
}

void TestKivDeviceFaults::nestedExchangeIsRefusedWhole_data()
{
    QTest::addColumn<QString>("nested");
    QTest::newRow("parameter read") << "parameter read";
    QTest::newRow("parameter write") << "parameter write";
    QTest::newRow("information read") << "information read";
    QTest::newRow("raw exchange") << "raw exchange";
    QTest::newRow("simulation set") << "simulation set";
    QTest::newRow("protection lifted") << "protection lifted";
    QTest::newRow("reception cleared") << "reception cleared";
    QTest::newRow("from another thread") << "another thread";
}

// A timer run while a reply was awaited emptied the buffer holding that reply, moved the reply
// ledger on so that the reply was dropped as late, and counted a failed reception. A refusal was
// logged twice, as it came and again as the command's failure.
void TestKivDeviceFaults::nestedExchangeIsRefusedWhole()
{
    QFETCH(QString, nested);
    KivDevice& device = m_sensor.device();
    QZelConnection* link = m_sensor.link();
    QList<QByteArray> requests;
    QVERIFY(m_sensor.emulator().requests(&requests));
    QVERIFY(m_sensor.control("late 300"));

    struct Seen
    {
        bool ran = false;
        bool refused = false;
        bool unchanged = false;
        QString error;
    } seen;
    // Runs between the slices of the wait, as the interface thread's timers do; once the
    // awaited reply has come in and waits in the buffer.
    link->setWaitingHook([&] {
        if (seen.ran || link->lineCount() == 0) {
            return;
        }
        seen.ran = true;
        const unsigned lines = link->lineCount();
        const int failed = link->failedCount();
        const bool owed = device.owesReply("CR");
        QByteArray response;
        if (nested == "parameter read") {
            seen.refused = device.getParameterValue("restart_mode", "none") == "none";
        } else if (nested == "parameter write") {
            seen.refused = !device.setParameterValue("restart_mode", "1");
        } else if (nested == "information read") {
            seen.refused = !device.updateInformation();
        } else if (nested == "simulation set") {
            // Refused, it must not leave the device believing the sensor simulates.
            seen.refused =
                !device.setSimulationMode(true, 1, false, 0, false) && !device.isSimulationActive();
        } else if (nested == "protection lifted") {
            seen.refused = !device.setProtectionMode(AreaSensor::NON_PROTECTION_MODE);
        } else if (nested == "raw exchange") {
            seen.refused = !device.sendAndReceive("#IN", response, 1000);
        } else if (nested == "reception cleared") {
            device.clearReception();
            seen.refused = true;
        } else {
            std::thread other([&] {
                seen.refused = !device.updateInformation() && device.lastExchangeRefused();
            });
            other.join();
        }
        if (nested != "reception cleared" && nested != "another thread") {
            seen.refused = seen.refused && device.lastExchangeRefused();
        }
        // The commands that report a failure say it was refused; the information read fails
        // silently, as it does for a missing reply.
        if (nested.startsWith("parameter") || nested == "raw exchange") {
            seen.error = device.errorString();
        }
        seen.unchanged = link->lineCount() == lines && link->bufferStartsWith("#CR") &&
                         link->failedCount() == failed && device.owesReply("CR") == owed;
    });
    QSignalSpy lost(link, &QZelConnection::connectionLost);
    testHandler = qInstallMessageHandler(countRefusals);

    // On a loaded machine the reply can come in whole just after a slice's hook found nothing
    // yet, leaving the hook no moment with the reply waiting: the read is made again until the
    // hook had one, and only that read's requests are looked at.
    for (int attempt = 0; attempt < 5 && !seen.ran; ++attempt) {
        QVERIFY(m_sensor.emulator().requests(&requests));
        refusalLines = 0;
        QCOMPARE(device.getParameterValue("response_time", "none"), QByteArray("060"));
    }
    link->setWaitingHook({});
    qInstallMessageHandler(testHandler);
    QVERIFY(seen.ran);
    QCOMPARE(refusalLines.load(), nested == "reception cleared" ? 0 : 1);
    QVERIFY(seen.refused);
    QVERIFY(seen.unchanged);
    if (nested.startsWith("parameter") || nested == "raw exchange") {
        QVERIFY2(seen.error.contains(" refused: another exchange with the sensor is under way"),
                 qPrintable(seen.error));
    }
    QCOMPARE(link->failedCount(), 0);
    QCOMPARE(lost.count(), 0);
    // Nothing of the refused exchange reached the sensor.
    QVERIFY(m_sensor.emulator().requests(&requests));
    QCOMPARE(requests, QList<QByteArray>{"CRresponse_time"});
    QVERIFY(m_sensor.control("late 0"));
    QCOMPARE(device.getParameterValue("restart_mode", "none"), QByteArray("0"));
    QVERIFY(!device.lastExchangeRefused());
}

void TestKivDeviceFaults::farEndLeavingIsSeenWithoutReader_data()
{
    QTest::addColumn<EmulatorProcess::Link>("kind");
    QTest::addColumn<bool>("unread");
    QTest::addColumn<QByteArray>("fault");
    QTest::newRow("tcp, nothing unread")
        << EmulatorProcess::Tcp << false << QByteArray("disconnect");
    QTest::newRow("tcp, a reply unread")
        << EmulatorProcess::Tcp << true << QByteArray("disconnect");
    // The line hangs up at the next request, a reply to an earlier one still unread.
    QTest::newRow("serial line, a reply unread")
        << EmulatorProcess::Pty << true << QByteArray("cut after 1");
}

// A far end that closed the connection behind a reply nobody read was taken for alive for as
// long as nobody read: the unread bytes hid its end.
void TestKivDeviceFaults::farEndLeavingIsSeenWithoutReader()
{
    QFETCH(EmulatorProcess::Link, kind);
    QFETCH(bool, unread);
    QFETCH(QByteArray, fault);
    QVERIFY2(m_sensor.start(kind), qPrintable(m_sensor.errorString()));
    QZelConnection* link = m_sensor.link();
    link->setLossDetection(KivDevice::kReplyTimeout);
    QVERIFY(m_sensor.device().updateInformation());
    const QByteArray request = QZelLAProtocol::buildFrame("IN");
    if (unread) {
        QCOMPARE(link->write(request), request.size());
        // Sent by the sensor and waiting unread on this side.
        qint64 queued = -1;
        QTRY_VERIFY(m_sensor.emulator().queuedBytes(&queued) && queued == 0);
    }
    // A far end still there is never taken for gone, unread bytes or not.
    QVERIFY(!link->checkFarEnd());
    QVERIFY(m_sensor.control(fault));
    if (fault.startsWith("cut")) {
        QCOMPARE(link->write(request), request.size());
    }
    QTRY_VERIFY(link->checkFarEnd());
    QCOMPARE(link->lossReason(), QZelConnection::FarEndGone);
    QVERIFY(!link->isOpen());
}

// A waiting hook that held the thread past the time-out (a first repaint in another language's
// fonts) made a sensor whose reply waited unread look silent, and the link was declared lost.
void TestKivDeviceFaults::replyCameDuringLongHook()
{
    KivDevice& device = m_sensor.device();
    QZelConnection* link = m_sensor.link();
    link->setLossDetection(KivDevice::kReplyTimeout);
    QVERIFY(m_sensor.control("late 100"));
    bool held = false;
    link->setWaitingHook([&] {
        if (!held) {
            held = true;
            // The fault itself: the thread is busy elsewhere for longer than the time-out.
            QThread::msleep(KivDevice::kReplyTimeout + 200);
        }
    });
    QCOMPARE(device.getParameterValue("response_time", "none"), QByteArray("060"));
    link->setWaitingHook({});
    QVERIFY(held);
    QVERIFY(!link->isLost());
    QCOMPARE(link->failedCount(), 0);
}

QTEST_GUILESS_MAIN(TestKivDeviceFaults)
#include "tst_kivdevicefaults.moc"
