#include "manualpictures.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "app/mainwindow.h"
#include "app/welcomedialog.h"
#include "editor/areatableview.h"
#include "editor/controlstable.h"
#include "editor/controlstablemodel.h"
#include "logs/logplayerwidget.h"
#include "logs/logrecorderwidget.h"
#include "ownfolder.h"
#include "panels/inputoutputwidget.h"
#include "tests/support/screenshot.h"

namespace {

// About three seconds of scans at the emulator's 40 scans a second: enough for the player to
// have something to step through, little enough to keep the build quick.
constexpr int kRecordedScans = 120;
constexpr int kReplayedScans = 10;
// A dozen scans of the emulator's 40 a second.
constexpr int kDrawnScansMs = 300;
// Long enough for another build's pictures to be taken.
constexpr int kLogsFolderWaitMs = 15 * 60 * 1000;

/// The shown and usable child of that object name (any name when null): the region views of
/// the other regions hold the same widgets, hidden.
template <typename T>
T* visible(QWidget& parent, const char* name)
{
    const QList<T*> found =
        name ? parent.findChildren<T*>(QLatin1String(name)) : parent.findChildren<T*>();
    for (T* widget : found) {
        if (widget->isVisible() && widget->isEnabled()) {
            return widget;
        }
    }
    return nullptr;
}

template <typename T>
T* child(QObject& parent, const char* name)
{
    return parent.findChild<T*>(QLatin1String(name));
}

/// A dock is as tall as the window; on paper the empty part below its last widget only shrinks
/// the rest, so the picture ends a little below it.
void trimEmptyBottom(const QString& path)
{
    const QImage image(path);
    constexpr int kBorder = 6;
    if (image.height() <= 4 * kBorder || image.width() <= 2 * kBorder) {
        return;
    }
    const QRgb background = image.pixel(image.width() / 2, image.height() - kBorder);
    int last = image.height() - kBorder;
    for (; last > 0; --last) {
        bool empty = true;
        for (int x = kBorder; x < image.width() - kBorder && empty; ++x) {
            empty = image.pixel(x, last) == background;
        }
        if (!empty) {
            break;
        }
    }
    const int height = qMin(image.height(), last + 2 * kBorder);
    if (height < image.height()) {
        image.copy(0, 0, image.width(), height).save(path, "PNG");
    }
}

/// The texts a widget shows where a user reads them: labels, buttons, fields, one a line.
QString shownTexts(const QWidget* widget)
{
    QStringList texts;
    for (const QWidget* each : widget->findChildren<QWidget*>()) {
        if (!each->isVisibleTo(widget)) {
            continue;
        }
        if (const auto* label = qobject_cast<const QLabel*>(each)) {
            texts.append(label->text());
        } else if (const auto* field = qobject_cast<const QLineEdit*>(each)) {
            texts.append(field->text());
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(each)) {
            texts.append(button->text());
        }
    }
    texts.removeAll(QString());
    return texts.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

}  // namespace

bool waitUntil(const std::function<bool()>& condition, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > milliseconds) {
            return false;
        }
        QTest::qWait(20);
    }
    return true;
}

bool ManualPictures::takeAll()
{
    if (!m_fixture.setUpFolder() || !m_scratch.isValid()) {
        return fail(QStringLiteral("the program's folder could not be set up"));
    }
    m_fixture.reset();
    takeWelcome();
    m_fixture.reset();
    takeConnected();
    return m_failures.isEmpty();
}

bool ManualPictures::takeWelcome()
{
    // As after a start: the window comes up and the welcome dialog follows it.
    std::unique_ptr<MainWindow> window = m_fixture.makeWindow();
    auto* welcome = window->findChild<WelcomeDialog*>();
    if (!welcome || !waitUntil([welcome] { return welcome->isVisible(); })) {
        return fail(QStringLiteral("the welcome dialog did not come up"));
    }
    const bool saved =
        save(window.get(), QStringLiteral("start")) && save(welcome, QStringLiteral("welcome"));
    welcome->hide();
    return saved;
}

