// Every key of the user manual's shortcut tables, read from the manual itself, pressed on the
// window connected to the emulator and its effect checked; and Escape on every dialog and window
// of the program that has a Close or Cancel button.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QShortcut>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/applicationdirectory.h"
#include "app/mainwindow.h"
#include "areas/areatablemodel.h"
#include "areas/regionobject.h"
#include "connectingfixture.h"
#include "editor/areaactionmemu.h"
#include "editor/areatableview.h"
#include "editor/areaview.h"
#include "editor/controlstable.h"
#include "editor/controlstablemodel.h"
#include "editor/regioncentercontrol.h"
#include "editor/regionpointcontrol.h"
#include "editor/regiontypeselector.h"
#include "editor/regionview.h"
#include "logs/logplayerwidget.h"
#include "logs/logrecordsmodel.h"
#include "plot/measurementplot.h"
#include "plot/plotareaform.h"
#include "plot/qgraphicsmovableitem.h"
#include "sensor/kivinformation.h"
#include "sensor/measurementworker.h"
#include "tests/logs/playerlog.h"
#include "ui_mainwindow.h"

namespace {

/// One row of a shortcut table: its keys, the words after them ("while dragging"), and what the
/// manual says the keys do.
struct ManualShortcut
{
    QStringList keys;
    QString condition;
    QString command;
};

QString plainText(QString html)
{
    html.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    html.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    html.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return html.simplified();
}

/// The shortcut tables of the manual's section on keyboard shortcuts, as written in its source.
QList<ManualShortcut> manualShortcuts(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QString html = QString::fromUtf8(file.readAll());
    const QRegularExpression heading(QStringLiteral("<h1>[^<]*Keyboard shortcuts</h1>"));
    const QRegularExpressionMatch start = heading.match(html);
    if (!start.hasMatch()) {
        return {};
    }
    const int end = html.indexOf(QStringLiteral("<h1>"), start.capturedEnd());
    const QString section = html.mid(start.capturedEnd(), end - start.capturedEnd());

    QList<ManualShortcut> shortcuts;
    const QRegularExpression row(QStringLiteral("<tr>(.*?)</tr>"),
                                 QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression cell(QStringLiteral("<td>(.*?)</td>"),
                                  QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression key(QStringLiteral("<span class=\"key\">(.*?)</span>"));
    for (auto rows = row.globalMatch(section); rows.hasNext();) {
        QStringList cells;
        for (auto each = cell.globalMatch(rows.next().captured(1)); each.hasNext();) {
            cells << each.next().captured(1);
        }
        // A table row holds one or two pairs of keys and command.
        for (int i = 0; i + 1 < cells.size(); i += 2) {
            ManualShortcut shortcut;
            QString rest = cells.at(i);
            for (auto keys = key.globalMatch(cells.at(i)); keys.hasNext();) {
                const QRegularExpressionMatch found = keys.next();
                shortcut.keys << plainText(found.captured(1));
                rest.replace(found.captured(0), QString());
            }
            shortcut.condition = plainText(rest).remove(QLatin1Char(',')).simplified();
            shortcut.command = plainText(cells.at(i + 1));
            if (!shortcut.keys.isEmpty()) {
                shortcuts << shortcut;
            }
        }
    }
    return shortcuts;
}

/// The key text as the program writes it ("Shift+Ctrl+Alt+C" is "Ctrl+Alt+Shift+C").
QString normalKeys(const QString& keys)
{
    return QKeySequence(keys).toString(QKeySequence::PortableText);
}

/// Swallows the window's close requests and counts them, so that Quit can be seen to close the
/// window without ending the test.
class CloseCounter : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Close) {
            ++closes;
            event->ignore();
            return true;
        }
        return false;
    }

    int closes = 0;
};

}  // namespace

Q_DECLARE_METATYPE(ManualShortcut)

class TestMainWindowShortcuts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void manualTable_data();
    void manualTable();
    void escapeCloses_data();
    void escapeCloses();
    void windowKeysWhereverTheFocusIs_data();
    void windowKeysWhereverTheFocusIs();

private:
    using Check = std::function<void()>;
    /// What each key of the manual does, checked on the window.
    QHash<QString, Check> checks();
    /// What a key pressed while dragging does.
    QHash<QString, Check> dragChecks();

    /// No progress window is up, and the window holds the focus (asked for until the window
    /// system gives it).
    bool windowTakesKeys();
    void press(const QString& keys);
    bool connectSensor();
    bool disconnectSensor();
    void setEdition(bool edition);
    /// An area of the sensor's with regions, chosen in the area editor in edition mode.
    int chooseArea(int regions = 1);
    /// The chosen area's first region made a polygon of four corners, pasted into its table.
    RegionView* shapedRegion();
    RegionView* currentRegionView() const;
    QGraphicsView* plotView() const;
    QList<QByteArray> requestsSince();
    /// Where a click on the plot takes the handle, not another one on top of it.
    QPoint grabPoint(const QGraphicsItem* handle) const;
    /// A left-button drag of a handle by `millimetres` on the plot, with modifiers held.
    void drag(const QGraphicsItem* handle, QPointF millimetres, Qt::KeyboardModifiers modifiers);

    ConnectingFixture m_fixture;
    EmulatorProcess m_emulator;
    std::unique_ptr<MainWindow> m_window;
};

