#ifndef CONNECTINGFIXTURE_H
#define CONNECTINGFIXTURE_H

#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <map>
#include <memory>

#include "tests/support/emulatorprocess.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/scripteduserdialogs.h"

class AbstractAreaTableModel;
class LogPlayerWidget;
class MainWindow;
class OperationProgress;
class QZelConnection;
class QWidget;

/// What the tests of the window's sensor link share: the shipped profiles beside the program,
/// a window on fake platform services whose boxes are scripted, and the emulator to connect to.
class ConnectingFixture
{
public:
    /// How long a test waits for what the window and the sensor do before it gives up: no
    /// measure of speed, and far beyond what two loaded cores under the sanitizers take.
    static constexpr int kGiveUpMs = 60000;

    /// Once per test program: the program's folder with the shipped profiles and a
    /// configuration that offers both interfaces.
    bool setUpFolder();
    /// Before each test: fresh user settings, fakes and boxes.
    void reset();

    /// A shown window with small readiness numbers, in edition mode when asked.
    std::unique_ptr<MainWindow> makeWindow(bool edition = false);
    static bool startEmulator(EmulatorProcess& emulator, EmulatorProcess::Link link,
                              const QStringList& arguments = {},
                              const QString& model = QStringLiteral("full"));
    static bool connectEthernet(MainWindow& window, EmulatorProcess& emulator);
    /// An emulator of `model` over TCP that the cases of a test share: started at its first use,
    /// at every later one reset to a fresh sensor without a client and its requests so far
    /// taken; null when it does not run.
    EmulatorProcess* sharedEmulator(const QString& model = QStringLiteral("full"));
    /// A new window connected over TCP to `emulator`, started for it, once the live scan's
    /// requests reach the sensor; the requests seen so far are added to `requests`. Null when
    /// the emulator did not start, the connect failed or no scan came.
    std::unique_ptr<MainWindow> scanningWindow(EmulatorProcess& emulator,
                                               QList<QByteArray>* requests);
    /// Whether the window's device has a sensor connected now.
    static bool isConnected(MainWindow& window);
    /// The link the window's device talks through now; null without one.
    static QZelConnection* link(MainWindow& window);
    /// The window's area list, whose rows carry the marks of areas not known to match the sensor.
    static AbstractAreaTableModel* areaTable(MainWindow& window);
    /// Whether the window's project keeps its areas' parameters per area (else per region).
    static bool settingsPerArea(MainWindow& window);
    /// The overlay the window's reads of the sensor's areas show.
    static OperationProgress* areaReadOverlay(MainWindow& window);
    /// Waits until the worker's scan requests reach the emulator; the requests seen meanwhile
    /// are added to `requests`.
    /// A copy of the emulator's model file `source` as `name` in `folder`, with `original`
    /// replaced by `replacement`; empty when the model does not hold `original`.
    static QString modelWith(const QString& source, const QByteArray& original,
                             const QByteArray& replacement, const QTemporaryDir& folder,
                             const QString& name);
    static bool waitForScans(EmulatorProcess& emulator, QList<QByteArray>* requests);
    /// Stops the live scan with Play and opens the log player with Replay, as a user does
    /// before replaying a log; the player shown, or null when it did not come up.
    static LogPlayerWidget* openReplay(MainWindow& window);
    /// Closes the log player with Replay and starts the live scan again with Play; false when
    /// the log stayed open or the scan did not come back.
    static bool closeReplay(MainWindow& window);

    /// The texts of the boxes shown so far, but for the question whether the sensor's values
    /// replace the edited project, which connecting asks whenever the two differ.
    QStringList texts() const;

    FakePlatform platform;
    std::unique_ptr<ScriptedUserDialogs> boxes;

private:
    QTemporaryDir m_folder;
    std::map<QString, std::unique_ptr<EmulatorProcess>> m_emulators;
};

bool hasRequest(const QList<QByteArray>& requests, const QByteArray& prefix);
/// The command letters of each request, in order, but for the live scan's requests and stream
/// starts.
QByteArrayList commandsOf(const QList<QByteArray>& requests);
/// The map with input 1 sent to another area than it selects now.
QString editedMap(const QString& content);

/// Counts how often a widget was shown; the readiness overlay is hidden again before the wait
/// returns.
class ShowCounter : public QObject
{
public:
    explicit ShowCounter(QWidget* widget);
    bool eventFilter(QObject* watched, QEvent* event) override;

    int shows = 0;
};

/// Presses Cancel on a progress overlay as soon as it comes up, as a user does before the first
/// step is done: on its first showing only, or on every one.
class CancelOnShow : public QObject
{
public:
    enum Presses
    {
        FirstShow,
        EveryShow
    };
    explicit CancelOnShow(OperationProgress* overlay, Presses presses = EveryShow);
    bool eventFilter(QObject* watched, QEvent* event) override;

    bool pressed = false;

private:
    OperationProgress* m_overlay;
    Presses m_presses;
};

/// Presses Cancel on a progress overlay once it shows after the `nth` frame starting with `head`
/// went out on `link`: the user cancels while the sensor works on that very request.
class CancelAfterSent : public QObject
{
public:
    CancelAfterSent(OperationProgress* overlay, QZelConnection* link, const QByteArray& head,
                    int nth = 1);

    bool sent = false;
    bool pressed = false;

private:
    QTimer m_look;
};

#endif
