// The main window when the sensor link fails under it, against the emulator over TCP and a
// pseudo-terminal: a sensor killed or gone silent during the live scan, one that drops a link
// nobody reads, transfers that a lost link cuts short, a sensor that stops answering while the
// window takes it up again, one that answers late, one so slow that the user cancels, and an
// exchange asked for while another waits; a sensor that leaves an idle link, one that answers an
// idle window's request late or drops the link after it, a shortcut pressed and the serial ports
// changing while the window waits for an answer. Each case checks what the emulator got, not only
// what the window says. One window serves every case: it comes back to the sensor by itself after
// most of them.
#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QThread>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <optional>

#include "app/applicationdirectory.h"
#include "app/mainwindow.h"
#include "connectingfixture.h"
#include "editor/areaactionmemu.h"
#include "editor/areatableview.h"
#include "framework/linkloss.h"
#include "framework/parameterrecord.h"
#include "framework/settingscontainerwidget.h"
#include "logs/kivloghandler.h"
#include "logs/logextractorwidget.h"
#include "plot/measurementplot.h"
#include "sensor/kivinformation.h"
#include "sensor/measurementlocker.h"
#include "sensor/measurementworker.h"
#include "tests/support/screenshot.h"
#include "ui_mainwindow.h"
#include "usersettingsfile.h"

namespace {

enum Section
{
    Areas = 1,
    Settings = 2,
    InputMap = 4
};

enum Operation
{
    WriteAll,
    // Write All with the window in monitoring mode: the sensor's protection is lifted for the
    // settings and given back after them.
    WriteAllMonitoring,
    ReadAll,
    // From the area table's context menu, on the first edited area.
    WriteArea,
    // The area input map panel's Write.
    WriteMap,
    // The clock dialog's synchronisation with the computer's clock.
    SyncClock
};

// What the user asks of a slow sensor.
enum SlowRequest
{
    Connect,
    SettingsRead,
    // The log extraction window shown, which lifts the sensor's protection.
    LogExtraction
};

// What the user asks of an idle sensor (no transfer runs) that answers late, or so late that
// the window takes it for gone.
enum IdleRequest
{
    ToEdition,
    ToMonitoring,
    EraseError,
    StopLiveScan
};
// Added to a request: the adapter is plugged back in while the sensor is still answering.
constexpr int BackInWait = 0x100;

// Areas 1 and 2 of the emulated sensor are output-demo areas, which are never written.
const QList<int> kEditedRows{3, 4, 5};
// Stands for the read of the last region of the last area in a case's data.
constexpr char kLastRegionRead[] = "#AR last";
// A rectangle whose near side lies at %1 mm.
const QString kRectangle = QStringLiteral("Type=2:Points=500,2000|500,%1|-500,%1|-500,2000");
const QString kNotBack =
    QStringLiteral("The link to the sensor was lost, and the sensor could not be connected again.");

// The commands that change what the sensor holds; a clock set on connecting is one of them,
// which the user setting for it, off but where a case says otherwise, leaves out.
bool isWrite(const QByteArray& request)
{
    for (const char* command : {"AW", "sAW", "CW", "MW", "MC", "AC", "AF"}) {
        if (request.startsWith(command)) {
            return true;
        }
    }
    return false;
}

QList<QByteArray> writesAmong(const QList<QByteArray>& requests)
{
    QList<QByteArray> writes;
    for (const QByteArray& request : requests) {
        if (isWrite(request)) {
            writes.append(request);
        }
    }
    return writes;
}

ParameterRecord* recordNamed(SettingsDialog* page, const QByteArray& name)
{
    return page->page()->find([&name](ParameterRecord* r) { return r->name() == name; });
}

int shownScanElements(MeasurementPlotWidget& plot)
{
    return plot.rangesPlot()->pathItem()->path().elementCount();
}

// Whether the sensor still owes the answer to a request of the live scan that the window gave up
// waiting for: a scan, or the stop of the stream.
bool owesScan(KivDevice& device)
{
    for (const char* command : {"GR", "GT", "mGR", "mGT", "ST"}) {
        if (device.owesReply(command)) {
            return true;
        }
    }
    return false;
}

/// The log extraction window opened with its action, as a user opens it; closed with its Close
/// button when the case ends, however it ends.
class OpenedExtractor
{
public:
    OpenedExtractor(QAction* open, LogExtractorWidget& extractor)
        : m_extractor(extractor)
    {
        open->trigger();
    }
    ~OpenedExtractor()
    {
        if (m_extractor.isVisible()) {
            button("closeButton")->click();
        }
    }
    OpenedExtractor(const OpenedExtractor&) = delete;
    OpenedExtractor& operator=(const OpenedExtractor&) = delete;

    /// Waits until the window shows and has read the sensor's log: its Erase may be pressed.
    bool waitUntilRead(int timeoutMs)
    {
        return QTest::qWaitFor(
            [this] { return m_extractor.isVisible() && button("clearButton")->isEnabled(); },
            timeoutMs);
    }
    QToolButton* button(const char* name) const
    {
        return m_extractor.findChild<QToolButton*>(QLatin1String(name));
    }
    LogExtractorWidget& widget() const { return m_extractor; }

private:
    LogExtractorWidget& m_extractor;
};

}  // namespace

class TestMainWindowLinkFaults : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void lossDuringLiveScan_data();
    void lossDuringLiveScan();
    void idleDrop_data();
    void idleDrop();
    void interruptedTransfer_data();
    void interruptedTransfer();
    void lossBetweenWriteAllParts();
    void silenceWhileTakingUp();
    void silentAtReconnect_data();
    void silentAtReconnect();
    void lateSensor_data();
    void lateSensor();
    void slowSensorCancelled_data();
    void slowSensorCancelled();
    void readyWaitCancelled();
    void logDownloadOutcome_data();
    void logDownloadOutcome();
    void logDownloadCancelledAfter();
    void logEraseWhileWindowReads();
    void logEraseDoneFillsTheBar();
    void connectCancelledDuringAreaRead_data();
    void connectCancelledDuringAreaRead();
    void connectCancelledDuringMapRead_data();
    void connectCancelledDuringMapRead();
    void exchangeAskedDuringRegionWrite();
    void cancelWhileProtectionLifts_data();
    void cancelWhileProtectionLifts();
    void idleLoss_data();
    void idleLoss();
    void keyDuringWait_data();
    void keyDuringWait();
    void portsChangeDuringWait_data();
    void portsChangeDuringWait();
    void portsChangeDuringDownload_data();
    void portsChangeDuringDownload();
    void slowIdleCommand_data();
    void slowIdleCommand();
    void pictures_data();
    void pictures();

private:
    /// The shared window, in edition or monitoring mode, connected to the emulator on `link`
    /// (started when it does not run) and measuring; its edits taken back to the sensor's.
    MainWindow* window(EmulatorProcess::Link link, bool edition);
    /// Starts the emulator of `link` again, at the address it had.
    bool restart(EmulatorProcess::Link link);
    EmulatorProcess& emulator(EmulatorProcess::Link link)
    {
        return link == EmulatorProcess::Pty ? m_pty : m_tcp;
    }
    QByteArray ptyPort() const { return QFile::encodeName(m_folder.filePath("ttyEMU0")); }
    static QZelConnection& linkOf(MainWindow& window, EmulatorProcess::Link link);
    /// Checks that a connect cancelled during its reads let the sensor go as the connect's own
    /// Cancel does: with no loss to tell and none to take up, nothing left waiting.
    static void checkLetGoAfterCancel(MainWindow& window, const QZelConnection& link,
                                      const OperationProgress& overlay);
    void edit(MainWindow& window, int sections);

    ConnectingFixture m_fixture;
    QTemporaryDir m_folder;
    EmulatorProcess m_tcp;
    EmulatorProcess m_pty;
    quint16 m_tcpPort = 0;
    std::unique_ptr<MainWindow> m_window;
    int m_areaEdits = 0;
};

void TestMainWindowLinkFaults::initTestCase()
{
    QVERIFY(m_fixture.setUpFolder());
    QVERIFY(m_folder.isValid());
    m_fixture.reset();
    // As shipped: a sensor that comes back within a few seconds is found again.
    setUserSetting(QStringLiteral("ConnectionRetries"), 20);
    m_fixture.platform.serialPorts->add(ptyPort());
}

void TestMainWindowLinkFaults::init()
{
    // Fresh boxes for every case; the window, its fakes and its settings stay.
    m_fixture.boxes = std::make_unique<ScriptedUserDialogs>();
    if (m_window) {
        m_window->setDialogs(m_fixture.boxes.get());
        m_window->connectionWidget.setRetryEnabled(true);
    }
}

void TestMainWindowLinkFaults::cleanupTestCase()
{
    m_window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_tcp.stop();
    m_pty.stop();
    setApplicationDirectory(QString());
}

bool TestMainWindowLinkFaults::restart(EmulatorProcess::Link link)
{
    QStringList arguments;
    if (link == EmulatorProcess::Pty) {
        arguments << QStringLiteral("--link") << QString::fromLocal8Bit(ptyPort());
    } else if (m_tcpPort != 0) {
        arguments << QStringLiteral("--port") << QString::number(m_tcpPort);
    }
    if (!ConnectingFixture::startEmulator(emulator(link), link, arguments)) {
        return false;
    }
    if (link == EmulatorProcess::Tcp) {
        m_tcpPort = m_tcp.port();
    }
    return true;
}

QZelConnection& TestMainWindowLinkFaults::linkOf(MainWindow& window, EmulatorProcess::Link link)
{
    if (link == EmulatorProcess::Pty) {
        return window.connectionWidget.serialConnection();
    }
    return window.connectionWidget.ethernetConnection();
}

MainWindow* TestMainWindowLinkFaults::window(EmulatorProcess::Link link, bool edition)
{
    if (!m_window) {
        m_window = m_fixture.makeWindow(edition);
        m_window->setDialogs(m_fixture.boxes.get());
    }
    MainWindow& w = *m_window;
    if (w.ui->actionEdition->isChecked() != edition) {
        (edition ? w.ui->actionEdition : w.ui->actionMonitoring)->trigger();
    }
    EmulatorProcess& sensor = emulator(link);
    QList<QByteArray> requests;
    if (!sensor.requests(&requests) && !restart(link)) {
        qWarning() << "The emulator did not start:" << sensor.errorString();
        return nullptr;
    }
    // A case that failed half-way may have left a fault behind.
    if (!sensor.control("clear")) {
        return nullptr;
    }
    // Coming back by itself after the case before, or connected anew.
    if (!QTest::qWaitFor([&w] { return !w.connectionWidget.isReconnectPending(); }, 10000)) {
        qWarning() << "The window did not come back by itself";
        return nullptr;
    }
    if (!w.device.isConnected() || w.device.connection() != &linkOf(w, link)) {
        if (link == EmulatorProcess::Pty) {
            w.connectToSerialSensor(ptyPort(), 115200);
        } else {
            w.connectToEthernetSensor("127.0.0.1", m_tcpPort);
        }
        if (!w.device.isConnected() || !ConnectingFixture::waitForScans(sensor, &requests)) {
            qWarning() << "The window is not connected:" << m_fixture.texts();
            return nullptr;
        }
    }
    // A case that ended half-way may have left the live scan stopped: Play starts it again.
    if (!w.device.measurementWorker()->isRunning() && !w.ui->actionPlay->isChecked()) {
        w.ui->actionPlay->trigger();
    }
    if (!QTest::qWaitFor([&w] { return w.device.measurementWorker()->isRunning(); },
                         ConnectingFixture::kGiveUpMs)) {
        qWarning() << "The window does not measure";
        return nullptr;
    }
    // What the case before left edited goes, as when the user takes the sensor's values.
    w.areaTableModel->resetAreas();
    w.settingsWidget->resetAll();
    w.areaInputMapWidget->resetSettings();
    w.areaTableModel->clearErrors();
    // Areas the case before left on the sensor without their commit stay marked after that: the
    // user writes them and has them committed, as the window asks.
    if (edition && w.areaTableModel->hasChangedAreas() && w.ui->actionWrite->isEnabled()) {
        m_fixture.boxes->answer(QMessageBox::Yes);
        w.writenButtonClicked();
        if (!QTest::qWaitFor([&w] { return !w.device.exchangeGate().isSequenceRunning(); },
                             ConnectingFixture::kGiveUpMs) ||
            w.areaTableModel->hasChangedAreas()) {
            qWarning() << "The areas left without their commit were not written";
            return nullptr;
        }
        // The case hears only its own boxes.
        m_fixture.boxes = std::make_unique<ScriptedUserDialogs>();
        w.setDialogs(m_fixture.boxes.get());
    }
    return m_window.get();
}

void TestMainWindowLinkFaults::edit(MainWindow& window, int sections)
{
    if (sections & Areas) {
        // Every region, each of its own and new to the sensor, which keeps what an earlier case
        // wrote: what it holds afterwards tells them apart.
        ++m_areaEdits;
        for (int row : kEditedRows) {
            const QSharedPointer<AreaObject> area = window.areaTableModel->localArea(row);
            for (int region = 0; region < area->size(); ++region) {
                area->at(region)->setContent(kRectangle.arg(1000 + 100 * region + 10 * m_areaEdits),
                                             QStringList());
            }
        }
        QVERIFY(window.areaTableModel->hasChangedAreas());
    }
    if (sections & Settings) {
        // Values the sensor does not hold yet: an earlier case may have written them.
        const auto holds = [&window](const char* key, const QVariant& value) {
            return recordNamed(window.settingsWidget, key)->remoteValue().toString() ==
                   value.toString();
        };
        const QString dock = QStringLiteral("DOCK7");
        const QList<QPair<QByteArray, QVariant>> values{
            {"sensor_name", holds("sensor_name", dock) ? QStringLiteral("DOCK8") : dock},
            {"restart_mode", holds("restart_mode", 1) ? 0 : 1},
            {"area_offset", holds("area_offset", 10) ? 15 : 10}};
        for (const auto& [name, value] : values) {
            ParameterRecord* record = recordNamed(window.settingsWidget, name);
            QVERIFY2(record && record->active(), name.constData());
            record->setLocalValue(value);
            QVERIFY2(record->different(), name.constData());
        }
    }
    if (sections & InputMap) {
        window.areaInputMapWidget->setContent(editedMap(window.areaInputMapWidget->content()));
        QVERIFY(window.areaInputMapWidget->isDirty());
    }
}

void TestMainWindowLinkFaults::lossDuringLiveScan_data()
{
    QTest::addColumn<int>("link");
    QTest::addColumn<QByteArray>("fault");  // empty: the sensor's process is killed
    QTest::addColumn<int>("reason");

    const int gone = QZelConnection::FarEndGone;
    QTest::newRow("sensor killed, TCP") << int(EmulatorProcess::Tcp) << QByteArray() << gone;
    QTest::newRow("sensor silent, TCP") << int(EmulatorProcess::Tcp) << QByteArray("silent on")
                                        << int(QZelConnection::SensorSilent);
    QTest::newRow("sensor killed, serial line")
        << int(EmulatorProcess::Pty) << QByteArray() << gone;
}