void TestMainWindowShortcuts::initTestCase()
{
    QVERIFY(m_fixture.setUpFolder());
    m_fixture.reset();
    QVERIFY(ConnectingFixture::startEmulator(m_emulator, EmulatorProcess::Tcp));
    m_window = m_fixture.makeWindow();
    // The welcome dialog comes up over the fresh window; the user closes it.
    QTRY_VERIFY_WITH_TIMEOUT(m_window->welcomeDialog.isVisible(), ConnectingFixture::kGiveUpMs);
    QTest::keyClick(&m_window->welcomeDialog, Qt::Key_Escape);
    QVERIFY(!m_window->welcomeDialog.isVisible());
    // The tool bar's form connects where the user types; the emulator listens on a port of its
    // own.
    m_window->ui->actionEthernet_connection->setChecked(true);
    m_window->ethernetConnectionWidget.setAddress("127.0.0.1");
    m_window->ethernetConnectionWidget.setPort(m_emulator.port());
    // Without a window manager a focus request that reaches the server before the window is
    // viewable is refused (BadMatch) and nobody asks again, so ask until the server agrees.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QVERIFY(windowTakesKeys());
    QVERIFY(connectSensor());
}

bool TestMainWindowShortcuts::windowTakesKeys()
{
    // An exchange with the sensor that outlasts half a second (the scan restarted after a
    // cancelled Open, on a loaded machine) shows its progress window, modal to the program: the
    // window takes no key until it is gone, as the user sees.
    if (!QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, 30000)) {
        qWarning() << "still busy:" << QApplication::activeModalWidget();
        return false;
    }
    // Without a window manager, nobody gives the focus back to the window once the progress
    // window that held it has gone: asked for, as the user's click gives it.
    const auto holding = [this] {
        return QGuiApplication::focusWindow() == m_window->windowHandle() &&
               m_window->isActiveWindow();
    };
    QElapsedTimer asking;
    asking.start();
    while (!holding() && asking.elapsed() < 10000) {
        m_window->activateWindow();
        static_cast<void>(QTest::qWaitFor(holding, 200));
    }
    return holding();
}

void TestMainWindowShortcuts::cleanupTestCase()
{
    m_window.reset();
    setApplicationDirectory(QString());
}

void TestMainWindowShortcuts::press(const QString& keys)
{
    // The keys were pressed while the progress window of the scan's restart after Ctrl+O was
    // up on a loaded machine, and every window key up to Alt+Left missed.
    QVERIFY(windowTakesKeys());
    QTest::keySequence(m_window.get(), QKeySequence(keys));
}

bool TestMainWindowShortcuts::connectSensor()
{
    if (!m_window->device.isConnected()) {
        m_window->connectToEthernetSensor("127.0.0.1", m_emulator.port());
    }
    return m_window->device.isConnected();
}

bool TestMainWindowShortcuts::disconnectSensor()
{
    if (m_window->device.isConnected()) {
        m_window->disconnectFromSensor();
    }
    return QTest::qWaitFor([this] { return !m_window->device.isConnected(); }, 10000);
}

void TestMainWindowShortcuts::setEdition(bool edition)
{
    QAction* mode = edition ? m_window->ui->actionEdition : m_window->ui->actionMonitoring;
    if (!mode->isChecked()) {
        mode->trigger();
    }
}

int TestMainWindowShortcuts::chooseArea(int regions)
{
    setEdition(true);
    const AreaTableModel& areas = *m_window->areaTableModel;
    for (int row = 1; row < areas.rowCount(); ++row) {
        if (areas.isAreaEditable(row) && !areas.isAreaUnset(row) &&
            areas.localArea(row)->size() >= regions) {
            m_window->areaSelector->setCurrentSelectedIndex(row);
            // The user's click on the area: the keys go to the window, not to an editor.
            m_window->areaSelector->setFocus();
            return row;
        }
    }
    return -1;
}

