#include "connectingfixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QEvent>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>
#include <algorithm>

#include "app/applicationdirectory.h"
#include "app/configfile.h"
#include "app/mainwindow.h"
#include "framework/operationprogress.h"
#include "logs/logplayerwidget.h"
#include "sensor/measurementworker.h"
#include "sensor/qzelconnection.h"
#include "tools/scrambler/scrambledcontainer.h"
#include "ui_mainwindow.h"
#include "usersettingsfile.h"

namespace {

bool copyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + source.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        if (!QFile::copy(source, target)) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool ConnectingFixture::setUpFolder()
{
    useTestSettingsLocation();
    QCoreApplication::setApplicationName(QStringLiteral("Skarnel"));
    QCoreApplication::setApplicationVersion(QStringLiteral("3.4.1"));
    if (!m_folder.isValid()) {
        return false;
    }
    const QString folder = m_folder.path();
    setApplicationDirectory(folder);
    // The profiles and the product pictures beside the program, as the build ships them: an
    // overlay of a window test without the pictures showed no sensor where the program shows one.
    if (!copyTree(QStringLiteral(SKARNEL_SHIPPED_DIR "/plugins"), folder + "/plugins") ||
        !copyTree(QStringLiteral(SKARNEL_SHIPPED_DIR "/images"), folder + "/images")) {
        return false;
    }
    // One more product, of a kind whose areas the tool does not read.
    QJsonObject qv = loadJsonFile(folder + "/plugins/zx-emu-40.set");
    if (qv.isEmpty()) {
        return false;
    }
    qv.insert("product", "ZX-QV-40");
    qv.insert("order", 99);
    // One baud rate keeps the connection forms short; the release notes are the build's, so that
    // the About box a window test opens shows what the program's shows.
    QJsonObject config = QJsonDocument::fromJson(R"({"support_serial": true,
                                                     "support_ethernet": true,
                                                     "baudrates": [{"title": "115200 bps",
                                                                    "value": 115200}],
                                                     "default_baudrate": 115200})")
                             .object();
    const QJsonObject shipped = loadJsonFile(QStringLiteral(SKARNEL_SHIPPED_DIR "/config.set"));
    if (!shipped.contains(QStringLiteral("release_notes"))) {
        return false;
    }
    config.insert(QStringLiteral("release_notes"), shipped.value(QStringLiteral("release_notes")));
    return writeScrambledFile(folder + "/plugins/zx-qv-40.set", QJsonDocument(qv).toJson()) &&
           writeScrambledFile(configFilePath(), QJsonDocument(config).toJson());
}

void ConnectingFixture::reset()
{
    clearUserSettings();
    setUserSetting(QStringLiteral("currentLanguage"), QStringLiteral("en_US"));
    setUserSetting(QStringLiteral("ConnectionRetries"), 1);
    boxes = std::make_unique<ScriptedUserDialogs>();
    platform = FakePlatform();
}

std::unique_ptr<MainWindow> ConnectingFixture::makeWindow(bool edition)
{
    auto window = std::make_unique<MainWindow>(platform.services());
    window->setDialogs(boxes.get());
    // Small numbers, so that a sensor that never gets ready is given up quickly.
    window->m_readyTries = 10;
    window->m_readyIntervalMs = 5;
    window->resize(1117, 809);
    window->show();
    if (edition) {
        window->ui->actionEdition->setChecked(true);
    }
    return window;
}

bool ConnectingFixture::startEmulator(EmulatorProcess& emulator, EmulatorProcess::Link link,
                                      const QStringList& arguments, const QString& model)
{
    if (!emulator.start(link, model, arguments)) {
        qWarning() << emulator.errorString();
        return false;
    }
    QList<QByteArray> ignored;
    return emulator.requests(&ignored);
}

bool ConnectingFixture::connectEthernet(MainWindow& window, EmulatorProcess& emulator)
{
    window.connectToEthernetSensor("127.0.0.1", emulator.port());
    return window.device.isConnected();
}

EmulatorProcess* ConnectingFixture::sharedEmulator(const QString& model)
{
    std::unique_ptr<EmulatorProcess>& emulator = m_emulators[model];
    QList<QByteArray> ignored;
    if (emulator && emulator->requests(&ignored)) {
        // A fresh sensor costs a control line; a new emulator costs a process start.
        if (!emulator->control("reset") || !emulator->requests(&ignored)) {
            qWarning() << "The shared emulator was not reset:" << emulator->errorString();
            return nullptr;
        }
        return emulator.get();
    }
    emulator = std::make_unique<EmulatorProcess>();
    return startEmulator(*emulator, EmulatorProcess::Tcp, {}, model) ? emulator.get() : nullptr;
}

std::unique_ptr<MainWindow> ConnectingFixture::scanningWindow(EmulatorProcess& emulator,
                                                              QList<QByteArray>* requests)
{
    if (!startEmulator(emulator, EmulatorProcess::Tcp)) {
        return nullptr;
    }
    auto window = makeWindow();
    if (!connectEthernet(*window, emulator) || !waitForScans(emulator, requests)) {
        qWarning() << "The window is not scanning:" << texts();
        return nullptr;
    }
    return window;
}

bool ConnectingFixture::isConnected(MainWindow& window)
{
    return window.device.isConnected();
}

QZelConnection* ConnectingFixture::link(MainWindow& window)
{
    return window.device.connection();
}

AbstractAreaTableModel* ConnectingFixture::areaTable(MainWindow& window)
{
    return window.areaTableModel;
}

bool ConnectingFixture::settingsPerArea(MainWindow& window)
{
    return window.applicationSettingsDialog.isSettingsPerArea();
}