bool ManualPictures::takeConnected()
{
    EmulatorProcess emulator;
    if (!ConnectingFixture::startEmulator(emulator, EmulatorProcess::Tcp)) {
        return fail(QStringLiteral("the emulator did not start"));
    }
    std::unique_ptr<MainWindow> window = m_fixture.makeWindow();
    if (!ConnectingFixture::connectEthernet(*window, emulator)) {
        return fail(QStringLiteral("the window did not connect to the emulator"));
    }
    QList<QByteArray> requests;
    if (!ConnectingFixture::waitForScans(emulator, &requests)) {
        return fail(QStringLiteral("no scans came from the emulator"));
    }
    // The area the pictures show: drawn and written in edition mode, then selected by the
    // sensor's inputs, with an object walking through it.
    takeEdition(*window);
    auto* areas = child<AreaTableView>(*window, "areaSelector");
    if (!emulator.control("inputs 3") ||
        !waitUntil([areas] { return areas && areas->currentSelectedIndex() == 3; })) {
        return fail(QStringLiteral("the sensor's inputs did not select the drawn area"));
    }
    // The English picture was taken before the scan that selected the area was drawn, and
    // showed neither: the monitor tells the area once that scan has reached the window, and a
    // few more scans are drawn before the picture.
    auto* monitor = window->findChild<InputOutputWidget*>();
    if (!monitor || !waitUntil([monitor] { return monitor->areaNumber() == 3; })) {
        return fail(QStringLiteral("the I/O monitor did not show the drawn area"));
    }
    QTest::qWait(kDrawnScansMs);
    save(window.get(), QStringLiteral("monitoring"));

    if (trigger(*window, "actionSettings")) {
        save(child<QDockWidget>(*window, "settingsDock"), QStringLiteral("settings"));
        trigger(*window, "actionSettings", false);
    }
    save(window->findChild<InputOutputWidget*>(), QStringLiteral("io_monitor"));
    if (trigger(*window, "actionSimulation")) {
        save(child<QDockWidget>(*window, "simulationDock"), QStringLiteral("simulation"));
        trigger(*window, "actionSimulation", false);
    }
    if (trigger(*window, "actionAreaInputMap")) {
        save(child<QDockWidget>(*window, "areaInputMapDock"), QStringLiteral("area_input_map"));
        trigger(*window, "actionAreaInputMap", false);
    }
    takeLogs(*window);
    return m_failures.isEmpty();
}

bool ManualPictures::takeEdition(MainWindow& window)
{
    if (!trigger(window, "actionEdition")) {
        return false;
    }
    auto* areas = child<AreaTableView>(window, "areaSelector");
    auto* dock = child<QDockWidget>(window, "editionDock");
    if (!areas || !dock) {
        return fail(QStringLiteral("the edition dock has no area table"));
    }
    // The first areas of the emulated sensor are its laser-off and output demonstration ones.
    if (!waitUntil([areas, dock] {
            return dock->isVisible() && areas->model() && areas->model()->rowCount() > 3;
        })) {
        return fail(QStringLiteral("the edition dock shows no areas"));
    }
    const QRect cell =
        areas->visualRect(areas->model()->index(3, areas->model()->columnCount() - 1));
    QTest::mouseClick(areas->viewport(), Qt::LeftButton, {}, cell.center());
    if (!waitUntil([areas] { return areas->currentSelectedIndex() == 3; })) {
        return fail(QStringLiteral("the fourth area could not be selected"));
    }
    QToolButton* rectangle = visible<QToolButton>(*dock, "RECT_TYPE_BUTTON");
    if (!rectangle) {
        return fail(QStringLiteral("the region has no rectangle button"));
    }
    rectangle->click();
    // Two opposite corners typed into the coordinate table, as the user types them.
    auto* table = visible<ControlsTable>(*dock, nullptr);
    QAbstractItemModel* points = table ? table->model() : nullptr;
    if (!points || points->rowCount() < 4) {
        return fail(QStringLiteral("the rectangle has no coordinate table"));
    }
    const struct
    {
        int row;
        int x;
        int y;
    } corners[] = {{0, 3000, 1200}, {2, 600, -1200}};
    for (const auto& corner : corners) {
        points->setData(points->index(corner.row, ControlsTableModel::FirstColumn), corner.x);
        points->setData(points->index(corner.row, ControlsTableModel::SecondColumn), corner.y);
    }
    table->selectRow(0);
    settleLayouts();
    save(&window, QStringLiteral("edition"));
    save(dock, QStringLiteral("edition_dock"));

    // Written as the user writes everything, answering the question before the sensor changes.
    m_fixture.boxes->answer(QMessageBox::Yes);
    trigger(window, "actionWrite");
    return trigger(window, "actionMonitoring");
}