RegionView* TestMainWindowShortcuts::shapedRegion()
{
    if (chooseArea() <= 0) {
        return nullptr;
    }
    auto* tabs = m_window->areaView->findChild<QTabWidget*>(QStringLiteral("tabWidget"));
    tabs->setCurrentIndex(0);
    RegionView* view = currentRegionView();
    if (!view || view->region()->vertexCount() >= 5) {
        return view;
    }
    QApplication::setActiveWindow(m_window.get());
    view->extraTab()->setCurrentIndex(RegionView::CoordinateTab);
    view->typeSelector()
        ->findChild<QAbstractButton*>(QStringLiteral("POLYGON_TYPE_BUTTON"))
        ->click();
    // Four corners pasted into the point table from its menu, as the table's own text.
    QGuiApplication::clipboard()->setText(
        QStringLiteral("1000,-1000\n1000,1000\n3000,1000\n3000,-1000"));
    view->tables().first()->pasteAction()->trigger();
    if (view->region()->vertexCount() < 5) {
        qWarning() << "pasted" << view->region()->content();
        return nullptr;
    }
    return view;
}

RegionView* TestMainWindowShortcuts::currentRegionView() const
{
    auto* tabs = m_window->areaView->findChild<QTabWidget*>(QStringLiteral("tabWidget"));
    return tabs ? qobject_cast<RegionView*>(tabs->currentWidget()) : nullptr;
}

QGraphicsView* TestMainWindowShortcuts::plotView() const
{
    return m_window->plotter->findChild<QGraphicsView*>();
}

QList<QByteArray> TestMainWindowShortcuts::requestsSince()
{
    QList<QByteArray> requests;
    m_emulator.requests(&requests);
    return requests;
}

QPoint TestMainWindowShortcuts::grabPoint(const QGraphicsItem* handle) const
{
    // Handles keep their size on screen: near the sensor a region's centre handle and its
    // polygon's centre point overlap, and the press goes to the one on top.
    QGraphicsView* view = plotView();
    const QPoint centre = view->mapFromScene(handle->scenePos());
    for (int radius = 0; radius <= 6; ++radius) {
        for (int dx = -radius; dx <= radius; ++dx) {
            for (int dy = -radius; dy <= radius; ++dy) {
                const QPoint at = centre + QPoint(dx, dy);
                for (QGraphicsItem* item : view->items(at)) {
                    if (dynamic_cast<QGraphicsMovableItem*>(item)) {
                        if (item == handle) {
                            return at;
                        }
                        break;
                    }
                }
            }
        }
    }
    return centre;
}

