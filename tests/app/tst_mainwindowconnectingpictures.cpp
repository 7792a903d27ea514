// Pictures of the main window connected to the emulator, in both operating modes, with the
// identity text and the indicators of the status bar, and of the question a sensor of another
// model asks of an edited project, in English and Japanese.
#include <QAction>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "app/applicationdirectory.h"
#include "app/mainwindow.h"
#include "connectingfixture.h"
#include "editor/areaactionmemu.h"
#include "tests/support/screenshot.h"

class TestMainWindowConnectingPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_fixture.setUpFolder()); }
    void init() { m_fixture.reset(); }
    void cleanupTestCase() { setApplicationDirectory(QString()); }
    void pictures();
    void anotherModelQuestion();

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

// The box as the user sees it, with the texts the window asked it with: asked again in each
// language, with the program's own language switch, so that the lists of what is lost name the
// settings by the titles that language gives them.
void TestMainWindowConnectingPictures::anotherModelQuestion()
{
    EmulatorProcess full;
    QVERIFY(ConnectingFixture::startEmulator(full, EmulatorProcess::Tcp));
    EmulatorProcess plain;
    QVERIFY(
        ConnectingFixture::startEmulator(plain, EmulatorProcess::Tcp, {}, QStringLiteral("plain")));
    auto window = m_fixture.makeWindow(true);
    QVERIFY(ConnectingFixture::connectEthernet(*window, full));
    // The user's edit: every area turned a little.
    auto* menu = window->findChild<AreaActionMemu*>();
    QVERIFY(menu);
    menu->rotateSpinBox()->setValue(10);
    menu->rotateButton()->click();
    window->disconnectFromSensor();
    QTRY_VERIFY_WITH_TIMEOUT(!ConnectingFixture::isConnected(*window),
                             ConnectingFixture::kGiveUpMs);

    auto* japanese = window->findChild<QAction*>(QStringLiteral("actionJapanese"));
    auto* english = window->findChild<QAction*>(QStringLiteral("actionEnglish"));
    QVERIFY(japanese && english);
    QMessageBox box;
    bool asked = false;
    const auto ask = [this, &window, &plain, &box, &asked, japanese, english] {
        (QLocale().language() == QLocale::Japanese ? japanese : english)->setChecked(true);
        const int shown = m_fixture.boxes->requests().size();
        // Cancel lets the sensor go and leaves the project as it was, ready to be asked again.
        m_fixture.boxes->answer(QMessageBox::Cancel);
        asked = !ConnectingFixture::connectEthernet(*window, plain) &&
                m_fixture.boxes->requests().size() == shown + 1;
        if (!asked) {
            return;
        }
        const ScriptedUserDialogs::Request request = m_fixture.boxes->requests().constLast();
        box.setIcon(QMessageBox::Warning);
        box.setWindowTitle(request.title);
        box.setText(request.text);
        box.setInformativeText(request.informativeText);
        box.setStandardButtons(request.buttons);
        box.setDefaultButton(request.defaultButton);
    };
    ask();
    QVERIFY(asked);
    QVERIFY2(box.text().contains(QStringLiteral("ZX-EMU-10")), qPrintable(box.text()));
    const QStringList saved =
        saveScreenshots(&box, QStringLiteral("mainwindow_another_model_question"), ask);
    english->setChecked(true);
    QVERIFY(asked);
    QCOMPARE(saved.count(QString()), 0);
    QVERIFY(!ConnectingFixture::isConnected(*window));
}

QTEST_MAIN(TestMainWindowConnectingPictures)
#include "tst_mainwindowconnectingpictures.moc"