// A killed sensor used to look alive for 15 to 25 s, the last scan frozen on the plot and its
// lamps lit, and the first reconnect came as late.
void TestMainWindowLinkFaults::lossDuringLiveScan()
{
    QFETCH(int, link);
    QFETCH(QByteArray, fault);
    QFETCH(int, reason);

    const auto kind = EmulatorProcess::Link(link);
    MainWindow* shared = window(kind, false);
    QVERIFY(shared);
    MainWindow& w = *shared;
    QTRY_VERIFY_WITH_TIMEOUT(shownScanElements(w.measurementPlotWidget) > 0,
                             ConnectingFixture::kGiveUpMs);

    // What the window shows the moment it takes the loss up, before it reconnects.
    struct Seen
    {
        bool lost = false;
        bool connected = true;
        bool measuring = true;
        int scanElements = -1;
        int detection = -1;
        QString status;
        QString tip;
        int reason = -1;
    } seen;
    QStringList restartErrors;
    const QMetaObject::Connection watch = connect(
        &w.connectionWidget, &ConnectionWidget::connexionLost, this, [&](QZelConnection* lostLink) {
            if (seen.lost) {
                return;
            }
            seen = {true,
                    w.device.isConnected(),
                    w.device.measurementWorker()->isRunning(),
                    shownScanElements(w.measurementPlotWidget),
                    w.inputOutputWidget->detectionNumber(),
                    w.sensorErrorLabel.text(),
                    w.connectionLabel.toolTip(),
                    int(lostLink->lossReason())};
            if (!fault.isEmpty()) {
                // The silent sensor speaks again before the window asks it.
                if (!emulator(kind).control("clear")) {
                    restartErrors << emulator(kind).errorString();
                }
                return;
            }
            // The sensor comes back at the same address while the window retries.
            QTimer::singleShot(700, this, [&] {
                if (!restart(kind)) {
                    restartErrors << emulator(kind).errorString();
                }
            });
        });

    if (fault.isEmpty()) {
        emulator(kind).stop();
    } else {
        QVERIFY(emulator(kind).control(fault));
    }
    QTRY_VERIFY_WITH_TIMEOUT(seen.lost, 10000);
    disconnect(watch);
    // Told apart from a silent sensor: a far end that went is noticed as it goes, not after a
    // reply time-out.
    QCOMPARE(seen.reason, reason);
    QVERIFY(!seen.connected);
    QVERIFY(!seen.measuring);
    QCOMPARE(seen.scanElements, 0);
    QCOMPARE(seen.detection, 0);
    const QString state = LinkLoss::stateText(QZelConnection::LossReason(reason));
    QCOMPARE(seen.status, QStringLiteral("<b>%1</b>").arg(state));
    QCOMPARE(seen.tip, state);

    QTRY_VERIFY_WITH_TIMEOUT(w.device.isConnected() && w.device.measurementWorker()->isRunning(),
                             15000);
    QCOMPARE(restartErrors, QStringList());
    QList<QByteArray> requests;
    QVERIFY(ConnectingFixture::waitForScans(emulator(kind), &requests));
    // Taking the sensor up again reads it; it writes nothing the user did not ask for.
    QCOMPARE(writesAmong(requests), QList<QByteArray>());
    QCOMPARE(m_fixture.texts(), QStringList());
    QVERIFY(!w.sensorErrorLabel.isVisible());
    QCOMPARE(w.connectionLabel.toolTip(), QStringLiteral("Sensor connected"));
}

void TestMainWindowLinkFaults::idleDrop_data()
{
    QTest::addColumn<bool>("unread");
    QTest::newRow("live scan stopped") << false;
    QTest::newRow("live scan stopped, its late replies unread") << true;
}

// With the live scan stopped and its late replies left unread, a sensor that dropped the link
// was taken for connected for as long as nobody asked it anything: the unread bytes hid the end.
void TestMainWindowLinkFaults::idleDrop()
{
    QFETCH(bool, unread);
    MainWindow* shared = window(EmulatorProcess::Tcp, true);
    QVERIFY(shared);
    MainWindow& w = *shared;
    // Taken down and left so, for the status bar to tell the loss until the next case.
    w.connectionWidget.setRetryEnabled(false);
    if (unread) {
        QVERIFY(m_tcp.control("late 1500"));
    }
    // Ctrl+0, once Play shows the live scan running: it stops, and nothing reads the link any
    // more.
    QTRY_VERIFY_WITH_TIMEOUT(w.ui->actionPlay->isChecked(), ConnectingFixture::kGiveUpMs);
    w.ui->actionPlay->trigger();
    QVERIFY(!w.device.measurementWorker()->isRunning());
    if (unread) {
        QVERIFY(owesScan(w.device));
        // Sent by the sensor, and waiting on this side with nobody to read it.
        qint64 queued = -1;
        QTRY_VERIFY_WITH_TIMEOUT(m_tcp.queuedBytes(&queued) && queued == 0, 10000);
        QVERIFY(owesScan(w.device));
    }
    QVERIFY(m_tcp.control("clear"));
    QVERIFY(w.device.isConnected());

    QVERIFY(m_tcp.control("disconnect"));
    const QString lost = LinkLoss::stateText(QZelConnection::FarEndGone);
    QTRY_COMPARE_WITH_TIMEOUT(w.sensorErrorLabel.text(), QStringLiteral("<b>%1</b>").arg(lost),
                              1000);
    QCOMPARE(w.connectionLabel.toolTip(), lost);
    QVERIFY(!w.device.isConnected());
    QCOMPARE(m_fixture.texts(), QStringList());
}

void TestMainWindowLinkFaults::interruptedTransfer_data()
{
    QTest::addColumn<int>("link");
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("edits");
    // Control lines, separated by ";".
    QTest::addColumn<QByteArray>("fault");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QList<int>>("errorRows");
    QTest::addColumn<QByteArrayList>("writes");
    // How many regions of the first edited area the sensor holds afterwards, new.
    QTest::addColumn<int>("regionsTaken");
    // Whether the sensor can be found again: a hung-up line cannot.
    QTest::addColumn<bool>("back");

    const int tcp = EmulatorProcess::Tcp;
    const int pty = EmulatorProcess::Pty;
    const QList<int> yes{QMessageBox::Yes};
    QList<int> unreadRows;
    for (int row = 2; row < 32; ++row) {
        unreadRows.append(row);
    }
    // Read All names the parts it did not come to as well.
    const QString areaReadCut = QStringLiteral(
        "Reading the areas stopped: the link to the sensor was lost.\n"
        "Read from the sensor: Area 1.\n"
        "Not read: Areas 2 to 31.\n"
        "The window keeps its areas as they were.\n"
        "Not read either: the sensor settings and the area input map.");

    QTest::newRow("write all over the serial line, sensor silent after two regions")
        << pty << int(WriteAll) << int(Areas) << QByteArray("mute after 2 AW") << yes
        << QStringLiteral(
               "Writing the areas stopped: the sensor stopped answering.\n"
               "Taken by the sensor: Area 3 (Region 1 to Region 2).\n"
               "Not confirmed: Area 3 (Region 3).\n"
               "Not written: Area 4 and Area 5.\n"
               "Area 3 was written only in part: write it again.\n"
               "No commit was sent: the sensor does not use the areas without one. They stay "
               "marked as changed, to be written again.")
        << QList<int>{3} << QByteArrayList{"AW030", "AW031", "AW032"} << 2 << true;
    QTest::newRow("read all over the serial line, line hung up")
        << pty << int(ReadAll) << int(Areas) << QByteArray("cut after 5 AR")
        << QList<int>{QMessageBox::Ok} << areaReadCut << unreadRows << QByteArrayList() << 0
        << false;
    // The link used to die unnoticed for 35 s, then the commit's verdict was asked of the
    // sensor that came back, every row went red and the settings were written to it unasked.
    // The changed settings and map it never came to went unnamed.
    QTest::newRow("write all, link cut after area 3 region 1")
        << tcp << int(WriteAll) << (Areas | Settings | InputMap) << QByteArray("cut write 1") << yes
        << QStringLiteral(
               "Writing the areas stopped: the link to the sensor was lost.\n"
               "Taken by the sensor: Area 3 (Region 1).\n"
               "Not confirmed: Area 3 (Region 2).\n"
               "Not written: Area 3 (Region 3), Area 4, and Area 5.\n"
               "Area 3 was written only in part: write it again.\n"
               "No commit was sent: the sensor does not use the areas without one. They stay "
               "marked as changed, to be written again.\n"
               "Not written either: the sensor settings and the area input map.")
        << QList<int>{3} << QByteArrayList{"AW030"} << 1 << true;
    // An area whose first region went out and was never answered was neither marked nor named:
    // the sensor may hold that region.
    QTest::newRow("write all, link cut at area 3 region 1 before its answer")
        << tcp << int(WriteAll) << int(Areas) << QByteArray("cut after 1 AW") << yes
        << QStringLiteral(
               "Writing the areas stopped: the link to the sensor was lost.\n"
               "Taken by the sensor: none.\n"
               "Not confirmed: Area 3 (Region 1).\n"
               "Not written: Area 3 (Region 2 to Region 3), Area 4, and Area 5.\n"
               "Area 3 may have been written in part: write it again.\n"
               "No commit was sent: the sensor does not use the areas without one. They stay "
               "marked as changed, to be written again.")
        << QList<int>{3} << QByteArrayList{"AW030"} << 0 << true;
    // The window's stop of the live scan gave up on a sensor still sending late scans; the
    // first region's answer came behind them just before the link went, and was dropped with
    // them: the sensor was said to have taken nothing, and no area was marked.
    QTest::newRow("write all behind late scans, link cut after area 3 region 1")
        << tcp << int(WriteAll) << int(Areas) << QByteArray("late 600 mGT;late 600 VA;cut write 1")
        << yes
        << QStringLiteral(
               "Writing the areas stopped: the link to the sensor was lost.\n"
               "Taken by the sensor: Area 3 (Region 1).\n"
               "Not confirmed: Area 3 (Region 2).\n"
               "Not written: Area 3 (Region 3), Area 4, and Area 5.\n"
               "Area 3 was written only in part: write it again.\n"
               "No commit was sent: the sensor does not use the areas without one. They stay "
               "marked as changed, to be written again.")
        << QList<int>{3} << QByteArrayList{"AW030"} << 1 << true;
    QTest::newRow("write all, link cut at the second setting")
        << tcp << int(WriteAll) << (Settings | InputMap) << QByteArray("cut after 2 CW") << yes
        << QStringLiteral(
               "Writing the sensor settings stopped: the link to the sensor was lost.\n"
               "Taken by the sensor: Sensor name.\n"
               "Not written: Restart after a fault and Area offset.\n"
               "Not written either: the area input map.")
        << QList<int>() << QByteArrayList{"CWsensor_name=DOCK7", "CWrestart_mode"} << 0 << true;
    QTest::newRow("read all, link cut at the fifth region")
        << tcp << int(ReadAll) << int(Areas) << QByteArray("cut after 5 AR")
        << QList<int>{QMessageBox::Ok} << areaReadCut << unreadRows << QByteArrayList() << 0
        << true;
    QTest::newRow("one area written, link cut after its first region")
        << tcp << int(WriteArea) << int(Areas) << QByteArray("cut write 1") << QList<int>()
        << QStringLiteral(
               "Writing the areas stopped: the link to the sensor was lost.\n"
               "Taken by the sensor: Area 3 (Region 1).\n"
               "Not confirmed: Area 3 (Region 2).\n"
               "Not written: Area 3 (Region 3).\n"
               "Area 3 was written only in part: write it again.\n"
               "No commit was sent: the sensor does not use the areas without one. They stay "
               "marked as changed, to be written again.")
        << QList<int>{3} << QByteArrayList{"AW030"} << 1 << true;
    // The map goes in one request, which the link took down with it unanswered.
    QTest::newRow("area input map written, link cut at the map")
        << tcp << int(WriteMap) << int(InputMap) << QByteArray("cut after 1 MW") << QList<int>()
        << QStringLiteral(
               "Writing the area input map stopped: the link to the sensor was lost.\n"
               "The sensor did not confirm the area input map.")
        << QList<int>() << QByteArrayList{"MW"} << 0 << true;
    // The write went out, and only its answer was lost: the sensor may have set its clock.
    QTest::newRow("clock synchronised, link cut at the clock")
        << tcp << int(SyncClock) << 0 << QByteArray("cut after 1 CW") << QList<int>()
        << QStringLiteral(
               "Setting the sensor's clock stopped: the link to the sensor was lost.\n"
               "Whether the sensor's clock was set could not be confirmed.")
        << QList<int>() << QByteArrayList{"CWsystem_date_time"} << 0 << true;
}