void TestMainWindowShortcuts::drag(const QGraphicsItem* handle, QPointF millimetres,
                                   Qt::KeyboardModifiers modifiers)
{
    QGraphicsView* view = plotView();
    QWidget* viewport = view->viewport();
    const QPoint from = grabPoint(handle);
    const QPoint to = from + view->mapFromScene(handle->scenePos() + millimetres) -
                      view->mapFromScene(handle->scenePos());
    const auto send = [viewport, modifiers](QEvent::Type type, QPoint at, Qt::MouseButton button,
                                            Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, viewport->mapToGlobal(at), button, buttons, modifiers);
        QApplication::sendEvent(viewport, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= 4; ++i) {
        send(QEvent::MouseMove, from + (to - from) * i / 4, Qt::NoButton, Qt::LeftButton);
    }
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

QHash<QString, TestMainWindowShortcuts::Check> TestMainWindowShortcuts::checks()
{
    MainWindow& window = *m_window;
    Ui::MainWindow& ui = *window.ui;
    ScriptedUserDialogs& boxes = *m_fixture.boxes;
    const auto fileDialog = [this, &boxes](const QString& keys, bool edition,
                                           ScriptedUserDialogs::FileMode mode,
                                           const QString& caption) {
        return [this, &boxes, keys, edition, mode, caption] {
            setEdition(edition);
            const int asked = boxes.requests().size();
            press(keys);
            QVERIFY2(boxes.requests().size() > asked, "no file dialog");
            const ScriptedUserDialogs::Request request = boxes.requests().constLast();
            QVERIFY(request.isFileDialog);
            QCOMPARE(int(request.mode), int(mode));
            QCOMPARE(request.title, caption);
        };
    };
    const auto dock = [this](const QString& keys, QDockWidget* dock, bool connected, bool edition) {
        return [this, keys, dock, connected, edition] {
            QVERIFY(connected ? connectSensor() : true);
            setEdition(edition);
            const bool shown = dock->isVisible();
            press(keys);
            QCOMPARE(dock->isVisible(), !shown);
            press(keys);
            QCOMPARE(dock->isVisible(), shown);
        };
    };
    const auto opensWindow = [this](const QString& keys, QWidget* shown) {
        return [this, keys, shown] {
            QVERIFY(connectSensor());
            press(keys);
            QTRY_VERIFY_WITH_TIMEOUT(shown->isVisible(), ConnectingFixture::kGiveUpMs);
            shown->close();
        };
    };

    QHash<QString, Check> all;
    // Ctrl+B marks the scan shown and takes the mark away again, once a log is open.
    all["Ctrl+B"] = [this, &window, &boxes] {
        QVERIFY(connectSensor());
        setEdition(false);
        QTemporaryDir dir;
        const QString log = dir.filePath(QStringLiteral("marks.ubh"));
        QVector<LogRecord> records;
        for (int i = 0; i < 3; ++i) {
            records << PlayerLog::record(i, 25000 * quint64(i + 1));
        }
        QVERIFY(PlayerLog::write(log, records, window.device.getInformation(false)->productName()));
        QVERIFY(ConnectingFixture::openReplay(window));
        LogPlayerWidget& player = *window.logPlayerWidget;
        PlayerLog::open(player, boxes, log);
        QTRY_VERIFY_WITH_TIMEOUT(
            player.controls()->findChild<QToolButton*>(QStringLiteral("playButton"))->isEnabled(),
            ConnectingFixture::kGiveUpMs);
        QTRY_COMPARE_WITH_TIMEOUT(player.recordsModel()->rowCount(), 3,
                                  ConnectingFixture::kGiveUpMs);
        press("Ctrl+B");
        QCOMPARE(player.recordsModel()->marks().size(), 1);
        press("Ctrl+B");
        QVERIFY(player.recordsModel()->marks().isEmpty());
        QVERIFY(ConnectingFixture::closeReplay(window));
    };
    all["Ctrl+O"] = fileDialog("Ctrl+O", true, UserDialogs::OpenFile, "Open Project");
    all["Ctrl+S"] = fileDialog("Ctrl+S", true, UserDialogs::SaveFile, "Save Project");
    all["Ctrl+Shift+S"] = fileDialog("Ctrl+Shift+S", true, UserDialogs::SaveFile, "Save Project");
    all["Ctrl+Shift+O"] = fileDialog("Ctrl+Shift+O", true, UserDialogs::OpenFile, "Import Project");
    all["Ctrl+Q"] = [this, &window] {
        CloseCounter counter;
        window.installEventFilter(&counter);
        press("Ctrl+Q");
        window.removeEventFilter(&counter);
        QCOMPARE(counter.closes, 1);
    };
    all["Ctrl+Alt+E"] = [this, &ui, &window] {
        setEdition(false);
        press("Ctrl+Alt+E");
        QVERIFY(ui.actionEdition->isChecked());
        QVERIFY(!ui.actionMonitoring->isChecked());
        QVERIFY(window.windowTitle().endsWith("[Edition mode]"));
    };
    all["Ctrl+Alt+M"] = [this, &ui, &window] {
        QVERIFY(connectSensor());
        setEdition(true);
        press("Ctrl+Alt+M");
        QVERIFY(ui.actionMonitoring->isChecked());
        QVERIFY(!ui.actionEdition->isChecked());
        QVERIFY(window.windowTitle().endsWith("[Monitor mode]"));
    };
    all["Ctrl+Alt+S"] = dock("Ctrl+Alt+S", ui.settingsDock, false, true);
    all["Ctrl+Alt+I"] = dock("Ctrl+Alt+I", ui.simulationDock, true, false);
    all["Ctrl+T"] = dock("Ctrl+T", ui.dataTableDock, false, false);
    all["Ctrl+1"] = dock("Ctrl+1", ui.logRecorderDock, true, false);
    all["Ctrl+2"] = [this, &ui] {
        setEdition(false);
        // Replay takes the place of the live scan.
        QTRY_VERIFY_WITH_TIMEOUT(
            m_window->device.measurementWorker()->isRunning() && ui.actionPlay->isChecked(),
            ConnectingFixture::kGiveUpMs);
        ui.actionPlay->setChecked(false);
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->device.measurementWorker()->isRunning(),
                                 ConnectingFixture::kGiveUpMs);
        press("Ctrl+2");
        QVERIFY(ui.logPlayerDock->isVisible());
        press("Ctrl+2");
        QVERIFY(!ui.logPlayerDock->isVisible());
        ui.actionPlay->setChecked(true);
    };
    all["Ctrl+0"] = [this, &ui] {
        QVERIFY(connectSensor());
        setEdition(false);
        QTRY_VERIFY_WITH_TIMEOUT(
            m_window->device.measurementWorker()->isRunning() && ui.actionPlay->isChecked(),
            ConnectingFixture::kGiveUpMs);
        press("Ctrl+0");
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->device.measurementWorker()->isRunning(),
                                 ConnectingFixture::kGiveUpMs);
        QVERIFY(!ui.actionPlay->isChecked());
        press("Ctrl+0");
        QTRY_VERIFY_WITH_TIMEOUT(m_window->device.measurementWorker()->isRunning(),
                                 ConnectingFixture::kGiveUpMs);
        QVERIFY(ui.actionPlay->isChecked());
    };
    // Alt+D went to the hidden Debug menu's mnemonic and did nothing.
    all["Alt+D"] = [this, &ui, &window] {
        MeasurementPlot* ranges = window.measurementPlotWidget.rangesPlot();
        const bool shown = ui.actionDistance->isChecked();
        QCOMPARE(ranges->isVisible(), shown);
        press("Alt+D");
        QCOMPARE(ui.actionDistance->isChecked(), !shown);
        QCOMPARE(ranges->isVisible(), !shown);
        press("Alt+D");
        QCOMPARE(ranges->isVisible(), shown);
    };
    all["Alt+I"] = [this, &ui, &window] {
        MeasurementPlot* levels = window.measurementPlotWidget.levelsPlot();
        QVERIFY(ui.actionIntensity->isEnabled());
        const bool shown = ui.actionIntensity->isChecked();
        press("Alt+I");
        QCOMPARE(ui.actionIntensity->isChecked(), !shown);
        QCOMPARE(levels->isVisible(), !shown);
        press("Alt+I");
        QCOMPARE(levels->isVisible(), shown);
    };
    all["Ctrl+M"] = [this] {
        RecordingDocumentOpener& opener = *m_fixture.platform.documentOpener;
        const int opened = opener.opened.size();
        press("Ctrl+M");
        QCOMPARE(opener.opened.size(), opened + 1);
        QVERIFY(opener.opened.constLast().toLocalFile().endsWith("/manual/UserManual_en.pdf"));
    };
    all["Ctrl+A"] = opensWindow("Ctrl+A", &window.aboutDialog());
    all["Ctrl+Shift+I"] = opensWindow("Ctrl+Shift+I", &window.sensorInformation());
    all["Ctrl+Shift+T"] = opensWindow("Ctrl+Shift+T", &window.timeSyncDialog());
    all["Ctrl+Shift+R"] = [this, &boxes] {
        QVERIFY(connectSensor());
        setEdition(true);
        // In step with the sensor, nothing is asked before the read.
        m_window->areaActionMenu->action(AreaActionMemu::ResetAllAction)->trigger();
        requestsSince();
        const int asked = boxes.requests().size();
        press("Ctrl+Shift+R");
        QVERIFY(hasRequest(requestsSince(), "AR"));
        QCOMPARE(boxes.requests().size(), asked);
    };
    all["Ctrl+Shift+W"] = [this, &boxes] {
        const int row = chooseArea();
        QVERIFY(row > 0);
        AreaTableModel& areas = *m_window->areaTableModel;
        press("Ctrl+D");
        QVERIFY(areas.isAreaChanged(row));
        requestsSince();
        boxes.answer(QMessageBox::Yes);
        press("Ctrl+Shift+W");
        QVERIFY(hasRequest(requestsSince(), "AW"));
        QVERIFY(!areas.isAreaChanged(row));
        QVERIFY(areas.isAreaUnset(row));
        // What the sensor holds now: the area read back is the deleted one.
        press("Ctrl+Shift+R");
        QVERIFY(areas.isAreaUnset(row));
    };
    all["Ctrl+Shift+C"] = [this] {
        QVERIFY(disconnectSensor());
        requestsSince();
        press("Ctrl+Shift+C");
        QVERIFY(m_window->device.isConnected());
        QList<QByteArray> requests;
        QVERIFY(ConnectingFixture::waitForScans(m_emulator, &requests));
        QVERIFY(hasRequest(requests, "AR"));
    };
    all["Ctrl+Alt+Shift+C"] = [this] {
        QVERIFY(disconnectSensor());
        requestsSince();
        // The chord held as the link comes up: nothing is read from the sensor.
        m_fixture.platform.connectChord->held = true;
        press("Ctrl+Alt+Shift+C");
        m_fixture.platform.connectChord->held = false;
        QVERIFY(m_window->device.isConnected());
        QList<QByteArray> requests;
        QVERIFY(ConnectingFixture::waitForScans(m_emulator, &requests));
        QVERIFY(!hasRequest(requests, "AR"));
    };
    all["Ctrl+Shift+D"] = [this] {
        QVERIFY(connectSensor());
        press("Ctrl+Shift+D");
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->device.isConnected(), ConnectingFixture::kGiveUpMs);
        QVERIFY(connectSensor());
    };

    // The area editor's keys, on an area of the sensor's.
    AreaTableModel& areas = *window.areaTableModel;
    all["Ctrl+C"] = [this, &areas] {
        const int row = chooseArea();
        QVERIFY(row > 0);
        press("Ctrl+C");
        QVERIFY(!areas.isCopyBufferEmpty());
    };
    all["Ctrl+X"] = [this, &areas] {
        const int row = chooseArea();
        QVERIFY(row > 0);
        const QString cut = areas.localContent(row);
        press("Ctrl+X");
        QVERIFY(areas.isAreaUnset(row));
        press("Ctrl+Z");
        QCOMPARE(areas.localContent(row), cut);
    };
    all["Ctrl+V"] = [this, &areas] {
        const int row = chooseArea();
        QVERIFY(row > 0);
        press("Ctrl+C");
        const int other = row + 1 < areas.rowCount() ? row + 1 : row - 1;
        m_window->areaSelector->setCurrentSelectedIndex(other);
        press("Ctrl+D");
        const QString before = areas.localContent(other);
        press("Ctrl+V");
        QCOMPARE(areas.localArea(other)->size(), areas.localArea(row)->size());
        QVERIFY(areas.localContent(other) != before);
        press("Ctrl+Z");
        QCOMPARE(areas.localContent(other), before);
        press("Ctrl+Z");
    };
    all["Ctrl+D"] = [this, &areas] {
        const int row = chooseArea();
        QVERIFY(row > 0);
        press("Ctrl+D");
        QVERIFY(areas.isAreaUnset(row));
        press("Ctrl+Z");
        QVERIFY(!areas.isAreaUnset(row));
    };
    all["Alt+Left"] = [this, &areas] {
        const int row = chooseArea();
        QVERIFY(row > 0);
        press("Ctrl+D");
        QVERIFY(areas.isAreaChanged(row));
        press("Alt+Left");
        QVERIFY(!areas.isAreaChanged(row));
    };
    all["Ctrl+Z"] = [this, &areas] {
        const int row = chooseArea();
        QVERIFY(row > 0);
        const QString before = areas.localContent(row);
        press("Ctrl+D");
        press("Ctrl+Z");
        QCOMPARE(areas.localContent(row), before);
    };
    all["Ctrl+Shift+Z"] = [this, &areas] {
        const int row = chooseArea();
        QVERIFY(row > 0);
        press("Ctrl+D");
        const QString deleted = areas.localContent(row);
        press("Ctrl+Z");
        press("Ctrl+Shift+Z");
        QCOMPARE(areas.localContent(row), deleted);
        press("Ctrl+Z");
    };
    const auto tabs = [this](const QString& keys, int step) {
        return [this, keys, step] {
            QVERIFY(chooseArea(2) > 0);
            auto* regions = m_window->areaView->findChild<QTabWidget*>(QStringLiteral("tabWidget"));
            QVERIFY(regions && regions->count() >= 2);
            regions->setCurrentIndex(step > 0 ? 0 : 1);
            const int from = regions->currentIndex();
            press(keys);
            QCOMPARE(regions->currentIndex(), from + step);
        };
    };
    all["Ctrl+Tab"] = tabs("Ctrl+Tab", 1);
    all["Ctrl+Shift+Tab"] = tabs("Ctrl+Shift+Tab", -1);
    const auto removePoint = [this](int key) {
        return [this, key] {
            RegionView* view = shapedRegion();
            QVERIFY(view);
            RegionObject& region = *view->region();
            // The point table: the key removes its current row.
            ControlsTable* table = view->tables().first();
            const int count = region.vertexCount();
            if (key != Qt::Key_Minus) {
                table->setFocus();
                table->setCurrentIndex(table->model()->index(0, 0));
                QTest::keyClick(table, Qt::Key(key));
                QCOMPARE(region.vertexCount(), count - 1);
                press("Ctrl+Z");
                QCOMPARE(region.vertexCount(), count);
            }
            // On the plot: the selected handle's point goes.
            QGraphicsMovableItem* handle = view->pointControl()->controls().value(0);
            QVERIFY(handle && handle->isVisible());
            QGraphicsView* plot = plotView();
            QTest::mouseClick(plot->viewport(), Qt::LeftButton, Qt::NoModifier, grabPoint(handle));
            QTest::keyClick(plot, Qt::Key(key));
            QCOMPARE(region.vertexCount(), count - 1);
            press("Ctrl+Z");
            QCOMPARE(region.vertexCount(), count);
        };
    };
    all["Delete"] = removePoint(Qt::Key_Delete);
    all["Backspace"] = removePoint(Qt::Key_Backspace);
    all["-"] = removePoint(Qt::Key_Minus);
    all["F2"] = [this] {
        QVERIFY(chooseArea() > 0);
        RegionView* view = currentRegionView();
        QVERIFY(view);
        ControlsTable* table = view->tables().first();
        table->setFocus();
        table->setCurrentIndex(table->model()->index(0, 0));
        QTest::keyClick(table, Qt::Key_F2);
        // The cell's editor opens over the table and takes the keys.
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && editor->parentWidget() == table->viewport());
        QTest::keyClick(editor, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(
            !table->viewport()->findChildren<QWidget*>().contains(editor) || !editor->isVisible(),
            ConnectingFixture::kGiveUpMs);
    };

    QHash<QString, Check> normal;
    for (auto each = all.cbegin(); each != all.cend(); ++each) {
        normal.insert(normalKeys(each.key()), each.value());
    }
    return normal;
}