bool ManualPictures::takeLogs(MainWindow& window)
{
    if (!trigger(window, "actionRecord")) {
        return false;
    }
    // The recorder's and the player's file boxes show the log's whole path: a folder such as a
    // user keeps logs in, not the temporary folder nor a scratch folder's random name. Builds
    // that take pictures at the same time take turns with it.
    const QDir temporary(QDir::tempPath());
    const QString lockName = temporary.filePath(QStringLiteral("skarnel-manual-logs.lock"));
    QLockFile lock(lockName);
    lock.setStaleLockTime(0);
    if (!lock.tryLock(kLogsFolderWaitMs)) {
        return fail(QStringLiteral("the logs folder is held by another run (%1; remove it when "
                                   "no other build takes the manual's pictures)")
                        .arg(lockName));
    }
    // The user's own logs folder, when there is none yet; beside what a folder of that name
    // holds already, a folder of ours inside it. Either goes once the pictures are taken.
    QDir logs(QDir(m_home).filePath(QStringLiteral("logs")));
    if (QFileInfo::exists(logs.path()) || QFileInfo(logs.path()).isSymLink()) {
        logs.setPath(logs.filePath(QStringLiteral("skarnel-manual")));
    }
    QString error;
    if (!makeOwnFolder(logs.path(), &error)) {
        return fail(error);
    }
    const QString log = logs.filePath(QStringLiteral("conveyor-line-3.ubh"));
    const bool taken = takeRecordedLog(window, log);
    logs.removeRecursively();
    return taken;
}

bool ManualPictures::takeRecordedLog(MainWindow& window, const QString& log)
{
    auto* recorder = window.findChild<LogRecorderWidget*>();
    auto* start = recorder ? child<QPushButton>(*recorder, "recordStartButton") : nullptr;
    auto* stop = recorder ? child<QPushButton>(*recorder, "recordStopButton") : nullptr;
    auto* count = recorder ? child<QLabel>(*recorder, "scansCount") : nullptr;
    if (!start || !stop || !count) {
        return fail(QStringLiteral("the log recorder has no buttons"));
    }
    m_fixture.boxes->answerFileName(log);
    start->click();
    if (!waitUntil([count] {
            return count->text().section(QLatin1Char(' '), 0, 0).toInt() >= kRecordedScans;
        })) {
        return fail(QStringLiteral("the recorder did not record"));
    }
    save(child<QDockWidget>(window, "logRecorderDock"), QStringLiteral("log_recorder"));
    stop->click();
    if (!waitUntil([recorder] { return !recorder->isRecording(); })) {
        return fail(QStringLiteral("the recorder did not stop"));
    }
    trigger(window, "actionRecord", false);

    // A log is replayed with the live scan stopped.
    trigger(window, "actionPlay", false);
    if (!trigger(window, "actionReplay")) {
        return false;
    }
    auto* player = window.findChild<LogPlayerWidget*>();
    auto* open = player ? child<QToolButton>(*player, "openButton") : nullptr;
    if (!open) {
        return fail(QStringLiteral("the log player has no open button"));
    }
    // The player plays a log as soon as it is open; the picture shows it a few scans in.
    int replayed = 0;
    const QMetaObject::Connection counting =
        QObject::connect(player, &LogPlayerWidget::measurementAvailable,
                         [&replayed](const MeasurementResponse&) { ++replayed; });
    m_fixture.boxes->answerFileName(log);
    open->click();
    const bool playing = waitUntil(
        [player, &replayed] { return player->isLogOpen() && replayed >= kReplayedScans; });
    QObject::disconnect(counting);
    if (!playing) {
        return fail(QStringLiteral("the log player did not play the recorded log"));
    }
    save(&window, QStringLiteral("replay"));
    save(child<QDockWidget>(window, "logPlayerDock"), QStringLiteral("log_player"));
    takeMarks(window, *player);
    player->closeLog();
    return trigger(window, "actionPlay");
}