void TestMainWindowLinkFaults::interruptedTransfer()
{
    QFETCH(int, link);
    QFETCH(int, operation);
    QFETCH(int, edits);
    QFETCH(QByteArray, fault);
    QFETCH(QList<int>, answers);
    QFETCH(QString, message);
    QFETCH(QList<int>, errorRows);
    QFETCH(QByteArrayList, writes);
    QFETCH(int, regionsTaken);
    QFETCH(bool, back);

    const auto kind = EmulatorProcess::Link(link);
    MainWindow* shared = window(kind, true);
    QVERIFY(shared);
    MainWindow& w = *shared;
    EmulatorProcess& sensor = emulator(kind);
    edit(w, edits);
    const QString editedArea = w.areaTableModel->localContent(kEditedRows.first());
    // The sensor's regions of that area as read when it was taken up.
    QStringList heldRegions;
    if (const QSharedPointer<AreaObject> area = w.areaTableModel->remoteArea(kEditedRows.first())) {
        for (int region = 0; region < area->size(); ++region) {
            heldRegions << area->at(region)->content();
        }
    }
    QList<QByteArray> requests;
    QVERIFY(sensor.requests(&requests));
    for (const QByteArray& line : fault.split(';')) {
        QVERIFY(sensor.control(line));
    }
    for (int answer : answers) {
        m_fixture.boxes->answer(QMessageBox::StandardButton(answer));
    }
    // A line that is gone for good is retried once.
    setUserSetting(QStringLiteral("ConnectionRetries"), back ? 20 : 1);
    // What the window offers the moment it takes the loss up (from the event loop, under the
    // operation or after it), before it connects again.
    struct Seen
    {
        bool taken = false;
        bool connected = true;
        bool readOffered = true;
        bool writeOffered = true;
    } seen;
    // Goes with this case, and the connection with it, however the case ends.
    QObject watch;
    connect(&w.connectionWidget, &ConnectionWidget::connexionLost, &watch, [&] {
        if (seen.taken) {
            return;
        }
        seen = {true, w.device.isConnected(), w.ui->actionRead->isEnabled(),
                w.ui->actionWrite->isEnabled()};
    });

    switch (operation) {
        case WriteAll:
            w.writenButtonClicked();
            break;
        case ReadAll:
            w.readButtonClicked();
            break;
        case WriteArea:
            w.areaSelector->setCurrentIndex(w.areaSelector->model()->index(kEditedRows.first(), 0));
            QCOMPARE(w.areaActionMenu->currentIndex(), kEditedRows.first());
            w.areaActionMenu->action(AreaActionMemu::WriteAction)->trigger();
            break;
        case WriteMap:
            w.areaInputMapWidget->findChild<QToolButton*>(QStringLiteral("writeButton"))->click();
            break;
        case SyncClock:
            w.ui->actionTimeSync->trigger();
            QVERIFY(w.timeSyncDialog().isVisible());
            w.timeSyncDialog().findChild<QToolButton*>(QStringLiteral("syncButton"))->click();
            break;
    }

    // The operation has ended at once and said what the sensor holds from it.
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    QVERIFY(!m_fixture.texts().isEmpty());
    QCOMPARE(m_fixture.texts().constLast(), message);
    QCOMPARE(m_fixture.boxes->requests().constLast().kind, UserDialogs::Critical);
    QVERIFY(!w.device.isConnected());
    QVERIFY(!w.sensorAreaManager->progressOverlay().isVisible());
    QVERIFY(!w.settingsWidget->progressOverlay().isVisible());
    QVERIFY(!w.operationProgress().isVisible());
    for (int row = 1; row < w.areaTableModel->rowCount(); ++row) {
        QCOMPARE(w.areaTableModel->hasAreaError(row), errorRows.contains(row));
    }
    // Nothing was read back over the edits, and nothing of them was taken as written.
    QCOMPARE(w.areaTableModel->localContent(kEditedRows.first()), editedArea);
    QCOMPARE(w.areaTableModel->hasChangedAreas(), bool(edits & Areas));
    QCOMPARE(w.settingsWidget->isModified(), bool(edits & Settings));
    QCOMPARE(w.areaInputMapWidget->isDirty(), bool(edits & InputMap));

    // What reached the sensor: the writes up to the cut, no commit and nothing after it.
    QVERIFY(sensor.requests(&requests));
    const QList<QByteArray> sent = writesAmong(requests);
    QCOMPARE(sent.size(), writes.size());
    for (int i = 0; i < writes.size(); ++i) {
        QVERIFY2(sent.at(i).startsWith(writes.at(i)), sent.at(i).constData());
    }
    if (operation == ReadAll) {
        QVERIFY(!hasRequest(requests, "CR"));
        QVERIFY(!hasRequest(requests, "MR"));
    }

    // Taken up from the event loop, which runs from here on.
    const auto checkTakenDown = [&seen] {
        QVERIFY(seen.taken);
        QVERIFY(!seen.connected);
        QVERIFY(!seen.readOffered);
        QVERIFY(!seen.writeOffered);
    };
    if (!back) {
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture.texts().constLast(), kNotBack, 10000);
        checkTakenDown();
        if (QTest::currentTestFailed()) {
            return;
        }
        // Taken down and given up, the window still marks what the sensor may not hold.
        for (int row = 1; row < w.areaTableModel->rowCount(); ++row) {
            QCOMPARE(w.areaTableModel->hasAreaError(row), errorRows.contains(row));
        }
        setUserSetting(QStringLiteral("ConnectionRetries"), 20);
        sensor.stop();
        return;
    }
    // The sensor back: the window takes it up again, reading what it holds, and writes nothing.
    QVERIFY(sensor.control("clear"));
    QTRY_VERIFY_WITH_TIMEOUT(w.device.isConnected() && w.device.measurementWorker()->isRunning(),
                             15000);
    checkTakenDown();
    if (QTest::currentTestFailed()) {
        return;
    }
    requests.clear();
    QVERIFY(ConnectingFixture::waitForScans(sensor, &requests));
    QCOMPARE(writesAmong(requests), QList<QByteArray>());
    if (edits & Areas) {
        // Read from the sensor on taking it up again: the regions it took, and no other.
        const QSharedPointer<AreaObject> held = w.areaTableModel->remoteArea(kEditedRows.first());
        QCOMPARE(held->size(), heldRegions.size());
        for (int region = 0; region < held->size(); ++region) {
            QCOMPARE(held->at(region)->content() != heldRegions.at(region), region < regionsTaken);
        }
    }
    if (edits & Settings) {
        // The sensor's settings as read back: the one it took, and the others as they were.
        const bool nameTaken = writes.contains("CWsensor_name=DOCK7");
        QCOMPARE(recordNamed(w.settingsWidget, "sensor_name")->remoteValue().toString(),
                 nameTaken ? QStringLiteral("DOCK7") : QStringLiteral("EMULATED"));
        QVERIFY(recordNamed(w.settingsWidget, "restart_mode")->different());
        QVERIFY(recordNamed(w.settingsWidget, "area_offset")->different());
    }
}

// The link went as the settings page gave the sensor its protection back after the last setting:
// that part had nothing more to write and said nothing, and Write All passed over the map it had
// not come to without a word, the map unwritten while the sensor had taken the rest.
void TestMainWindowLinkFaults::lossBetweenWriteAllParts()
{
    // In monitoring mode the settings page leaves the protection and gives it back itself.
    MainWindow* shared = window(EmulatorProcess::Tcp, false);
    QVERIFY(shared);
    MainWindow& w = *shared;
    EmulatorProcess& sensor = m_tcp;
    edit(w, Areas | Settings | InputMap);
    const QByteArray name =
        recordNamed(w.settingsWidget, "sensor_name")->localValue().toString().toLatin1();
    QList<QByteArray> before;
    QVERIFY(sensor.dump(&before));
    QList<QByteArray> requests;
    QVERIFY(sensor.requests(&requests));
    QVERIFY(sensor.control("cut after 1 PE"));
    m_fixture.boxes->answer(QMessageBox::Yes);

    w.writenButtonClicked();

    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    // The settings part says what it left undone, and the map after it.
    QCOMPARE(
        m_fixture.texts().constLast(),
        QStringLiteral("Taken by the sensor: Sensor name, Restart after a fault, and Area offset.\n"
                       "The sensor's protection could not be confirmed given back: the link "
                       "to the sensor was lost.\nThe window gives the sensor its protection "
                       "back when the link is taken up again.\nNot written either: the area "
                       "input map."));
    QCOMPARE(m_fixture.boxes->requests().constLast().kind, UserDialogs::Critical);
    QVERIFY(!w.device.isConnected());
    QVERIFY(w.areaInputMapWidget->isDirty());
    // The areas and the settings went before the loss, the map never did.
    QVERIFY(sensor.requests(&requests));
    QVERIFY(hasRequest(requests, "AC"));
    QVERIFY(hasRequest(requests, "CWarea_offset"));
    QVERIFY(hasRequest(requests, "PE"));
    QVERIFY(!hasRequest(requests, "MW"));
    QList<QByteArray> after;
    QVERIFY(sensor.dump(&after));
    QVERIFY(after.contains("parameter sensor_name=" + name));
    const auto mapEntry = [](const QList<QByteArray>& entries) {
        for (const QByteArray& entry : entries) {
            if (entry.startsWith("map ")) {
                return entry;
            }
        }
        return QByteArray();
    };
    QVERIFY(!mapEntry(before).isEmpty());
    QCOMPARE(mapEntry(after), mapEntry(before));

    // The sensor back, the window takes it up again and writes nothing more.
    QVERIFY(sensor.control("clear"));
    QTRY_VERIFY_WITH_TIMEOUT(w.device.isConnected() && w.device.measurementWorker()->isRunning(),
                             ConnectingFixture::kGiveUpMs);
    requests.clear();
    QVERIFY(ConnectingFixture::waitForScans(sensor, &requests));
    QCOMPARE(writesAmong(requests), QList<QByteArray>());
    QVERIFY(w.areaInputMapWidget->isDirty());
}

// A sensor that stopped answering during the area read after a reconnect was reported as one
// without area support, then as unreadable twice, and finally the window offered to load the
// settings of the sensor that was gone, replacing the project's area input map.
void TestMainWindowLinkFaults::silenceWhileTakingUp()
{
    MainWindow* shared = window(EmulatorProcess::Tcp, true);
    QVERIFY(shared);
    MainWindow& w = *shared;
    edit(w, InputMap);
    const QString map = w.areaInputMapWidget->content();
    QSignalSpy ready(&w.connectionWidget, &ConnectionWidget::connexionReady);
    QVERIFY(m_tcp.control("mute after 4 AR"));
    // The sensor drops the link; the window takes it up again.
    QVERIFY(m_tcp.control("disconnect"));

    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!w.device.isConnected() && !m_fixture.texts().isEmpty(), 15000);
    QStringList texts;
    for (const ScriptedUserDialogs::Request& request : m_fixture.boxes->requests()) {
        texts << request.text;
    }
    QCOMPARE(texts, QStringList{QStringLiteral("Reading the areas stopped: the sensor stopped "
                                               "answering.\nRead from the sensor: Area 1.\n"
                                               "Not read: Areas 2 to 31.\nThe window keeps "
                                               "its areas as they were.\nNot read either: the "
                                               "sensor settings and the area input map.")});
    QCOMPARE(w.areaInputMapWidget->content(), map);
    QVERIFY(w.areaInputMapWidget->isDirty());
    QCOMPARE(w.sensorErrorLabel.text(),
             QStringLiteral("<b>%1</b>").arg(LinkLoss::stateText(QZelConnection::SensorSilent)));
    // Taken up in vain once, it is not taken up again and again.
    QVERIFY(!w.connectionWidget.isReconnectPending());
    QCOMPARE(ready.count(), 1);
    // The fifth region read went unanswered; nothing was asked after it.
    QList<QByteArray> requests;
    QVERIFY(m_tcp.requests(&requests));
    int regionReads = 0;
    while (!requests.isEmpty() && regionReads < 5) {
        regionReads += requests.takeFirst().startsWith("AR") ? 1 : 0;
    }
    QCOMPARE(regionReads, 5);
    QCOMPARE(requests, QList<QByteArray>());
    QVERIFY(m_tcp.control("clear"));
}

void TestMainWindowLinkFaults::silentAtReconnect_data()
{
    QTest::addColumn<bool>("edition");
    QTest::addColumn<bool>("clockOnConnect");
    QTest::addColumn<QByteArray>("silence");
    // The sensor lifted its protection (for its clock) before it fell silent.
    QTest::addColumn<bool>("leftUnprotected");
    // The sensor simulated its inputs when the link went, so the window ends that first.
    QTest::addColumn<bool>("simulating");

    // A sensor still silent when the window took it up again ended the retries with a message
    // that did not say how to take them up again.
    QTest::newRow("silent from the start")
        << true << false << QByteArray("silent on") << false << false;
    // A sensor that fell silent once its protection was lifted for the clock set on connecting
    // was taken down without a word, left out of its protection, and not connected again.
    QTest::newRow("silent at the clock set")
        << false << true << QByteArray("mute after 1 PD") << true << false;
    // A sensor that did not answer the end of the simulation it still ran was left without a
    // word, the window disconnected and not connecting again.
    QTest::newRow("silent at the simulation's end")
        << false << false << QByteArray("hold SM") << false << true;
}

void TestMainWindowLinkFaults::silentAtReconnect()
{
    QFETCH(bool, edition);
    QFETCH(bool, clockOnConnect);
    QFETCH(QByteArray, silence);
    QFETCH(bool, leftUnprotected);
    QFETCH(bool, simulating);

    MainWindow* shared = window(EmulatorProcess::Tcp, edition);
    QVERIFY(shared);
    MainWindow& w = *shared;
    if (simulating) {
        w.ui->actionSimulation->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(w.ui->simulationDock->isVisible(), ConnectingFixture::kGiveUpMs);
        SimulationDialog* panel = w.simulationWidget;
        panel->findChild<QGroupBox*>(QStringLiteral("inputGroupBox"))->setChecked(true);
        panel->findChild<QSpinBox*>(QStringLiteral("inputBox"))->setValue(5);
        panel->findChild<QToolButton*>(QStringLiteral("applyButton"))->click();
        QByteArray simulated;
        QVERIFY(m_tcp.simulation(&simulated));
        QCOMPARE(simulated, QByteArray("105000000"));
    }
    setUserSetting(QStringLiteral("settings/SyncSensorTimeOnConnect"), clockOnConnect);
    const auto restore = qScopeGuard([this] {
        setUserSetting(QStringLiteral("settings/SyncSensorTimeOnConnect"), false);
        m_tcp.control("clear");
        m_tcp.control("state protection");
    });
    QSignalSpy ready(&w.connectionWidget, &ConnectionWidget::connexionReady);
    QVERIFY(m_tcp.control(silence));
    QVERIFY(m_tcp.control("disconnect"));

    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!m_fixture.texts().isEmpty(), 15000);
    QCOMPARE(m_fixture.texts(),
             QStringList{QStringLiteral("Connecting to the sensor stopped: the sensor stopped "
                                        "answering.\nPress Connect to try again.")});
    QVERIFY(!w.device.isConnected());
    QVERIFY(!w.connectionWidget.isReconnectPending());
    QCOMPARE(ready.count(), 1);
    QList<QByteArray> requests;
    QVERIFY(m_tcp.requests(&requests));
    QCOMPARE(writesAmong(requests), QList<QByteArray>());
    // Nothing went over the lost link: the protection stays lifted until the next connect,
    // which the message asks for.
    QCOMPARE(requests.contains("PD"), leftUnprotected);
    QVERIFY(!requests.contains("PE"));
    if (simulating) {
        // Connected again as the message asks, the window ends the simulation.
        QVERIFY(m_tcp.control("clear"));
        w.connectToEthernetSensor("127.0.0.1", m_tcpPort);
        QTRY_VERIFY_WITH_TIMEOUT(w.device.isConnected(), 15000);
        QByteArray simulated;
        QTRY_VERIFY_WITH_TIMEOUT(m_tcp.simulation(&simulated) && simulated == "000000000", 10000);
    }
}