QHash<QString, TestMainWindowShortcuts::Check> TestMainWindowShortcuts::dragChecks()
{
    QHash<QString, Check> checks;
    // A handle lands on the grid of the keys held: 10 mm with Ctrl, 100 mm with Shift, 1000 mm
    // with both.
    checks["while dragging a handle"] = [this] {
        RegionView* view = shapedRegion();
        QVERIFY(view);
        QGraphicsMovableItem* handle = view->centerControl()->handle();
        QVERIFY(handle && handle->isVisible());
        const QList<QPair<Qt::KeyboardModifiers, int>> grids{
            {Qt::ControlModifier, 10},
            {Qt::ShiftModifier, 100},
            {Qt::ControlModifier | Qt::ShiftModifier, 1000}};
        for (const auto& grid : grids) {
            const QPointF before = handle->pos();
            drag(handle, QPointF(1537, 1263), grid.first);
            const QPointF after = handle->pos();
            QVERIFY2(after != before, qPrintable(QString::number(grid.second)));
            QCOMPARE(std::fmod(after.x(), grid.second), 0.0);
            QCOMPARE(std::fmod(after.y(), grid.second), 0.0);
            press("Ctrl+Z");
        }
    };
    // Alt moves the centre handle alone: the region stays where it is.
    checks["while dragging the centre"] = [this] {
        RegionView* view = shapedRegion();
        QVERIFY(view);
        RegionCenterControl* centre = view->centerControl();
        QGraphicsMovableItem* handle = centre->handle();
        QVERIFY(handle && handle->isVisible());
        const QString region = view->region()->content();
        const QPointF before = handle->pos();
        drag(handle, QPointF(700, 400), Qt::AltModifier);
        QVERIFY(handle->pos() != before);
        QCOMPARE(view->region()->content(), region);
        drag(handle, QPointF(500, 300), Qt::NoModifier);
        QVERIFY(view->region()->content() != region);
        press("Ctrl+Z");
        QCOMPARE(view->region()->content(), region);
    };
    return checks;
}