bool ManualPictures::takeMarks(MainWindow& window, LogPlayerWidget& player)
{
    // The play buttons stand beneath the part of the dock that scrolls, outside the player.
    auto* dock = child<QDockWidget>(window, "logPlayerDock");
    auto* pause = dock ? child<QToolButton>(*dock, "stopButton") : nullptr;
    auto* position = child<QDoubleSpinBox>(player, "positionBox");
    auto* mark = child<QToolButton>(player, "markButton");
    auto* filter = child<QToolButton>(player, "filterMarkButton");
    if (!pause || !position || !mark || !filter) {
        return fail(QStringLiteral("the log player has no marks"));
    }
    if (pause->isEnabled()) {
        pause->click();
    }
    // Two scans marked, as the user marks them: each shown, then its mark button pressed.
    for (int scan : {kRecordedScans / 4, kRecordedScans / 2}) {
        position->setValue(scan);
        if (!waitUntil([mark] { return mark->isEnabled() && !mark->isChecked(); })) {
            return fail(QStringLiteral("scan %1 could not be shown to mark it").arg(scan));
        }
        mark->click();
    }
    filter->click();
    const bool saved =
        save(child<QDockWidget>(window, "logPlayerDock"), QStringLiteral("log_marks"));
    filter->click();
    return saved;
}

bool ManualPictures::save(QWidget* widget, const QString& name,
                          const std::function<void()>& prepare)
{
    if (!widget) {
        return fail(QStringLiteral("nothing to picture as %1").arg(name));
    }
    QStringList texts;
    // What each picture shows in words, beside it: the manual's test reads there what no one
    // can read off the pixels (the folders its file boxes name).
    const auto shown = [widget, &texts, &prepare] {
        if (prepare) {
            prepare();
        }
        texts.append(shownTexts(widget));
    };
    const QStringList paths = saveScreenshots(widget, name, shown);
    if (paths.contains(QString())) {
        return fail(QStringLiteral("the picture %1 could not be saved").arg(name));
    }
    for (int i = 0; i < paths.size() && i < texts.size(); ++i) {
        QFile words(paths.at(i).left(paths.at(i).size() - 4) + QStringLiteral(".txt"));
        if (!words.open(QIODevice::WriteOnly) || words.write(texts.at(i).toUtf8()) < 0) {
            return fail(QStringLiteral("the words of %1 could not be saved").arg(name));
        }
    }
    if (qobject_cast<QDockWidget*>(widget)) {
        for (const QString& path : paths) {
            trimEmptyBottom(path);
        }
    }
    return true;
}

bool ManualPictures::trigger(MainWindow& window, const char* action, bool checked)
{
    auto* item = child<QAction>(window, action);
    if (!item || !item->isEnabled()) {
        return fail(QStringLiteral("%1 is not available").arg(QLatin1String(action)));
    }
    if (!item->isCheckable()) {
        item->trigger();
    } else if (item->isChecked() != checked) {
        item->trigger();
    }
    settleLayouts();
    return true;
}

bool ManualPictures::fail(const QString& reason)
{
    m_failures.append(reason);
    return false;
}