void TestMainWindowLinkFaults::lateSensor_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("edits");
    // A late reply, or one held until the Cancel has landed.
    QTest::addColumn<QByteArray>("late");
    QTest::addColumn<int>("answer");
    // The request under way when the user presses Cancel; empty: as soon as the overlay shows.
    QTest::addColumn<QByteArray>("cancelAt");
    // What the message starts and ends with; `whole`: nothing lies between them.
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("tail");
    QTest::addColumn<bool>("whole");
    // Commands the sensor must not get after the Cancel.
    QTest::addColumn<QByteArrayList>("forbidden");
    QTest::addColumn<QList<int>>("errorRows");

    QTest::newRow("read all") << int(ReadAll) << int(Areas) << QByteArray("late 400")
                              << int(QMessageBox::Ok) << QByteArray()
                              << QStringLiteral("Reading the areas stopped: it was cancelled.")
                              << QStringLiteral(
                                     "Not read either: the sensor settings and the "
                                     "area input map.")
                              << false << QByteArrayList{"CR", "MR"} << QList<int>();
    // Cancel on the area write of Write All stopped the area write alone: Write All went on to
    // write the changed settings and the area input map to the sensor. The region the Cancel
    // kept from the sensor was told as one it may hold.
    QTest::newRow("write all") << int(WriteAll) << (Areas | Settings | InputMap)
                               << QByteArray("hold AW031") << int(QMessageBox::Yes)
                               << QByteArray("#AW031")
                               << QStringLiteral(
                                      "Writing the areas stopped: it was cancelled.\n"
                                      "Taken by the sensor: Area 3 (Region 1 to "
                                      "Region 2).\n"
                                      "Not written: Area 3 (Region 3), Area 4, and "
                                      "Area 5.\n"
                                      "Area 3 was written only in part: write it "
                                      "again.\n"
                                      "No commit was sent: the sensor does not use "
                                      "the areas without one. They stay marked as "
                                      "changed, to be written again.")
                               << QStringLiteral(
                                      "Not written either: the sensor settings and "
                                      "the area input map.")
                               << true << QByteArrayList{"AW", "AC", "CW", "MW"} << QList<int>{3};
    // The single write's overlay offered a Cancel that nothing heeded: every region and the
    // commit went out all the same.
    QTest::newRow("one area written")
        << int(WriteArea) << int(Areas) << QByteArray("hold AW031") << 0 << QByteArray("#AW031")
        << QStringLiteral(
               "Writing the areas stopped: it was cancelled.\n"
               "Taken by the sensor: Area 3 (Region 1 to Region 2).\n"
               "Not written: Area 3 (Region 3).\n"
               "Area 3 was written only in part: write it again.")
        << QStringLiteral(
               "No commit was sent: the sensor does not use the areas without one. They stay "
               "marked as changed, to be written again.")
        << true << QByteArrayList{"AW", "AC"} << QList<int>{3};
    // Cancel on the settings write of Write All said the area input map was not written, and
    // Write All went on to write it. The protection given back after it had the window read
    // settings of the sensor again.
    QTest::newRow("write all, cancelled at the settings")
        << int(WriteAll) << (Settings | InputMap) << QByteArray("hold CWsensor_name")
        << int(QMessageBox::Yes) << QByteArray("#CWsensor_name")
        << QStringLiteral(
               "Writing the sensor settings stopped: it was cancelled.\n"
               "Taken by the sensor: Sensor name.\n"
               "Not written: Restart after a fault and Area offset.")
        << QStringLiteral("Not written either: the area input map.") << true
        << QByteArrayList{"CW", "MW", "CR"} << QList<int>();
    // A Cancel while the sensor took its time over the commit ended Write All without a word:
    // the changed settings and the area input map were silently left unwritten.
    QTest::newRow("write all, cancelled at the commit")
        << int(WriteAll) << (Areas | Settings | InputMap) << QByteArray("hold AC")
        << int(QMessageBox::Yes) << QByteArray("#AC")
        << QStringLiteral("Writing the areas stopped: it was cancelled.")
        << QStringLiteral("Not written either: the sensor settings and the area input map.")
        << false << QByteArrayList{"CW", "MW"} << QList<int>();
    // A Cancel while the sensor answered the read of the last region ended Read All without a
    // word: the settings and the area input map were silently left unread. The last region is
    // known only once the sensor is.
    QTest::newRow("read all, cancelled at the last area")
        << int(ReadAll) << int(Areas) << QByteArray("hold ") << int(QMessageBox::Ok)
        << QByteArray(kLastRegionRead)
        << QStringLiteral("Reading the areas stopped: it was cancelled.")
        << QStringLiteral(
               "Not read: none.\nThe window keeps its areas as they were.\nNot read "
               "either: the sensor settings and the area input map.")
        << false << QByteArrayList{"CR", "MR"} << QList<int>();
    // A Cancel while the sensor answered the map's read said nothing, and the map read replaced
    // the user's edited map as if nothing had been cancelled.
    QTest::newRow("read all, cancelled at the map")
        << int(ReadAll) << int(InputMap) << QByteArray("hold MR") << int(QMessageBox::Ok)
        << QByteArray("#MR")
        << QStringLiteral("Reading the area input map stopped: it was cancelled.") << QString()
        << false << QByteArrayList{"MR"} << QList<int>();
    // The same while the sensor answered the last setting, or gave the protection back after
    // the settings: every setting was written, and the map was silently left unwritten.
    QTest::newRow("write all, cancelled at the last setting")
        << int(WriteAll) << (Settings | InputMap) << QByteArray("hold CWarea_offset")
        << int(QMessageBox::Yes) << QByteArray("#CWarea_offset")
        << QStringLiteral(
               "Writing the sensor settings stopped: it was cancelled.\n"
               "Taken by the sensor: Sensor name, Restart after a fault, and Area offset.\n"
               "Not written: none.")
        << QStringLiteral("Not written either: the area input map.") << true
        << QByteArrayList{"CW", "MW"} << QList<int>();
    QTest::newRow("write all, cancelled at the protection's return")
        << int(WriteAllMonitoring) << (Settings | InputMap) << QByteArray("hold PE")
        << int(QMessageBox::Yes) << QByteArray("#PE")
        << QStringLiteral(
               "Writing the sensor settings stopped: it was cancelled.\n"
               "Taken by the sensor: Sensor name, Restart after a fault, and Area offset.\n"
               "Not written: none.")
        << QStringLiteral("Not written either: the area input map.") << true
        << QByteArrayList{"CW", "MW"} << QList<int>();
}

// Cancel on the area read of Read All stopped the area read alone: Read All went on to read the
// settings and the area input map, each behind its own overlay, and said nothing of the cancel.
void TestMainWindowLinkFaults::lateSensor()
{
    QFETCH(int, operation);
    QFETCH(int, edits);
    QFETCH(QByteArray, late);
    QFETCH(int, answer);
    QFETCH(QByteArray, cancelAt);
    QFETCH(QString, head);
    QFETCH(QString, tail);
    QFETCH(bool, whole);
    QFETCH(QByteArrayList, forbidden);
    QFETCH(QList<int>, errorRows);

    const bool writeAll = operation == WriteAll || operation == WriteAllMonitoring;
    MainWindow* shared = window(EmulatorProcess::Tcp, operation != WriteAllMonitoring);
    QVERIFY(shared);
    MainWindow& w = *shared;
    edit(w, edits);
    if (cancelAt == kLastRegionRead) {
        const KivInformation* information = w.device.getInformation(false);
        const QByteArray last =
            "AR" + QByteArray::number(information->maxAreas() - 1).rightJustified(2, '0') +
            QByteArray::number(information->maxRegions() - 1);
        cancelAt = '#' + last;
        late += last;
    }
    QVERIFY(m_tcp.control(late));
    QZelConnection& link = w.connectionWidget.ethernetConnection();
    // The settings page's overlay when only the settings and the map are edited; the map's read
    // has none of its own.
    OperationProgress* overlay = cancelAt == "#MR" ? &w.sequenceProgress.overlay()
                                 : edits & Areas   ? &w.sensorAreaManager->progressOverlay()
                                                   : &w.settingsWidget->progressOverlay();
    QList<QByteArray> requests;
    QVERIFY(m_tcp.requests(&requests));

    std::unique_ptr<CancelOnShow> onShow;
    std::unique_ptr<CancelAfterSent> afterSent;
    if (cancelAt.isEmpty()) {
        onShow = std::make_unique<CancelOnShow>(overlay, CancelOnShow::FirstShow);
    } else {
        afterSent = std::make_unique<CancelAfterSent>(overlay, &link, cancelAt);
    }
    const auto pressed = [&] { return onShow ? onShow->pressed : afterSent->pressed; };
    // A held reply waits for the Cancel: one merely late could come before a Cancel that a
    // loaded machine holds up.
    QObject releaser;
    if (late.startsWith("hold ")) {
        connect(overlay, &OperationProgress::operationCanceled, &releaser,
                [this] { QVERIFY(m_tcp.control("release")); });
    }
    QByteArrayList beforeCancel;
    QByteArrayList afterCancel;
    const QMetaObject::Connection sent = connect(
        &link, &QZelConnection::dataSent, this,
        [&](const QByteArray& frame) {
            (pressed() ? afterCancel : beforeCancel).append(frame.mid(1, 2));
        },
        Qt::DirectConnection);

    if (answer != 0) {
        m_fixture.boxes->answer(QMessageBox::StandardButton(answer));
    }
    if (operation == ReadAll) {
        w.readButtonClicked();
    } else if (writeAll) {
        w.writenButtonClicked();
    } else {
        w.areaSelector->setCurrentIndex(w.areaSelector->model()->index(kEditedRows.first(), 0));
        w.areaActionMenu->action(AreaActionMemu::WriteAction)->trigger();
    }
    disconnect(sent);

    QVERIFY(pressed());
    // The request under way is answered, nothing else is asked but the live scan's return.
    for (const QByteArray& command : forbidden) {
        QVERIFY2(!afterCancel.contains(command), afterCancel.join(' ').constData());
    }
    QVERIFY(afterCancel.count("AR") <= 3);
    const QStringList texts = m_fixture.texts();
    // The questions before the operation, and the message. Write All asks no more about areas
    // in sync with the sensor once it named the settings or the map; it asks about an area
    // whose copy on the sensor a case before left unknown.
    const auto unknownAsked = std::count_if(texts.begin(), texts.end(), [](const QString& text) {
        return text.startsWith(QLatin1String("What the sensor holds of"));
    });
    QVERIFY2(!texts.join(QLatin1Char('\n')).contains(QLatin1String("in sync")),
             qPrintable(texts.join(QStringLiteral(" | "))));
    const int questions = (answer != 0 ? 1 : 0) + int(unknownAsked);
    QVERIFY2(texts.size() == questions + 1, qPrintable(texts.join(QStringLiteral(" | "))));
    if (whole) {
        QCOMPARE(texts.constLast(), head + QLatin1Char('\n') + tail);
    } else {
        QVERIFY2(texts.constLast().startsWith(head), qPrintable(texts.constLast()));
        QVERIFY2(texts.constLast().endsWith(tail), qPrintable(texts.constLast()));
    }
    QCOMPARE(m_fixture.boxes->requests().constLast().kind, UserDialogs::Warning);
    QVERIFY(!w.sequenceProgress.overlay().isVisible());
    QVERIFY(w.device.isConnected());
    QTRY_VERIFY_WITH_TIMEOUT(w.device.measurementWorker()->isRunning(),
                             ConnectingFixture::kGiveUpMs);
    QVERIFY(w.ui->actionRead->isEnabled());
    // What was not written stays the project's own change, and the area cut short is marked.
    const bool settingsLeft =
        (edits & Settings) &&
        !head.contains(QLatin1String("Taken by the sensor: Sensor name, "
                                     "Restart after a fault, and Area offset."));
    QCOMPARE(w.settingsWidget->isModified(), settingsLeft);
    QCOMPARE(w.areaInputMapWidget->isDirty(), bool(edits & InputMap));
    for (int row : errorRows) {
        QVERIFY(w.areaTableModel->hasAreaError(row));
    }
    // A setting written whole before the Cancel lost the sensor's value: the read-back its
    // write asks for was refused as part of the cancelled request.
    if (head.contains(QStringLiteral("Taken by the sensor: Sensor name."))) {
        ParameterRecord* named = recordNamed(w.settingsWidget, "sensor_name");
        QVERIFY2(named->remoteValue().isValid() && !named->different(),
                 qPrintable(named->remoteValue().toString()));
    }
    // The sensor got no more of them than went out before the Cancel.
    QVERIFY(m_tcp.requests(&requests));
    const QByteArrayList received = commandsOf(requests);
    for (const QByteArray& command : forbidden) {
        QCOMPARE(received.count(command), beforeCancel.count(command));
    }
    QVERIFY(m_tcp.control("clear"));
}

void TestMainWindowLinkFaults::slowSensorCancelled_data()
{
    QTest::addColumn<int>("request");
    QTest::addColumn<QByteArray>("late");
    QTest::addColumn<QString>("title");
    QTest::newRow("connecting") << int(Connect) << QByteArray("late 2500")
                                << QStringLiteral("Connecting to the sensor...");
    // The reply waits for the Cancel: a loaded machine held the window past a reply merely
    // late, and the Cancel came after it.
    QTest::newRow("settings read") << int(SettingsRead) << QByteArray("hold CR")
                                   << QStringLiteral("Reading the sensor settings...");
    // Only the state reads wait: the live scan stops and starts again at once.
    QTest::newRow("log extraction opened") << int(LogExtraction) << QByteArray("hold IN")
                                           << QStringLiteral("Preparing the log extraction...");
}