void TestMainWindowShortcuts::manualTable_data()
{
    QTest::addColumn<ManualShortcut>("shortcut");
    const QList<ManualShortcut> shortcuts =
        manualShortcuts(QStringLiteral(SKARNEL_MANUAL_SOURCE_DIR "/UserManual_en.html"));
    QVERIFY2(shortcuts.size() >= 30, "the manual's shortcut tables were not found");
    for (const ManualShortcut& shortcut : shortcuts) {
        const QString name = shortcut.keys.join(QStringLiteral(", ")) +
                             (shortcut.condition.isEmpty() ? QString() : ' ' + shortcut.condition);
        QTest::newRow(qPrintable(name)) << shortcut;
    }
}

void TestMainWindowShortcuts::manualTable()
{
    QFETCH(ManualShortcut, shortcut);
    if (!shortcut.condition.isEmpty()) {
        const QHash<QString, Check> drags = dragChecks();
        QVERIFY2(drags.contains(shortcut.condition),
                 qPrintable(QStringLiteral("The manual names \"%1\" for %2: check it here")
                                .arg(shortcut.condition, shortcut.command)));
        drags.value(shortcut.condition)();
        return;
    }
    const QHash<QString, Check> all = checks();
    for (const QString& keys : shortcut.keys) {
        const QString normal = normalKeys(keys);
        QVERIFY2(all.contains(normal),
                 qPrintable(QStringLiteral("The manual names %1 for \"%2\": check it here")
                                .arg(keys, shortcut.command)));
        all.value(normal)();
        if (QTest::currentTestFailed()) {
            qWarning() << "while checking" << keys << "for" << shortcut.command;
            return;
        }
    }
}

