// Whole-sensor commands stopped before they did their work (a sensor silent at the first step,
// a read cancelled at its first area), against the emulator over TCP with the boxes answered
// from a script: what the window tells and what it keeps, checked against the requests the
// emulator received.
#include <QAction>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "app/applicationdirectory.h"
#include "app/mainwindow.h"
#include "areas/abstractareatablemodel.h"
#include "connectingfixture.h"
#include "framework/operationprogress.h"

class TestMainWindowStoppedCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void rebootNeverSent();
    void reportReadCancelledAtItsStart();

private:
    ConnectingFixture m_fixture;
};

void TestMainWindowStoppedCommands::initTestCase()
{
    QVERIFY(m_fixture.setUpFolder());
}

void TestMainWindowStoppedCommands::init()
{
    m_fixture.reset();
}

void TestMainWindowStoppedCommands::cleanupTestCase()
{
    setApplicationDirectory(QString());
}

// A sensor silent at the restart's first steps (the live scan's stop, its protection lifted) was
// told "The sensor reboot failed." although the restart command never went out.
void TestMainWindowStoppedCommands::rebootNeverSent()
{
    EmulatorProcess emulator;
    QVERIFY(ConnectingFixture::startEmulator(emulator, EmulatorProcess::Tcp));
    auto window = m_fixture.makeWindow();
    QVERIFY(ConnectingFixture::connectEthernet(*window, emulator));
    QList<QByteArray> requests;
    QVERIFY(ConnectingFixture::waitForScans(emulator, &requests));
    auto* reboot = window->findChild<QAction*>(QStringLiteral("actionReboot"));
    QVERIFY(reboot && reboot->isEnabled());
    const int boxes = m_fixture.boxes->requests().size();
    QVERIFY(emulator.control("silent on"));
    QVERIFY(emulator.requests(&requests));
    m_fixture.boxes->answer(QMessageBox::Yes);
    reboot->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture.boxes->requests().size() >= boxes + 2, 20000);
    const ScriptedUserDialogs::Request told = m_fixture.boxes->requests().at(boxes + 1);
    QCOMPARE(told.kind, UserDialogs::Critical);
    QCOMPARE(told.text, QStringLiteral("Restarting the sensor stopped: the sensor stopped "
                                       "answering.\nThe sensor was not asked to restart."));
    requests.clear();
    QVERIFY(emulator.requests(&requests));
    QVERIFY2(!hasRequest(requests, "RB"), commandsOf(requests).join(' ').constData());
    QVERIFY(emulator.control("silent off"));
    window.reset();
}

// The report's read, cancelled before it took any area, marked every area it had not reached as
// unknown in the area list, although nothing of them had changed.
void TestMainWindowStoppedCommands::reportReadCancelledAtItsStart()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    EmulatorProcess emulator;
    QVERIFY(ConnectingFixture::startEmulator(emulator, EmulatorProcess::Tcp));
    auto window = m_fixture.makeWindow();
    QVERIFY(ConnectingFixture::connectEthernet(*window, emulator));
    AbstractAreaTableModel* areas = ConnectingFixture::areaTable(*window);
    QVERIFY(areas && areas->rowCount() > 2);
    for (int row = 0; row < areas->rowCount(); ++row) {
        QVERIFY(!areas->hasAreaError(row));
    }
    auto* report = window->findChild<QAction*>(QStringLiteral("actionSettingsReport"));
    QVERIFY(report && report->isEnabled());
    // Cancelled while the sensor works on the first area's first region.
    QVERIFY(emulator.control("hold AR010"));
    OperationProgress* overlay = ConnectingFixture::areaReadOverlay(*window);
    QVERIFY(overlay);
    CancelAfterSent cancel(overlay, ConnectingFixture::link(*window), "#AR010");
    QObject releaser;
    connect(overlay, &OperationProgress::operationCanceled, &releaser,
            [&emulator] { QVERIFY(emulator.control("release")); });
    const QString path = folder.filePath(QStringLiteral("report.pdf"));
    m_fixture.boxes->answerFileName(path);
    const int boxes = m_fixture.boxes->requests().size();
    report->trigger();

    QVERIFY(cancel.pressed);
    QVERIFY(!QFile::exists(path));
    const QList<ScriptedUserDialogs::Request> told = m_fixture.boxes->requests().mid(boxes + 1);
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().text.startsWith(
                 QStringLiteral("Reading the areas stopped: it was cancelled.\n")),
             qPrintable(told.first().text));
    for (int row = 0; row < areas->rowCount(); ++row) {
        QVERIFY2(!areas->hasAreaError(row), qPrintable(QString::number(row)));
    }
}

QTEST_MAIN(TestMainWindowStoppedCommands)
#include "tst_mainwindowstoppedcommands.moc"