// With every reply 2.5 s late, connecting showed nothing for 13 s and offered no Cancel, and
// the settings read that followed held the window for 20 s more, taking no click; so did the
// log extraction window's showing.
void TestMainWindowLinkFaults::slowSensorCancelled()
{
    QFETCH(int, request);
    QFETCH(QByteArray, late);
    QFETCH(QString, title);
    const bool connecting = request == Connect;

    // The log extraction lifts a protection that monitoring keeps.
    MainWindow* shared = window(EmulatorProcess::Tcp, request != LogExtraction);
    QVERIFY(shared);
    MainWindow& w = *shared;
    if (connecting) {
        w.disconnectFromSensor();
        QVERIFY(!w.device.isConnected());
    }
    QList<QByteArray> requests;
    QVERIFY(m_tcp.requests(&requests));
    QVERIFY(m_tcp.control(late));
    OperationProgress& overlay = w.sequenceProgress.overlay();
    ShowCounter shown(&overlay);
    CancelOnShow cancel(&overlay, CancelOnShow::FirstShow);
    QString shownTitle;
    QObject watch;
    connect(&overlay, &OperationProgress::operationCanceled, &watch, [&] {
        shownTitle = overlay.findChild<QLabel*>(QStringLiteral("label"))->text();
        if (late.startsWith("hold")) {
            QVERIFY(m_tcp.control("release"));
        }
    });
    // Up within a second of the user's request, whatever the request still waits for then:
    // while the link itself opens, that is the connection's own overlay, which the steps'
    // overlay follows.
    ShowCounter opening(&w.connectionWidget.progressOverlay());
    bool deadlinePassed = false;
    bool upByDeadline = false;
    QTimer::singleShot(1000, &watch, [&] {
        deadlinePassed = true;
        upByDeadline = shown.shows > 0 || (connecting && opening.shows > 0);
    });

    QVERIFY(request != LogExtraction || w.device.isProtectionState(false));
    switch (request) {
        case Connect:
            w.connectToEthernetSensor("127.0.0.1", m_tcpPort);
            break;
        case SettingsRead:
            w.settingsWidget->findChild<QAbstractButton*>(QStringLiteral("readButton"))->click();
            break;
        case LogExtraction:
            w.ui->actionLogExtraction->trigger();
            break;
    }

    QTRY_VERIFY_WITH_TIMEOUT(deadlinePassed, 10000);
    QVERIFY(upByDeadline);
    QVERIFY(cancel.pressed);
    QCOMPARE(shownTitle, title);
    QVERIFY(!overlay.isVisible());
    // What the sensor got: the exchange under way at the Cancel went on to its answer, and
    // nothing was asked after it.
    QVERIFY(m_tcp.requests(&requests));
    const QByteArrayList sent = commandsOf(requests);
    if (connecting) {
        // The stream's stop ahead of the readiness read, and that read at most.
        QVERIFY2(sent == QByteArrayList{"ST"} || sent == (QByteArrayList{"ST", "IN"}),
                 sent.join(' ').constData());
        // Let go as on a disconnect, without a loss to tell; the Cancel is told as one.
        QVERIFY(!w.device.isConnected());
        QVERIFY(!w.connectionWidget.ethernetConnection().isOpen());
        QVERIFY(!w.connectionWidget.isReconnectPending());
        QCOMPARE(m_fixture.texts(),
                 QStringList{QStringLiteral(
                     "Connecting to the sensor stopped: it was cancelled.\nNothing was read "
                     "from the sensor, and it was disconnected.\nPress Connect to try again.")});
        QCOMPARE(m_fixture.boxes->requests().constLast().kind, UserDialogs::Warning);
        QVERIFY(!w.sensorErrorLabel.isVisible());
    } else if (request == LogExtraction) {
        // The stream's stop, and at most the state read that finds the sensor protected: its
        // protection is not lifted, nor is the log size read after the Cancel. The Cancel is
        // told, and the panel goes: left open, it offered Erase and Download beside a maximum
        // never read.
        QVERIFY2(sent == QByteArrayList{"ST"} || sent == (QByteArrayList{"ST", "IN"}),
                 sent.join(' ').constData());
        QCOMPARE(m_fixture.texts(),
                 QStringList{QStringLiteral("Preparing the log extraction stopped: it was "
                                            "cancelled.\nThe sensor keeps its protection.")});
        QCOMPARE(m_fixture.boxes->requests().constLast().kind, UserDialogs::Warning);
        QVERIFY(m_tcp.control("clear"));
        // Closed, it has no protection to give back; the live scan comes back.
        QTRY_VERIFY_WITH_TIMEOUT(!w.logExtractorWidget().isVisible(), ConnectingFixture::kGiveUpMs);
        QTRY_VERIFY_WITH_TIMEOUT(w.device.measurementWorker()->isRunning(),
                                 ConnectingFixture::kGiveUpMs);
        QVERIFY(m_tcp.requests(&requests));
        QVERIFY(!commandsOf(requests).contains("PE"));
        QVERIFY(!commandsOf(requests).contains("PD"));
    } else {
        // The stream's stop that pauses the live scan, and one setting.
        QCOMPARE(sent.join(' '), QByteArray("ST CR"));
        // What was read before the Cancel, and what was not: the setting under way came, and
        // the page reads none after it.
        const QStringList texts = m_fixture.texts();
        QCOMPARE(texts.size(), 1);
        QVERIFY2(texts.first().startsWith(
                     QStringLiteral("Reading the sensor settings stopped: it was cancelled.\n"
                                    "Read from the sensor: Sensor name.\nNot read: ")),
                 qPrintable(texts.first()));
        QVERIFY2(texts.first().count(QStringLiteral("Sensor name")) == 1,
                 qPrintable(texts.first()));
        QCOMPARE(m_fixture.boxes->requests().constLast().kind, UserDialogs::Warning);
        // The link stays and the live scan comes back.
        QVERIFY(w.device.isConnected());
        QTRY_VERIFY_WITH_TIMEOUT(w.device.measurementWorker()->isRunning(),
                                 ConnectingFixture::kGiveUpMs);
    }
    QVERIFY(m_tcp.control("clear"));
}

// Cancel on "Waiting for sensor ready state..." was told as a sensor whose information could
// not be received, one that perhaps does not support area setting.
void TestMainWindowLinkFaults::readyWaitCancelled()
{
    MainWindow* shared = window(EmulatorProcess::Tcp, false);
    QVERIFY(shared);
    MainWindow& w = *shared;
    w.disconnectFromSensor();
    QVERIFY(!w.device.isConnected());
    QList<QByteArray> requests;
    QVERIFY(m_tcp.requests(&requests));
    QVERIFY(m_tcp.control("starting 1000"));
    const auto restore = qScopeGuard([this] { QVERIFY(m_tcp.control("starting 0")); });
    CancelOnShow cancel(&w.operationProgress(), CancelOnShow::FirstShow);
    const int boxes = m_fixture.boxes->requests().size();

    w.connectToEthernetSensor("127.0.0.1", m_tcpPort);

    QVERIFY(cancel.pressed);
    const QList<ScriptedUserDialogs::Request> told = m_fixture.boxes->requests().mid(boxes);
    QCOMPARE(told.size(), 1);
    QCOMPARE(told.first().kind, UserDialogs::Warning);
    QCOMPARE(told.first().text,
             QStringLiteral("Connecting to the sensor stopped: it was cancelled.\nNothing was read "
                            "from the sensor, and it was disconnected.\nPress Connect to try "
                            "again."));
    // Nothing but the stream's stop and reads reached the sensor.
    QVERIFY(m_tcp.requests(&requests));
    for (const QByteArray& command : commandsOf(requests)) {
        QVERIFY2(command == "ST" || command == "IN" || command == "CR", command.constData());
    }
    QVERIFY(!w.device.isConnected());
    QVERIFY(!w.connectionWidget.ethernetConnection().isOpen());
    QVERIFY(!w.connectionWidget.isReconnectPending());
    QCOMPARE(w.linkLossText(), QString());
    w.welcomeDialog.hide();
}

void TestMainWindowLinkFaults::logDownloadOutcome_data()
{
    QTest::addColumn<QByteArrayList>("faults");
    // The request during which the user presses Cancel; empty: none.
    QTest::addColumn<QByteArray>("cancelAt");
    QTest::addColumn<QString>("text");
    // The records the file holds afterwards; -1: there is no file.
    QTest::addColumn<int>("saved");

    // The overlay before the download offered a greyed Cancel for 7.5 s.
    QTest::newRow("slow sensor, cancelled before the download")
        << QByteArrayList{"late 2500"} << QByteArray("#LR")
        << QStringLiteral(
               "Starting the log download stopped: it was cancelled.\nNothing was "
               "downloaded.")
        << -1;
    // The outcome said neither how much the file holds nor why it stopped.
    QTest::newRow("record refused")
        << QByteArrayList{"log records 300", "log status 200 50"} << QByteArray()
        << QStringLiteral(
               "Log extraction finished with errors.\nThe sensor refused to send "
               "record 201 (status 50).\n200 of 300 records were saved to the file.")
        << 200;
}

void TestMainWindowLinkFaults::logDownloadOutcome()
{
    QFETCH(QByteArrayList, faults);
    QFETCH(QByteArray, cancelAt);
    QFETCH(QString, text);
    QFETCH(int, saved);

    MainWindow* shared = window(EmulatorProcess::Tcp, false);
    QVERIFY(shared);
    MainWindow& w = *shared;
    for (const QByteArray& fault : faults) {
        QVERIFY(m_tcp.control(fault));
    }
    const auto restore = qScopeGuard([this] {
        QVERIFY(m_tcp.control("clear"));
        QVERIFY(m_tcp.control("log clear"));
        QVERIFY(m_tcp.control("log records 40"));
    });
    OpenedExtractor extractor(w.ui->actionLogExtraction, w.logExtractorWidget());
    QToolButton* download = extractor.button("downloadButton");
    QVERIFY(extractor.waitUntilRead(30000));
    const QString path = m_folder.filePath(QStringLiteral("outcome.ubh"));
    QFile::remove(path);
    m_fixture.boxes->answerFileName(path);
    extractor.button("browseButton")->click();
    QVERIFY(download->isEnabled());
    QList<QByteArray> requests;
    QVERIFY(m_tcp.requests(&requests));
    std::optional<CancelAfterSent> cancel;
    if (!cancelAt.isEmpty()) {
        cancel.emplace(&w.sequenceProgress.overlay(), &w.connectionWidget.ethernetConnection(),
                       cancelAt);
    }
    const int boxes = m_fixture.boxes->requests().size();
    download->click();
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture.boxes->requests().size() > boxes, 30000);
    QVERIFY(!cancel || cancel->pressed);
    QCOMPARE(m_fixture.boxes->requests().at(boxes).text, text);
    QTRY_COMPARE_WITH_TIMEOUT(download->text(), QStringLiteral("Download"), 30000);
    QVERIFY(m_tcp.requests(&requests));
    if (cancel) {
        // Nothing was asked of the sensor after the read position the Cancel came under.
        const QByteArrayList sent = commandsOf(requests);
        QVERIFY2(sent.contains("LR") && !sent.mid(sent.indexOf("LR")).contains("LP"),
                 sent.join(' ').constData());
    }
    if (saved < 0) {
        QVERIFY(!QFile::exists(path));
    } else {
        KivLogHandler file;
        QVERIFY(file.open(path) && file.getDataInit(false));
        QCOMPARE(file.recordCount(), qint64(saved));
    }
}

// After a download the panel reads the log size again: a Cancel of that read, on a sensor slow
// to answer it, left the maximum as it was without a word.
void TestMainWindowLinkFaults::logDownloadCancelledAfter()
{
    MainWindow* shared = window(EmulatorProcess::Tcp, false);
    QVERIFY(shared);
    MainWindow& w = *shared;
    QVERIFY(m_tcp.control("log records 300"));
    const auto restore = qScopeGuard([this] {
        m_fixture.boxes->whileShown = nullptr;
        QVERIFY(m_tcp.control("clear"));
        QVERIFY(m_tcp.control("log clear"));
        QVERIFY(m_tcp.control("log records 40"));
    });
    OpenedExtractor extractor(w.ui->actionLogExtraction, w.logExtractorWidget());
    QVERIFY(extractor.waitUntilRead(30000));
    auto* maximum = extractor.widget().findChild<QLabel*>(QStringLiteral("maxCountLabel"));
    QVERIFY(maximum);
    QCOMPARE(maximum->text(), QStringLiteral("Max: 300"));
    const QString path = m_folder.filePath(QStringLiteral("cancelled_after.ubh"));
    QFile::remove(path);
    m_fixture.boxes->answerFileName(path);
    extractor.button("browseButton")->click();
    QToolButton* download = extractor.button("downloadButton");
    QVERIFY(download->isEnabled());
    // Once the download has told how it ended, the sensor answers its information late and the
    // user cancels while it works on the read of the log size.
    std::optional<CancelAfterSent> cancel;
    m_fixture.boxes->whileShown = [&](const ScriptedUserDialogs::Request& box) {
        if (!cancel && box.text == QLatin1String("Log extraction finished.")) {
            QVERIFY(m_tcp.control("late 2500 IN"));
            cancel.emplace(&w.sequenceProgress.overlay(), &w.connectionWidget.ethernetConnection(),
                           QByteArray("#IN"));
        }
    };
    QList<QByteArray> requests;
    QVERIFY(m_tcp.requests(&requests));
    const int boxes = m_fixture.boxes->requests().size();

    download->click();

    QTRY_VERIFY_WITH_TIMEOUT(m_fixture.boxes->requests().size() >= boxes + 2, 30000);
    QVERIFY(cancel && cancel->pressed);
    const QList<ScriptedUserDialogs::Request> told = m_fixture.boxes->requests().mid(boxes);
    QCOMPARE(told.size(), 2);
    QCOMPARE(told.at(0).text, QStringLiteral("Log extraction finished."));
    QCOMPARE(told.at(1).kind, UserDialogs::Warning);
    QCOMPARE(told.at(1).text,
             QStringLiteral("Reading the log size stopped: it was cancelled.\nThe maximum shown "
                            "(300 records) is the log size the sensor last reported."));
    QCOMPARE(maximum->text(), QStringLiteral("Max: 300"));
    // What the sensor got: the records, then the one read of the log size that the user
    // cancelled, and nothing that changes what it holds.
    QVERIFY(m_tcp.requests(&requests));
    const QByteArrayList sent = commandsOf(requests);
    const int size = sent.lastIndexOf("IN");
    QVERIFY2(size > sent.lastIndexOf("LP") && sent.lastIndexOf("LP") > sent.lastIndexOf("LR"),
             sent.join(' ').constData());
    QCOMPARE(sent.mid(size), QByteArrayList{"IN"});
    QVERIFY2(writesAmong(requests).isEmpty(), sent.join(' ').constData());
    // The panel is still open: the sensor stays out of its protection; the file holds the whole
    // log.
    QVERIFY(extractor.widget().isVisible());
    QList<QByteArray> held;
    QVERIFY(m_tcp.dump(&held));
    QVERIFY(held.contains("state no-protection mode"));
    KivLogHandler file;
    QVERIFY(file.open(path) && file.getDataInit(false));
    QCOMPARE(file.recordCount(), qint64(300));
}

// The download thread reloaded the device's information table every 25 ms while the log was
// erased, and the window read the same table meanwhile (its information handler, the overlay's
// product name). The window now only reads tables the interface thread loaded; run under the
// thread sanitizer (scripts/build.sh tsan) this case shows no race.
void TestMainWindowLinkFaults::logEraseWhileWindowReads()
{
    MainWindow* shared = window(EmulatorProcess::Tcp, false);
    QVERIFY(shared);
    MainWindow& w = *shared;
    // The sensor erases until the test has seen the window read it erasing: an erase of a
    // fixed time could be over before a loaded machine had the window read anything.
    QVERIFY(m_tcp.control("log erase 3600000"));
    const auto restore = qScopeGuard([this] {
        QVERIFY(m_tcp.control("log clear"));
        QVERIFY(m_tcp.control("log records 40"));
    });
    OpenedExtractor extractor(w.ui->actionLogExtraction, w.logExtractorWidget());
    QVERIFY(extractor.waitUntilRead(30000));
    QToolButton* erase = extractor.button("clearButton");
    // The window reads the table as the information changes, and on a timer of its own as a
    // user's glance at the status bar does.
    int changes = 0;
    QObject watch;
    connect(&w.device, &AreaSensor::informationChanged, &watch, [&] {
        ++changes;
        QVERIFY(!w.device.getInformation(false)->productName().isEmpty());
    });
    int glances = 0;
    QTimer reader;
    reader.setInterval(5);
    connect(&reader, &QTimer::timeout, &watch, [&w, &glances] {
        ++glances;
        QVERIFY(!w.device.getInformation(false)->sdCardState().isEmpty());
        w.updateSdCardIcon();
        w.updateWindowTitle();
    });
    reader.start();
    const int boxes = m_fixture.boxes->requests().size();
    QList<QByteArray> requests;
    QVERIFY(m_tcp.requests(&requests));
    m_fixture.boxes->answer(QMessageBox::Yes);
    erase->click();
    // Erasing, the sensor says so; the window learns it from the reads the erase hands over.
    QTRY_VERIFY_WITH_TIMEOUT(w.device.getInformation(false)->sdCardState() == "erasing",
                             ConnectingFixture::kGiveUpMs);
    // A few glances of the window's own, and a few tables handed over, while the erase goes on.
    const int seenErasing = glances;
    QTRY_VERIFY_WITH_TIMEOUT(glances > seenErasing + 3 && changes > 3,
                             ConnectingFixture::kGiveUpMs);
    QCOMPARE(m_fixture.boxes->requests().size(), boxes + 1);
    // The erase is over: the sensor reads ready again, and the window hears it.
    QVERIFY(m_tcp.control("log clear"));
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture.boxes->requests().size() > boxes + 1,
                             ConnectingFixture::kGiveUpMs);
    reader.stop();
    QCOMPARE(m_fixture.boxes->requests().at(boxes + 1).text, QStringLiteral("Log erase finished."));
    // The window read the sensor's settings again at every table the erase handed over: each
    // read held the interface while it waited for the link the erase had, and was refused, or
    // took the link and had the erase's next look refused. The settings do not change with the
    // log: the window reads none of them while the erase goes on.
    requests.clear();
    QVERIFY(m_tcp.requests(&requests));
    QVERIFY(requests.contains("LE"));
    // Up to its last look at the sensor's state; the window may read what it needs once the
    // erase is over.
    const int erased = requests.indexOf("LE");
    const QList<QByteArray> erasing = requests.mid(erased + 1, requests.lastIndexOf("IN") - erased);
    QVERIFY(erasing.size() > 3);
    for (const QByteArray& request : erasing) {
        QVERIFY2(request == "IN", erasing.join(' ').constData());
    }
    QVERIFY(changes > 2);
    QCOMPARE(w.device.getInformation(false)->sdCardState(), QByteArray("ready"));
    QCOMPARE(w.device.getInformation(false)->value("log_records"), QByteArray("00000000"));
    // What the sensor holds afterwards: an empty log, no longer being erased.
    MeasurementLocker locker(w.device.measurementWorker());
    QCOMPARE(w.device.getInformation(true)->value("log_records"), QByteArray("00000000"));
    QCOMPARE(w.device.getInformation(true)->sdCardState(), QByteArray("ready"));
}

