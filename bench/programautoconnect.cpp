// Preloaded into the real program by bench_program: plays the user who presses Connect in the
// welcome dialog (the dialog's Ethernet form already names the emulator, through the settings
// the benchmark prepared), and answers the message boxes that come up while the program connects:
// Yes where offered, so that the sensor's settings, areas and area input map are loaded and the
// plot shows the sensor's areas, else the default button, as a user pressing Enter would. Then
// it stops watching, so that nothing of it runs while the benchmark measures. Each step is told
// on standard error, for the benchmark to follow.
//
// SKARNEL_BENCH_PICTURE, when set, names a PNG file that receives a picture of the screen once
// the window has settled after connecting: what was measured, to look at.
//
// Each SIGUSR1 the benchmark sends shows or hides the Data table dock, as the user's View menu
// does. The signal only writes a byte into a pipe whose reading end the event loop watches:
// nothing of it runs between two signals.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace {

// How long message boxes are answered after Connect was pressed.
constexpr qint64 kAnswerMs = 20000;
// When the picture is taken after Connect was pressed.
constexpr int kPictureMs = 15000;

void say(const QByteArray& line)
{
    std::fprintf(stderr, "autoconnect: %s\n", line.constData());
    std::fflush(stderr);
}

QAbstractButton* visibleConnectButton()
{
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->objectName() == QLatin1String("connectButton") && widget->isVisible()) {
            return qobject_cast<QAbstractButton*>(widget);
        }
    }
    return nullptr;
}

bool answerMessageBox()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) {
        return false;
    }
    const QByteArray question = '"' + box->text().toUtf8() + '"';
    // Queued: the answer starts more work with event loops of its own, and a timer does not
    // fire again while its own timeout is being handled.
    if (QAbstractButton* yes = box->button(QMessageBox::Yes)) {
        say("answered Yes to " + question);
        QMetaObject::invokeMethod(yes, &QAbstractButton::click, Qt::QueuedConnection);
    } else if (QPushButton* button = box->defaultButton()) {
        say("answered " + button->text().toUtf8() + " to " + question);
        QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
    } else {
        say("closed " + question);
        QMetaObject::invokeMethod(box, &QDialog::reject, Qt::QueuedConnection);
    }
    return true;
}

void takePicture()
{
    const QString file = qEnvironmentVariable("SKARNEL_BENCH_PICTURE");
    if (file.isEmpty() || !QGuiApplication::primaryScreen()) {
        return;
    }
    const bool saved = QGuiApplication::primaryScreen()->grabWindow(0).save(file);
    say(saved ? "picture " + file.toUtf8() : "picture not saved");
}

void watch()
{
    auto* timer = new QTimer(qApp);
    auto* clock = new QElapsedTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, clock] {
        if (!clock->isValid()) {
            if (QAbstractButton* button = visibleConnectButton()) {
                say("connect");
                clock->start();
                QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
                QTimer::singleShot(kPictureMs, qApp, takePicture);
            }
            return;
        }
        answerMessageBox();
        if (clock->hasExpired(kAnswerMs)) {
            say("done");
            timer->stop();
            timer->deleteLater();
            delete clock;
        }
    });
    timer->start(100);
}

int dockPipe[2] = {-1, -1};

void requestDockToggle(int)
{
    const char byte = 1;
    // Nothing to do if the pipe is full: a toggle is already waiting.
    [[maybe_unused]] const ssize_t written = ::write(dockPipe[1], &byte, 1);
}

void toggleDataTable()
{
    char bytes[16];
    while (::read(dockPipe[0], bytes, sizeof bytes) > 0) {
    }
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* dock = qobject_cast<QDockWidget*>(widget);
            dock && dock->objectName() == QLatin1String("dataTableDock")) {
            dock->toggleViewAction()->trigger();
            say(dock->isVisible() ? "data table shown" : "data table hidden");
            return;
        }
    }
    say("no data table dock");
}

void listenForDockToggles()
{
    if (::pipe2(dockPipe, O_NONBLOCK | O_CLOEXEC) != 0) {
        say("no pipe for the dock toggles");
        return;
    }
    auto* notifier = new QSocketNotifier(dockPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, toggleDataTable);
    std::signal(SIGUSR1, requestDockToggle);
}

void install()
{
    // The application object is still being made: start once its loop runs.
    QMetaObject::invokeMethod(qApp, watch, Qt::QueuedConnection);
    QMetaObject::invokeMethod(qApp, listenForDockToggles, Qt::QueuedConnection);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(install)
