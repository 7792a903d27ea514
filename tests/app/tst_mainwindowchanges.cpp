// What counts as a change of the project, as a user meets it: a fresh program connected to a
// sensor, then to a sensor of another model, asks nothing and takes the sensor's values; once the
// user has drawn an area, connecting asks before the sensor's values replace it, Read All before
// discarding it and closing before losing it, each question as it always was.
#include <QAction>
#include <QCloseEvent>
#include <QtTest>
#include <memory>

#include "app/applicationdirectory.h"
#include "app/mainwindow.h"
#include "connectingfixture.h"
#include "tests/areas/areatablefixture.h"
#include "ui_mainwindow.h"

class TestMainWindowChanges : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_fixture.setUpFolder()); }
    void cleanupTestCase() { setApplicationDirectory(QString()); }
    void onlyTheUsersChangesAsk();

private:
    /// The boxes shown since `from`.
    QStringList boxesSince(int from) const;
    /// Every area as the sensor holds it.
    bool inStepWithSensor() const;
    bool reconnect(EmulatorProcess& emulator);

    ConnectingFixture m_fixture;
    std::unique_ptr<MainWindow> m_window;
};

QStringList TestMainWindowChanges::boxesSince(int from) const
{
    QStringList texts;
    for (const ScriptedUserDialogs::Request& box : m_fixture.boxes->requests().mid(from)) {
        texts << box.text;
    }
    return texts;
}

bool TestMainWindowChanges::inStepWithSensor() const
{
    const AreaTableModel& areas = *m_window->areaTableModel;
    for (int row = 0; row < areas.rowCount(); ++row) {
        if (areas.localContent(row) != areas.remoteContent(row)) {
            return false;
        }
    }
    return areas.rowCount() > 0;
}

bool TestMainWindowChanges::reconnect(EmulatorProcess& emulator)
{
    if (m_window->device.isConnected()) {
        m_window->disconnectFromSensor();
        if (!QTest::qWaitFor([this] { return !m_window->device.isConnected(); }, 10000)) {
            return false;
        }
    }
    return ConnectingFixture::connectEthernet(*m_window, emulator);
}

// The first connection of a fresh program asked whether the sensor's values should replace
// changes nobody had made, and another model brought three boxes in a row.
void TestMainWindowChanges::onlyTheUsersChangesAsk()
{
    m_fixture.reset();
    EmulatorProcess full;
    QVERIFY(ConnectingFixture::startEmulator(full, EmulatorProcess::Tcp));
    EmulatorProcess other;
    QVERIFY(
        ConnectingFixture::startEmulator(other, EmulatorProcess::Tcp, {}, QStringLiteral("plain")));
    m_window = m_fixture.makeWindow();
    m_window->welcomeDialog.hide();

    // Fresh, in monitoring mode: the sensor's values are taken without a word.
    QVERIFY(reconnect(full));
    QCOMPARE(boxesSince(0), QStringList());
    QVERIFY(inStepWithSensor());

    // Nothing edited, in edition mode, a sensor of another model: the same.
    m_window->ui->actionEdition->trigger();
    QVERIFY(m_window->ui->actionEdition->isChecked());
    QVERIFY(reconnect(other));
    QCOMPARE(boxesSince(0), QStringList());
    QVERIFY(inStepWithSensor());
    QCOMPARE(m_window->areaTableModel->rowCount(), 16);
    m_window->ui->actionRead->trigger();
    QCOMPARE(boxesSince(0), QStringList());

    // An area the user drew is a change: the count box and the question come, and No keeps it.
    m_window->areaTableModel->setLocalContent(1, AreaTableFixture::squareArea(1));
    // The square's corners, whatever parameters another model's areas give it.
    const QString drawn = QStringLiteral("Points=500,2000|500,1000|-500,1000|-500,2000");
    int shown = m_fixture.boxes->requests().size();
    QVERIFY(reconnect(full));
    QCOMPARE(boxesSince(shown),
             (QStringList{QStringLiteral("The connected sensor and the current project have "
                                         "different area count.\nThe current area count will be "
                                         "adjusted."),
                          QStringLiteral("Your current project has changes.\nThe following "
                                         "sections are changed:\n\n\n- Area Settings")}));
    QCOMPARE(m_fixture.boxes->requests().constLast().informativeText,
             QStringLiteral("Do you want to load all settings from the sensor anyway?"));
    QVERIFY(m_window->areaTableModel->localContent(1).contains(drawn));
    QVERIFY(!m_window->areaTableModel->remoteContent(1).contains(drawn));

    // Read All asks before it discards the drawing; Cancel keeps it.
    shown = m_fixture.boxes->requests().size();
    m_fixture.boxes->answer(QMessageBox::Cancel);
    m_window->ui->actionRead->trigger();
    QCOMPARE(boxesSince(shown),
             QStringList{QStringLiteral("The current project has been modified.\nThe following "
                                        "sections are changed:\n\n- Area Settings")});
    QVERIFY(m_window->areaTableModel->localContent(1).contains(drawn));

    // Closing asks too; Cancel keeps the window.
    shown = m_fixture.boxes->requests().size();
    m_fixture.boxes->answer(QMessageBox::Cancel);
    QCloseEvent close;
    QCoreApplication::sendEvent(m_window.get(), &close);
    QVERIFY(!close.isAccepted());
    QCOMPARE(boxesSince(shown),
             QStringList{QStringLiteral("The application is quitting.\nThe following sections "
                                        "are changed:\n\n- Area Settings")});

    // Once the sensor's values are read again, nothing is left to ask about.
    m_fixture.boxes->answer(QMessageBox::Ok);
    m_window->ui->actionRead->trigger();
    QVERIFY(inStepWithSensor());
    shown = m_fixture.boxes->requests().size();
    QCloseEvent again;
    QCoreApplication::sendEvent(m_window.get(), &again);
    QVERIFY(again.isAccepted());
    QCOMPARE(boxesSince(shown), QStringList());
    m_window.reset();
}

QTEST_MAIN(TestMainWindowChanges)
#include "tst_mainwindowchanges.moc"