// The box that told the erase done stood over a bar still at 0 %.
void TestMainWindowLinkFaults::logEraseDoneFillsTheBar()
{
    MainWindow* shared = window(EmulatorProcess::Tcp, false);
    QVERIFY(shared);
    MainWindow& w = *shared;
    constexpr int kErasingMs = 1000;
    QVERIFY(m_tcp.control("log erase " + QByteArray::number(kErasingMs)));
    const auto restore = qScopeGuard([this] {
        QVERIFY(m_tcp.control("log clear"));
        QVERIFY(m_tcp.control("log records 40"));
    });
    OpenedExtractor extractor(w.ui->actionLogExtraction, w.logExtractorWidget());
    QVERIFY(extractor.waitUntilRead(30000));
    auto* bar = extractor.widget().findChild<QProgressBar*>(QStringLiteral("progressBar"));
    QVERIFY(bar);
    std::optional<int> barAtBox;
    std::optional<int> barMaximumAtBox;
    m_fixture.boxes->whileShown = [&](const ScriptedUserDialogs::Request& box) {
        if (box.text == QLatin1String("Log erase finished.")) {
            barAtBox = bar->value();
            barMaximumAtBox = bar->maximum();
        }
    };
    const auto noMoreWatch = qScopeGuard([this] { m_fixture.boxes->whileShown = nullptr; });
    QList<QByteArray> requests;
    QVERIFY(m_tcp.requests(&requests));
    m_fixture.boxes->answer(QMessageBox::Yes);
    extractor.button("clearButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(barAtBox.has_value(), ConnectingFixture::kGiveUpMs);
    QCOMPARE(*barMaximumAtBox, 100);
    QCOMPARE(*barAtBox, 100);
    QTRY_COMPARE(extractor.widget().findChild<QLabel*>(QStringLiteral("progressLabel"))->text(),
                 QStringLiteral("SD log erased."));
    QCOMPARE(bar->value(), 100);

    requests.clear();
    QVERIFY(m_tcp.requests(&requests));
    const int erased = requests.indexOf("LE");
    QVERIFY(erased >= 0);
    const QList<QByteArray> erasing = requests.mid(erased + 1, requests.lastIndexOf("IN") - erased);
    // The card was looked at while it was erasing, and once more when it was done.
    QVERIFY2(erasing.count("IN") >= 2, erasing.join(' ').constData());
    // What the sensor holds afterwards: an empty log, no longer being erased.
    MeasurementLocker locker(w.device.measurementWorker());
    QCOMPARE(w.device.getInformation(true)->value("log_records"), QByteArray("00000000"));
    QCOMPARE(w.device.getInformation(true)->sdCardState(), QByteArray("ready"));
}

void TestMainWindowLinkFaults::connectCancelledDuringAreaRead_data()
{
    QTest::addColumn<bool>("japanese");
    QTest::newRow("English") << false;
    QTest::newRow("Japanese") << true;
}

// Cancel on the area read of a connect stopped the area read alone: the connect went on to read
// the settings and the map and started the live scan, without a word and with no area marked.
void TestMainWindowLinkFaults::connectCancelledDuringAreaRead()
{
    QFETCH(bool, japanese);
    MainWindow* shared = window(EmulatorProcess::Tcp, true);
    QVERIFY(shared);
    MainWindow& w = *shared;
    (japanese ? w.ui->actionJapanese : w.ui->actionEnglish)->setChecked(true);
    const auto backToEnglish = qScopeGuard([&w] { w.ui->actionEnglish->setChecked(true); });
    w.disconnectFromSensor();
    QVERIFY(!w.device.isConnected());
    QList<QByteArray> requests;
    QVERIFY(m_tcp.requests(&requests));
    // Held until the Cancel has landed: a reply merely late could come before it.
    QVERIFY(m_tcp.control("hold AR020"));
    QZelConnection& link = w.connectionWidget.ethernetConnection();
    // The user presses the area read's Cancel while the sensor answers the first region of
    // area 2.
    CancelAfterSent cancel(&w.sensorAreaManager->progressOverlay(), &link, "#AR020");
    QObject releaser;
    connect(&w.sensorAreaManager->progressOverlay(), &OperationProgress::operationCanceled,
            &releaser, [this] { QVERIFY(m_tcp.control("release")); });

    w.connectToEthernetSensor("127.0.0.1", m_tcpPort);

    QVERIFY(cancel.pressed);
    // Nothing was asked after the request under way: no other region, no setting, no map, no
    // live scan.
    QVERIFY(m_tcp.requests(&requests));
    int underWay = 0;
    while (underWay < requests.size() && !requests.at(underWay).startsWith("AR020")) {
        ++underWay;
    }
    QVERIFY(underWay < requests.size());
    QCOMPARE(requests.mid(underWay + 1), QList<QByteArray>());
    // Told what was not read, as a cut link is, as a warning: nothing failed.
    QCOMPARE(m_fixture.texts().size(), 1);
    if (!japanese) {
        QCOMPARE(m_fixture.texts().constFirst(),
                 QStringLiteral("Reading the areas stopped: it was cancelled.\n"
                                "Read from the sensor: Area 1.\n"
                                "Not read: Areas 2 to 31.\n"
                                "The window keeps its areas as they were.\n"
                                "Not read either: the sensor settings and the area input map."));
    }
    const ScriptedUserDialogs::Request told = m_fixture.boxes->requests().constLast();
    QCOMPARE(told.kind, UserDialogs::Warning);
    QMessageBox box(QMessageBox::Warning, told.title, told.text, QMessageBox::Ok, &w);
    QVERIFY(!saveScreenshot(&box, QStringLiteral("connect_area_read_cancelled") +
                                      (japanese ? QStringLiteral("_ja") : QString()))
                 .isEmpty());
    checkLetGoAfterCancel(w, link, w.sensorAreaManager->progressOverlay());
    if (QTest::currentTestFailed()) {
        return;
    }
    // The areas not read keep their marks once the sensor is let go.
    for (int row = 1; row < w.areaTableModel->rowCount(); ++row) {
        QCOMPARE(w.areaTableModel->hasAreaError(row), row >= 2);
    }
    QVERIFY(m_tcp.control("clear"));
}

void TestMainWindowLinkFaults::checkLetGoAfterCancel(MainWindow& w, const QZelConnection& link,
                                                     const OperationProgress& overlay)
{
    QVERIFY(!w.device.isConnected());
    QVERIFY(!link.isOpen());
    QVERIFY(!w.connectionWidget.isReconnectPending());
    QVERIFY(!w.sensorErrorLabel.isVisible());
    QVERIFY(!w.device.measurementWorker()->isRunning());
    QVERIFY(!overlay.isVisible());
    // The mode buttons, the title and the status bar speak of a window with no sensor: the
    // title kept the mode the sensor's protection gave it, the status bar the sensor's serial.
    const bool edition = w.ui->actionEdition->isChecked();
    QCOMPARE(w.ui->actionMonitoring->isChecked(), !edition);
    const QString mode = edition ? MainWindow::tr("Edition mode") : MainWindow::tr("Monitor mode");
    QVERIFY2(w.windowTitle().contains(QLatin1Char('[') + mode + QLatin1Char(']')),
             qPrintable(w.windowTitle()));
    const QString serial =
        MainWindow::tr("Serial", "serial number") + QStringLiteral(": --") + QStringLiteral(", ");
    QVERIFY2(w.messageLabel.text().contains(serial), qPrintable(w.messageLabel.text()));
}

void TestMainWindowLinkFaults::connectCancelledDuringMapRead_data()
{
    QTest::addColumn<bool>("japanese");
    QTest::addColumn<QString>("told");
    QTest::newRow("English") << false
                             << QStringLiteral(
                                    "Reading the area input map stopped: it was cancelled.");
    QTest::newRow("Japanese") << true
                              << QStringLiteral(
                                     "エリア入力マップの読み込みを中断しました: "
                                     "キャンセルされました。");
}

// Cancel while the sensor answered the connect's last read, the area input map's, let the sensor
// go without a word: the map had come, so the read said nothing, and the connect stopped.
void TestMainWindowLinkFaults::connectCancelledDuringMapRead()
{
    QFETCH(bool, japanese);
    QFETCH(QString, told);
    MainWindow* shared = window(EmulatorProcess::Tcp, true);
    QVERIFY(shared);
    MainWindow& w = *shared;
    (japanese ? w.ui->actionJapanese : w.ui->actionEnglish)->setChecked(true);
    const auto backToEnglish = qScopeGuard([&w] { w.ui->actionEnglish->setChecked(true); });
    w.disconnectFromSensor();
    QVERIFY(!w.device.isConnected());
    QList<QByteArray> requests;
    QVERIFY(m_tcp.requests(&requests));
    QZelConnection& link = w.connectionWidget.ethernetConnection();
    // The taking-up reads the map once before the areas: that read is answered, and from the
    // first area read on the map's reply is held until the Cancel has landed.
    QObject holder;
    bool holding = false;
    connect(
        &link, &QZelConnection::dataSent, &holder,
        [this, &holder, &holding](const QByteArray& frame) {
            if (!holding && frame.startsWith("#AR") &&
                QThread::currentThread() == holder.thread()) {
                holding = m_tcp.control("hold MR");
            }
        },
        Qt::DirectConnection);
    CancelAfterSent cancel(&w.sequenceProgress.overlay(), &link, "#MR", 2);
    QObject releaser;
    connect(&w.sequenceProgress.overlay(), &OperationProgress::operationCanceled, &releaser,
            [this] { QVERIFY(m_tcp.control("release")); });

    w.connectToEthernetSensor("127.0.0.1", m_tcpPort);

    QVERIFY(holding);
    QVERIFY(cancel.pressed);
    // Nothing was asked after the map: the sensor was not taken out of its protection, nor its
    // clock set, nor its live scan started.
    QVERIFY(m_tcp.requests(&requests));
    QCOMPARE(requests.count(QByteArray("MR")), 2);
    QCOMPARE(requests.constLast(), QByteArray("MR"));
    // Told as the cancel of a read under way is, as a warning: nothing failed.
    QCOMPARE(m_fixture.texts(), QStringList{told});
    const ScriptedUserDialogs::Request box = m_fixture.boxes->requests().constLast();
    QCOMPARE(box.kind, UserDialogs::Warning);
    QMessageBox shown(QMessageBox::Warning, box.title, box.text, QMessageBox::Ok, &w);
    QVERIFY(!saveScreenshot(&shown, QStringLiteral("connect_map_read_cancelled") +
                                        (japanese ? QStringLiteral("_ja") : QString()))
                 .isEmpty());
    checkLetGoAfterCancel(w, link, w.sequenceProgress.overlay());
    if (QTest::currentTestFailed()) {
        return;
    }
    QVERIFY(m_tcp.control("clear"));
}

// A timer that asked the sensor something while a slow region write waited for its answer took
// the write's reply away and counted failed receptions, until the link was declared lost.
void TestMainWindowLinkFaults::exchangeAskedDuringRegionWrite()
{
    MainWindow* shared = window(EmulatorProcess::Tcp, true);
    QVERIFY(shared);
    MainWindow& w = *shared;
    edit(w, Areas);
    const int row = kEditedRows.first();
    const int regions = w.areaTableModel->localArea(row)->size();
    QList<QByteArray> requests;
    QVERIFY(m_tcp.requests(&requests));
    QVERIFY(m_tcp.control("late 400 AW"));
    QZelConnection& link = w.connectionWidget.ethernetConnection();

    struct Nested
    {
        bool asked = false;
        bool duringWrite = false;
        bool refused = false;
        QByteArray value;
    } nested;
    QObject watch;
    connect(
        &link, &QZelConnection::dataSent, &watch,
        [&](const QByteArray& frame) {
            if (!frame.startsWith("#AW") || nested.asked) {
                return;
            }
            nested.asked = true;
            QTimer::singleShot(0, &watch, [&] {
                nested.duringWrite = w.device.exchangeGate().isBusy();
                nested.value = w.device.getParameterValue("sensor_name", "none");
                nested.refused = w.device.lastExchangeRefused();
            });
        },
        Qt::DirectConnection);

    w.areaSelector->setCurrentIndex(w.areaSelector->model()->index(row, 0));
    w.areaActionMenu->action(AreaActionMemu::WriteAction)->trigger();

    QVERIFY(nested.asked);
    QVERIFY(nested.duringWrite);
    QVERIFY(nested.refused);
    QCOMPARE(nested.value, QByteArray("none"));
    // The write went through whole, on the link it started on.
    QCOMPARE(m_fixture.texts(), QStringList());
    QVERIFY(!w.areaTableModel->hasAreaError(row));
    QVERIFY(!w.areaTableModel->isAreaChanged(row));
    QVERIFY(w.device.isConnected());
    QVERIFY(!link.isLost());
    QCOMPARE(link.failedCount(), 0);
    QVERIFY(m_tcp.requests(&requests));
    const QByteArrayList sent = commandsOf(requests);
    QCOMPARE(sent.count("AW"), regions);
    QVERIFY(sent.contains("AC"));
    QVERIFY(!sent.contains("CR"));
    QVERIFY(m_tcp.control("clear"));
}

void TestMainWindowLinkFaults::cancelWhileProtectionLifts_data()
{
    QTest::addColumn<bool>("connecting");
    // The request during which the user cancels.
    QTest::addColumn<QByteArray>("cancelAt");
    QTest::newRow("connecting in edition mode") << true << QByteArray("PD");
    QTest::newRow("switching to edition mode") << false << QByteArray("PD");
    // Cancelled while the live scan stopped, before the sensor was asked to switch, the switch
    // was told as one the sensor could not make.
    QTest::newRow("switching to edition mode, cancelled before the switch")
        << false << QByteArray("ST");
}

// A Cancel pressed while the sensor was taking its protection off refused the state read that
// follows the switch: the window went on believing the sensor protected, showed monitoring or
// let it go, and never gave it its protection back.
void TestMainWindowLinkFaults::cancelWhileProtectionLifts()
{
    QFETCH(bool, connecting);
    QFETCH(QByteArray, cancelAt);
    MainWindow* shared = window(EmulatorProcess::Tcp, connecting);
    QVERIFY(shared);
    MainWindow& w = *shared;
    if (connecting) {
        w.disconnectFromSensor();
        QVERIFY(!w.device.isConnected());
    }
    QList<QByteArray> requests;
    QVERIFY(m_tcp.requests(&requests));
    // Held until the Cancel has landed: a reply merely late could come before it.
    QVERIFY(m_tcp.control("hold PD"));
    // The user presses Cancel as soon as the overlay shows while the sensor switches.
    CancelAfterSent cancel(&w.sequenceProgress.overlay(), &w.connectionWidget.ethernetConnection(),
                           "#PD");
    QObject releaser;
    connect(&w.sequenceProgress.overlay(), &OperationProgress::operationCanceled, &releaser,
            [this] { QVERIFY(m_tcp.control("release")); });
    // The stop of the live scan gives up before the overlay comes up: a Cancel pressed as it
    // comes up lands before the switch is asked for. It lands here as the stop goes out.
    bool stopCancelled = false;
    QObject watch;
    connect(
        &w.connectionWidget.ethernetConnection(), &QZelConnection::dataSent, &watch,
        [&](const QByteArray& frame) {
            if (cancelAt == "ST" && !stopCancelled && frame.startsWith("#ST") &&
                w.device.exchangeGate().isSequenceRunning()) {
                stopCancelled = true;
                emit w.sequenceProgress.overlay().operationCanceled();
            }
        },
        Qt::DirectConnection);
    const int boxes = m_fixture.boxes->requests().size();

    if (connecting) {
        w.connectToEthernetSensor("127.0.0.1", m_tcpPort);
    } else {
        w.ui->actionEdition->trigger();
    }
    QTRY_VERIFY_WITH_TIMEOUT(!w.device.exchangeGate().isSequenceRunning(), 20000);
    QCOMPARE(cancel.sent, cancelAt == "PD");
    QCOMPARE(cancel.pressed, cancelAt == "PD");
    QCOMPARE(stopCancelled, cancelAt == "ST");
    QVERIFY(m_tcp.requests(&requests));
    const QByteArrayList sent = commandsOf(requests);
    QCOMPARE(sent.contains("PD"), cancelAt == "PD");
    // The sensor is left protected unless the window shows it connected in edition mode.
    const bool editing = w.device.isConnected() && w.ui->actionEdition->isChecked();
    const bool leftProtected =
        !sent.contains("PD") || sent.lastIndexOf("PE") > sent.lastIndexOf("PD");
    QVERIFY2(editing != leftProtected, sent.join(' ').constData());
    // The window took the state table read with the protection's give-back as a cue to read
    // parameters of the sensor again, after the Cancel.
    if (cancelAt == "PD" && !connecting) {
        for (const QByteArray& command : sent.mid(sent.lastIndexOf("PD") + 1)) {
            const QByteArrayList settling = {"PE", "IN", "ST", "GT", "GR", "mGT", "mGR", "VA"};
            QVERIFY2(settling.contains(command), sent.join(' ').constData());
        }
    }
    if (w.device.isConnected()) {
        QCOMPARE(w.device.isNoProtectionState(false), editing);
    }
    if (cancelAt == "ST") {
        // Nothing failed: the window says it was cancelled, and goes on monitoring.
        QCOMPARE(m_fixture.boxes->requests().size(), boxes + 1);
        QCOMPARE(m_fixture.texts().constLast(),
                 QStringLiteral("Switching to edition mode stopped: it was cancelled.\nThe "
                                "sensor keeps its protection, and the window stays in "
                                "monitoring mode."));
        QCOMPARE(m_fixture.boxes->requests().constLast().kind, UserDialogs::Warning);
        QVERIFY(w.device.isConnected());
        QVERIFY(w.ui->actionMonitoring->isChecked());
        QVERIFY(w.ui->actionEdition->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(w.device.measurementWorker()->isRunning(),
                                 ConnectingFixture::kGiveUpMs);
    }
    QVERIFY(m_tcp.control("clear"));
    if (!connecting && w.ui->actionEdition->isChecked()) {
        w.ui->actionMonitoring->trigger();
    }
}

void TestMainWindowLinkFaults::idleLoss_data()
{
    QTest::addColumn<int>("link");
    QTest::addColumn<bool>("edition");
    QTest::addColumn<bool>("scanning");
    // Empty: the sensor's process is killed.
    QTest::addColumn<QByteArray>("fault");

    const int tcp = EmulatorProcess::Tcp;
    const int pty = EmulatorProcess::Pty;
    QTest::newRow("TCP, monitoring, stopped, dropped")
        << tcp << false << false << QByteArray("disconnect");
    QTest::newRow("TCP, monitoring, stopped, quit") << tcp << false << false << QByteArray("quit");
    QTest::newRow("TCP, edition, scanning, quit") << tcp << true << true << QByteArray("quit");
    QTest::newRow("serial, monitoring, stopped, quit")
        << pty << false << false << QByteArray("quit");
    QTest::newRow("serial, edition, stopped, killed") << pty << true << false << QByteArray();
}

// A sensor that leaves a link no transfer uses: the window tells the loss, claims nothing for the
// commands the user still gives, and connects again when asked.
void TestMainWindowLinkFaults::idleLoss()
{
    QFETCH(int, link);
    QFETCH(bool, edition);
    QFETCH(bool, scanning);
    QFETCH(QByteArray, fault);

    const auto kind = EmulatorProcess::Link(link);
    MainWindow* shared = window(kind, edition);
    QVERIFY(shared);
    MainWindow& w = *shared;
    // Taken down and left so: the user connects again.
    w.connectionWidget.setRetryEnabled(false);
    QTRY_VERIFY_WITH_TIMEOUT(w.ui->actionPlay->isChecked(), ConnectingFixture::kGiveUpMs);
    if (!scanning) {
        w.ui->actionPlay->trigger();
        QVERIFY(!w.device.measurementWorker()->isRunning());
    }
    if (fault.isEmpty()) {
        emulator(kind).stop();
    } else {
        QVERIFY(emulator(kind).control(fault));
    }
    const QString lost =
        QStringLiteral("<b>%1</b>").arg(LinkLoss::stateText(QZelConnection::FarEndGone));
    QTRY_COMPARE_WITH_TIMEOUT(w.sensorErrorLabel.text(), lost, ConnectingFixture::kGiveUpMs);
    QVERIFY(!w.device.isConnected());
    QVERIFY(!w.device.measurementWorker()->isRunning());
    QVERIFY(!w.ui->actionRead->isEnabled());
    QVERIFY(!w.ui->actionWrite->isEnabled());
    QVERIFY(!w.ui->actionPlay->isEnabled());
    // What is still offered does nothing a sensor would have to answer, and claims nothing.
    for (QAction* action :
         {w.ui->actionErrorErase, edition ? w.ui->actionMonitoring : w.ui->actionEdition}) {
        QVERIFY2(action->isEnabled(), qPrintable(action->objectName()));
        action->trigger();
    }
    QCOMPARE(m_fixture.texts(), QStringList());
    QVERIFY(!w.device.isConnected());
    QCOMPARE(w.sensorErrorLabel.text(), lost);
    QList<QByteArray> requests;
    if (fault != "disconnect") {
        // A sensor that quit is gone as a killed one is; it comes back at the same address.
        QTRY_VERIFY_WITH_TIMEOUT(!emulator(kind).requests(&requests), ConnectingFixture::kGiveUpMs);
        emulator(kind).stop();
        QVERIFY(restart(kind));
    }
    w.connectionWidget.setRetryEnabled(true);
    if (kind == EmulatorProcess::Pty) {
        w.connectToSerialSensor(ptyPort(), 115200);
    } else {
        w.connectToEthernetSensor("127.0.0.1", m_tcpPort);
    }
    QVERIFY(w.device.isConnected());
    QVERIFY(ConnectingFixture::waitForScans(emulator(kind), &requests));
    QCOMPARE(writesAmong(requests), QList<QByteArray>());
    QVERIFY(!w.sensorErrorLabel.isVisible());
    QCOMPARE(w.connectionLabel.toolTip(), QStringLiteral("Sensor connected"));
}

void TestMainWindowLinkFaults::keyDuringWait_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");

    const int ctrlAlt = int(Qt::ControlModifier | Qt::AltModifier);
    const int ctrlShift = int(Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("monitoring") << int(Qt::Key_M) << ctrlAlt;
    QTest::newRow("read all") << int(Qt::Key_R) << ctrlShift;
    QTest::newRow("live scan") << int(Qt::Key_0) << int(Qt::ControlModifier);
    QTest::newRow("disconnect") << int(Qt::Key_D) << ctrlShift;
}

// A shortcut pressed while the switch to edition mode waits for a slow sensor, its overlay up:
// nothing of it reaches the sensor in the middle of the switch, which ends as it would have.
void TestMainWindowLinkFaults::keyDuringWait()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);

    MainWindow* shared = window(EmulatorProcess::Tcp, false);
    QVERIFY(shared);
    MainWindow& w = *shared;
    QList<QByteArray> requests;
    QVERIFY(m_tcp.requests(&requests));
    QVERIFY(m_tcp.control("late 2000 PD"));
    OperationProgress& overlay = w.sequenceProgress.overlay();
    QStringList sequences;
    QObject watch;
    connect(&w.device.exchangeGate(), &ExchangeGate::sequenceChanged, &watch,
            [&] { sequences << w.device.exchangeGate().sequenceName(); });
    bool pressed = false;
    QTimer::singleShot(1200, &watch, [&] {
        QVERIFY(overlay.isVisible());
        // Where the system sends the keys: the window that has the focus.
        QWindow* focus = QGuiApplication::focusWindow();
        QVERIFY(focus);
        QTest::keyClick(focus, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        pressed = true;
    });
    w.ui->actionEdition->trigger();
    QVERIFY(pressed);
    QVERIFY(!overlay.isVisible());
    QCOMPARE(sequences, (QStringList{QStringLiteral("Switching to edition mode"), QString()}));
    QVERIFY(m_tcp.control("clear"));
    QVERIFY(w.ui->actionEdition->isChecked());
    QVERIFY(w.device.isConnected());
    QCOMPARE(m_fixture.texts(), QStringList());
    QVERIFY(m_tcp.requests(&requests));
    QCOMPARE(commandsOf(requests).mid(0, 3), (QByteArrayList{"ST", "PD", "IN"}));
    QVERIFY(!commandsOf(requests).contains("PE"));
    QVERIFY(!commandsOf(requests).contains("AR"));
    QCOMPARE(w.device.getInformation(false)->sensorState(), QByteArray("no-protection mode"));
}

void TestMainWindowLinkFaults::portsChangeDuringWait_data()
{
    QTest::addColumn<bool>("unplugged");
    QTest::addColumn<int>("request");
    // The commands that stop the stream, change the protection or erase, in the order sent: the
    // live scan the operation took up again stops before the link of an unplugged adapter closes.
    QTest::addColumn<QByteArrayList>("sent");
    QTest::addColumn<QStringList>("texts");

    const QString unplugged = QStringLiteral(
        "The sensor is unpluged from the computer.\nThe application is closing the connection.");
    QTest::newRow("unplugged, to edition")
        << true << int(ToEdition) << QByteArrayList{"ST", "PD", "ST"} << QStringList{unplugged};
    QTest::newRow("unplugged, error erase")
        << true << int(EraseError) << QByteArrayList{"ST", "PD", "EE", "PE", "ST"}
        << QStringList{QStringLiteral("The last_error information is now reset to 0."), unplugged};
    QTest::newRow("another port, to edition")
        << false << int(ToEdition) << QByteArrayList{"ST", "PD"} << QStringList();
    // Pulled out and plugged back in while the sensor still answers: the link is as it was.
    QTest::newRow("unplugged and back, to edition")
        << true << int(ToEdition | BackInWait) << QByteArrayList{"ST", "PD"} << QStringList();
}

// The serial ports changed while the interface thread waited for a slow sensor's answer: the
// window took its own adapter for pulled out there and then, closed the link under the exchange
// that waited on it, and told of it from inside that wait; the operation went on without its
// sensor and failed, although the sensor answered in time.
void TestMainWindowLinkFaults::portsChangeDuringWait()
{
    QFETCH(bool, unplugged);
    QFETCH(int, request);
    QFETCH(QByteArrayList, sent);
    QFETCH(QStringList, texts);

    MainWindow* shared = window(EmulatorProcess::Pty, false);
    QVERIFY(shared);
    MainWindow& w = *shared;
    w.connectionWidget.setRetryEnabled(false);
    const auto restore = qScopeGuard([this] {
        m_fixture.platform.serialPorts->list.clear();
        m_fixture.platform.serialPorts->add(ptyPort());
    });
    QList<QByteArray> requests;
    QVERIFY(m_pty.requests(&requests));
    QVERIFY(m_pty.control("late 2000 PD"));
    bool announced = false;
    bool connectedAfter = false;
    QStringList textsAfter;
    QObject watch;
    QTimer::singleShot(1000, &watch, [&] {
        QVERIFY(w.device.exchangeGate().interfaceWaitMs() >= 0);
        if (unplugged) {
            m_fixture.platform.serialPorts->list.clear();
        } else {
            m_fixture.platform.serialPorts->add("ttyUSB7");
        }
        // As the watcher's own timer does, from inside the wait.
        m_fixture.platform.portWatcher->announce();
        if (request & BackInWait) {
            QTest::qWait(300);
            m_fixture.platform.serialPorts->add(ptyPort());
            m_fixture.platform.portWatcher->announce();
        }
        announced = true;
        connectedAfter = w.device.isConnected();
        textsAfter = m_fixture.texts();
    });
    const bool toEdition = (request & ~BackInWait) == ToEdition;
    (toEdition ? w.ui->actionEdition : w.ui->actionErrorErase)->trigger();
    QVERIFY(announced);
    QVERIFY(connectedAfter);
    QCOMPARE(textsAfter, QStringList());
    QVERIFY(w.ui->actionEdition->isChecked() == toEdition);
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture.texts(), texts, ConnectingFixture::kGiveUpMs);
    // The rechecks run out once the operation is over.
    QTest::qWait(500);
    QCOMPARE(m_fixture.texts(), texts);
    QCOMPARE(w.device.isConnected(), !unplugged || (request & BackInWait));
    QVERIFY(m_pty.control("clear"));
    QVERIFY(m_pty.requests(&requests));
    QByteArrayList changes;
    for (const QByteArray& command : commandsOf(requests)) {
        if (command == "ST" || command == "PD" || command == "PE" || command == "EE") {
            changes.append(command);
        }
    }
    QCOMPARE(changes, sent);
}