OperationProgress* ConnectingFixture::areaReadOverlay(MainWindow& window)
{
    return window.sensorAreaManager ? &window.sensorAreaManager->progressOverlay() : nullptr;
}

bool ConnectingFixture::waitForScans(EmulatorProcess& emulator, QList<QByteArray>* requests)
{
    // The scan request comes once the connect's reads are over.
    const QDeadlineTimer giveUp(kGiveUpMs);
    while (!giveUp.hasExpired()) {
        QList<QByteArray> more;
        if (!emulator.requests(&more)) {
            return false;
        }
        requests->append(more);
        // A sensor of a master/slave group is scanned with the group's own requests.
        if (hasRequest(more, "GT") || hasRequest(more, "GR1") || hasRequest(more, "mGT") ||
            hasRequest(more, "mGR1")) {
            return true;
        }
        QTest::qWait(20);
    }
    return false;
}

LogPlayerWidget* ConnectingFixture::openReplay(MainWindow& window)
{
    Ui::MainWindow& ui = *window.ui;
    // A log replayed before may have left Play up over the running scan: pressed down first.
    if (!ui.actionPlay->isChecked()) {
        ui.actionPlay->trigger();
    }
    ui.actionPlay->trigger();
    if (!QTest::qWaitFor([&window] { return !window.device.measurementWorker()->isRunning(); },
                         kGiveUpMs) ||
        !QTest::qWaitFor([&ui] { return ui.actionReplay->isEnabled(); }, kGiveUpMs)) {
        return nullptr;
    }
    ui.actionReplay->trigger();
    return ui.logPlayerDock->isVisible() ? window.logPlayerWidget.data() : nullptr;
}

bool ConnectingFixture::closeReplay(MainWindow& window)
{
    Ui::MainWindow& ui = *window.ui;
    ui.actionReplay->trigger();
    if (window.logPlayerWidget->isLogOpen()) {
        return false;
    }
    ui.actionPlay->trigger();
    return QTest::qWaitFor([&window] { return window.device.measurementWorker()->isRunning(); },
                           kGiveUpMs);
}

QStringList ConnectingFixture::texts() const
{
    QStringList list;
    for (const ScriptedUserDialogs::Request& request : boxes->requests()) {
        if (!request.text.startsWith(QLatin1String("Your current project has changes"))) {
            list.append(request.text);
        }
    }
    return list;
}

bool hasRequest(const QList<QByteArray>& requests, const QByteArray& prefix)
{
    return std::any_of(requests.begin(), requests.end(),
                       [&prefix](const QByteArray& request) { return request.startsWith(prefix); });
}

QByteArrayList commandsOf(const QList<QByteArray>& requests)
{
    QByteArrayList commands;
    for (const QByteArray& request : requests) {
        int letters = 0;
        while (letters < request.size() && request.at(letters) >= 'a' &&
               request.at(letters) <= 'z') {
            ++letters;
        }
        const QByteArray command = request.left(letters + 2);
        if (command != "GR" && command != "GT" && command != "mGR" && command != "mGT" &&
            command != "VA") {
            commands << command;
        }
    }
    return commands;
}

ShowCounter::ShowCounter(QWidget* widget)
{
    widget->installEventFilter(this);
}

bool ShowCounter::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        ++shows;
    }
    return false;
}

QString editedMap(const QString& content)
{
    QStringList entries = content.mid(QStringLiteral("Map=").size()).split(QLatin1Char('|'));
    if (entries.size() > 1) {
        entries[1] =
            entries[1] == QLatin1String("02") ? QStringLiteral("03") : QStringLiteral("02");
    }
    return QStringLiteral("Map=") + entries.join(QLatin1Char('|'));
}

CancelOnShow::CancelOnShow(OperationProgress* overlay, Presses presses)
    : m_overlay(overlay)
    , m_presses(presses)
{
    overlay->installEventFilter(this);
}

bool CancelOnShow::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Show && (m_presses == EveryShow || !pressed)) {
        pressed = true;
        // Queued: the overlay clears its cancel mark after it is shown.
        QMetaObject::invokeMethod(
            this, [this] { emit m_overlay->operationCanceled(); }, Qt::QueuedConnection);
    }
    return false;
}

CancelAfterSent::CancelAfterSent(OperationProgress* overlay, QZelConnection* link,
                                 const QByteArray& head, int nth)
{
    connect(
        link, &QZelConnection::dataSent, this,
        [this, head, left = nth](const QByteArray& frame) mutable {
            if (frame.startsWith(head) && --left == 0) {
                sent = true;
            }
        },
        Qt::DirectConnection);
    // Looked at from the timers the interface thread runs while it waits for the reply.
    m_look.setInterval(20);
    connect(&m_look, &QTimer::timeout, this, [this, overlay] {
        // A greyed Cancel (the overlay of a wait that offers none) is none to press.
        QAbstractButton* button =
            overlay->findChild<QAbstractButton*>(QStringLiteral("cancelButton"));
        if (sent && !pressed && overlay->isVisible() && button->isEnabled()) {
            pressed = true;
            m_look.stop();
            button->click();
        }
    });
    m_look.start();
}

QString ConnectingFixture::modelWith(const QString& source, const QByteArray& original,
                                     const QByteArray& replacement, const QTemporaryDir& folder,
                                     const QString& name)
{
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly)) {
        return QString();
    }
    QByteArray text = file.readAll();
    if (!text.contains(original)) {
        return QString();
    }
    text.replace(original, replacement);
    const QString path = folder.filePath(name);
    QFile target(path);
    if (!target.open(QIODevice::WriteOnly) || target.write(text) != text.size()) {
        return QString();
    }
    return path;
}
