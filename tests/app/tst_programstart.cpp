// The whole program on a real (virtual) X display, as a user starts and ends it: the window and
// the welcome dialog come up, pictures of the screen are taken, the user quits from the welcome
// dialog (and, in a second run, with Ctrl+Q once the dialog is closed), the loop ends with 0
// and the user settings file is written; in a third run the user connects to the emulator from
// the welcome dialog and the live scan streams. CTest gives it an X server of its own.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <functional>

#include "app/applicationdirectory.h"
#include "app/startup.h"
#include "app/welcomedialog.h"
#include "platform/userconfiglocation.h"
#include "support/emulatorprocess.h"
#include "tests/support/screenshot.h"

namespace {

QMainWindow* mainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<QMainWindow*>(widget)) {
            return window;
        }
    }
    return nullptr;
}

WelcomeDialog* welcomeDialog()
{
    QMainWindow* window = mainWindow();
    return window ? window->findChild<WelcomeDialog*>() : nullptr;
}

/// Calls `step` once `ready` holds, polling the running event loop; gives up (and ends the
/// loop with 99) after a minute.
void whenReady(const std::function<bool()>& ready, const std::function<void()>& step)
{
    auto* timer = new QTimer(qApp);
    auto* elapsed = new QElapsedTimer;
    elapsed->start();
    QObject::connect(timer, &QTimer::timeout, [timer, elapsed, ready, step] {
        if (ready()) {
            timer->deleteLater();
            delete elapsed;
            step();
        } else if (elapsed->hasExpired(60000)) {
            timer->deleteLater();
            delete elapsed;
            QCoreApplication::exit(99);
        }
    });
    timer->start(50);
}

QString grabScreen(const QString& name)
{
    return saveScreenshot(QGuiApplication::primaryScreen()->grabWindow(0).toImage(), name);
}

/// Answers an open message box as a user who keeps the project and changes nothing on the
/// sensor would: discard or close where offered, else its default button. True when there was
/// one to answer.
bool answerMessageBox()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) {
        return false;
    }
    QAbstractButton* choice = nullptr;
    for (QAbstractButton* button : box->buttons()) {
        if (box->buttonRole(button) == QMessageBox::DestructiveRole) {
            choice = button;
        }
    }
    if (!choice) {
        choice = box->defaultButton() ? box->defaultButton() : box->buttons().value(0);
    }
    if (choice) {
        choice->click();
    }
    return true;
}

/// Answers every message box that opens from now until the application object goes.
void keepAnsweringMessageBoxes()
{
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [] { answerMessageBox(); });
    timer->start(50);
}

}  // namespace

class TestProgramStart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void quitFromWelcomeDialog();
    void quitWithShortcut();
    void connectToEmulator();

private:
    QStringList m_pictures;
};

void TestProgramStart::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        QSKIP("needs an X display: run under xvfb-run");
    }
    QFile::remove(userSettingsFilePath());
    // What the README's run command leaves for the program: the Ethernet form at the emulator.
    QSettings settings(userSettingsFilePath(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("SerialConnectionDefault"), false);
    settings.setValue(QStringLiteral("ConnectionTypeOnWelcome"), QStringLiteral("Ethernet"));
    settings.setValue(QStringLiteral("LastSelectedIPAdress"), QStringLiteral("127.0.0.1"));
}

void TestProgramStart::quitFromWelcomeDialog()
{
    QString picture;
    QSize windowSize;
    QRect available;
    int tab = -1;
    whenReady([] { return welcomeDialog() && welcomeDialog()->isVisible(); },
              [&] {
                  // One more turn of the loop for the dialog's first paint.
                  QTimer::singleShot(500, [&] {
                      picture = grabScreen(QStringLiteral("programstart_welcome"));
                      windowSize = mainWindow()->frameGeometry().size();
                      available = mainWindow()->screen()->availableGeometry();
                      tab = welcomeDialog()->findChild<QTabWidget*>()->currentIndex();
                      QTest::mouseClick(
                          welcomeDialog()->findChild<QToolButton*>(QStringLiteral("quitButton")),
                          Qt::LeftButton);
                  });
              });
    QCOMPARE(runApplication(), 0);
    QVERIFY(!picture.isEmpty());
    QVERIFY2(windowSize.height() <= available.height() && windowSize.width() <= available.width(),
             qPrintable(QStringLiteral("%1x%2").arg(windowSize.width()).arg(windowSize.height())));
    QCOMPARE(tab, 1);
    QSettings settings(userSettingsFilePath(), QSettings::IniFormat);
    QVERIFY(settings.contains(QStringLiteral("MainWindowGeometry")));
    QCOMPARE(settings.value(QStringLiteral("SerialConnectionDefault")).toBool(), false);
}