void TestMainWindowLinkFaults::portsChangeDuringDownload_data()
{
    QTest::addColumn<bool>("unplugged");
    QTest::newRow("another port") << false;
    QTest::newRow("unplugged, the sensor still answering") << true;
}

// A log download exchanges from a thread of its own, record by record. The serial ports changed
// while it ran: a window that took its adapter for pulled out there and then closed the link
// under the download's exchange. The download keeps the link until it is over; an adapter that
// is gone then is told of, as it is after any other operation.
void TestMainWindowLinkFaults::portsChangeDuringDownload()
{
    QFETCH(bool, unplugged);

    MainWindow* shared = window(EmulatorProcess::Pty, false);
    QVERIFY(shared);
    MainWindow& w = *shared;
    w.connectionWidget.setRetryEnabled(false);
    const auto restore = qScopeGuard([this] {
        m_fixture.platform.serialPorts->list.clear();
        m_fixture.platform.serialPorts->add(ptyPort());
    });
    constexpr int kRecords = 20;
    QVERIFY(m_pty.control("log records " + QByteArray::number(kRecords)));
    OpenedExtractor extractor(w.ui->actionLogExtraction, w.logExtractorWidget());
    QToolButton* download = extractor.button("downloadButton");
    QVERIFY(extractor.waitUntilRead(10000));
    m_fixture.boxes->answerFileName(m_folder.filePath(QStringLiteral("download.ubh")));
    extractor.button("browseButton")->click();
    QVERIFY(download->isEnabled());
    const QStringList texts = m_fixture.texts();
    // The download stays under way, inside a record's exchange, until the ports have changed.
    QVERIFY(m_pty.control("hold LP"));
    download->click();
    QVERIFY(extractor.widget().downloader().isRunning());

    if (unplugged) {
        m_fixture.platform.serialPorts->list.clear();
    } else {
        m_fixture.platform.serialPorts->add("ttyUSB7");
    }
    m_fixture.platform.portWatcher->announce();
    QTest::qWait(300);
    QVERIFY(w.device.isConnected());
    QCOMPARE(m_fixture.texts(), texts);
    QVERIFY(m_pty.control("release"));

    QTRY_COMPARE_WITH_TIMEOUT(download->text(), QStringLiteral("Download"), 30000);
    const QString progress =
        extractor.widget().findChild<QLabel*>(QStringLiteral("progressLabel"))->text();
    QVERIFY2(progress.startsWith(QStringLiteral("Progress: %1 / %1.").arg(kRecords)),
             qPrintable(progress));
    QStringList expected = texts + QStringList{QStringLiteral("Log extraction finished.")};
    if (unplugged) {
        expected << QStringLiteral(
            "The sensor is unpluged from the computer.\nThe application is "
            "closing the connection.");
        QTRY_VERIFY_WITH_TIMEOUT(!w.device.isConnected(), ConnectingFixture::kGiveUpMs);
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture.texts(), expected, ConnectingFixture::kGiveUpMs);
    QVERIFY(w.device.isConnected() != unplugged);
}

