// Pictures of the main window connected to the emulator, in both operating modes, with the
// identity text and the indicators of the status bar, in English and Japanese.
#include <QtTest>
#include <memory>

#include "app/applicationdirectory.h"
#include "app/mainwindow.h"
#include "connectingfixture.h"
#include "tests/support/screenshot.h"

class TestMainWindowConnectingPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_fixture.setUpFolder()); }
    void init() { m_fixture.reset(); }
    void cleanupTestCase() { setApplicationDirectory(QString()); }
    void pictures();

private:
    ConnectingFixture m_fixture;
};

void TestMainWindowConnectingPictures::pictures()
{
    for (bool edition : {false, true}) {
        EmulatorProcess emulator;
        QVERIFY(ConnectingFixture::startEmulator(emulator, EmulatorProcess::Tcp));
        auto window = m_fixture.makeWindow(edition);
        QVERIFY(ConnectingFixture::connectEthernet(*window, emulator));
        QList<QByteArray> requests;
        QVERIFY(ConnectingFixture::waitForScans(emulator, &requests));
        // Refreshed after each language switch, as the language change does in the program.
        const auto refresh = [&window] {
            window->updateProtectionIcon();
            window->updateSdCardIcon();
            window->updateSensorIdentityText();
        };
        const QString name = edition ? QStringLiteral("mainwindow_connected_edition")
                                     : QStringLiteral("mainwindow_connected_monitoring");
        QCOMPARE(saveScreenshots(window.get(), name, refresh).count(QString()), 0);
    }
}

QTEST_MAIN(TestMainWindowConnectingPictures)
#include "tst_mainwindowconnectingpictures.moc"
