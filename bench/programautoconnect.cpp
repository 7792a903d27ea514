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
//
// It also counts the program's round trips to the X server, the waits for a reply that stall
// the interface thread until the server has caught up: every reply waited for, and among them
// the bare synchronisations (an input-focus request whose answer nobody reads, the way Qt
// waits for the server to finish with what it was sent). Each SIGUSR2 tells both counts so far
// ("round trips N, synchronisations M"), through the same pipe.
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
#include <atomic>
#include <csignal>
#include <cstdio>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>
#include <xcb/xcb.h>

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

std::atomic<quint64> roundTrips{0};
std::atomic<quint64> synchronisations{0};

int dockPipe[2] = {-1, -1};
constexpr char kToggleByte = 1;
constexpr char kCountByte = 2;

void requestDockToggle(int)
{
    // Nothing to do if the pipe is full: a toggle is already waiting.
    [[maybe_unused]] const ssize_t written = ::write(dockPipe[1], &kToggleByte, 1);
}

void requestCount(int)
{
    [[maybe_unused]] const ssize_t written = ::write(dockPipe[1], &kCountByte, 1);
}

void toggleDataTable()
{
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

void readRequests()
{
    bool toggle = false;
    bool count = false;
    char bytes[16];
    ssize_t got = 0;
    while ((got = ::read(dockPipe[0], bytes, sizeof bytes)) > 0) {
        for (ssize_t i = 0; i < got; ++i) {
            toggle = toggle || bytes[i] == kToggleByte;
            count = count || bytes[i] == kCountByte;
        }
    }
    if (toggle) {
        toggleDataTable();
    }
    if (count) {
        say("round trips " + QByteArray::number(roundTrips.load()) + ", synchronisations " +
            QByteArray::number(synchronisations.load()));
    }
}

void listenForDockToggles()
{
    if (::pipe2(dockPipe, O_NONBLOCK | O_CLOEXEC) != 0) {
        say("no pipe for the dock toggles");
        return;
    }
    auto* notifier = new QSocketNotifier(dockPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, readRequests);
    std::signal(SIGUSR1, requestDockToggle);
    std::signal(SIGUSR2, requestCount);
}

template <typename Function>
Function nextDefinition(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

void install()
{
    // The application object is still being made: start once its loop runs.
    QMetaObject::invokeMethod(qApp, watch, Qt::QueuedConnection);
    QMetaObject::invokeMethod(qApp, listenForDockToggles, Qt::QueuedConnection);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(install)

// Preloaded, these take the place of libxcb's own for the program, and pass every call on.
extern "C" void* xcb_wait_for_reply(xcb_connection_t* connection, unsigned int request,
                                    xcb_generic_error_t** error)
{
    static const auto wait =
        nextDefinition<void* (*)(xcb_connection_t*, unsigned int, xcb_generic_error_t**)>(
            "xcb_wait_for_reply");
    roundTrips.fetch_add(1, std::memory_order_relaxed);
    return wait(connection, request, error);
}

extern "C" xcb_get_input_focus_cookie_t xcb_get_input_focus(xcb_connection_t* connection)
{
    static const auto ask =
        nextDefinition<xcb_get_input_focus_cookie_t (*)(xcb_connection_t*)>("xcb_get_input_focus");
    synchronisations.fetch_add(1, std::memory_order_relaxed);
    return ask(connection);
}