void TestMainWindowLinkFaults::slowIdleCommand_data()
{
    QTest::addColumn<int>("link");
    QTest::addColumn<bool>("edition");
    QTest::addColumn<QByteArray>("fault");
    QTest::addColumn<int>("request");
    // The box the request ends with; empty: none.
    QTest::addColumn<QString>("text");

    const int tcp = EmulatorProcess::Tcp;
    const int pty = EmulatorProcess::Pty;
    // What the sensor may have been left in is said with the refusal, and what the window does.
    const QString noEdition = QStringLiteral("The application could not switch to Edition mode.\n");
    const QString givesBack = QStringLiteral(
        "\nThe window stays in monitoring mode and gives the sensor its protection back when the "
        "link is taken up again.");
    const QString notKnown =
        QStringLiteral("Whether the sensor left its protection is not known: ");
    const QString silent = QStringLiteral("the sensor stopped answering.");
    const QString cut = QStringLiteral("the link to the sensor was lost.");
    const QString left = QStringLiteral("The sensor left its protection, and then ");
    const QString editionSilent = noEdition + notKnown + silent + givesBack;
    const QString noMonitoring = QStringLiteral(
        "The sensor could not be set to monitoring mode.\nWhether the sensor took its protection "
        "back is not known: the sensor stopped answering.\nThe window is in monitoring mode and "
        "gives the sensor its protection back when the link is taken up again.");
    const QString erased = QStringLiteral("The last_error information is now reset to 0.");
    const QString notErased = QStringLiteral("Could not rest The last_error information.");
    // What an erase's box adds when the link went before the protection it lifted was given back.
    const auto notGivenBack = [](const QString& why) {
        return QStringLiteral("\nThe sensor's protection could not be confirmed given back: ") +
               why +
               QStringLiteral(
                   "\nThe window gives the sensor its protection back when the link is taken up "
                   "again.");
    };
    QTest::newRow("to edition, slow")
        << tcp << false << QByteArray("late 1500 PD") << int(ToEdition) << QString();
    QTest::newRow("to edition, every reply slow")
        << tcp << false << QByteArray("late 2000") << int(ToEdition) << QString();
    QTest::newRow("to edition, gone")
        << tcp << false << QByteArray("late 4000 PD") << int(ToEdition) << editionSilent;
    QTest::newRow("to edition, dropped") << tcp << false << QByteArray("drop PD") << int(ToEdition)
                                         << noEdition + left + cut + givesBack;
    // The sensor takes the switch and never answers it, or the link goes as it went out: the
    // window stays in monitoring mode, and the sensor, taken up again, is given its protection
    // back or found with it.
    QTest::newRow("to edition, never answered")
        << tcp << false << QByteArray("hold PD") << int(ToEdition) << editionSilent;
    QTest::newRow("to edition, never answered, serial line")
        << pty << false << QByteArray("hold PD") << int(ToEdition) << editionSilent;
    QTest::newRow("to edition, link cut as it went out")
        << tcp << false << QByteArray("cut after 1 PD") << int(ToEdition)
        << noEdition + notKnown + cut + givesBack;
    QTest::newRow("to edition, state read gone, serial line")
        << pty << false << QByteArray("late 3500 IN") << int(ToEdition)
        << noEdition + left + silent + givesBack;
    QTest::newRow("to edition, gone, serial line")
        << pty << false << QByteArray("late 3500 PD") << int(ToEdition) << editionSilent;
    QTest::newRow("to monitoring, slow")
        << tcp << true << QByteArray("late 1500 PE") << int(ToMonitoring) << QString();
    QTest::newRow("to monitoring, gone")
        << tcp << true << QByteArray("late 4000 PE") << int(ToMonitoring) << noMonitoring;
    // The sensor confirmed its protection before the link went: the window is in the mode the
    // sensor is in, and the link's loss is told where every loss is.
    QTest::newRow("to monitoring, dropped")
        << tcp << true << QByteArray("drop PE") << int(ToMonitoring) << QString();
    QTest::newRow("to monitoring, gone, serial line")
        << pty << true << QByteArray("late 3500 PE") << int(ToMonitoring) << noMonitoring;
    QTest::newRow("error erase, every reply slow")
        << tcp << false << QByteArray("late 2000") << int(EraseError) << erased;
    QTest::newRow("error erase, gone") << tcp << false << QByteArray("late 4000 EE")
                                       << int(EraseError) << notErased + notGivenBack(silent);
    QTest::newRow("error erase, dropped after the erase")
        << tcp << false << QByteArray("drop EE") << int(EraseError) << erased + notGivenBack(cut);
    QTest::newRow("error erase, dropped at the protection's lift")
        << tcp << false << QByteArray("drop PD") << int(EraseError)
        << notErased + notGivenBack(cut);
    QTest::newRow("error erase, state read gone, serial line")
        << pty << false << QByteArray("late 3500 IN") << int(EraseError)
        << notErased + notGivenBack(silent);
    QTest::newRow("live scan stopped, slow stop")
        << tcp << true << QByteArray("late 1500 ST") << int(StopLiveScan) << QString();
    QTest::newRow("live scan stopped, dropped at the stop")
        << tcp << true << QByteArray("drop ST") << int(StopLiveScan) << QString();
}

// A sensor that answers a request of an idle window late, so late that it counts as gone, or that
// drops the link right after its answer: once the window has it back, the mode it shows is the
// sensor's, the state it holds is what the sensor reports, and the box said no more than it
// knew.
void TestMainWindowLinkFaults::slowIdleCommand()
{
    QFETCH(int, link);
    QFETCH(bool, edition);
    QFETCH(QByteArray, fault);
    QFETCH(int, request);
    QFETCH(QString, text);

    const auto kind = EmulatorProcess::Link(link);
    MainWindow* shared = window(kind, edition);
    QVERIFY(shared);
    MainWindow& w = *shared;
    QVERIFY(emulator(kind).control(fault));
    // The sensor is itself again by the time the window takes it up.
    QObject watch;
    connect(&w.connectionWidget, &ConnectionWidget::connexionLost, &watch,
            [&] { emulator(kind).control("clear"); });
    // What the title says while the box stands.
    QStringList titlesBehindBoxes;
    m_fixture.boxes->whileShown = [&](const ScriptedUserDialogs::Request&) {
        titlesBehindBoxes << w.windowTitle();
    };
    const auto noMoreTitles = qScopeGuard([this] { m_fixture.boxes->whileShown = nullptr; });
    switch (request) {
        case ToEdition:
            w.ui->actionEdition->trigger();
            break;
        case ToMonitoring:
            w.ui->actionMonitoring->trigger();
            break;
        case EraseError:
            w.ui->actionErrorErase->trigger();
            break;
        case StopLiveScan:
            QTRY_VERIFY_WITH_TIMEOUT(w.ui->actionPlay->isChecked(), ConnectingFixture::kGiveUpMs);
            w.ui->actionPlay->trigger();
            QVERIFY(!w.device.measurementWorker()->isRunning());
            break;
    }
    QTRY_VERIFY_WITH_TIMEOUT(
        !w.connectionWidget.isReconnectPending() && w.device.isConnected() &&
            !w.device.exchangeGate().isSequenceRunning() &&
            w.device.measurementWorker()->isRunning() == w.ui->actionPlay->isChecked(),
        20000);
    QVERIFY(emulator(kind).control("clear"));
    QCOMPARE(m_fixture.texts(), text.isEmpty() ? QStringList() : QStringList{text});
    QVERIFY(w.ui->actionEdition->isChecked() != w.ui->actionMonitoring->isChecked());
    // A switch refused or cut short: the title behind its box already says the mode the window
    // stays in, not the one that was asked for.
    if (request == ToEdition || request == ToMonitoring) {
        const QString mode = w.ui->actionEdition->isChecked() ? QStringLiteral("[Edition mode]")
                                                              : QStringLiteral("[Monitor mode]");
        for (const QString& title : titlesBehindBoxes) {
            QVERIFY2(title.endsWith(mode), qPrintable(title));
        }
    }
    const QByteArray shown = w.device.getInformation(false)->sensorState();
    QCOMPARE(shown, QByteArray(w.ui->actionEdition->isChecked() ? "no-protection mode"
                                                                : "protection mode"));
    // What the sensor says now.
    MeasurementLocker locker(w.device.measurementWorker());
    QCOMPARE(w.device.getInformation(true)->sensorState(), shown);
}

void TestMainWindowLinkFaults::pictures_data()
{
    QTest::addColumn<bool>("japanese");
    QTest::newRow("English") << false;
    QTest::newRow("Japanese") << true;
}

// The overlay over a slow sensor and the message of its cancel, the window after a write the
// link cut short, and the message that says what the sensor holds, in each language.
void TestMainWindowLinkFaults::pictures()
{
    QFETCH(bool, japanese);

    MainWindow* shared = window(EmulatorProcess::Tcp, true);
    QVERIFY(shared);
    MainWindow& w = *shared;
    (japanese ? w.ui->actionJapanese : w.ui->actionEnglish)->setChecked(true);
    const QString suffix = japanese ? QStringLiteral("_ja") : QString();

    QVERIFY(m_tcp.control("late 1000"));
    OperationProgress& overlay = w.sequenceProgress.overlay();
    CancelOnShow cancel(&overlay, CancelOnShow::FirstShow);
    QString overlayShot;
    {
        QObject watch;
        connect(&overlay, &OperationProgress::operationCanceled, &watch, [&] {
            overlayShot = saveScreenshot(&overlay, QStringLiteral("sequence_progress") + suffix);
        });
        w.settingsWidget->findChild<QAbstractButton*>(QStringLiteral("readButton"))->click();
    }
    QVERIFY2(!overlayShot.isEmpty(), qPrintable(m_fixture.texts().join(" | ")));
    const ScriptedUserDialogs::Request cancelled = m_fixture.boxes->requests().constLast();
    QCOMPARE(cancelled.kind, UserDialogs::Warning);
    QMessageBox cancelledBox(QMessageBox::Warning, cancelled.title, cancelled.text, QMessageBox::Ok,
                             &w);
    QVERIFY(!saveScreenshot(&cancelledBox, QStringLiteral("settings_read_cancelled") + suffix)
                 .isEmpty());
    QVERIFY(m_tcp.control("clear"));

    w.connectionWidget.setRetryEnabled(false);
    // The sensor holds the name an earlier case wrote; the map stands for what Write All did
    // not come to.
    edit(w, Areas | InputMap);
    QVERIFY(m_tcp.control("cut write 1"));
    m_fixture.boxes->answer(QMessageBox::Yes);
    w.writenButtonClicked();
    QTRY_VERIFY_WITH_TIMEOUT(w.sensorErrorLabel.isVisible(), ConnectingFixture::kGiveUpMs);
    // Cut after its first region, the first edited area is marked: also when the answer to
    // that region came behind scans the stop of the live scan gave up on.
    QVERIFY(w.areaTableModel->hasAreaError(kEditedRows.first()));
    QVERIFY(!saveScreenshot(&w, QStringLiteral("mainwindow_link_lost") + suffix).isEmpty());

    const ScriptedUserDialogs::Request report = m_fixture.boxes->requests().constLast();
    QCOMPARE(report.kind, UserDialogs::Critical);
    QMessageBox box(QMessageBox::Critical, report.title, report.text, QMessageBox::Ok, &w);
    QVERIFY(
        !saveScreenshot(&box, QStringLiteral("linkloss_areas_written_in_part") + suffix).isEmpty());
    if (japanese) {
        w.ui->actionEnglish->setChecked(true);
    }
    QVERIFY(m_tcp.control("clear"));
}

QTEST_MAIN(TestMainWindowLinkFaults)
#include "tst_mainwindowlinkfaults.moc"