void TestMainWindowShortcuts::escapeCloses_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("window");

    QTest::newRow("About") << "actionAbout_Skarnel"
                           << "AboutDialog";
    QTest::newRow("Application Settings") << "actionApplication_Settings"
                                          << "ApplicationSettingsDialog";
    // Escape did not close the Sensor Information window.
    QTest::newRow("Sensor Information") << "actionSensor_Information"
                                        << "SensorInformation";
    QTest::newRow("Time Synchronization") << "actionTimeSync"
                                          << "TimeSyncDialog";
    QTest::newRow("Log Extraction") << "actionLogExtraction"
                                    << "LogExtractorWidget";
}

void TestMainWindowShortcuts::escapeCloses()
{
    QFETCH(QString, action);
    QFETCH(QString, window);
    QVERIFY(connectSensor());
    setEdition(false);
    m_window->findChild<QAction*>(action)->trigger();
    QWidget* shown = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((shown = QApplication::activeWindow()) && shown != m_window.get(),
                             ConnectingFixture::kGiveUpMs);
    QCOMPARE(QString::fromLatin1(shown->metaObject()->className()), window);
    QWidget* focus = shown->focusWidget() ? shown->focusWidget() : shown;
    QTest::keyClick(focus, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!shown->isVisible(), ConnectingFixture::kGiveUpMs);
    if (window == QLatin1String("LogExtractorWidget")) {
        // The panel took the sensor out of protection; closed, it is protecting again.
        QTRY_VERIFY_WITH_TIMEOUT(m_window->device.isProtectionState(true),
                                 ConnectingFixture::kGiveUpMs);
    }
}