void TestProgramStart::quitWithShortcut()
{
    QFile::remove(userSettingsFilePath());
    QString picture;
    whenReady([] { return welcomeDialog() && welcomeDialog()->isVisible(); },
              [&] {
                  welcomeDialog()->close();
                  mainWindow()->activateWindow();
                  // The shortcut reaches the window's actions only once it is the active one.
                  whenReady([] { return QApplication::activeWindow() == mainWindow(); },
                            [&] {
                                QTimer::singleShot(500, [&] {
                                    picture = grabScreen(QStringLiteral("programstart_window"));
                                    QTest::keyClick(mainWindow(), Qt::Key_Q, Qt::ControlModifier);
                                });
                            });
              });
    QCOMPARE(runApplication(), 0);
    QVERIFY(!picture.isEmpty());
    QVERIFY(QFile::exists(userSettingsFilePath()));
}

void TestProgramStart::connectToEmulator()
{
    // A sensor listens on the fixed port, which the Ethernet form does not let the user change:
    // the emulator takes it on a loopback address of its own, as the run command starts it.
    EmulatorProcess emulator;
    QString address;
    for (int host = 64; host < 80 && address.isEmpty(); ++host) {
        const QString candidate = QStringLiteral("127.0.0.%1").arg(host);
        if (emulator.start(EmulatorProcess::Tcp, QStringLiteral("full"),
                           {QStringLiteral("--address"), candidate, QStringLiteral("--port"),
                            QStringLiteral("10940")})) {
            address = candidate;
        }
    }
    QVERIFY2(!address.isEmpty(), qPrintable(emulator.errorString()));
    QFile::remove(userSettingsFilePath());
    {
        QSettings settings(userSettingsFilePath(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("SerialConnectionDefault"), false);
        settings.setValue(QStringLiteral("ConnectionTypeOnWelcome"), QStringLiteral("Ethernet"));
        settings.setValue(QStringLiteral("LastSelectedIPAdress"), address);
    }

    QString picture;
    QList<QByteArray> requests;
    int scanRequests = 0;
    bool emulatorAnswered = true;
    whenReady([] { return welcomeDialog() && welcomeDialog()->isVisible(); },
              [&] {
                  // Questions on connecting (and closing) are answered as they come: the
                  // click returns only once the connect is over.
                  keepAnsweringMessageBoxes();
                  QTest::mouseClick(
                      welcomeDialog()->findChild<QPushButton*>(QStringLiteral("connectButton")),
                      Qt::LeftButton);
                  // The run ends once the emulator has streamed scans to the window a while.
                  whenReady(
                      [&] {
                          QList<QByteArray> received;
                          emulatorAnswered = emulator.requests(&received) && emulatorAnswered;
                          requests += received;
                          for (const QByteArray& request : received) {
                              if (request.startsWith("GR1") || request.startsWith("GT1") ||
                                  request.startsWith("mGR1") || request.startsWith("mGT1")) {
                                  ++scanRequests;
                              }
                          }
                          return scanRequests > 0;
                      },
                      [&] {
                          mainWindow()->activateWindow();
                          whenReady(
                              [] { return QApplication::activeWindow() == mainWindow(); },
                              [&] {
                                  // A second of live scans on the plot before the picture.
                                  QTimer::singleShot(1000, [&] {
                                      picture =
                                          grabScreen(QStringLiteral("programstart_connected"));
                                      QTest::keyClick(mainWindow(), Qt::Key_Q, Qt::ControlModifier);
                                  });
                              });
                      });
              });
    QCOMPARE(runApplication(), 0);
    QVERIFY(emulatorAnswered);
    QVERIFY2(scanRequests > 0, requests.join(' ').constData());
    QVERIFY(!picture.isEmpty());
}

// The program's own start-up steps around the application object, with the configuration and
// profiles the build puts beside the program.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    setApplicationDirectory(QStringLiteral(SKARNEL_SHIPPED_DIR));
    prepareApplication(argc, argv);
    QApplication application(argc, argv);
    setUpApplication(application);
    TestProgramStart test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_programstart.moc"