void TestMainWindowShortcuts::windowKeysWhereverTheFocusIs_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("focus");
    const QStringList places = {"areaSelector", "xyTable", "settingsWidget", "tableViewWidget",
                                "areaInputMapWidget"};
    for (const char* keys : {"Ctrl+Alt+E", "Ctrl+Shift+W", "Ctrl+Shift+C", "Ctrl+Shift+I"}) {
        for (const QString& place : places) {
            QTest::newRow(qPrintable(QStringLiteral("%1 in %2").arg(keys, place)))
                << QString::fromLatin1(keys) << place;
        }
    }
}

// The window's keys were often not taken after a click in the area table or in a dock: they
// work wherever the focus is in the window and its docks, pressed where the focus is.
void TestMainWindowShortcuts::windowKeysWhereverTheFocusIs()
{
    QFETCH(QString, keys);
    QFETCH(QString, focus);
    QVERIFY(connectSensor());
    setEdition(true);
    Ui::MainWindow& ui = *m_window->ui;
    for (QAction* dock : {ui.actionSettings, ui.actionData_table, ui.actionAreaInputMap}) {
        if (!dock->isChecked()) {
            dock->trigger();
        }
    }
    // The place as the user clicks into it: its dock in front, the focus on its first field.
    QWidget* place = nullptr;
    if (focus == QLatin1String("xyTable")) {
        QVERIFY(chooseArea() > 0);
        place = currentRegionView()->tables().first();
    } else {
        place = m_window->findChild<QWidget*>(focus);
    }
    QVERIFY(place);
    for (QWidget* each = place; each; each = each->parentWidget()) {
        if (auto* dock = qobject_cast<QDockWidget*>(each)) {
            dock->raise();
        }
    }
    // Its table, else its first field (a line, a number): what a click there gives the focus.
    QWidget* field = place;
    if (!qobject_cast<QAbstractItemView*>(place)) {
        field = nullptr;
        for (QWidget* child : place->findChildren<QWidget*>()) {
            const bool kind = qobject_cast<QAbstractItemView*>(child) ||
                              qobject_cast<QLineEdit*>(child) ||
                              qobject_cast<QAbstractSpinBox*>(child);
            if (kind && child->isVisible() && child->isEnabled()) {
                field = child;
                break;
            }
        }
        QVERIFY2(field, qPrintable(focus));
    }
    QVERIFY(windowTakesKeys());
    // A click, as the user gives the focus: on a table, on its first cell.
    if (auto* view = qobject_cast<QAbstractItemView*>(field)) {
        const QModelIndex first = view->model()->index(0, view->model()->columnCount() - 1);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(first).center());
    } else {
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(4, field->height() / 2));
    }
    QTRY_VERIFY_WITH_TIMEOUT(
        QApplication::focusWidget() && (QApplication::focusWidget() == field ||
                                        field->isAncestorOf(QApplication::focusWidget())),
        ConnectingFixture::kGiveUpMs);
    field = QApplication::focusWidget();

    std::unique_ptr<QSignalSpy> own;
    const QKeySequence sequence(keys);
    for (QAction* action : m_window->findChildren<QAction*>()) {
        if (action->shortcut() == sequence && action->parent() == m_window.get()) {
            own = std::make_unique<QSignalSpy>(action, &QAction::triggered);
        }
    }
    for (QShortcut* shortcut : m_window->findChildren<QShortcut*>()) {
        if (shortcut->key() == sequence) {
            own = std::make_unique<QSignalSpy>(shortcut, &QShortcut::activated);
        }
    }
    QVERIFY2(own, qPrintable(keys));
    if (keys == QLatin1String("Ctrl+Shift+W")) {
        // Asked whether to write the sensor: not now.
        m_fixture.boxes->answer(QMessageBox::No);
    }
    QTest::keySequence(field, sequence);
    QTRY_COMPARE_WITH_TIMEOUT(own->count(), 1, ConnectingFixture::kGiveUpMs);
    // Whatever the click opened goes, as the user's Escape takes it.
    if (QApplication::focusWidget() && QApplication::focusWidget() != field &&
        m_window->isAncestorOf(QApplication::focusWidget())) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }

    if (keys == QLatin1String("Ctrl+Shift+I")) {
        QTRY_VERIFY_WITH_TIMEOUT(m_window->sensorInformation().isVisible(),
                                 ConnectingFixture::kGiveUpMs);
        m_window->sensorInformation().close();
    }
}

QTEST_MAIN(TestMainWindowShortcuts)
#include "tst_mainwindowshortcuts.moc"
