// What the window, the sensor and the project file hold stays the user's, as a user meets it with
// one window and two sensors: a project opened, saved or written elsewhere is asked about before a
// sensor's values replace it and is then written whole; a scan log replayed while connected leaves
// the record of the sensor alone; a Read All cut short keeps the window's areas and says so; an
// area read in part is written only once the user edits it; areas the sensor does not take are
// named and not left pending; a restart keeps the project's file name; the Import's question says
// what its default keeps; Read All and Write All cut at their first exchange, or Write All whose
// sensor went silent while it asked, say that they stopped and what they left; a commit's box
// shows with no write progress behind it. Each case checks what the emulator received and holds.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <vector>

#include <QtNetwork/QTcpSocket>

#include "app/applicationdirectory.h"
#include "app/mainwindow.h"
#include "app/welcomedialog.h"
#include "areas/areatablemodel.h"
#include "connectingfixture.h"
#include "editor/areaactionmemu.h"
#include "editor/areatableview.h"
#include "editor/areaview.h"
#include "editor/controlstable.h"
#include "editor/controlstablemodel.h"
#include "framework/operationprogress.h"
#include "framework/settingfield.h"
#include "framework/settingsdialog.h"
#include "framework/widgetmanager.h"
#include "logs/logplayerwidget.h"
#include "sensor/qzellaprotocol.h"
#include "storage/sensorareamanager.h"
#include "support/screenshot.h"
#include "tests/logs/playerlog.h"

namespace {

using Kind = ProjectRecord::Kind;

const QString kProduct = QStringLiteral("ZX-EMU-40");
const QString kProjectName = QStringLiteral("PROJ7");
// The edited area of the project; the emulated sensor holds none there.
constexpr int kProjectArea = 3;

QString loadQuestion()
{
    return QStringLiteral(
        "Your current project has changes.\nThe following sections are "
        "changed:\n\n- Area Settings\n- Sensor Settings");
}

}  // namespace

class TestMainWindowRecord : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void usersProjectAskedOnConnect_data();
    void usersProjectAskedOnConnect();
    void replayLeavesTheSensorAlone();
    void replayWithoutASensorAsksAsALoad_data();
    void replayWithoutASensorAsksAsALoad();
    void readAllCutKeepsTheWindowsAreas_data();
    void readAllCutKeepsTheWindowsAreas();
    void rotationKeepsTheMarksOfAreasItLeaves();
    void areaReadInPartIsNotWritten_data();
    void areaReadInPartIsNotWritten();
    void cutReadKeepsWhatTheSensorHeld_data();
    void cutReadKeepsWhatTheSensorHeld();
    void areasTheSensorDoesNotTake_data();
    void areasTheSensorDoesNotTake();
    void cutWriteOfAreasTheSensorDoesNotTake_data();
    void cutWriteOfAreasTheSensorDoesNotTake();
    void fileNameKeptAcrossARestart();
    void cancelledNewChangesNothing();
    void importQuestionSaysWhatCancelKeeps_data();
    void importQuestionSaysWhatCancelKeeps();
    void xmlImportWithoutSettingsKeepsThem_data();
    void xmlImportWithoutSettingsKeepsThem();
    void undoLeavesWhatTheProgramPut_data();
    void undoLeavesWhatTheProgramPut();
    void openingThatChangesAnAreaLeavesItUnsaved();
    void savedProjectOpensAsSaved();
    void openingWhileConnectedIsNoStepToUndo();
    void importKeepsMaskingRegions();
    void oldProjectKeepsItsSectionLines();
    void writeStoppedBeforeTheCommit_data();
    void writeStoppedBeforeTheCommit();
    void areasSentWithoutCommitAcrossAReconnect_data();
    void areasSentWithoutCommitAcrossAReconnect();
    void uncommittedAreaAskedAboutAtAnotherSensor();
    void commitRefusedAcrossAReconnect_data();
    void commitRefusedAcrossAReconnect();
    void projectSavedWithoutAModelOpensAgain_data();
    void projectSavedWithoutAModelOpensAgain();
    void fileWithoutAModelKeepsNothingAfterACutConnect();
    void offlineEditOfAnAreaAnotherProgramChanged_data();
    void offlineEditOfAnAreaAnotherProgramChanged();
    void commitAnswerLost_data();
    void commitAnswerLost();
    void keptBesideAnOpenedFileIsAskedAbout_data();
    void keptBesideAnOpenedFileIsAskedAbout();
    void readAllCutLeavesUnreadAreasAlone();
    void writtenNewProjectStaysTheProgramsOwn();
    void keptProjectKeepsItsOutputDemoAreas();
    void readAllCutInTheSettingsTakesNothing_data();
    void readAllCutInTheSettingsTakesNothing();
    void importOfFewerRegionsIsWrittenWhole_data();
    void importOfFewerRegionsIsWrittenWhole();
    void areaListImportSaysWhatItDropped_data();
    void areaListImportSaysWhatItDropped();
    void cutWriteOfANewProjectStaysTheProgramsOwn();
    void readAllCutInTheMapKeepsTheSettingsBehindItsBox();
    void allCutAtItsFirstRequestSaysSo_data();
    void allCutAtItsFirstRequestSaysSo();
    void refusedCommitTakesItsProgressDown();
    void areaTakenOnConnectKeepsItsRegionsParameters();

private:
    MainWindow& w() { return *m_window; }
    template <typename T>
    T* child(const QString& name = QString())
    {
        return m_window->findChild<T*>(name);
    }
    QAction* action(const char* name) { return child<QAction>(QLatin1String(name)); }
    AreaTableModel& areas() { return *child<AreaTableModel>(); }
    const ProjectRecord& record() { return m_window->projectRecord(); }
    /// Presses keys on the window, as its shortcuts take them.
    void press(const QString& keys);
    /// Disconnected, fresh sensors, fresh boxes and a new project of the emulated model in
    /// edition mode.
    void startOver();
    /// Fresh boxes and a new project of the emulated model in edition mode.
    void newProject();
    /// The last box shown, as the desktop shows it, to a picture named `name`.
    void picture(const QString& name);
    void setJapanese(bool japanese);
    bool connectTo(EmulatorProcess& emulator);
    bool disconnect();
    /// Gives a region of area `row` the Arc shape, as a click on the Arc button does.
    void drawArc(int row);
    /// Turns area `row` into a rectangle and types `corners` into its coordinate table.
    void typeRectangle(int row, const QVector<QPoint>& corners);
    /// Turns every area by 10 degrees with Rotate All; the emulator's areas 1 and 2, its
    /// output-demo areas, are then the window's own.
    void rotateAll();
    void typeSensorName(const QString& name);
    /// The project of the user's: an arc in area 3 and the sensor name, saved under `path`.
    void makeProject(const QString& path);
    /// The texts of the message boxes shown since `from`.
    QStringList boxesSince(int from) const;
    QList<QByteArray> requestsOf(EmulatorProcess& emulator);
    /// Write All answered Yes on sensor A with `fault` in force, Cancel pressed once `cancelAt`
    /// has gone out (none when empty: the fault cuts the link), until the write has stopped.
    bool writeAllCut(const QByteArray& fault, const QByteArray& cancelAt);
    /// Presses the area transfer's Cancel once `request` ("#AC") has gone out to sensor A, and
    /// releases what A holds back as the Cancel comes; the release goes with `releaser`.
    std::unique_ptr<CancelAfterSent> cancelOnceSent(const QByteArray& request, QObject* releaser);
    /// The progress panels shown, each as the texts it shows.
    static QStringList progressShown();
    /// The regions the emulator holds of area `row`, as it answers them.
    QList<QByteArray> regionsHeld(EmulatorProcess& emulator, int row);
    bool openProject(const QString& path);
    /// Writes another area into area `row` of the emulated sensor and commits it over a link of
    /// its own, as another program does while the window has none; false when the sensor did
    /// not take it.
    bool writeAsAnotherProgram(EmulatorProcess& emulator, int row);
    /// Gives regions 1 and 2 of area `row` of the emulated sensor masking arcs, over a link of
    /// its own as another program does; false when the sensor did not take them.
    bool writeMaskingArcs(EmulatorProcess& emulator, int row);
    /// Gives the first region of area `row` of the emulated sensor an on delay of its own, over
    /// a link of its own: the area's regions then differ in their parameters.
    bool delayFirstRegion(EmulatorProcess& emulator, int row);
    /// Sends `commands` over a link of its own, as another program does; false unless the
    /// sensor took each.
    bool sendAsAnotherProgram(EmulatorProcess& emulator, const QList<QByteArray>& commands);
    /// The window's project saved under `name` with area `row` cut to its first region, as a
    /// project of a sensor of fewer regions holds it.
    QString projectOfOneRegion(const QString& name, int row);
    /// A project saved by a window that had no sensor model yet, after an areas file was
    /// imported: it holds some areas, and neither the settings nor the map.
    QString partialProject();

    ConnectingFixture m_fixture;
    EmulatorProcess m_a;
    EmulatorProcess m_b;
    // A sensor of A's product under another serial number, started by the case that needs it.
    EmulatorProcess m_other;
    QTemporaryDir m_folder;
    QString m_project;
    std::unique_ptr<MainWindow> m_window;
};

void TestMainWindowRecord::initTestCase()
{
    QVERIFY(m_fixture.setUpFolder());
    QVERIFY(m_folder.isValid());
    m_fixture.reset();
    QVERIFY(ConnectingFixture::startEmulator(m_a, EmulatorProcess::Tcp));
    QVERIFY(ConnectingFixture::startEmulator(m_b, EmulatorProcess::Tcp));
    m_window = m_fixture.makeWindow(true);
    QTRY_VERIFY_WITH_TIMEOUT(child<WelcomeDialog>()->isVisible(), ConnectingFixture::kGiveUpMs);
    child<WelcomeDialog>()->hide();
    m_project = m_folder.filePath(QStringLiteral("project.arax"));
    startOver();
    makeProject(m_project);
}

void TestMainWindowRecord::cleanupTestCase()
{
    // Closed while the test framework still logs.
    m_window.reset();
    setApplicationDirectory(QString());
}

void TestMainWindowRecord::press(const QString& keys)
{
    // The progress overlays of the sensor's exchanges take the activation while they show.
    QApplication::setActiveWindow(m_window.get());
    QTest::keySequence(m_window.get(), QKeySequence(keys));
}

namespace {

/// Whether a question's list of changed sections names `section` ("- Area Settings") as a line.
bool listsSection(const QString& box, const QString& section)
{
    return box.split(QLatin1Char('\n')).contains(section);
}

}  // namespace

QStringList TestMainWindowRecord::boxesSince(int from) const
{
    QStringList texts;
    for (const ScriptedUserDialogs::Request& box : m_fixture.boxes->requests().mid(from)) {
        if (!box.isFileDialog) {
            texts << box.text;
        }
    }
    return texts;
}

QStringList TestMainWindowRecord::progressShown()
{
    QStringList panels;
    for (QWidget* widget : QApplication::allWidgets()) {
        if (qobject_cast<OperationProgress*>(widget) && widget->isVisible()) {
            QStringList texts;
            for (const QLabel* label : widget->findChildren<QLabel*>()) {
                if (!label->text().isEmpty()) {
                    texts << label->text();
                }
            }
            panels << texts.join(QLatin1Char(' '));
        }
    }
    return panels;
}

QList<QByteArray> TestMainWindowRecord::requestsOf(EmulatorProcess& emulator)
{
    QList<QByteArray> requests;
    if (!emulator.requests(&requests)) {
        return {QByteArrayLiteral("no answer")};
    }
    return requests;
}

bool TestMainWindowRecord::writeAllCut(const QByteArray& fault, const QByteArray& cancelAt)
{
    const bool linkLost = cancelAt.isEmpty();
    if (!m_a.control(fault)) {
        return false;
    }
    std::unique_ptr<CancelAfterSent> cancel;
    QObject releaser;
    if (!linkLost) {
        cancel = cancelOnceSent(cancelAt, &releaser);
    }
    requestsOf(m_a);
    m_fixture.boxes->answer(QMessageBox::Yes);
    if (!action("actionWrite")->isEnabled()) {
        return false;
    }
    action("actionWrite")->trigger();
    if (cancel && !cancel->pressed) {
        return false;
    }
    return QTest::qWaitFor([&] { return linkLost != ConnectingFixture::isConnected(w()); },
                           ConnectingFixture::kGiveUpMs);
}

std::unique_ptr<CancelAfterSent> TestMainWindowRecord::cancelOnceSent(const QByteArray& request,
                                                                      QObject* releaser)
{
    OperationProgress* overlay = &child<SensorAreaManager>()->progressOverlay();
    auto cancel = std::make_unique<CancelAfterSent>(overlay, ConnectingFixture::link(w()), request);
    connect(overlay, &OperationProgress::operationCanceled, releaser,
            [this] { QVERIFY(m_a.control("release")); });
    return cancel;
}

QList<QByteArray> TestMainWindowRecord::regionsHeld(EmulatorProcess& emulator, int row)
{
    QList<QByteArray> entries;
    if (!emulator.dump(&entries)) {
        return {QByteArrayLiteral("no answer")};
    }
    const QByteArray head = "region " + QByteArray::number(row).rightJustified(2, '0');
    QList<QByteArray> regions;
    for (const QByteArray& entry : entries) {
        if (entry.startsWith(head)) {
            regions << entry;
        }
    }
    return regions;
}

bool TestMainWindowRecord::connectTo(EmulatorProcess& emulator)
{
    return ConnectingFixture::connectEthernet(w(), emulator);
}

bool TestMainWindowRecord::disconnect()
{
    if (ConnectingFixture::isConnected(w())) {
        w().disconnectFromSensor();
    }
    return QTest::qWaitFor([this] { return !ConnectingFixture::isConnected(w()); }, 10000);
}

void TestMainWindowRecord::startOver()
{
    QVERIFY(disconnect());
    QVERIFY(m_a.control("reset"));
    QVERIFY(m_b.control("reset"));
    newProject();
}

void TestMainWindowRecord::newProject()
{
    m_fixture.platform.connectChord->held = false;
    m_fixture.boxes = std::make_unique<ScriptedUserDialogs>();
    w().setDialogs(m_fixture.boxes.get());
    // A new project of the emulated model; what the last case left is discarded.
    const bool asked = record().holdsUnsavedWork(ProjectRecord::AreaKind) ||
                       record().holdsUnsavedWork(ProjectRecord::SettingsKind) ||
                       record().holdsUnsavedWork(ProjectRecord::MapKind);
    if (asked) {
        m_fixture.boxes->answer(QMessageBox::Ok);
    }
    QAction* product = nullptr;
    for (QAction* each : child<QMenu>(QStringLiteral("menu_New"))->actions()) {
        if (each->text().startsWith(kProduct)) {
            product = each;
        }
    }
    QVERIFY(product);
    product->trigger();
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    QVERIFY(action("actionEdition")->isChecked());
    QVERIFY(record().mayReplaceOnConnect());
    requestsOf(m_a);
    requestsOf(m_b);
    m_fixture.boxes = std::make_unique<ScriptedUserDialogs>();
    w().setDialogs(m_fixture.boxes.get());
}

void TestMainWindowRecord::drawArc(int row)
{
    child<AreaTableView>(QStringLiteral("areaSelector"))->setCurrentSelectedIndex(row);
    QAbstractButton* arc = nullptr;
    for (QAbstractButton* button : w().findChildren<QAbstractButton*>("ARC_TYPE_BUTTON")) {
        if (button->isVisible() && button->isEnabled()) {
            arc = button;
        }
    }
    QVERIFY(arc);
    const QString before = areas().localContent(row);
    QTest::mouseClick(arc, Qt::LeftButton);
    QVERIFY(areas().localContent(row) != before);
}

void TestMainWindowRecord::rotateAll()
{
    QPushButton* rotate = nullptr;
    for (QPushButton* button : w().findChildren<QPushButton*>()) {
        if (button->text() == QCoreApplication::translate("AreaActionMemu", "Rotate All")) {
            rotate = button;
        }
    }
    QVERIFY(rotate && rotate->isVisible());
    rotate->parentWidget()->findChild<QDoubleSpinBox*>()->setValue(10);
    QTest::mouseClick(rotate, Qt::LeftButton);
}

void TestMainWindowRecord::typeSensorName(const QString& name)
{
    if (!action("actionSettings")->isChecked()) {
        action("actionSettings")->trigger();
    }
    QLineEdit* box = nullptr;
    for (SettingField* field : child<SettingsDialog>()->findChildren<SettingField*>()) {
        if (field->isValid() && field->title() == QLatin1String("Sensor name")) {
            box = qobject_cast<QLineEdit*>(field->manager()->widget());
        }
    }
    QVERIFY(box && box->isEnabled());
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, name);
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY(child<SettingsDialog>()->content().contains(QStringLiteral("sensor_name=") + name));
}

void TestMainWindowRecord::makeProject(const QString& path)
{
    drawArc(kProjectArea);
    typeSensorName(kProjectName);
    m_fixture.boxes->answerFileName(path);
    press(QStringLiteral("Ctrl+S"));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path), ConnectingFixture::kGiveUpMs);
    QVERIFY(w().windowTitle().contains(path));
}

void TestMainWindowRecord::setJapanese(bool japanese)
{
    action(japanese ? "actionJapanese" : "actionEnglish")->setChecked(true);
    QTRY_COMPARE_WITH_TIMEOUT(
        QCoreApplication::translate("MainWindow", "Save") == QStringLiteral("保存"), japanese,
        20000);
}

void TestMainWindowRecord::picture(const QString& name)
{
    const ScriptedUserDialogs::Request shown = m_fixture.boxes->requests().constLast();
    const QMessageBox::Icon icon = shown.kind == UserDialogs::Warning    ? QMessageBox::Warning
                                   : shown.kind == UserDialogs::Critical ? QMessageBox::Critical
                                   : shown.kind == UserDialogs::Question ? QMessageBox::Question
                                                                         : QMessageBox::Information;
    QMessageBox box(icon, shown.title, shown.text,
                    shown.buttons ? shown.buttons : QMessageBox::StandardButtons(QMessageBox::Ok),
                    m_window.get());
    box.setInformativeText(shown.informativeText);
    if (shown.defaultButton != QMessageBox::NoButton) {
        box.setDefaultButton(shown.defaultButton);
    }
    QVERIFY(!saveScreenshot(&box, name).isEmpty());
}

bool TestMainWindowRecord::openProject(const QString& path)
{
    m_fixture.boxes->answerFileName(path);
    press(QStringLiteral("Ctrl+O"));
    return w().windowTitle().contains(path) &&
           areas().localContent(kProjectArea) ==
               record().fileCopy(ProjectRecord::AreaKind, kProjectArea);
}

void TestMainWindowRecord::usersProjectAskedOnConnect_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("opened with Ctrl+O") << QStringLiteral("open");
    QTest::newRow("opened from the welcome dialog") << QStringLiteral("welcome");
    QTest::newRow("made without a sensor and saved") << QStringLiteral("saved");
    QTest::newRow("written to another sensor first") << QStringLiteral("written");
}

// A project the user opened, saved or wrote to another sensor was replaced by the sensor's values
// on connect without a question, lost its file name, and Write All then found it in sync: the
// sensor never got it.
void TestMainWindowRecord::usersProjectAskedOnConnect()
{
    QFETCH(QString, how);
    startOver();
    QString path = m_project;
    if (how == QLatin1String("open")) {
        QVERIFY(openProject(path));
    } else if (how == QLatin1String("welcome")) {
        w().showWelcomeScreen();
        auto* open = child<WelcomeDialog>()->findChild<QPushButton*>(QStringLiteral("openButton"));
        QVERIFY(open && open->isVisible());
        m_fixture.boxes->answerFileName(path);
        QTest::mouseClick(open, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(w().windowTitle().contains(path), ConnectingFixture::kGiveUpMs);
        child<WelcomeDialog>()->hide();
    } else if (how == QLatin1String("saved")) {
        path = m_folder.filePath(QStringLiteral("saved.arax"));
        makeProject(path);
    } else {
        QVERIFY(openProject(path));
        m_fixture.boxes->answer(QMessageBox::No);
        QVERIFY(connectTo(m_a));
        m_fixture.boxes->answer(QMessageBox::Yes);
        press(QStringLiteral("Ctrl+Shift+W"));
        QVERIFY(hasRequest(requestsOf(m_a), "AW03"));
        QVERIFY(disconnect());
    }
    const QString area = areas().localContent(kProjectArea);
    QVERIFY(area.contains(QStringLiteral("Type=1")));

    // Sensor B holds other areas and settings: the user is asked, and No keeps the project and
    // its file name.
    int shown = m_fixture.boxes->requests().size();
    m_fixture.boxes->answer(QMessageBox::No);
    QVERIFY(connectTo(m_b));
    QCOMPARE(boxesSince(shown), QStringList{loadQuestion()});
    QCOMPARE(areas().localContent(kProjectArea), area);
    QVERIFY(w().windowTitle().contains(path));
    QVERIFY(record().differsFromSensor(ProjectRecord::AreaKind, kProjectArea));
    QVERIFY(record().differsFromSensor(ProjectRecord::SettingsKind));

    // Write All writes it to B, without calling it in sync.
    requestsOf(m_b);
    shown = m_fixture.boxes->requests().size();
    m_fixture.boxes->answer(QMessageBox::Yes);
    press(QStringLiteral("Ctrl+Shift+W"));
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    QCOMPARE(boxesSince(shown).filter(QStringLiteral("in sync")), QStringList());
    const QList<QByteArray> sent = requestsOf(m_b);
    QVERIFY(hasRequest(sent, "AW030"));
    QVERIFY(hasRequest(sent, "CWsensor_name=" + kProjectName.toLatin1()));

    // B holds it: read again on a new connect, it is what the window shows, and nothing is
    // asked.
    QVERIFY(disconnect());
    shown = m_fixture.boxes->requests().size();
    QVERIFY(connectTo(m_b));
    QCOMPARE(boxesSince(shown), QStringList());
    QVERIFY(hasRequest(requestsOf(m_b), "AR030"));
    QCOMPARE(record().sensorCopy(ProjectRecord::AreaKind, kProjectArea), area);
    QVERIFY(record()
                .sensorCopy(ProjectRecord::SettingsKind)
                .contains(QStringLiteral("sensor_name=") + kProjectName));
    QVERIFY(w().windowTitle().contains(path));
}

// Opening a scan log while connected took the log's project as what the sensor holds: an area
// edited and never written looked written, and Write All called the project in sync.
void TestMainWindowRecord::replayLeavesTheSensorAlone()
{
    startOver();
    QVERIFY(connectTo(m_a));
    const int edited = 4;
    drawArc(edited);
    const QString held = record().sensorCopy(ProjectRecord::AreaKind, edited);
    QVERIFY(!held.isEmpty());
    QVERIFY(record().differsFromSensor(ProjectRecord::AreaKind, edited));

    // A log recorded with the edited project, replayed.
    const QString log = m_folder.filePath(QStringLiteral("edited.ubh"));
    QVector<LogRecord> records;
    for (int i = 0; i < 20; ++i) {
        records << PlayerLog::record(i, quint64(i) * 25000);
    }
    QVERIFY(
        PlayerLog::write(log, records, kProduct.toLatin1(), QByteArray(), areas().localContent()));
    LogPlayerWidget* player = ConnectingFixture::openReplay(w());
    QVERIFY(player);
    const int shown = m_fixture.boxes->requests().size();
    PlayerLog::open(*player, *m_fixture.boxes, log);
    QVERIFY(player->isLogOpen());
    QCOMPARE(boxesSince(shown), QStringList());
    QVERIFY(record().isSensorKnown(ProjectRecord::AreaKind, edited));
    QCOMPARE(record().sensorCopy(ProjectRecord::AreaKind, edited), held);
    QVERIFY(record().differsFromSensor(ProjectRecord::AreaKind, edited));
    QVERIFY(ConnectingFixture::closeReplay(w()));

    // Still a change: Write All asks about it and writes it.
    requestsOf(m_a);
    m_fixture.boxes->answer(QMessageBox::Yes);
    press(QStringLiteral("Ctrl+Shift+W"));
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    QCOMPARE(m_fixture.boxes->requests().constLast().text,
             QStringLiteral("You are going to modify the content of the sensor.\nThe following "
                            "sections are changed:\n\n- Area Settings"));
    QVERIFY(hasRequest(requestsOf(m_a), "AW040"));
    QVERIFY(!record().differsFromSensor(ProjectRecord::AreaKind, edited));
}

void TestMainWindowRecord::replayWithoutASensorAsksAsALoad_data()
{
    QTest::addColumn<bool>("saved");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("japanese");
    QTest::newRow("an edit, Cancel keeps it") << false << int(QMessageBox::Cancel) << false;
    QTest::newRow("an edit, Ok lets it go") << false << int(QMessageBox::Ok) << false;
    QTest::newRow("a saved project") << true << int(QMessageBox::NoButton) << false;
    QTest::newRow("an edit, in Japanese") << false << int(QMessageBox::Cancel) << true;
}

// A log replayed with no sensor connected put its project in the window after the question
// about loading from a sensor, which named what differed from the log rather than the user's
// unsaved work; a saved project it replaced kept its file name, so that Ctrl+S wrote the log's
// project over the user's file.
void TestMainWindowRecord::replayWithoutASensorAsksAsALoad()
{
    QFETCH(bool, saved);
    QFETCH(int, answer);
    QFETCH(bool, japanese);
    startOver();
    const QString logsProject = areas().localContent();
    const QString path = m_folder.filePath(QStringLiteral("replayed.arax"));
    QFile::remove(path);
    if (saved) {
        makeProject(path);
    } else {
        drawArc(kProjectArea);
    }
    const QString edited = areas().localContent(kProjectArea);
    QFile file(path);
    const QByteArray onDisk = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    file.close();
    const QString log = m_folder.filePath(QStringLiteral("unedited.ubh"));
    QVector<LogRecord> records;
    for (int i = 0; i < 20; ++i) {
        records << PlayerLog::record(i, quint64(i) * 25000);
    }
    QVERIFY(PlayerLog::write(log, records, kProduct.toLatin1(), QByteArray(), logsProject));
    setJapanese(japanese);
    const auto backToEnglish = qScopeGuard([this] { setJapanese(false); });

    QAction* replay = action("actionReplay");
    QTRY_VERIFY_WITH_TIMEOUT(replay->isEnabled(), ConnectingFixture::kGiveUpMs);
    if (!replay->isChecked()) {
        replay->trigger();
    }
    const int shown = m_fixture.boxes->requests().size();
    if (answer != QMessageBox::NoButton) {
        m_fixture.boxes->answer(QMessageBox::StandardButton(answer));
    }
    PlayerLog::open(*child<LogPlayerWidget>(), *m_fixture.boxes, log);
    QVERIFY(child<LogPlayerWidget>()->isLogOpen());
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    QList<ScriptedUserDialogs::Request> asked;
    for (const ScriptedUserDialogs::Request& each : m_fixture.boxes->requests().mid(shown)) {
        if (!each.isFileDialog) {
            asked << each;
        }
    }
    if (saved) {
        // Nothing of the user's is lost: the file holds it, and keeps it.
        QCOMPARE(asked.size(), 0);
        QVERIFY(areas().localContent(kProjectArea) != edited);
        QVERIFY(!w().windowTitle().contains(path));
        m_fixture.boxes->answerFileName(QString());
        press(QStringLiteral("Ctrl+S"));
        QVERIFY(m_fixture.boxes->requests().constLast().isFileDialog);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), onDisk);
    } else {
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.constFirst().kind, UserDialogs::Warning);
        QCOMPARE(asked.constFirst().defaultButton, QMessageBox::Cancel);
        if (!japanese) {
            QCOMPARE(asked.constFirst().text,
                     QStringLiteral("The current project has been modified.\nThe following "
                                    "sections are changed:\n\n- Area Settings"));
            QCOMPARE(asked.constFirst().informativeText,
                     QStringLiteral("Do you want to discard your changes?\nEnter or Cancel keeps "
                                    "your changes and takes none of the log's project."));
        }
        if (answer == QMessageBox::Cancel) {
            picture(QStringLiteral("mainwindow_replay_discard") +
                    (japanese ? QStringLiteral("_ja") : QString()));
            QCOMPARE(areas().localContent(kProjectArea), edited);
        } else {
            QVERIFY(areas().localContent(kProjectArea) != edited);
            QCOMPARE(areas().localContent(kProjectArea), areas().remoteContent(kProjectArea));
        }
    }
    replay->trigger();
    QVERIFY(!child<LogPlayerWidget>()->isLogOpen());
}

void TestMainWindowRecord::readAllCutKeepsTheWindowsAreas_data()
{
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<QString>("text");

    const QString told = QStringLiteral(
        "Reading the areas stopped: %1.\nRead from the sensor: Areas 1 to 4.\nNot read: Areas 5 to "
        "31.\nThe window keeps its areas as they were.\nNot read either: the sensor settings and "
        "the area input map.");
    QTest::newRow("cancelled") << true << told.arg(QStringLiteral("it was cancelled"));
    QTest::newRow("link lost") << false
                               << told.arg(QStringLiteral("the link to the sensor was lost"));
}

// A Read All cut short during the area read named areas read from the sensor while the window
// still showed its own, and took them once the box was answered: behind the box and after it
// the window showed two different projects. It keeps its own areas and settings now, and the
// areas read stand as the sensor's copies, against which the window's are marked.
void TestMainWindowRecord::readAllCutKeepsTheWindowsAreas()
{
    QFETCH(bool, cancelled);
    QFETCH(QString, text);

    startOver();
    QVERIFY(connectTo(m_a));
    QStringList sensors;
    for (int row = 0; row < areas().rowCount(); ++row) {
        sensors << areas().remoteContent(row);
    }
    for (int row = 3; row <= 6; ++row) {
        drawArc(row);
    }
    const auto windowAreas = [this] {
        QStringList texts;
        for (int row = 0; row < areas().rowCount(); ++row) {
            texts << areas().localContent(row);
        }
        return texts;
    };
    const QStringList before = windowAreas();
    const QString settingsBefore = record().windowCopy(Kind::SettingsKind);

    // The read stops at the first region of area 5: three regions an area.
    std::unique_ptr<CancelAfterSent> cancel;
    QObject releaser;
    if (cancelled) {
        QVERIFY(m_a.control("hold AR050"));
        cancel = cancelOnceSent("#AR050", &releaser);
    } else {
        QVERIFY(m_a.control("cut after 13 AR"));
    }
    requestsOf(m_a);
    m_fixture.boxes->answer(QMessageBox::Ok);
    QStringList behindBox;
    QString settingsBehindBox;
    m_fixture.boxes->whileShown = [&](const ScriptedUserDialogs::Request& box) {
        if (box.text.startsWith(QStringLiteral("Reading the areas stopped"))) {
            behindBox = windowAreas();
            settingsBehindBox = record().windowCopy(Kind::SettingsKind);
        }
    };
    action("actionRead")->trigger();
    m_fixture.boxes->whileShown = nullptr;
    QVERIFY(!cancel || cancel->pressed);
    const QStringList boxes = boxesSince(0).filter(QStringLiteral("Reading the areas stopped"));
    QCOMPARE(boxes, QStringList{text});

    // What the box says the window kept, it shows behind the box and after it.
    QCOMPARE(behindBox, before);
    QCOMPARE(settingsBehindBox, settingsBefore);
    QCOMPARE(windowAreas(), before);
    QCOMPARE(record().windowCopy(Kind::SettingsKind), settingsBefore);
    // The areas read are the sensor's copies: marked where the user's edits differ from them.
    // Without the link, what the sensor last held stands for them.
    for (int row = 1; row <= 4; ++row) {
        QVERIFY(!areas().hasAreaError(row));
        QCOMPARE(areas().remoteContent(row), sensors.at(row));
        QCOMPARE(record().isSensorKnown(Kind::AreaKind, row), cancelled);
        QCOMPARE(record().differsFromSensor(Kind::AreaKind, row), row >= 3);
        QCOMPARE(record().origin(Kind::AreaKind, row),
                 row >= 3 ? ProjectRecord::Origin::User : ProjectRecord::Origin::Sensor);
    }
    QVERIFY(record().anyDiffersFromSensor(Kind::AreaKind));
    // The rows not read are marked; the sensor still holds what the connect read of them.
    for (int row = 5; row < areas().rowCount(); ++row) {
        QVERIFY(areas().hasAreaError(row));
        QCOMPARE(areas().remoteContent(row), sensors.at(row));
        if (cancelled) {
            QCOMPARE(record().sensorCopy(Kind::AreaKind, row), sensors.at(row));
        }
    }
    QVERIFY(record().differsFromSensor(Kind::AreaKind, 5));
    QVERIFY(record().differsFromSensor(Kind::AreaKind, 6));
    // Nothing more was asked of the sensor, and nothing written to it.
    const QList<QByteArray> requests = requestsOf(m_a);
    QVERIFY(hasRequest(requests, "AR040"));
    QVERIFY(!hasRequest(requests, "AR051"));
    QVERIFY(!hasRequest(requests, "CR"));
    QVERIFY(!hasRequest(requests, "MR"));
    QVERIFY(!hasRequest(requests, "AW"));
    QVERIFY(disconnect());
    QVERIFY(m_a.control("clear"));
}

void TestMainWindowRecord::areaReadInPartIsNotWritten_data()
{
    QTest::addColumn<bool>("edited");
    QTest::newRow("left as it was") << false;
    QTest::newRow("edited afterwards") << true;
}

// A Read All cancelled while area 7 was being read left the regions read in its sensor copy: the
// next Write All wrote area 7, which the user never edited.
void TestMainWindowRecord::areaReadInPartIsNotWritten()
{
    QFETCH(bool, edited);
    const int row = 7;
    startOver();
    // Sensor B holds an arc in area 7; the window holds what sensor A gave, connected to B
    // without reading it (the connect chord held).
    QVERIFY(connectTo(m_b));
    drawArc(row);
    m_fixture.boxes->answer(QMessageBox::Yes);
    press(QStringLiteral("Ctrl+Shift+W"));
    QVERIFY(hasRequest(requestsOf(m_b), "AW070"));
    QVERIFY(disconnect());
    newProject();
    QVERIFY(connectTo(m_a));
    QVERIFY(disconnect());
    m_fixture.platform.connectChord->held = true;
    QVERIFY(connectTo(m_b));
    m_fixture.platform.connectChord->held = false;
    const QString before = areas().localContent(row);
    QVERIFY(!record().differsFromSensor(ProjectRecord::AreaKind, row));

    // The read of area 7 cancelled after its second region.
    QVERIFY(m_b.control("hold AR071"));
    CancelAfterSent cancel(&child<SensorAreaManager>()->progressOverlay(),
                           ConnectingFixture::link(w()), "#AR071");
    QObject releaser;
    connect(&child<SensorAreaManager>()->progressOverlay(), &OperationProgress::operationCanceled,
            &releaser, [this] { QVERIFY(m_b.control("release")); });
    action("actionRead")->trigger();
    QVERIFY(cancel.pressed);
    QVERIFY(m_b.control("clear"));
    QCOMPARE(areas().localContent(row), before);
    QVERIFY(areas().hasAreaError(row));
    QVERIFY(!record().isSensorKnown(ProjectRecord::AreaKind, row));
    // Nor does the copy the marks and Reset go by hold the regions that came.
    const QString reference = areas().remoteContent(row);

    if (edited) {
        drawArc(row);
        QVERIFY(record().differsFromSensor(ProjectRecord::AreaKind, row));
    } else {
        QVERIFY(!record().differsFromSensor(ProjectRecord::AreaKind, row));
    }
    requestsOf(m_b);
    // Nothing to write but what the user edited: unedited, Write All finds the project in step.
    m_fixture.boxes->answer(edited ? QMessageBox::Yes : QMessageBox::No);
    press(QStringLiteral("Ctrl+Shift+W"));
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    const QList<QByteArray> sent = requestsOf(m_b);
    QCOMPARE(hasRequest(sent, "AW070"), edited);
    QVERIFY(!hasRequest(sent, "AW01"));
    if (!edited) {
        // Sensor B was never read there: its area 7 is another than the window's, and what it
        // holds of areas 7 to 31 is not known, which is no claim that the two are in sync.
        QCOMPARE(m_fixture.boxes->requests().constLast().text,
                 QStringLiteral("What the sensor holds of Areas 7 to 31 is not known: the project "
                                "may differ from it.\nDo you want to write area anyway?"));
    }
    QCOMPARE(reference, before);
}

void TestMainWindowRecord::cutReadKeepsWhatTheSensorHeld_data()
{
    QTest::addColumn<bool>("madeNew");
    QTest::newRow("a new project") << true;
    QTest::newRow("the sensor's areas") << false;
}

// New, then a Read All cancelled before area 7: the read took area 7's known sensor copy for
// unknown, the record then found New's area 7 no change, and Write All said "The current project
// is in sync with the sensor." to a sensor that held another area 7. Where the window holds the
// sensor's areas, the claim is true, and nothing is written.
void TestMainWindowRecord::cutReadKeepsWhatTheSensorHeld()
{
    QFETCH(bool, madeNew);
    const int row = 7;
    startOver();
    // Sensor A holds an area 7 of another program's.
    QVERIFY(writeAsAnotherProgram(m_a, row));
    const QList<QByteArray> others = regionsHeld(m_a, row);
    QVERIFY(connectTo(m_a));
    QVERIFY(record().isSensorKnown(ProjectRecord::AreaKind, row));
    const QString sensors = areas().remoteContent(row);
    QCOMPARE(areas().localContent(row), sensors);
    if (madeNew) {
        QAction* product = nullptr;
        for (QAction* each : child<QMenu>(QStringLiteral("menu_New"))->actions()) {
            if (each->text().startsWith(kProduct)) {
                product = each;
            }
        }
        QVERIFY(product);
        product->trigger();
    }
    const QString window = areas().localContent(row);
    QCOMPARE(window != sensors, madeNew);
    QCOMPARE(record().differsFromSensor(ProjectRecord::AreaKind, row), madeNew);

    QVERIFY(m_a.control("hold AR070"));
    CancelAfterSent cancel(&child<SensorAreaManager>()->progressOverlay(),
                           ConnectingFixture::link(w()), "#AR070");
    QObject releaser;
    connect(&child<SensorAreaManager>()->progressOverlay(), &OperationProgress::operationCanceled,
            &releaser, [this] { QVERIFY(m_a.control("release")); });
    const int before = m_fixture.boxes->requests().size();
    action("actionRead")->trigger();
    QVERIFY(cancel.pressed);
    QVERIFY(m_a.control("clear"));
    QVERIFY2(boxesSince(before).constLast().startsWith(
                 QStringLiteral("Reading the areas stopped: it was cancelled.\n"
                                "Read from the sensor: Areas 1 to 6.\nNot read: Areas 7 to 31.")),
             qPrintable(boxesSince(before).join(QLatin1String(" | "))));
    // Area 7 is the window's still, and the sensor's copy is the one read before.
    QCOMPARE(areas().localContent(row), window);
    QVERIFY(areas().hasAreaError(row));
    QVERIFY(record().isSensorKnown(ProjectRecord::AreaKind, row));
    QCOMPARE(record().sensorCopy(ProjectRecord::AreaKind, row), sensors);
    QCOMPARE(record().differsFromSensor(ProjectRecord::AreaKind, row), madeNew);

    // Write All asks about the changed areas and writes area 7; with nothing changed it says
    // the project is in sync, and No writes nothing.
    const int asked = m_fixture.boxes->requests().size();
    m_fixture.boxes->answer(madeNew ? QMessageBox::Yes : QMessageBox::No);
    requestsOf(m_a);
    press(QStringLiteral("Ctrl+Shift+W"));
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    const QStringList boxes = boxesSince(asked);
    QVERIFY(!boxes.isEmpty());
    const QString question = madeNew ? QStringLiteral(
                                           "You are going to modify the content of the sensor.\n"
                                           "The following sections are changed:\n\n- Area Settings")
                                     : QStringLiteral(
                                           "The current project is in sync with the sensor.\n"
                                           "Do you want to write area anyway?");
    QVERIFY2(boxes.constFirst().startsWith(question), qPrintable(boxes.join(QLatin1String(" | "))));
    const QList<QByteArray> sent = requestsOf(m_a);
    QCOMPARE(hasRequest(sent, "AW070"), madeNew);
    QCOMPARE(hasRequest(sent, "AC"), madeNew);
    QCOMPARE(regionsHeld(m_a, row) != others, madeNew);
    QVERIFY(!record().differsFromSensor(ProjectRecord::AreaKind, row));
    QCOMPARE(areas().hasAreaError(row), !madeNew);

    // Read back by a fresh connect, the sensor's area 7 is the window's.
    QVERIFY(disconnect());
    newProject();
    QVERIFY(connectTo(m_a));
    QCOMPARE(areas().localContent(row), window);
}

void TestMainWindowRecord::areasTheSensorDoesNotTake_data()
{
    QTest::addColumn<bool>("japanese");
    QTest::newRow("English") << false;
    QTest::newRow("Japanese") << true;
}

// Write All of areas the sensor does not take (its output-demo areas, turned with Rotate All)
// wrote nothing, said nothing, and left them marked as changes for good; then it showed them as
// the sensor holds them, which threw away what the user had put there.
void TestMainWindowRecord::areasTheSensorDoesNotTake()
{
    QFETCH(bool, japanese);
    startOver();
    setJapanese(japanese);
    const auto backToEnglish = qScopeGuard([this] { setJapanese(false); });
    QVERIFY(connectTo(m_a));
    const QStringList held = {areas().remoteContent(1), areas().remoteContent(2)};
    rotateAll();
    const QStringList turned = {areas().localContent(1), areas().localContent(2)};
    QVERIFY(turned.at(0) != held.at(0) && turned.at(1) != held.at(1));
    // Nothing the sensor could take is pending: no mark, no question before the write.
    for (int row = 0; row < areas().rowCount(); ++row) {
        QVERIFY(!record().differsFromSensor(ProjectRecord::AreaKind, row));
        QVERIFY(!areas().isAreaChanged(row));
    }

    const QString notTaken = QStringLiteral(
        "The sensor does not take these areas; they were not written: Areas 1-2 (output "
        "demo).\nThe window and the project "
        "keep them as they are; they are not counted as changes for the sensor.");
    requestsOf(m_a);
    for (int pass = 0; pass < 2; ++pass) {
        // The warning names them again at every Write All; the window keeps them throughout.
        const int shown = m_fixture.boxes->requests().size();
        m_fixture.boxes->answer(QMessageBox::No);
        press(QStringLiteral("Ctrl+Shift+W"));
        QCOMPARE(boxesSince(shown).size(), 1);
        QCOMPARE(m_fixture.boxes->requests().constLast().kind, UserDialogs::Warning);
        if (pass == 0) {
            picture(QStringLiteral("mainwindow_areas_not_taken") +
                    (japanese ? QStringLiteral("_ja") : QString()));
        }
        QCOMPARE(
            m_fixture.boxes->requests().constLast().text.contains(QStringLiteral("(output demo)")),
            !japanese);
        if (!japanese) {
            QCOMPARE(boxesSince(shown), QStringList{notTaken});
        }
        QVERIFY(!hasRequest(requestsOf(m_a), "AW"));
        QCOMPARE((QStringList{areas().localContent(1), areas().localContent(2)}), turned);
        QCOMPARE((QStringList{areas().remoteContent(1), areas().remoteContent(2)}), held);
        for (int row = 0; row < areas().rowCount(); ++row) {
            QVERIFY(!record().differsFromSensor(ProjectRecord::AreaKind, row));
        }
    }
    // Areas whose sensor copy is not known (connected without reading, the connect chord held)
    // are asked about all the same: the output demos kept the question away, and those areas
    // stayed unnamed, with no write that Write All would make of them.
    QVERIFY(disconnect());
    m_fixture.platform.connectChord->held = true;
    QVERIFY(connectTo(m_a));
    m_fixture.platform.connectChord->held = false;
    QCOMPARE((QStringList{areas().localContent(1), areas().localContent(2)}), turned);
    requestsOf(m_a);
    const int shown = m_fixture.boxes->requests().size();
    m_fixture.boxes->answer(QMessageBox::No);
    press(QStringLiteral("Ctrl+Shift+W"));
    const QStringList told = boxesSince(shown);
    QVERIFY2(told.size() == 2, qPrintable(told.join(QLatin1String(" | "))));
    if (!japanese) {
        QCOMPARE(told.constLast(), notTaken);
        QVERIFY2(told.constFirst().startsWith(QStringLiteral("What the sensor holds of Areas 3 to "
                                                             "31 is not known")),
                 qPrintable(told.constFirst()));
    }
    QVERIFY(!hasRequest(requestsOf(m_a), "AW"));
}

// Rotate All after a Read All cancelled part way took the "not read" marks off every row, though
// it changed only the areas with points to turn: the rows it left as they were looked known.
void TestMainWindowRecord::rotationKeepsTheMarksOfAreasItLeaves()
{
    startOver();
    QVERIFY(connectTo(m_a));
    QVERIFY(m_a.control("hold AR050"));
    QObject releaser;
    const std::unique_ptr<CancelAfterSent> cancel = cancelOnceSent("#AR050", &releaser);
    m_fixture.boxes->answer(QMessageBox::Ok);
    action("actionRead")->trigger();
    QVERIFY(cancel->pressed);
    QVERIFY(m_a.control("clear"));
    QList<bool> known;
    QStringList before;
    for (int row = 0; row < areas().rowCount(); ++row) {
        QCOMPARE(areas().hasAreaError(row), row >= 5);
        known << record().isSensorKnown(Kind::AreaKind, row);
        before << areas().localContent(row);
    }
    requestsOf(m_a);

    // The sensor's arcs in its output-demo areas turn; the areas with no points do not.
    rotateAll();
    int turned = 0;
    int left = 0;
    for (int row = 0; row < areas().rowCount(); ++row) {
        if (areas().localContent(row) != before.at(row)) {
            ++turned;
            continue;
        }
        ++left;
        QCOMPARE(areas().hasAreaError(row), row >= 5);
        QCOMPARE(record().isSensorKnown(Kind::AreaKind, row), known.at(row));
    }
    QVERIFY(turned > 0);
    QVERIFY(left > 20);
    // The turn was the window's alone.
    QVERIFY(!hasRequest(requestsOf(m_a), "AW"));
    QVERIFY(disconnect());
}

void TestMainWindowRecord::cutWriteOfAreasTheSensorDoesNotTake_data()
{
    QTest::addColumn<bool>("linkLost");
    QTest::addColumn<QByteArray>("cancelAfter");
    QTest::newRow("cancelled at once") << false << QByteArray();
    QTest::newRow("cancelled in the write") << false << QByteArray("#AW030");
    QTest::newRow("cancelled at the commit") << false << QByteArray("#AC");
    QTest::newRow("link lost") << true << QByteArray();
}

// A Write All cut short (a Cancel on a slow sensor, a lost link) after Rotate All said nothing of
// the output-demo areas it passes over, and left them as if the sensor held the window's copies:
// the next Read All replaced them without a question, though neither the sensor nor a file held
// them.
void TestMainWindowRecord::cutWriteOfAreasTheSensorDoesNotTake()
{
    QFETCH(bool, linkLost);
    QFETCH(QByteArray, cancelAfter);
    startOver();
    QVERIFY(connectTo(m_a));
    const QList<QByteArray> held = regionsHeld(m_a, 1) + regionsHeld(m_a, 2);
    rotateAll();
    const QStringList turned = {areas().localContent(1), areas().localContent(2)};
    // Something for the sensor to take, so that the write goes out and is cut; and a setting,
    // which the stop leaves unwritten too.
    drawArc(3);
    drawArc(4);
    typeSensorName(kProjectName);

    std::unique_ptr<CancelAfterSent> cancel;
    std::unique_ptr<CancelOnShow> cancelAtOnce;
    if (linkLost) {
        QVERIFY(m_a.control("cut after 2 AW"));
    } else if (cancelAfter.isEmpty()) {
        QVERIFY(m_a.control("late 1500"));
        cancelAtOnce = std::make_unique<CancelOnShow>(
            &child<SensorAreaManager>()->progressOverlay(), CancelOnShow::FirstShow);
    } else {
        QVERIFY(m_a.control("late 1500"));
        cancel = std::make_unique<CancelAfterSent>(&child<SensorAreaManager>()->progressOverlay(),
                                                   ConnectingFixture::link(w()), cancelAfter);
    }
    const int shown = m_fixture.boxes->requests().size();
    m_fixture.boxes->answer(QMessageBox::Yes);
    action("actionWrite")->trigger();
    QVERIFY(!cancel || cancel->pressed);
    QVERIFY(!cancelAtOnce || cancelAtOnce->pressed);
    QTRY_VERIFY_WITH_TIMEOUT(linkLost != ConnectingFixture::isConnected(w()),
                             ConnectingFixture::kGiveUpMs);
    QVERIFY(m_a.control("clear"));
    const QStringList boxes = boxesSince(shown);
    // A box names them as the completed write's does: the box of the stop, or, where the
    // Cancel came after the sensor had confirmed the commit, a box of its own.
    const QString notTaken = QStringLiteral(
        "The sensor does not take these areas; they were not written: Areas 1-2 (output "
        "demo).\nThe window and the project keep them "
        "as they are; they are not counted as changes for the sensor.");
    QStringList naming;
    for (const QString& box : boxes) {
        if (box.endsWith(notTaken)) {
            naming << box;
        }
    }
    QVERIFY2(naming.size() == 1, qPrintable(boxes.join(QLatin1String(" | "))));
    QVERIFY(naming.constFirst() == notTaken ||
            naming.constFirst().startsWith(QStringLiteral("Writing the areas stopped")));
    // What was and was not written of the user's changes comes first, the areas the sensor does
    // not take last, in one line.
    QVERIFY2(naming.constFirst() == notTaken ||
                 naming.constFirst().endsWith(
                     QStringLiteral("\nNot written either: the sensor settings.\n") + notTaken),
             qPrintable(naming.constFirst()));
    // The sensor holds its own areas 1 and 2; the window keeps the turned ones, the user's.
    QCOMPARE(regionsHeld(m_a, 1) + regionsHeld(m_a, 2), held);
    QCOMPARE((QStringList{areas().localContent(1), areas().localContent(2)}), turned);
    for (int row = 1; row <= 2; ++row) {
        QCOMPARE(record().origin(ProjectRecord::AreaKind, row), ProjectRecord::Origin::User);
        QVERIFY(record().sensorCopy(ProjectRecord::AreaKind, row) != turned.at(row - 1));
    }
    QVERIFY(record().holdsUnsavedWork(ProjectRecord::AreaKind));

    // A Read All asks before it replaces them; Cancel keeps them and reads nothing.
    if (linkLost) {
        m_fixture.boxes->answer(QMessageBox::No);
        QVERIFY(connectTo(m_a));
        QCOMPARE((QStringList{areas().localContent(1), areas().localContent(2)}), turned);
    }
    requestsOf(m_a);
    const int asked = m_fixture.boxes->requests().size();
    m_fixture.boxes->answer(QMessageBox::Cancel);
    action("actionRead")->trigger();
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    QVERIFY2(boxesSince(asked).value(0).startsWith(
                 QStringLiteral("The current project has been modified.")),
             qPrintable(boxesSince(asked).join(QLatin1String(" | "))));
    QVERIFY(!hasRequest(requestsOf(m_a), "AR"));
    QCOMPARE((QStringList{areas().localContent(1), areas().localContent(2)}), turned);
}

// After Soft Reboot, a reconnect and keeping the project, the project had lost its file name and
// Ctrl+S asked for a new one.
void TestMainWindowRecord::fileNameKeptAcrossARestart()
{
    startOver();
    QVERIFY(openProject(m_project));
    m_fixture.boxes->answer(QMessageBox::No);
    QVERIFY(connectTo(m_a));
    QVERIFY(w().windowTitle().contains(m_project));

    const int shown = m_fixture.boxes->requests().size();
    // Reboot, reconnect, and keep the project.
    m_fixture.boxes->answer(QMessageBox::Yes);
    m_fixture.boxes->answer(QMessageBox::Yes);
    m_fixture.boxes->answer(QMessageBox::No);
    action("actionReboot")->trigger();
    QVERIFY(hasRequest(requestsOf(m_a), "RB"));
    // The reconnect waits out the sensor's restart, then takes the sensor up again: its reads
    // take many seconds on a loaded machine.
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture.boxes->pendingAnswers(), 0, ConnectingFixture::kGiveUpMs);
    QTRY_VERIFY_WITH_TIMEOUT(ConnectingFixture::isConnected(w()), ConnectingFixture::kGiveUpMs);
    QCOMPARE(boxesSince(shown).constLast(), loadQuestion());
    QVERIFY(w().windowTitle().contains(m_project));

    // Ctrl+S saves to that file without asking for a name.
    const int before = m_fixture.boxes->requests().size();
    press(QStringLiteral("Ctrl+S"));
    QCOMPARE(boxesSince(before).join(QLatin1Char('|')),
             QStringLiteral("Project is saved successfully."));
    QVERIFY(!m_fixture.boxes->requests().constLast().isFileDialog);
}

// Cancel on New's question still switched how the areas keep their parameters to the other
// model's, and the next save wrote the open project in that layout.
void TestMainWindowRecord::cancelledNewChangesNothing()
{
    startOver();
    // The emulated model keeps them per region; this one per area.
    const QString perAreaModel = QStringLiteral("ZX-EMU-10");
    QVERIFY(!ConnectingFixture::settingsPerArea(w()));
    drawArc(kProjectArea);
    const QString edited = areas().localContent(kProjectArea);
    QAction* other = nullptr;
    for (QAction* each : child<QMenu>(QStringLiteral("menu_New"))->actions()) {
        if (each->isEnabled() && each->text().startsWith(perAreaModel)) {
            other = each;
        }
    }
    QVERIFY(other);
    const int shown = m_fixture.boxes->requests().size();
    other->trigger();
    QCOMPARE(m_fixture.boxes->requests().size(), shown + 1);
    QCOMPARE(m_fixture.boxes->requests().constLast().answer, QMessageBox::Cancel);
    QVERIFY(!ConnectingFixture::settingsPerArea(w()));
    QCOMPARE(areas().localContent(kProjectArea), edited);
}

void TestMainWindowRecord::importQuestionSaysWhatCancelKeeps_data()
{
    QTest::addColumn<bool>("japanese");
    QTest::newRow("English") << false;
    QTest::newRow("Japanese") << true;
}

// Enter on the question before an Import chose its default, Cancel, and the import silently did
// not happen: the question says what Cancel keeps.
void TestMainWindowRecord::importQuestionSaysWhatCancelKeeps()
{
    QFETCH(bool, japanese);
    startOver();
    setJapanese(japanese);
    const auto backToEnglish = qScopeGuard([this] { setJapanese(false); });
    drawArc(kProjectArea);
    const QString edited = areas().localContent(kProjectArea);
    const int shown = m_fixture.boxes->requests().size();
    action("actionImport")->trigger();
    QCOMPARE(m_fixture.boxes->requests().size(), shown + 1);
    const ScriptedUserDialogs::Request box = m_fixture.boxes->requests().constLast();
    picture(QStringLiteral("mainwindow_question_import") +
            (japanese ? QStringLiteral("_ja") : QString()));
    QCOMPARE(box.informativeText.contains(QStringLiteral("keeps your changes")), !japanese);
    if (!japanese) {
        QCOMPARE(box.text, QStringLiteral("The current project has been modified.\nThe following "
                                          "sections are changed:\n\n- Area Settings"));
        QCOMPARE(box.informativeText,
                 QStringLiteral("Do you want to discard your changes?\nEnter or Cancel keeps your "
                                "changes and imports nothing."));
    }
    QCOMPARE(box.buttons, QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(box.defaultButton, QMessageBox::Cancel);
    // Answered with its default: no file is asked for, and the edit stays.
    QCOMPARE(box.answer, QMessageBox::Cancel);
    QCOMPARE(areas().localContent(kProjectArea), edited);
}

void TestMainWindowRecord::xmlImportWithoutSettingsKeepsThem_data()
{
    QTest::addColumn<bool>("japanese");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("said");
    QTest::newRow("agreed to discard them") << false << false
                                            << QStringLiteral(
                                                   "The file carried no sensor settings: the "
                                                   "changes to them were discarded, as agreed.");
    QTest::newRow("agreed to discard them, Japanese")
        << true << false
        << QStringLiteral(
               "このファイルにはセンサ設定が含まれていません。同意のとおり、センサ設定"
               "の変更は破棄されました。");
    QTest::newRow("saved, not asked about") << false << true
                                            << QStringLiteral(
                                                   "The file carried no sensor settings: the "
                                                   "settings stay as they were.");
    QTest::newRow("saved, not asked about, Japanese")
        << true << true
        << QStringLiteral(
               "このファイルにはセンサ設定が含まれていません。セン"
               "サ設定は変更されていません。");
}

// An XML project without sensor settings, imported after the user had agreed to discard the
// edited settings, left them as they were: the question had said the changes would go. They go
// now, back to what the sensor holds, and the import's box says so; settings the question did
// not name (saved in the project's file) stay as they were, and the box says that.
void TestMainWindowRecord::xmlImportWithoutSettingsKeepsThem()
{
    QFETCH(bool, japanese);
    QFETCH(bool, saved);
    QFETCH(QString, said);
    startOver();
    QVERIFY(connectTo(m_a));
    QByteArray sensorsName;
    QVERIFY(m_a.parameter("sensor_name", &sensorsName));
    const QString sensors = record().windowCopy(Kind::SettingsKind);
    typeSensorName(kProjectName);
    if (saved) {
        const QString project = m_folder.filePath(QStringLiteral("settings-saved.arax"));
        m_fixture.boxes->answerFileName(project);
        press(QStringLiteral("Ctrl+S"));
        QTRY_VERIFY(QFile::exists(project));
        QVERIFY(!record().holdsUnsavedWork(Kind::SettingsKind));
    }
    const QString settings = record().windowCopy(Kind::SettingsKind);
    QVERIFY(settings != sensors);
    QVERIFY(record().differsFromSensor(Kind::SettingsKind));

    // The project's areas in an XML file without settings, as another program writes one.
    const QString path = m_folder.filePath(QStringLiteral("without-settings.xml"));
    m_fixture.boxes->answerFileName(path);
    action("actionExport")->trigger();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QString xml = QString::fromUtf8(file.readAll());
    file.close();
    xml.remove(QRegularExpression(QStringLiteral("\\s*<Settings>.*</Settings>"),
                                  QRegularExpression::DotMatchesEverythingOption));
    QVERIFY(xml.contains(QStringLiteral("<Areas>")) && !xml.contains(QStringLiteral("<Setting")));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(file.write(xml.toUtf8()) > 0);
    file.close();

    setJapanese(japanese);
    const auto backToEnglish = qScopeGuard([this] { setJapanese(false); });
    requestsOf(m_a);
    // Asked about the edited settings, the user agrees to discard them, and picks the file.
    const int shown = m_fixture.boxes->requests().size();
    if (!saved) {
        m_fixture.boxes->answer(QMessageBox::Ok);
    }
    m_fixture.boxes->answerFileName(path);
    action("actionImport")->trigger();
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    if (!japanese) {
        const QStringList asked =
            boxesSince(shown).filter(QStringLiteral("The current project has been modified."));
        QCOMPARE(asked.size(), saved ? 0 : 1);
        QCOMPARE(asked.value(0).contains(QStringLiteral("- Sensor Settings")), !saved);
    }
    const ScriptedUserDialogs::Request box = m_fixture.boxes->requests().constLast();
    QCOMPARE(box.kind, UserDialogs::Information);
    QVERIFY2(box.informativeText.split(QStringLiteral("\n\n")).contains(said),
             qPrintable(box.informativeText));
    picture(QStringLiteral("mainwindow_import_without_settings") +
            (saved ? QStringLiteral("_kept") : QString()) +
            (japanese ? QStringLiteral("_ja") : QString()));

    if (saved) {
        // As said: the settings are the project's still, saved and not on the sensor.
        QCOMPARE(record().windowCopy(Kind::SettingsKind), settings);
        QVERIFY(!record().isUnsaved(Kind::SettingsKind));
        QVERIFY(record().differsFromSensor(Kind::SettingsKind));
        QVERIFY(!record().mayReplaceOnConnect());
    } else {
        // As agreed: the edit is gone, and the settings are the sensor's.
        QCOMPARE(record().windowCopy(Kind::SettingsKind), sensors);
        QCOMPARE(record().origin(Kind::SettingsKind), ProjectRecord::Origin::Sensor);
        QVERIFY(!record().differsFromSensor(Kind::SettingsKind));
        QVERIFY(!record().holdsUnsavedWork(Kind::SettingsKind));
    }
    QVERIFY(!hasRequest(requestsOf(m_a), "CW"));
    QByteArray held;
    QVERIFY(m_a.parameter("sensor_name", &held));
    QCOMPARE(held, sensorsName);
    QVERIFY(disconnect());
}

void TestMainWindowRecord::undoLeavesWhatTheProgramPut_data()
{
    QTest::addColumn<bool>("cancelled");
    QTest::newRow("a disconnect") << false;
    QTest::newRow("a connect cancelled during the areas") << true;
}

// The sensor's model taken in on a connect or a disconnect sets the area parameters to their
// defaults and back, and each step was recorded as the user's: after a cancelled connect, Undo
// on an area the user never edited gave it the new project's parameters in place of the
// sensor's.
void TestMainWindowRecord::undoLeavesWhatTheProgramPut()
{
    QFETCH(bool, cancelled);
    startOver();
    // The area parameters' table names the sensor: sensor B's name makes it another table.
    QVERIFY(m_b.control("parameter sensor_name SENSOR-B"));
    EmulatorProcess& first = cancelled ? m_a : m_b;
    QVERIFY(connectTo(first));
    const int row = 12;
    const QString sensors = areas().remoteContent(row);
    QCOMPARE(areas().localContent(row), sensors);
    QVERIFY(disconnect());
    if (cancelled) {
        CancelOnShow cancel(&child<SensorAreaManager>()->progressOverlay(),
                            CancelOnShow::FirstShow);
        connectTo(m_b);
        QVERIFY(cancel.pressed);
        QVERIFY(disconnect());
        QVERIFY(!hasRequest(requestsOf(m_b), "AW"));
    }
    QCOMPARE(areas().localContent(row), sensors);
    // Nothing the user did is there to undo, in any area.
    for (int each = 0; each < areas().rowCount(); ++each) {
        QVERIFY2(!areas().canUndo(each), qPrintable(QString::number(each)));
    }
    child<AreaTableView>(QStringLiteral("areaSelector"))->setCurrentSelectedIndex(row);
    QAction* undo = child<AreaActionMemu>()->action(AreaActionMemu::UndoAction);
    QVERIFY(!undo->isEnabled());
    undo->trigger();
    QCOMPARE(areas().localContent(row), sensors);
    // What the first sensor holds is what the window shows.
    QVERIFY(connectTo(first));
    QCOMPARE(areas().remoteContent(row), sensors);
    QCOMPARE(areas().localContent(row), sensors);
}

// Opening a project whose area the reading changes (a plain region after the first turns masking
// on a sensor that has masking regions) called the area saved, as if the file held what the
// window showed: New then dropped the window's version without a question.
void TestMainWindowRecord::openingThatChangesAnAreaLeavesItUnsaved()
{
    startOver();
    QVERIFY(connectTo(m_a));
    QList<QByteArray> sensorBefore;
    QVERIFY(m_a.dump(&sensorBefore));
    // The user's project, as written for a sensor without masking regions: the second region of
    // its edited area is plain.
    const int demo = kProjectArea;
    QFile file(m_project);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray body = file.readAll().trimmed().chopped(4);
    file.close();
    const int area = body.indexOf("\nArea=" + QByteArray::number(demo));
    const int areaEnd = body.indexOf("\n\n", area);
    const int region = body.indexOf("\nType=6", area);
    QVERIFY(area > 0 && region > area && region < areaEnd);
    QCOMPARE(body.mid(region + 8, 6), QByteArray(":Id=1:"));
    body.replace(region + 6, 2, QByteArray::number(body.mid(region + 6, 2).toInt() & 0xF));
    const QByteArray saved = body + QZelLAProtocol::checksum(body);
    const QString path = m_folder.filePath(QStringLiteral("plain.arax"));
    file.setFileName(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(saved), qint64(saved.size()));
    file.close();
    const QString held =
        QString::fromLatin1(body.mid(area + 1, body.indexOf("\n\n", area) - area - 1));

    // A new project, then the file opened again: the reader makes that region masking, and the
    // window no longer holds the file's.
    QAction* product = nullptr;
    for (QAction* each : child<QMenu>(QStringLiteral("menu_New"))->actions()) {
        if (each->text().startsWith(kProduct)) {
            product = each;
        }
    }
    QVERIFY(product);
    int shown = m_fixture.boxes->requests().size();
    product->trigger();
    QCOMPARE(boxesSince(shown), QStringList());
    QVERIFY(areas().localContent(demo) != held);
    shown = m_fixture.boxes->requests().size();
    m_fixture.boxes->answerFileName(path);
    action("action_Open")->trigger();
    QCOMPARE(boxesSince(shown), QStringList());
    const QString opened = areas().localContent(demo);
    QVERIFY2(opened.contains(QRegularExpression(QStringLiteral("\nType=6[5-8]:Id=1:"))),
             qPrintable(opened));
    QCOMPARE(record().fileCopy(Kind::AreaKind, demo), held.trimmed());
    QVERIFY(record().isUnsaved(Kind::AreaKind, demo));
    QVERIFY(!record().isUnsaved(Kind::AreaKind, demo + 1));

    // New asks before it drops the window's version; Cancel keeps it, and the file and the
    // sensor keep theirs.
    requestsOf(m_a);
    shown = m_fixture.boxes->requests().size();
    m_fixture.boxes->answer(QMessageBox::Cancel);
    product->trigger();
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    const QStringList boxes = boxesSince(shown);
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.constFirst().endsWith(QStringLiteral("- Area Settings")),
             qPrintable(boxes.constFirst()));
    QCOMPARE(areas().localContent(demo), opened);
    QVERIFY(w().windowTitle().contains(path));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), saved);
    QVERIFY(!hasRequest(requestsOf(m_a), "AW"));
    QList<QByteArray> sensorAfter;
    QVERIFY(m_a.dump(&sensorAfter));
    const auto regions = [](const QList<QByteArray>& entries) {
        QList<QByteArray> kept;
        for (const QByteArray& entry : entries) {
            if (entry.startsWith("region ")) {
                kept << entry;
            }
        }
        return kept;
    };
    QCOMPARE(regions(sensorAfter), regions(sensorBefore));
}

// A project saved from a sensor with masking regions read back other than saved (the emulated
// sensor's output-demo area held a plain region after its first, which the reader makes
// masking): the opened project was called modified at once, asked again after every save, and
// what Open gave depended on what the window held before it.
void TestMainWindowRecord::savedProjectOpensAsSaved()
{
    startOver();
    QVERIFY(connectTo(m_a));
    const QString path = m_folder.filePath(QStringLiteral("roundtrip.arax"));
    m_fixture.boxes->answerFileName(path);
    action("action_Save")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(w().windowTitle().contains(path), ConnectingFixture::kGiveUpMs);
    QVERIFY(disconnect());
    const auto window = [this] {
        QStringList texts;
        for (int row = 0; row < areas().rowCount(); ++row) {
            texts << areas().localContent(row);
        }
        return texts << child<SettingsDialog>()->content();
    };
    const auto unsaved = [this] {
        QStringList sections;
        for (int row = 0; row < record().areaRows(); ++row) {
            if (record().isUnsaved(Kind::AreaKind, row)) {
                sections << QStringLiteral("area %1").arg(row);
            }
        }
        if (record().isUnsaved(Kind::SettingsKind)) {
            sections << QStringLiteral("settings");
        }
        if (record().isUnsaved(Kind::MapKind)) {
            sections << QStringLiteral("map");
        }
        return sections;
    };
    const auto open = [this, &path] {
        m_fixture.boxes->answerFileName(path);
        action("action_Open")->trigger();
    };
    QAction* product = nullptr;
    for (QAction* each : child<QMenu>(QStringLiteral("menu_New"))->actions()) {
        if (each->text().startsWith(kProduct)) {
            product = each;
        }
    }
    QVERIFY(product);
    const int shown = m_fixture.boxes->requests().size();
    product->trigger();
    open();
    QCOMPARE(unsaved(), QStringList());
    const QStringList opened = window();
    QVERIFY2(opened.at(1).contains(QStringLiteral("\nType=65:Id=1:")), qPrintable(opened.at(1)));
    QVERIFY(w().windowTitle().contains(path));

    // Open over itself gives what Open after New gave, and so does a saved copy opened again.
    open();
    QCOMPARE(unsaved(), QStringList());
    QCOMPARE(window(), opened);
    const QDateTime written = QFileInfo(path).lastModified();
    action("action_Save")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(path).lastModified() != written,
                             ConnectingFixture::kGiveUpMs);
    QCOMPARE(unsaved(), QStringList());
    product->trigger();
    open();
    QCOMPARE(unsaved(), QStringList());
    QCOMPARE(window(), opened);
    QCOMPARE(boxesSince(shown), QStringList{QStringLiteral("Project is saved successfully.")});
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    // The sensor was only read, and holds the masking region the window shows.
    QVERIFY(!hasRequest(requestsOf(m_a), "AW"));
    QByteArray packet;
    QVERIFY(m_a.regionPacket(1, 1, &packet));
    QVERIFY2(packet.startsWith("011" + QByteArray(19, '0') + 'C'), packet.left(40).constData());
}

// Opening a project while a sensor was connected recorded each area the file changed as a step
// of the user's: Undo then gave back what the file replaced (a new project's default parameters,
// an edit the user had dropped for the file) in place of the opened area.
void TestMainWindowRecord::openingWhileConnectedIsNoStepToUndo()
{
    startOver();
    QVERIFY(connectTo(m_a));
    // Edited and saved: the file leaves it as it is, and the edit still undoes.
    const int kept = 4;
    // Edited after the save: the file gives it back.
    const int replaced = 6;
    const QString sensorsKept = areas().localContent(kept);
    drawArc(kept);
    const QString edited = areas().localContent(kept);
    const QString path = m_folder.filePath(QStringLiteral("connected.arax"));
    m_fixture.boxes->answerFileName(path);
    action("action_Save")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(w().windowTitle().contains(path), ConnectingFixture::kGiveUpMs);
    const QString filesReplaced = areas().localContent(replaced);
    drawArc(replaced);

    const auto open = [this, &path] {
        if (record().holdsUnsavedWork(Kind::AreaKind)) {
            m_fixture.boxes->answer(QMessageBox::Ok);
        }
        m_fixture.boxes->answerFileName(path);
        action("action_Open")->trigger();
        QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(w().windowTitle().contains(path), ConnectingFixture::kGiveUpMs);
    };
    open();
    if (QTest::currentTestFailed()) {
        return;
    }
    QCOMPARE(areas().localContent(replaced), filesReplaced);
    QCOMPARE(areas().localContent(kept), edited);
    auto* selector = child<AreaTableView>(QStringLiteral("areaSelector"));
    QAction* undo = child<AreaActionMemu>()->action(AreaActionMemu::UndoAction);
    selector->setCurrentSelectedIndex(replaced);
    QVERIFY(!undo->isEnabled());
    undo->trigger();
    QCOMPARE(areas().localContent(replaced), filesReplaced);
    selector->setCurrentSelectedIndex(kept);
    QVERIFY(undo->isEnabled());
    undo->trigger();
    QCOMPARE(areas().localContent(kept), sensorsKept);

    // A new project, then the file again: no area holds the new project's defaults to undo.
    QAction* product = nullptr;
    for (QAction* each : child<QMenu>(QStringLiteral("menu_New"))->actions()) {
        if (each->text().startsWith(kProduct)) {
            product = each;
        }
    }
    QVERIFY(product);
    if (record().holdsUnsavedWork(Kind::AreaKind)) {
        m_fixture.boxes->answer(QMessageBox::Ok);
    }
    product->trigger();
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    open();
    if (QTest::currentTestFailed()) {
        return;
    }
    QCOMPARE(areas().localContent(kept), edited);
    for (int each = 0; each < areas().rowCount(); ++each) {
        QVERIFY2(!areas().canUndo(each), qPrintable(QString::number(each)));
    }
    // The sensor was asked for nothing to be written.
    QVERIFY(!hasRequest(requestsOf(m_a), "AW"));
}

void TestMainWindowRecord::writeStoppedBeforeTheCommit_data()
{
    // Areas 3 to 5 are written; the stop comes where `fault` holds or cuts the sensor's answer,
    // the Cancel (when `cancelAt` names a request) once that request went out.
    QTest::addColumn<QByteArray>("fault");
    QTest::addColumn<QByteArray>("cancelAt");
    QTest::addColumn<QString>("box");
    // The areas the sensor took whole, and the one it took in part (-1: none).
    QTest::addColumn<QList<int>>("taken");
    QTest::addColumn<int>("cut");
    const QString uncommitted = QStringLiteral(
        "No commit was sent: the sensor does not use the areas without one. They stay marked as "
        "changed, to be written again.");
    QTest::newRow("cancelled in the regions of area 4")
        << QByteArray("hold AW041") << QByteArray("#AW041")
        << QStringLiteral(
               "Writing the areas stopped: it was cancelled.\n"
               "Taken by the sensor: Area 3 and Area 4 (Region 1 to Region 2).\n"
               "Not written: Area 4 (Region 3) and Area 5.\n"
               "Area 4 was written only in part: write it again.\n") +
               uncommitted
        << QList<int>{3} << 4;
    QTest::newRow("cancelled between areas 4 and 5")
        << QByteArray("hold AW042") << QByteArray("#AW042")
        << QStringLiteral(
               "Writing the areas stopped: it was cancelled.\n"
               "Taken by the sensor: Area 3 and Area 4.\n"
               "Not written: Area 5.\n") +
               uncommitted
        << QList<int>{3, 4} << -1;
    // Every area went out: "Not written: none." read as if the write were done.
    QTest::newRow("cancelled before the commit")
        << QByteArray("hold AW052") << QByteArray("#AW052")
        << QStringLiteral(
               "Writing the areas stopped: it was cancelled.\n"
               "Taken by the sensor: Areas 3 to 5.\n") +
               uncommitted
        << QList<int>{3, 4, 5} << -1;
    QTest::newRow("link lost in the regions of area 4")
        << QByteArray("cut after 5 AW") << QByteArray()
        << QStringLiteral(
               "Writing the areas stopped: the link to the sensor was lost.\n"
               "Taken by the sensor: Area 3 and Area 4 (Region 1).\n"
               "Not confirmed: Area 4 (Region 2).\n"
               "Not written: Area 4 (Region 3) and Area 5.\n"
               "Area 4 was written only in part: write it again.\n") +
               uncommitted
        << QList<int>{3} << 4;
}

// A Write All stopped after the sensor took an area and before the commit called the area the
// sensor's: its mark went, and the next Write All said the project was in sync and sent the area
// neither again nor with a commit, so the sensor never put it to use.
void TestMainWindowRecord::writeStoppedBeforeTheCommit()
{
    QFETCH(QByteArray, fault);
    QFETCH(QByteArray, cancelAt);
    QFETCH(QString, box);
    QFETCH(QList<int>, taken);
    QFETCH(int, cut);
    const bool linkLost = cancelAt.isEmpty();
    startOver();
    QVERIFY(connectTo(m_a));
    for (int row = 3; row <= 5; ++row) {
        drawArc(row);
    }
    QMap<int, QList<QByteArray>> before;
    for (int row = 3; row <= 5; ++row) {
        before.insert(row, regionsHeld(m_a, row));
    }

    QVERIFY(writeAllCut(fault, cancelAt));
    QVERIFY(m_a.control("clear"));
    QCOMPARE(m_fixture.boxes->requests().constLast().text, box);
    QList<QByteArray> sent = requestsOf(m_a);
    QVERIFY(hasRequest(sent, "AW032"));
    QVERIFY(!hasRequest(sent, "AC"));

    // What the sensor took is not in use without the commit: still the user's change, marked,
    // and different from the sensor in the record.
    for (int row = 3; row <= 5; ++row) {
        QVERIFY2(areas().isAreaChanged(row), qPrintable(QString::number(row)));
        QVERIFY(record().differsFromSensor(ProjectRecord::AreaKind, row));
        QCOMPARE(areas().hasAreaError(row), row == cut);
        QCOMPARE(record().origin(ProjectRecord::AreaKind, row), ProjectRecord::Origin::User);
    }
    for (int row : taken) {
        QVERIFY(regionsHeld(m_a, row) != before.value(row));
    }
    QVERIFY(!record().mayReplaceOnConnect());

    const QList<int> rewritten{3, 4, 5};
    if (linkLost) {
        // Back on the same sensor, keeping the project: the read gives back what the sensor
        // took of areas 3 and 4, the window's copies, which it still does not use without
        // their commit. They stay marked.
        m_fixture.boxes->answer(QMessageBox::No);
        QVERIFY(connectTo(m_a));
        for (int row = 3; row <= 5; ++row) {
            QVERIFY(areas().isAreaChanged(row));
            QVERIFY(record().differsFromSensor(ProjectRecord::AreaKind, row));
        }
    }
    // The next Write All writes them again, and commits them.
    requestsOf(m_a);
    m_fixture.boxes->answer(QMessageBox::Yes);
    QVERIFY(action("actionWrite")->isEnabled());
    action("actionWrite")->trigger();
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    for (const ScriptedUserDialogs::Request& shown : m_fixture.boxes->requests()) {
        QVERIFY2(!shown.text.contains(QStringLiteral("in sync")), qPrintable(shown.text));
    }
    sent = requestsOf(m_a);
    QVERIFY(hasRequest(sent, "AC"));
    QList<QByteArray> packets;
    for (const QByteArray& request : sent) {
        if (request.startsWith("AW")) {
            packets << "region " + request.mid(2, 3) + ' ' + request.mid(2);
        }
    }
    for (int row = 3; row <= 5; ++row) {
        const QByteArray head = "AW0" + QByteArray::number(row);
        QCOMPARE(hasRequest(sent, head), rewritten.contains(row));
        const QList<QByteArray> held = regionsHeld(m_a, row);
        QVERIFY(held != before.value(row));
        if (rewritten.contains(row)) {
            // The sensor holds what the window sent.
            for (const QByteArray& region : held) {
                QVERIFY2(packets.contains(region), region.constData());
            }
        }
        QVERIFY(!areas().isAreaChanged(row));
        QVERIFY(!areas().hasAreaError(row));
        QVERIFY(!record().differsFromSensor(ProjectRecord::AreaKind, row));
    }
}

void TestMainWindowRecord::areasSentWithoutCommitAcrossAReconnect_data()
{
    // Areas 3 and 4 are written; `fault` cuts or holds the write where it leaves them on the
    // sensor without their commit, the Cancel (when `cancelAt` names a request) once that
    // request went out.
    QTest::addColumn<QByteArray>("fault");
    QTest::addColumn<QByteArray>("cancelAt");
    // Whether another sensor of the same product is connected and written between the cut and
    // the way back to the first.
    QTest::addColumn<bool>("otherBetween");
    // The areas are rectangles whose corners the user typed in an order of their own, which
    // the sensor gives back in its own: not arcs, whose text comes back as it went.
    QTest::addColumn<bool>("typedRectangles");
    // Back on the first sensor, the user has the sensor's settings loaded, not the project kept.
    QTest::addColumn<bool>("loadAll");
    // Area 4's second region is changed as well as its first: a write cut inside area 4 leaves
    // the sensor with the new first region beside its own second one.
    QTest::addColumn<bool>("bothRegions");
    // Area 3 goes whole, area 4's first region too: the window changed no other region of it,
    // so that the sensor's area 4 reads back as the window's copy, though its second region's
    // request was the one in flight.
    QTest::newRow("link lost in area 4, back on the same sensor")
        << QByteArray("cut after 5 AW") << QByteArray() << false << false << false << false;
    QTest::newRow("sensor silent in area 4, back on the same sensor")
        << QByteArray("mute after 4 AW") << QByteArray() << false << false << false << false;
    QTest::newRow("cancelled before the commit, back on the same sensor")
        << QByteArray("hold AW042") << QByteArray("#AW042") << false << false << false << false;
    QTest::newRow("cancelled before the commit, another sensor between")
        << QByteArray("hold AW042") << QByteArray("#AW042") << true << false << false << false;
    QTest::newRow("typed rectangles, commit's verdict lost, sensor's settings loaded")
        << QByteArray("cut after 1 AC") << QByteArray() << false << true << true << false;
    QTest::newRow("typed rectangles, commit's verdict lost, project kept")
        << QByteArray("cut after 1 AC") << QByteArray() << false << true << false << false;
    // The sensor took area 4's first region alone: it holds a mix, which no copy of the window
    // is, and still waits for the commit of the region it took.
    QTest::newRow("link lost in area 4, its second region changed too")
        << QByteArray("cut after 5 AW") << QByteArray() << false << false << false << true;
}

void TestMainWindowRecord::typeRectangle(int row, const QVector<QPoint>& corners)
{
    child<AreaTableView>(QStringLiteral("areaSelector"))->setCurrentSelectedIndex(row);
    QAbstractButton* rectangle = nullptr;
    for (QAbstractButton* button : w().findChildren<QAbstractButton*>("RECT_TYPE_BUTTON")) {
        if (button->isVisible() && button->isEnabled()) {
            rectangle = button;
        }
    }
    QVERIFY(rectangle);
    QTest::mouseClick(rectangle, Qt::LeftButton);
    ControlsTable* table = nullptr;
    for (ControlsTable* each : w().findChildren<ControlsTable*>()) {
        if (each->isVisible() && each->model() && each->model()->rowCount() >= corners.size()) {
            table = each;
        }
    }
    QVERIFY(table);
    // Cell by cell, as the user types them and leaves each cell.
    QAbstractItemModel* cells = table->model();
    for (int i = 0; i < corners.size(); ++i) {
        QVERIFY(
            cells->setData(cells->index(i, ControlsTableModel::FirstColumn), corners.at(i).x()));
        QVERIFY(
            cells->setData(cells->index(i, ControlsTableModel::SecondColumn), corners.at(i).y()));
    }
}

// A Write All cut after the sensor took areas and before their commit: the sensor keeps them
// unused, and a reconnect's read gives them back as the window's copies. The window forgot them
// at the disconnect: back on the same sensor, Write All called the project in sync, the commit
// never went, and a close let them go without a question.
void TestMainWindowRecord::areasSentWithoutCommitAcrossAReconnect()
{
    QFETCH(QByteArray, fault);
    QFETCH(QByteArray, cancelAt);
    QFETCH(bool, otherBetween);
    QFETCH(bool, typedRectangles);
    QFETCH(bool, loadAll);
    QFETCH(bool, bothRegions);
    startOver();
    QVERIFY(connectTo(m_a));
    for (int row = 3; row <= 4; ++row) {
        if (typedRectangles) {
            const int near = 400 + 100 * row;
            typeRectangle(row, {{-500, near}, {500, near}, {500, 1500}, {-500, 1500}});
        } else {
            drawArc(row);
        }
    }
    if (bothRegions) {
        // The user turns to the area's second region's tab and gives it a shape of a kind the
        // page offers (beside an arc, an exclusion).
        QTabWidget* regions = w().findChild<AreaView*>()->tabWidget();
        regions->setCurrentIndex(1);
        const auto firstTab = qScopeGuard([regions] { regions->setCurrentIndex(0); });
        QAbstractButton* kind = nullptr;
        for (QAbstractButton* button : w().findChildren<QAbstractButton*>()) {
            if (button->objectName().endsWith(QLatin1String("_TYPE_BUTTON")) &&
                button->isVisible() && button->isEnabled() && !button->isChecked() && !kind) {
                kind = button;
            }
        }
        QVERIFY(kind);
        const QString before = areas().localContent(4);
        QTest::mouseClick(kind, Qt::LeftButton);
        QVERIFY(areas().localContent(4) != before);
    }
    const QList<QByteArray> before = regionsHeld(m_a, 3);

    QVERIFY(writeAllCut(fault, cancelAt));
    QVERIFY(m_a.control("clear"));
    QList<QByteArray> sent = requestsOf(m_a);
    QVERIFY(hasRequest(sent, "AW040"));
    QCOMPARE(hasRequest(sent, "AC"), fault.endsWith(" AC"));
    QVERIFY(regionsHeld(m_a, 3) != before);
    const QList<QByteArray> uncommitted = regionsHeld(m_a, 4);
    QVERIFY(disconnect());

    if (otherBetween) {
        if (m_other.port() == 0) {
            const QString model = ConnectingFixture::modelWith(
                QStringLiteral(SKARNEL_EMULATOR_MODELS "/full.json"), R"("value": " 40000001 ")",
                R"("value": " 40000002 ")", m_folder, QStringLiteral("other-sensor.json"));
            QVERIFY(ConnectingFixture::startEmulator(m_other, EmulatorProcess::Tcp, {}, model));
        }
        QVERIFY(m_other.control("reset"));
        // The other sensor holds its own areas: the window's differ from them by their content
        // alone, and once written and committed there they are no change for it.
        m_fixture.boxes->answer(QMessageBox::No);
        QVERIFY(connectTo(m_other));
        QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
        for (int row = 3; row <= 4; ++row) {
            QVERIFY(!record().isAwaitingCommit(ProjectRecord::AreaKind, row));
            QVERIFY(record().differsFromSensor(ProjectRecord::AreaKind, row));
        }
        requestsOf(m_other);
        m_fixture.boxes->answer(QMessageBox::Yes);
        action("actionWrite")->trigger();
        QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
        const QList<QByteArray> other = requestsOf(m_other);
        QVERIFY(hasRequest(other, "AW030"));
        QVERIFY(hasRequest(other, "AC"));
        for (int row = 3; row <= 4; ++row) {
            QVERIFY(!areas().isAreaChanged(row));
            QVERIFY(!record().differsFromSensor(ProjectRecord::AreaKind, row));
        }
        QVERIFY(disconnect());
    }

    // Back on the sensor that was cut: its read gives the window's copies back, in the sensor's
    // form, and still the areas are not in use there. The user keeps the project, or loads the
    // sensor's.
    int shown = m_fixture.boxes->requests().size();
    m_fixture.boxes->answer(loadAll ? QMessageBox::Yes : QMessageBox::No);
    QVERIFY(connectTo(m_a));
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    QCOMPARE(regionsHeld(m_a, 4), uncommitted);
    for (int row = 3; row <= 4; ++row) {
        QCOMPARE(record().isAwaitingCommit(ProjectRecord::AreaKind, row), true);
        if ((!typedRectangles || loadAll) && !(bothRegions && row == 4)) {
            QCOMPARE(record().sensorCopy(ProjectRecord::AreaKind, row), areas().localContent(row));
        }
        QVERIFY2(areas().isAreaChanged(row), qPrintable(QString::number(row)));
        QVERIFY(record().differsFromSensor(ProjectRecord::AreaKind, row));
    }
    QVERIFY(!areas().isAreaChanged(5));

    // Closing asks about them, and Cancel keeps the window.
    shown = m_fixture.boxes->requests().size();
    m_fixture.boxes->answer(QMessageBox::Cancel);
    QCloseEvent close;
    QCoreApplication::sendEvent(m_window.get(), &close);
    QVERIFY(!close.isAccepted());
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    const QStringList boxes = boxesSince(shown);
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(listsSection(boxes.constFirst(), QStringLiteral("- Area Settings")),
             qPrintable(boxes.constFirst()));
    QVERIFY(ConnectingFixture::isConnected(w()));

    // Write All writes them again, and commits them.
    requestsOf(m_a);
    shown = m_fixture.boxes->requests().size();
    m_fixture.boxes->answer(QMessageBox::Yes);
    QVERIFY(action("actionWrite")->isEnabled());
    action("actionWrite")->trigger();
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    QCOMPARE(boxesSince(shown).filter(QStringLiteral("in sync")), QStringList());
    sent = requestsOf(m_a);
    QVERIFY(hasRequest(sent, "AC"));
    QVERIFY(!hasRequest(sent, "AW05"));
    QList<QByteArray> packets;
    for (const QByteArray& request : sent) {
        if (request.startsWith("AW")) {
            packets << "region " + request.mid(2, 3) + ' ' + request.mid(2);
        }
    }
    for (int row = 3; row <= 4; ++row) {
        const QList<QByteArray> held = regionsHeld(m_a, row);
        QVERIFY(!held.isEmpty());
        for (const QByteArray& region : held) {
            QVERIFY2(packets.contains(region), region.constData());
        }
        QVERIFY(!areas().isAreaChanged(row));
        QVERIFY(!record().differsFromSensor(ProjectRecord::AreaKind, row));
    }
    // Committed, they are the sensor's: nothing is asked on the way out.
    QVERIFY(!record().holdsUnsavedWork(ProjectRecord::AreaKind));
}

// An area sent without its commit, then taken back from that sensor's read as the sensor's: a
// connect to another sensor replaced it without a question, though the window held it nowhere
// else than on a sensor that had not committed it, and nothing asked about it afterwards.
void TestMainWindowRecord::uncommittedAreaAskedAboutAtAnotherSensor()
{
    startOver();
    QVERIFY(connectTo(m_a));
    typeRectangle(3, {{-500, 700}, {500, 700}, {500, 1500}, {-500, 1500}});
    QVERIFY(writeAllCut("cut after 1 AC", QByteArray()));
    QVERIFY(m_a.control("clear"));
    QVERIFY(disconnect());
    // Back on A, the user has its settings loaded: the area is now the read's copy.
    m_fixture.boxes->answer(QMessageBox::Yes);
    QVERIFY(connectTo(m_a));
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    QVERIFY(record().isAwaitingCommit(ProjectRecord::AreaKind, 3));
    const QString users = areas().localContent(3);
    QVERIFY(disconnect());

    // Another sensor: the question comes, and No keeps the area.
    requestsOf(m_b);
    const int shown = m_fixture.boxes->requests().size();
    m_fixture.boxes->answer(QMessageBox::No);
    QVERIFY(connectTo(m_b));
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    const QStringList boxes = boxesSince(shown);
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(listsSection(boxes.constFirst(), QStringLiteral("- Area Settings")),
             qPrintable(boxes.constFirst()));
    QCOMPARE(areas().localContent(3), users);
    QVERIFY(areas().isAreaChanged(3));
    const QList<QByteArray> sent = requestsOf(m_b);
    QVERIFY(!hasRequest(sent, "AW"));
    QVERIFY(!hasRequest(sent, "AC"));
    QVERIFY(record().holdsUnsavedWork(ProjectRecord::AreaKind));
}

QString TestMainWindowRecord::partialProject()
{
    const QString path = m_folder.filePath(QStringLiteral("partial.arax"));
    if (QFile::exists(path)) {
        return path;
    }
    std::unique_ptr<MainWindow> first = m_fixture.makeWindow(true);
    first->setDialogs(m_fixture.boxes.get());
    m_fixture.boxes->answerFileName(QStringLiteral(SKARNEL_STORAGE_FIXTURES "/one-area.zar"));
    first->findChild<QAction*>(QStringLiteral("actionImport"))->trigger();
    m_fixture.boxes->answerFileName(path);
    first->findChild<QAction*>(QStringLiteral("actionSave_As"))->trigger();
    first.reset();
    w().setDialogs(m_fixture.boxes.get());
    return QFile::exists(path) ? path : QString();
}

void TestMainWindowRecord::keptBesideAnOpenedFileIsAskedAbout_data()
{
    // What the window held before the file was opened: the user's edits, or a scan log's
    // project replayed without a sensor.
    QTest::addColumn<bool>("fromLog");
    QTest::addColumn<QString>("discard");
    QTest::newRow("edits, New") << false << QStringLiteral("New");
    QTest::newRow("edits, Open") << false << QStringLiteral("Open");
    QTest::newRow("edits, Import") << false << QStringLiteral("Import");
    QTest::newRow("a log's project, New") << true << QStringLiteral("New");
    QTest::newRow("a log's project, Import") << true << QStringLiteral("Import");
}

// A project file that holds only some sections (one saved before a sensor model was chosen)
// leaves the window's other sections as they were when it is opened. They are in no file, yet
// a New, Open or Import then dropped them without a question: the open took the user's edits
// for the program's own, and the copy the window keeps in place of a sensor's, which the open
// set to the window's, passed for a sensor holding them.
void TestMainWindowRecord::keptBesideAnOpenedFileIsAskedAbout()
{
    QFETCH(bool, fromLog);
    QFETCH(QString, discard);
    startOver();
    const QString partial = partialProject();
    QVERIFY(!partial.isEmpty());
    QFile file(partial);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString saved = QString::fromUtf8(file.readAll());
    file.close();
    QVERIFY(!saved.contains(QStringLiteral("\nArea=%1|").arg(kProjectArea)));
    QVERIFY(!saved.contains(QStringLiteral("sensor_name")));

    // The replay ends with the case, whatever it found.
    const auto closeLog = qScopeGuard([this] {
        if (child<LogPlayerWidget>()->isLogOpen()) {
            ConnectingFixture::closeReplay(w());
        }
    });
    if (fromLog) {
        drawArc(kProjectArea);
        const QString log = m_folder.filePath(QStringLiteral("kept.ubh"));
        QVector<LogRecord> records;
        for (int i = 0; i < 20; ++i) {
            records << PlayerLog::record(i, quint64(i) * 25000);
        }
        QVERIFY(PlayerLog::write(log, records, kProduct.toLatin1(), QByteArray(),
                                 areas().localContent()));
        newProject();
        LogPlayerWidget* player = ConnectingFixture::openReplay(w());
        QVERIFY(player);
        PlayerLog::open(*player, *m_fixture.boxes, log);
        QVERIFY(player->isLogOpen());
        QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    } else {
        typeSensorName(QStringLiteral("KEPT9"));
        drawArc(kProjectArea);
    }
    const QString kept = areas().localContent(kProjectArea);
    const QString settings = child<SettingsDialog>()->content();
    QVERIFY(kept != areas().localContent(kProjectArea - 1));

    // The file opened: it has no copy of the area or of the settings the window keeps.
    if (record().holdsUnsavedWork(Kind::AreaKind) ||
        record().holdsUnsavedWork(Kind::SettingsKind)) {
        m_fixture.boxes->answer(QMessageBox::Ok);
    }
    m_fixture.boxes->answerFileName(partial);
    action("action_Open")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(w().windowTitle().contains(partial), ConnectingFixture::kGiveUpMs);
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    QCOMPARE(areas().localContent(kProjectArea), kept);
    QCOMPARE(child<SettingsDialog>()->content(), settings);
    QVERIFY(record().isUnsaved(Kind::AreaKind, kProjectArea));

    // Each way of discarding the project asks first; its default keeps what the window holds.
    const int shown = m_fixture.boxes->requests().size();
    if (discard == QLatin1String("New")) {
        for (QAction* each : child<QMenu>(QStringLiteral("menu_New"))->actions()) {
            if (each->text().startsWith(kProduct)) {
                each->trigger();
                break;
            }
        }
    } else {
        action(discard == QLatin1String("Open") ? "action_Open" : "actionImport")->trigger();
    }
    const QList<ScriptedUserDialogs::Request> asked = m_fixture.boxes->requests().mid(shown);
    QCOMPARE(asked.size(), 1);
    QVERIFY(!asked.constFirst().isFileDialog);
    // The map the program made is in no file either, unless a sensor was last known to hold
    // it: whether it is named depends on what the cases before left.
    const QStringList lines = asked.constFirst().text.split(QLatin1Char('\n'));
    QCOMPARE(lines.mid(0, 3),
             (QStringList{QStringLiteral("The current project has been modified."),
                          QStringLiteral("The following sections are changed:"), QString()}));
    QVERIFY2(lines.contains(QStringLiteral("- Area Settings")), qPrintable(lines.join('|')));
    QVERIFY2(fromLog || lines.contains(QStringLiteral("- Sensor Settings")),
             qPrintable(lines.join('|')));
    QCOMPARE(asked.constFirst().answer, QMessageBox::Cancel);
    QCOMPARE(areas().localContent(kProjectArea), kept);
    QCOMPARE(child<SettingsDialog>()->content(), settings);
    QVERIFY(w().windowTitle().contains(partial));
}

// A Read All cut by a lost link said it had not read the areas after the cut, yet the connect
// the window makes again afterwards replaced them with the sensor's without a question (their
// parameters taking what the sensor's settings give): what the user had confirmed Read All for
// was gone, and the project counted as the program's own. The connect asks first.
void TestMainWindowRecord::readAllCutLeavesUnreadAreasAlone()
{
    startOver();
    QVERIFY(connectTo(m_a));
    // A new project while connected: its areas take the parameters the window's settings give.
    newProject();
    drawArc(kProjectArea);
    QStringList before;
    for (int row = 0; row < areas().rowCount(); ++row) {
        before << areas().localContent(row);
    }
    const QList<QByteArray> held = regionsHeld(m_a, 5);
    QVERIFY(areas().remoteContent(5) != before.at(5));

    // The link is cut at the first region of area 5: three regions an area.
    QVERIFY(m_a.control("cut after 13 AR"));
    requestsOf(m_a);
    m_fixture.boxes->answer(QMessageBox::Ok);
    action("actionRead")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(ConnectingFixture::isConnected(w()), ConnectingFixture::kGiveUpMs);
    QVERIFY(m_a.control("clear"));
    QTRY_VERIFY_WITH_TIMEOUT(
        !boxesSince(0).filter(QStringLiteral("Your current project has changes")).isEmpty(),
        ConnectingFixture::kGiveUpMs);
    const QStringList boxes = boxesSince(0);
    QVERIFY2(boxes.filter(QStringLiteral("Read from the sensor: Areas 1 to 4.")).size() == 1,
             qPrintable(boxes.join(QStringLiteral("\n--\n"))));
    // The question's default keeps what the window said it kept.
    QCOMPARE(m_fixture.boxes->requests().constLast().answer, QMessageBox::No);
    for (int row = 5; row < areas().rowCount(); ++row) {
        QCOMPARE(areas().localContent(row), before.at(row));
        QVERIFY(record().differsFromSensor(ProjectRecord::AreaKind, row));
    }
    // Kept by the user, the project is no longer replaced unasked.
    QVERIFY(!record().mayReplaceOnConnect());
    // Nothing was written: the sensor holds what it held.
    QVERIFY(!hasRequest(requestsOf(m_a), "AW"));
    QCOMPARE(regionsHeld(m_a, 5), held);
    QVERIFY(disconnect());
}

QTEST_MAIN(TestMainWindowRecord)
// A project's masking region came back plain when its import grew an area the window held with
// fewer regions (after an area list of one region per area): the regions made for the file's
// text did not know that the sensor has masking regions.
void TestMainWindowRecord::importKeepsMaskingRegions()
{
    startOver();
    QVERIFY(connectTo(m_a));
    // Area 1 takes the masking regions of area 2, as the user copies and pastes it.
    const int source = 2;
    const int target = 1;
    const QString masking = QStringLiteral("\nType=67:Id=2:");
    QVERIFY2(areas().localContent(source).contains(masking),
             qPrintable(areas().localContent(source)));
    auto* selector = child<AreaTableView>(QStringLiteral("areaSelector"));
    selector->setCurrentSelectedIndex(source);
    child<AreaActionMemu>()->action(AreaActionMemu::CopyAction)->trigger();
    selector->setCurrentSelectedIndex(target);
    child<AreaActionMemu>()->action(AreaActionMemu::PasteAction)->trigger();
    const QString held = areas().localContent(target);
    QVERIFY2(held.contains(masking), qPrintable(held));
    const QString path = m_folder.filePath(QStringLiteral("masking.arax"));
    m_fixture.boxes->answerFileName(path);
    action("action_Save")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(w().windowTitle().contains(path), ConnectingFixture::kGiveUpMs);

    // An area list of one region per area, then the project again.
    const auto import = [this](const QString& file) {
        if (record().holdsUnsavedWork(ProjectRecord::AreaKind)) {
            m_fixture.boxes->answer(QMessageBox::Ok);
        }
        m_fixture.boxes->answerFileName(file);
        action("actionImport")->trigger();
    };
    import(QStringLiteral(SKARNEL_STORAGE_FIXTURES "/one-area.zar"));
    QTRY_VERIFY2_WITH_TIMEOUT(
        areas().localContent(target).contains(QStringLiteral(":Points=2500,-1200|")),
        qPrintable(areas().localContent(target)), ConnectingFixture::kGiveUpMs);
    import(path);
    // The reader makes the plain region 1 masking too; the file's masking region stays as it was.
    QTRY_COMPARE_WITH_TIMEOUT(areas().localContent(target).split(QLatin1Char('\n')).value(3),
                              held.split(QLatin1Char('\n')).value(3), ConnectingFixture::kGiveUpMs);
    QVERIFY2(held.split(QLatin1Char('\n')).value(3).startsWith(masking.mid(1)), qPrintable(held));
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
}

// An old project's sectioned area read its section lines as masking regions on a sensor that has
// them; selecting the area then applied the section mode, which turned them into straight lines
// at the sensor, their distances lost, though the user had changed nothing.
void TestMainWindowRecord::oldProjectKeepsItsSectionLines()
{
    startOver();
    m_fixture.boxes->answerFileName(QStringLiteral(SKARNEL_STORAGE_FIXTURES "/two-areas.ara"));
    action("actionImport")->trigger();
    const int sectioned = 2;
    QTRY_VERIFY_WITH_TIMEOUT(
        areas().localContent(sectioned).contains(QStringLiteral("\nType=35:Id=0:")),
        ConnectingFixture::kGiveUpMs);
    const QString imported = areas().localContent(sectioned);
    const QStringList lines = imported.split(QLatin1Char('\n'));
    QVERIFY2(lines.value(2).startsWith(QStringLiteral("Type=18:Id=1:")) &&
                 lines.value(2).endsWith(QStringLiteral(":Points=0,600")),
             qPrintable(imported));
    QVERIFY2(lines.value(3).startsWith(QStringLiteral("Type=18:Id=2:")), qPrintable(imported));

    // Selected and copied, another area selected, then this one again, as a user goes through
    // them: it holds the file's lines all along.
    auto* selector = child<AreaTableView>(QStringLiteral("areaSelector"));
    selector->setCurrentSelectedIndex(sectioned);
    child<AreaActionMemu>()->action(AreaActionMemu::CopyAction)->trigger();
    selector->setCurrentSelectedIndex(sectioned + 1);
    selector->setCurrentSelectedIndex(sectioned);
    QCOMPARE(areas().localContent(sectioned), imported);

    // Saved, then opened after New and over itself: the area reads as saved.
    const QString path = m_folder.filePath(QStringLiteral("sectioned.arax"));
    m_fixture.boxes->answerFileName(path);
    action("action_Save")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(w().windowTitle().contains(path), ConnectingFixture::kGiveUpMs);
    QAction* product = nullptr;
    for (QAction* each : child<QMenu>(QStringLiteral("menu_New"))->actions()) {
        if (each->text().startsWith(kProduct)) {
            product = each;
        }
    }
    QVERIFY(product);
    product->trigger();
    for (int time = 0; time < 2; ++time) {
        m_fixture.boxes->answerFileName(path);
        action("action_Open")->trigger();
        QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
        QCOMPARE(areas().localContent(sectioned), imported);
        QVERIFY(!record().isUnsaved(Kind::AreaKind, sectioned));
    }
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
}

void TestMainWindowRecord::projectSavedWithoutAModelOpensAgain_data()
{
    QTest::addColumn<bool>("open");
    // 0: the window that saved it, 1: one started afresh, 2: one with a model chosen.
    QTest::addColumn<int>("where");

    QTest::newRow("open, same window") << true << 0;
    QTest::newRow("import, same window") << false << 0;
    QTest::newRow("open, after a restart") << true << 1;
    QTest::newRow("import, after a restart") << false << 1;
    QTest::newRow("open, window of a model") << true << 2;
    QTest::newRow("import, window of a model") << false << 2;
}

// A project saved while the window had no sensor model yet named the model "Not set", and opening
// or importing it was refused as a project of an unsupported model: what the program had saved
// for the user could not be had again.
void TestMainWindowRecord::projectSavedWithoutAModelOpensAgain()
{
    QFETCH(bool, open);
    QFETCH(int, where);

    const bool restarted = where == 1;
    if (where == 2) {
        startOver();
    }

    m_fixture.boxes = std::make_unique<ScriptedUserDialogs>();
    w().setDialogs(m_fixture.boxes.get());
    // A window just started, with no sensor ever connected and no model chosen.
    std::unique_ptr<MainWindow> first = m_fixture.makeWindow(true);
    std::unique_ptr<MainWindow> second = restarted ? m_fixture.makeWindow(true) : nullptr;
    MainWindow& target = where == 2 ? w() : restarted ? *second : *first;
    const QString held = target.findChild<AreaTableModel*>()->localContent();
    const auto run = [this](MainWindow& window, const char* command, const QString& path) {
        const ProjectRecord& record = window.projectRecord();
        if (record.holdsUnsavedWork(ProjectRecord::AreaKind) ||
            record.holdsUnsavedWork(ProjectRecord::SettingsKind) ||
            record.holdsUnsavedWork(ProjectRecord::MapKind)) {
            m_fixture.boxes->answer(QMessageBox::Ok);
        }
        m_fixture.boxes->answerFileName(path);
        window.findChild<QAction*>(QLatin1String(command))->trigger();
    };
    // As the user of the sequence that found it did: an areas file imported (the window has no
    // areas to take it), then the project saved.
    run(*first, "actionImport", QStringLiteral(SKARNEL_STORAGE_FIXTURES "/one-area.zar"));
    const QString saved = first->findChild<AreaTableModel*>()->localContent();
    const QString path = m_folder.filePath(QStringLiteral("no-model.arax"));
    run(*first, "actionSave_As", path);
    QCOMPARE(m_fixture.texts().constLast(), QStringLiteral("Project is saved successfully."));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file as this and earlier revisions write it: the placeholder in the model's place.
    QVERIFY(file.readAll().contains("\nSensor_model=Not set\n"));

    const int from = m_fixture.boxes->requests().size();
    run(target, open ? "action_Open" : "actionImport", path);
    QStringList boxes;
    for (const ScriptedUserDialogs::Request& box : m_fixture.boxes->requests().mid(from)) {
        if (!box.isFileDialog) {
            boxes << box.text;
        }
    }
    QCOMPARE(boxes, QStringList());
    if (open) {
        QTRY_VERIFY_WITH_TIMEOUT(target.windowTitle().contains(QStringLiteral("no-model.arax")),
                                 ConnectingFixture::kGiveUpMs);
    }
    // A window of a model keeps it, and the file brings no areas to replace its own.
    QCOMPARE(target.findChild<AreaTableModel*>()->localContent(), where == 2 ? held : saved);
    if (open && where == 2) {
        // What the window kept is in no file: the opened project names the file, but a close
        // would leave the file without the window's areas, settings and map.
        const ProjectRecord& record = target.projectRecord();
        QVERIFY(record.areaRows() > 0);
        QSet<int> inFile;
        QRegularExpressionMatchIterator numbers =
            QRegularExpression(QStringLiteral("(?:^|\n)Area=(\\d+)")).globalMatch(saved);
        while (numbers.hasNext()) {
            inFile.insert(numbers.next().captured(1).toInt());
        }
        QVERIFY(inFile.size() < record.areaRows());
        for (int row = 0; row < record.areaRows(); ++row) {
            QVERIFY2(record.isUnsaved(Kind::AreaKind, row) != inFile.contains(row),
                     qPrintable(QString::number(row)));
        }
        QVERIFY(record.isUnsaved(Kind::SettingsKind));
        QVERIFY(record.isUnsaved(Kind::MapKind));
    }
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    // The shared window gets its boxes back.
    m_fixture.boxes = std::make_unique<ScriptedUserDialogs>();
    w().setDialogs(m_fixture.boxes.get());
}

// A project saved before any sensor model was chosen holds no settings and an empty map. Opened,
// those empty sections were taken as the file's; a connect cut in its read then filled them with
// the model's defaults, still called the file's: changes of the user's, marked, asked about on
// New, and to be written over what the sensor holds.
void TestMainWindowRecord::fileWithoutAModelKeepsNothingAfterACutConnect()
{
    startOver();
    const auto run = [this](MainWindow& window, const char* command, const QString& path) {
        m_fixture.boxes->answerFileName(path);
        window.findChild<QAction*>(QLatin1String(command))->trigger();
    };
    const QString path = m_folder.filePath(QStringLiteral("before-a-model.arax"));
    {
        std::unique_ptr<MainWindow> saving = m_fixture.makeWindow(true);
        run(*saving, "actionImport", QStringLiteral(SKARNEL_STORAGE_FIXTURES "/one-area.zar"));
        run(*saving, "actionSave_As", path);
        QCOMPARE(m_fixture.texts().constLast(), QStringLiteral("Project is saved successfully."));
    }
    // Opened after a restart, in a window that has no model either.
    std::unique_ptr<MainWindow> window = m_fixture.makeWindow(true);
    run(*window, "action_Open", path);
    QTRY_VERIFY_WITH_TIMEOUT(window->windowTitle().contains(path), ConnectingFixture::kGiveUpMs);
    const ProjectRecord& record = window->projectRecord();
    const QList<QByteArray> held = [this] {
        QList<QByteArray> entries;
        m_a.dump(&entries);
        return entries;
    }();

    QVERIFY(m_a.control("cut after 1 AR"));
    const int from = m_fixture.boxes->requests().size();
    ConnectingFixture::connectEthernet(*window, m_a);
    QTRY_VERIFY_WITH_TIMEOUT(!ConnectingFixture::isConnected(*window),
                             ConnectingFixture::kGiveUpMs);
    QVERIFY(m_a.control("clear"));
    QVERIFY2(boxesSince(from).join(QLatin1Char('\n')).contains(QStringLiteral("link")),
             qPrintable(boxesSince(from).join(QLatin1Char('\n'))));
    // The model's settings and map are what the window shows now, and no one's work.
    QVERIFY(!record.windowCopy(Kind::SettingsKind).isEmpty());
    const std::pair<Kind, const char*> sections[] = {{Kind::SettingsKind, "settings"},
                                                     {Kind::MapKind, "map"}};
    for (const auto& [kind, name] : sections) {
        QVERIFY2(record.origin(kind) == ProjectRecord::Origin::Defaults, name);
        QVERIFY2(!record.differsFromSensor(kind), name);
        QVERIFY2(!record.holdsUnsavedWork(kind), name);
    }
    // Still the opened project, under its file's name.
    QVERIFY(window->windowTitle().contains(path));
    QVERIFY(!record.mayReplaceOnConnect());

    // A New asks about none of them.
    const int beforeNew = m_fixture.boxes->requests().size();
    QAction* product = nullptr;
    for (QAction* each : window->findChild<QMenu*>(QStringLiteral("menu_New"))->actions()) {
        if (each->text().startsWith(kProduct)) {
            product = each;
        }
    }
    QVERIFY(product);
    product->trigger();
    for (const QString& text : boxesSince(beforeNew)) {
        QVERIFY2(!text.contains(QStringLiteral("- Sensor Settings")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("- Area Input Mapping")), qPrintable(text));
    }
    // Nothing reached the sensor; only its clock went on.
    QList<QByteArray> after;
    QVERIFY(m_a.dump(&after));
    const auto kept = [](QList<QByteArray> entries) {
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [](const QByteArray& entry) {
                                         return entry.startsWith("parameter system_date_time=");
                                     }),
                      entries.end());
        return entries;
    };
    QCOMPARE(kept(after), kept(held));
    QVERIFY(!hasRequest(requestsOf(m_a), "CW"));
    window.reset();
    m_fixture.boxes = std::make_unique<ScriptedUserDialogs>();
    w().setDialogs(m_fixture.boxes.get());
}

bool TestMainWindowRecord::sendAsAnotherProgram(EmulatorProcess& emulator,
                                                const QList<QByteArray>& commands)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), emulator.port());
    if (!socket.waitForConnected(5000)) {
        return false;
    }
    for (const QByteArray& command : commands) {
        socket.write(QZelLAProtocol::buildFrame(command));
        QByteArray reply;
        while (!reply.endsWith('\n')) {
            if (!socket.waitForReadyRead(5000)) {
                return false;
            }
            reply += socket.readAll();
        }
        if (!reply.startsWith('#' + command.left(2) + "00")) {
            qWarning() << "the sensor answered" << reply;
            return false;
        }
    }
    socket.disconnectFromHost();
    return socket.state() == QAbstractSocket::UnconnectedState || socket.waitForDisconnected(5000);
}

bool TestMainWindowRecord::writeAsAnotherProgram(EmulatorProcess& emulator, int row)
{
    // Area 1's first region, put at the address of the area's first region.
    QByteArray packet;
    if (!emulator.regionPacket(1, 0, &packet) || packet.size() < 3) {
        return false;
    }
    packet.replace(0, 2, QByteArray::number(row).rightJustified(2, '0'));
    return sendAsAnotherProgram(emulator, {QByteArray("AW") + packet, QByteArray("AC")});
}

bool TestMainWindowRecord::writeMaskingArcs(EmulatorProcess& emulator, int row)
{
    // Area 1's first region is an arc; a masking arc is written the same way under its own
    // letter.
    QByteArray arc;
    if (!emulator.regionPacket(1, 0, &arc) || arc.size() < 23 || arc.at(22) != 'A') {
        return false;
    }
    QList<QByteArray> commands;
    for (const char region : {'1', '2'}) {
        QByteArray packet = arc;
        packet.replace(0, 3, QByteArray::number(row).rightJustified(2, '0') + region);
        packet[22] = 'C';
        commands << QByteArray("AW") + packet;
    }
    commands << QByteArray("AC");
    return sendAsAnotherProgram(emulator, commands);
}

bool TestMainWindowRecord::delayFirstRegion(EmulatorProcess& emulator, int row)
{
    // The region's parameters come first after its address, its on delay first of them.
    QByteArray packet;
    if (!emulator.regionPacket(row, 0, &packet) || packet.size() < 6) {
        return false;
    }
    packet[5] = '5';
    return sendAsAnotherProgram(emulator, {QByteArray("AW") + packet, QByteArray("AC")});
}

QString TestMainWindowRecord::projectOfOneRegion(const QString& name, int row)
{
    const QString path = m_folder.filePath(name);
    m_fixture.boxes->answerFileName(path);
    action("actionSave_As")->trigger();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QString();
    }
    const QString text = QString::fromUtf8(file.readAll()).trimmed();
    file.close();
    const QString checksum = QStringLiteral("[Checksum]");
    QStringList lines = text.left(text.lastIndexOf(checksum)).split(QLatin1Char('\n'));
    const QString head = QStringLiteral("Area=%1").arg(row);
    const int at = lines.indexOf(QRegularExpression(QStringLiteral("^") + head + "\\b.*"));
    if (at < 0 || !lines.value(at + 1).contains(QStringLiteral(":Id=0:"))) {
        return QString();
    }
    while (lines.value(at + 2).startsWith(QStringLiteral("Type="))) {
        lines.removeAt(at + 2);
    }
    const QString body = lines.join(QLatin1Char('\n')) + checksum + QLatin1Char('\n');
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return QString();
    }
    file.write(body.toUtf8() + QZelLAProtocol::checksum(body.toLatin1()));
    return path;
}

// A new project written to a sensor, which takes all of it but its output-demo areas, is still a
// project the program made: nothing of it was loaded, typed or saved, what the sensor took is on
// the sensor, and what it did not take is what a new project holds. The next sensor's values
// replace it on connect without a question, and nothing is written to that sensor.
void TestMainWindowRecord::writtenNewProjectStaysTheProgramsOwn()
{
    startOver();
    QVERIFY(connectTo(m_a));
    newProject();
    const QString made = areas().localContent(kProjectArea);
    QVERIFY(made != areas().remoteContent(kProjectArea));
    m_fixture.boxes->answer(QMessageBox::Yes);
    action("actionWrite")->trigger();
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    QVERIFY(hasRequest(requestsOf(m_a), "AW030"));
    QVERIFY(m_fixture.boxes->requests().constLast().text.startsWith(
        QStringLiteral("The sensor does not take these areas; they were not written: Areas 1")));
    for (int row = 0; row < areas().rowCount(); ++row) {
        QCOMPARE(record().origin(Kind::AreaKind, row), ProjectRecord::Origin::Defaults);
    }
    QVERIFY(areas().localContent(1) != areas().remoteContent(1));
    QVERIFY(record().mayReplaceOnConnect());
    QVERIFY(disconnect());

    // Sensor B was never written: its areas replace the new project's, unasked.
    const int shown = m_fixture.boxes->requests().size();
    QVERIFY(connectTo(m_b));
    QCOMPARE(boxesSince(shown), QStringList());
    for (int row = 1; row < areas().rowCount(); ++row) {
        QCOMPARE(areas().localContent(row), areas().remoteContent(row));
    }
    QVERIFY(areas().localContent(kProjectArea) != made);
    QCOMPARE(record().origin(Kind::AreaKind, 1), ProjectRecord::Origin::Sensor);
    const QList<QByteArray> sent = requestsOf(m_b);
    QVERIFY(hasRequest(sent, "AR030"));
    QVERIFY(!hasRequest(sent, "AW"));
    QVERIFY(!hasRequest(sent, "CW"));
    QVERIFY(disconnect());
}

// A project kept against a sensor on connect left its output-demo areas, which that sensor does
// not take, as the other sensor's copies: a Read All then replaced them without a question,
// though no sensor and no file held them any more. They are the user's now: asked about before
// a read replaces them, and kept through the next connect.
void TestMainWindowRecord::keptProjectKeepsItsOutputDemoAreas()
{
    // Another sensor of the model, whose output-demo area 1 holds a wider arc.
    const QString model = ConnectingFixture::modelWith(
        QStringLiteral(SKARNEL_EMULATOR_MODELS "/full.json"),
        "0000000000000000000A03E800000002BF20", "0000000000000000000A05DC00000002BF20", m_folder,
        QStringLiteral("other-demo.json"));
    QVERIFY(!model.isEmpty());
    EmulatorProcess other;
    QVERIFY(ConnectingFixture::startEmulator(other, EmulatorProcess::Tcp, {}, model));
    // Let go before the sensor goes, whatever the case found.
    const auto letGo = qScopeGuard([this] { disconnect(); });
    const QList<QByteArray> othersArea = regionsHeld(other, 1);
    startOver();
    QVERIFY(connectTo(m_a));
    const QString fromA = areas().localContent(1);
    drawArc(kProjectArea);
    QVERIFY(disconnect());

    // The user keeps the project against the other sensor's.
    int shown = m_fixture.boxes->requests().size();
    m_fixture.boxes->answer(QMessageBox::No);
    QVERIFY(connectTo(other));
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    QVERIFY(
        boxesSince(shown).value(0).startsWith(QStringLiteral("Your current project has changes.")));
    QCOMPARE(areas().localContent(1), fromA);
    QVERIFY(record().sensorCopy(Kind::AreaKind, 1) != fromA);
    // Area 1 is the user's now; as the sensor does not take it, it is no change pending for it.
    QCOMPARE(record().origin(Kind::AreaKind, 1), ProjectRecord::Origin::User);
    QVERIFY(!record().differsFromSensor(Kind::AreaKind, 1));
    QVERIFY(record().holdsUnsavedWork(Kind::AreaKind));
    QVERIFY(!record().mayReplaceOnConnect());

    // Write All gives the sensor the arc, not area 1.
    requestsOf(other);
    m_fixture.boxes->answer(QMessageBox::Yes);
    action("actionWrite")->trigger();
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    QList<QByteArray> sent = requestsOf(other);
    QVERIFY(hasRequest(sent, "AW030"));
    QVERIFY(!hasRequest(sent, "AW01"));
    QCOMPARE(regionsHeld(other, 1), othersArea);

    // A Read All asks before it replaces area 1; Cancel keeps it and reads nothing.
    shown = m_fixture.boxes->requests().size();
    m_fixture.boxes->answer(QMessageBox::Cancel);
    action("actionRead")->trigger();
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    QCOMPARE(boxesSince(shown).value(0),
             QStringLiteral("The current project has been modified.\nThe following sections are "
                            "changed:\n\n- Area Settings"));
    QVERIFY(!hasRequest(requestsOf(other), "AR"));
    QCOMPARE(areas().localContent(1), fromA);

    // Connected again, the sensor holds the rest of the project: area 1 stays the user's.
    QVERIFY(disconnect());
    shown = m_fixture.boxes->requests().size();
    QVERIFY(connectTo(other));
    QCOMPARE(boxesSince(shown), QStringList());
    QCOMPARE(areas().localContent(1), fromA);
    QCOMPARE(record().origin(Kind::AreaKind, 1), ProjectRecord::Origin::User);
    QVERIFY(!hasRequest(requestsOf(other), "AW"));
    QCOMPARE(regionsHeld(other, 1), othersArea);
    QVERIFY(disconnect());
}

void TestMainWindowRecord::readAllCutInTheSettingsTakesNothing_data()
{
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<QString>("cause");
    QTest::newRow("cancelled") << true << QStringLiteral("it was cancelled");
    QTest::newRow("link lost") << false << QStringLiteral("the link to the sensor was lost");
}

// A Read All cut short while it read the settings took every area it had read and each setting
// read before the cut, while one cut in the area read takes none: the window showed half the
// sensor's project. Cut anywhere, it takes nothing and says so; what it read stands as what the
// sensor holds, against which the window's own copies are marked.
void TestMainWindowRecord::readAllCutInTheSettingsTakesNothing()
{
    QFETCH(bool, cancelled);
    QFETCH(QString, cause);
    startOver();
    QVERIFY(connectTo(m_a));
    QByteArray sensorsName;
    QVERIFY(m_a.parameter("sensor_name", &sensorsName));
    const QString sensorsArea = areas().remoteContent(kProjectArea);
    drawArc(kProjectArea);
    typeSensorName(kProjectName);
    const auto windowAreas = [this] {
        QStringList texts;
        for (int row = 0; row < areas().rowCount(); ++row) {
            texts << areas().localContent(row);
        }
        return texts;
    };
    const QStringList before = windowAreas();
    const QString settingsBefore = record().windowCopy(Kind::SettingsKind);

    // The first setting comes; the read stops at the second.
    std::vector<std::unique_ptr<CancelAfterSent>> cancels;
    QObject releaser;
    if (cancelled) {
        QVERIFY(m_a.control("hold CRsensor_name"));
        for (QWidget* widget : QApplication::allWidgets()) {
            if (auto* overlay = qobject_cast<OperationProgress*>(widget)) {
                cancels.push_back(std::make_unique<CancelAfterSent>(
                    overlay, ConnectingFixture::link(w()), "#CRsensor_name"));
                connect(overlay, &OperationProgress::operationCanceled, &releaser,
                        [this] { QVERIFY(m_a.control("release")); });
            }
        }
    } else {
        QVERIFY(m_a.control("cut after 2 CR"));
    }
    requestsOf(m_a);
    m_fixture.boxes->answer(QMessageBox::Ok);
    QStringList behindBox;
    QString settingsBehindBox;
    m_fixture.boxes->whileShown = [&](const ScriptedUserDialogs::Request& box) {
        if (box.text.startsWith(QStringLiteral("Reading the sensor settings stopped"))) {
            behindBox = windowAreas();
            settingsBehindBox = record().windowCopy(Kind::SettingsKind);
        }
    };
    action("actionRead")->trigger();
    m_fixture.boxes->whileShown = nullptr;
    QVERIFY(m_a.control("clear"));
    QVERIFY(!cancelled || std::any_of(cancels.begin(), cancels.end(),
                                      [](const auto& cancel) { return cancel->pressed; }));
    const QStringList boxes = boxesSince(0).filter(QStringLiteral("stopped"));
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.constFirst().startsWith(
                 QStringLiteral("Reading the sensor settings stopped: %1.\nRead from the sensor: "
                                "Sensor name.\nNot read: ")
                     .arg(cause)),
             qPrintable(boxes.constFirst()));
    QVERIFY2(boxes.constFirst().endsWith(
                 QStringLiteral(".\nThe window keeps its areas and settings as they were.\nNot "
                                "read either: the area input map.")),
             qPrintable(boxes.constFirst()));

    // What the box says the window kept, it shows behind the box and after it.
    QCOMPARE(behindBox, before);
    QCOMPARE(settingsBehindBox, settingsBefore);
    QCOMPARE(windowAreas(), before);
    QCOMPARE(record().windowCopy(Kind::SettingsKind), settingsBefore);
    // What was read is the sensor's copy, against which the user's edits are marked.
    QCOMPARE(areas().remoteContent(kProjectArea), sensorsArea);
    QVERIFY(record().differsFromSensor(Kind::AreaKind, kProjectArea));
    QVERIFY(areas().isAreaChanged(kProjectArea));
    QCOMPARE(record().origin(Kind::AreaKind, kProjectArea), ProjectRecord::Origin::User);
    QVERIFY(!record().differsFromSensor(Kind::AreaKind, kProjectArea + 1));
    QVERIFY(record().differsFromSensor(Kind::SettingsKind));
    QCOMPARE(record().origin(Kind::SettingsKind), ProjectRecord::Origin::User);
    QVERIFY(record().holdsUnsavedWork(Kind::SettingsKind));
    // Nothing was written to the sensor, and it holds what it held.
    const QList<QByteArray> requests = requestsOf(m_a);
    QVERIFY(hasRequest(requests, "AR"));
    QVERIFY(!hasRequest(requests, "AW"));
    QVERIFY(!hasRequest(requests, "CW"));
    QVERIFY(!hasRequest(requests, "MR"));
    QByteArray held;
    QVERIFY(m_a.parameter("sensor_name", &held));
    QCOMPARE(held, sensorsName);
    QVERIFY(disconnect());
    // A new project holds nothing the box said was kept: it is the program's own again, which
    // the next sensor's values replace without a question.
    newProject();
}

void TestMainWindowRecord::importOfFewerRegionsIsWrittenWhole_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::newRow("areas file of the sibling tool") << QStringLiteral("zar");
    QTest::newRow("project file") << QStringLiteral("arax");
}

// An area file that gives an area fewer regions than the sensor has: the window showed that one
// region, the sensor's copy in the window lost its other regions too, and Write All wrote the one
// region, leaving the sensor's own behind it. The import gives the area the sensor's number of
// regions, as the XML import always did, and Write All leaves the sensor what the window shows.
void TestMainWindowRecord::importOfFewerRegionsIsWrittenWhole()
{
    QFETCH(QString, suffix);
    // Areas 1 and 2 are the sensor's output-demo areas, which it does not take.
    const int row = 3;
    startOver();
    QString file = m_folder.filePath(QStringLiteral("one-region.") + suffix);
    if (suffix == QLatin1String("arax")) {
        file = projectOfOneRegion(QFileInfo(file).fileName(), row);
        QVERIFY(!file.isEmpty());
        newProject();
    } else {
        // Areas 1 and 2 without a region, area 3 with one.
        QFile areasFile(file);
        QVERIFY(areasFile.open(QIODevice::WriteOnly));
        areasFile.write("Name: A\n\n\n1002.5,998.8,1003,1000\n\n");
    }
    QVERIFY(writeMaskingArcs(m_a, row));
    const QList<QByteArray> arcs = regionsHeld(m_a, row);
    QCOMPARE(arcs.size(), 3);
    QVERIFY(connectTo(m_a));
    const QString sensors = areas().remoteContent(row);
    QVERIFY2(sensors.contains(QStringLiteral("\nType=65:Id=2:")), qPrintable(sensors));

    m_fixture.boxes->answerFileName(file);
    action("actionImport")->trigger();
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    const QStringList shown = areas().localContent(row).split(QLatin1Char('\n'));
    QCOMPARE(shown.size(), 1 + 3);
    for (int region = 1; region < 3; ++region) {
        QVERIFY2(shown.at(1 + region).endsWith(QStringLiteral(":Points=0,0")),
                 qPrintable(shown.join(QLatin1Char('\n'))));
    }
    // The sensor's copy is what the sensor holds.
    QCOMPARE(areas().remoteContent(row), sensors);

    requestsOf(m_a);
    m_fixture.boxes->answer(QMessageBox::Yes);
    action("actionWrite")->trigger();
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    const QList<QByteArray> sent = requestsOf(m_a);
    QVERIFY(hasRequest(sent, "AW031"));
    QVERIFY(hasRequest(sent, "AW032"));
    const QList<QByteArray> held = regionsHeld(m_a, row);
    QCOMPARE(held.size(), 3);
    for (int region = 1; region < 3; ++region) {
        QVERIFY2(held.at(region) != arcs.at(region), held.at(region).constData());
    }
    // Read back, the sensor's area is what the window shows.
    QVERIFY(!record().differsFromSensor(ProjectRecord::AreaKind, row));
    QCOMPARE(areas().remoteContent(row), areas().localContent(row));
    QVERIFY(disconnect());
}

void TestMainWindowRecord::offlineEditOfAnAreaAnotherProgramChanged_data()
{
    QTest::addColumn<bool>("readBefore");
    QTest::addColumn<int>("answer");
    QTest::newRow("read before, No keeps the edit") << true << int(QMessageBox::No);
    QTest::newRow("read before, Yes takes the sensor's area") << true << int(QMessageBox::Yes);
    QTest::newRow("never connected, No keeps the edit") << false << int(QMessageBox::No);
}

// An area edited without a sensor, which another program meanwhile changed on the sensor, is
// the user's: the connect asks before the sensor's area replaces it, and writes nothing itself.
void TestMainWindowRecord::offlineEditOfAnAreaAnotherProgramChanged()
{
    QFETCH(bool, readBefore);
    QFETCH(int, answer);
    startOver();
    if (readBefore) {
        QVERIFY(connectTo(m_a));
        QVERIFY(disconnect());
    }
    drawArc(kProjectArea);
    const QString edited = areas().localContent(kProjectArea);
    const QList<QByteArray> before = regionsHeld(m_a, kProjectArea);
    QVERIFY(writeAsAnotherProgram(m_a, kProjectArea));
    const QList<QByteArray> other = regionsHeld(m_a, kProjectArea);
    QVERIFY(other != before);
    requestsOf(m_a);

    const int shown = m_fixture.boxes->requests().size();
    m_fixture.boxes->answer(QMessageBox::StandardButton(answer));
    QVERIFY(connectTo(m_a));
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    const QStringList boxes = boxesSince(shown);
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.constFirst().startsWith(QStringLiteral("Your current project has changes.")),
             qPrintable(boxes.constFirst()));
    QVERIFY2(listsSection(boxes.constFirst(), QStringLiteral("- Area Settings")),
             qPrintable(boxes.constFirst()));
    const QString held = record().sensorCopy(ProjectRecord::AreaKind, kProjectArea);
    QVERIFY(!held.isEmpty());
    QVERIFY(held != edited);
    if (answer == QMessageBox::No) {
        QCOMPARE(areas().localContent(kProjectArea), edited);
        QVERIFY(areas().isAreaChanged(kProjectArea));
        QVERIFY(record().differsFromSensor(ProjectRecord::AreaKind, kProjectArea));
    } else {
        QCOMPARE(areas().localContent(kProjectArea), held);
        QVERIFY(!record().differsFromSensor(ProjectRecord::AreaKind, kProjectArea));
    }
    // Nothing was written: the sensor holds the other program's area.
    const QList<QByteArray> sent = requestsOf(m_a);
    QVERIFY(!hasRequest(sent, "AW"));
    QVERIFY(!hasRequest(sent, "AC"));
    QCOMPARE(regionsHeld(m_a, kProjectArea), other);
}

void TestMainWindowRecord::commitAnswerLost_data()
{
    QTest::addColumn<QByteArray>("fault");
    QTest::newRow("link cut at the commit") << QByteArray("cut after 1 AC");
    QTest::newRow("commit answer never comes") << QByteArray("hold AC");
}

// A Write All whose commit went out and whose verdict never came left the areas it wrote as
// neither the sensor's nor in doubt.
void TestMainWindowRecord::commitAnswerLost()
{
    QFETCH(QByteArray, fault);
    startOver();
    QVERIFY(connectTo(m_a));
    for (int row = 3; row <= 4; ++row) {
        drawArc(row);
    }
    const QString written = areas().localContent(3);
    const QList<QByteArray> before = regionsHeld(m_a, 3);
    requestsOf(m_a);
    QVERIFY(m_a.control(fault));
    const int shown = m_fixture.boxes->requests().size();
    m_fixture.boxes->answer(QMessageBox::Yes);
    // The write's progress panel stood at 100% behind the stop's box and after it, as if the
    // write went on.
    QStringList behindBox{QStringLiteral("no box")};
    m_fixture.boxes->whileShown = [&](const ScriptedUserDialogs::Request& box) {
        if (box.text.startsWith(QStringLiteral("Writing the areas stopped"))) {
            behindBox = progressShown();
        }
    };
    QVERIFY(action("actionWrite")->isEnabled());
    action("actionWrite")->trigger();
    m_fixture.boxes->whileShown = nullptr;
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    QVERIFY(m_a.control("clear"));
    const QStringList boxes = boxesSince(shown);
    QVERIFY2(boxes.constLast().contains(QStringLiteral("its verdict on the commit did not come")),
             qPrintable(boxes.join(QLatin1Char('|'))));
    QCOMPARE(behindBox, QStringList());
    QCOMPARE(progressShown(), QStringList());
    QVERIFY(!action("actionWrite")->isEnabled());
    QVERIFY(!action("actionRead")->isEnabled());
    QList<QByteArray> sent = requestsOf(m_a);
    QVERIFY(hasRequest(sent, "AW030"));
    QVERIFY(hasRequest(sent, "AC"));
    const QList<QByteArray> held = regionsHeld(m_a, 3);
    QVERIFY(held != before);
    // Whether the sensor keeps them is not known: in doubt, still the user's changes.
    QCOMPARE(areas().localContent(3), written);
    for (int row = 3; row <= 4; ++row) {
        QVERIFY(areas().hasAreaError(row));
        QVERIFY(areas().isAreaChanged(row));
        QVERIFY(record().differsFromSensor(ProjectRecord::AreaKind, row));
        QCOMPARE(record().origin(ProjectRecord::AreaKind, row), ProjectRecord::Origin::User);
    }

    // Connected again without a read, the next Write All writes them again and commits them.
    QTRY_VERIFY_WITH_TIMEOUT(!ConnectingFixture::isConnected(w()), ConnectingFixture::kGiveUpMs);
    m_fixture.platform.connectChord->held = true;
    const bool connected = connectTo(m_a);
    m_fixture.platform.connectChord->held = false;
    QVERIFY(connected);
    QVERIFY(areas().hasAreaError(3));
    requestsOf(m_a);
    const int again = m_fixture.boxes->requests().size();
    m_fixture.boxes->answer(QMessageBox::Yes);
    QVERIFY(action("actionWrite")->isEnabled());
    action("actionWrite")->trigger();
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    QCOMPARE(boxesSince(again).filter(QStringLiteral("in sync")), QStringList());
    sent = requestsOf(m_a);
    QVERIFY(hasRequest(sent, "AW030"));
    QVERIFY(hasRequest(sent, "AW040"));
    QVERIFY(hasRequest(sent, "AC"));
    QCOMPARE(regionsHeld(m_a, 3), held);
    for (int row = 3; row <= 4; ++row) {
        QVERIFY(!areas().hasAreaError(row));
        QVERIFY(!areas().isAreaChanged(row));
        QVERIFY(!record().differsFromSensor(ProjectRecord::AreaKind, row));
    }
}

void TestMainWindowRecord::areaListImportSaysWhatItDropped_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("one area, .zar") << QStringLiteral(SKARNEL_STORAGE_FIXTURES "/one-area.zar");
    QTest::newRow("two areas, .ara") << QStringLiteral(SKARNEL_STORAGE_FIXTURES "/two-areas.ara");
}

// An area list holds no settings: imported after the user agreed to discard the edited ones,
// it gave them up as agreed and said nothing of it, where an XML file without settings says so.
void TestMainWindowRecord::areaListImportSaysWhatItDropped()
{
    QFETCH(QString, file);
    startOver();
    QVERIFY(connectTo(m_a));
    QByteArray sensorsName;
    QVERIFY(m_a.parameter("sensor_name", &sensorsName));
    const QString sensors = record().windowCopy(Kind::SettingsKind);
    typeSensorName(kProjectName);
    QVERIFY(record().windowCopy(Kind::SettingsKind) != sensors);
    requestsOf(m_a);

    const int shown = m_fixture.boxes->requests().size();
    m_fixture.boxes->answer(QMessageBox::Ok);
    m_fixture.boxes->answerFileName(file);
    action("actionImport")->trigger();
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    QCOMPARE(
        boxesSince(shown).filter(QStringLiteral("The current project has been modified.")).size(),
        1);
    const ScriptedUserDialogs::Request box = m_fixture.boxes->requests().constLast();
    QCOMPARE(box.kind, UserDialogs::Information);
    QCOMPARE(box.text, QStringLiteral("Project is imported."));
    QCOMPARE(box.informativeText,
             QStringLiteral("The file carried no sensor settings: the changes to them were "
                            "discarded, as agreed."));
    // As said: the edit is gone, the settings are the sensor's, which holds what it held.
    QCOMPARE(record().windowCopy(Kind::SettingsKind), sensors);
    QVERIFY(!record().differsFromSensor(Kind::SettingsKind));
    QVERIFY(!hasRequest(requestsOf(m_a), "CW"));
    QByteArray held;
    QVERIFY(m_a.parameter("sensor_name", &held));
    QCOMPARE(held, sensorsName);
    QVERIFY(disconnect());
}

// A new project whose Write All the link cut short holds nothing of the user's: the next sensor
// connected asked whether to replace it, where after a completed write it is replaced unasked.
void TestMainWindowRecord::cutWriteOfANewProjectStaysTheProgramsOwn()
{
    startOver();
    QVERIFY(connectTo(m_a));
    newProject();
    const QString made = areas().localContent(kProjectArea);
    QVERIFY(made != areas().remoteContent(kProjectArea));
    QVERIFY(m_a.control("cut write 2"));
    requestsOf(m_a);
    const int shown = m_fixture.boxes->requests().size();
    m_fixture.boxes->answer(QMessageBox::Yes);
    action("actionWrite")->trigger();
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    QVERIFY(m_a.control("clear"));
    QVERIFY2(boxesSince(shown).filter(QStringLiteral("Writing the areas stopped")).size() == 1,
             qPrintable(boxesSince(shown).join(QLatin1Char('|'))));
    QVERIFY(hasRequest(requestsOf(m_a), "AW030"));
    QVERIFY(!regionsHeld(m_a, kProjectArea).isEmpty());
    QVERIFY(record().mayReplaceOnConnect());
    QVERIFY(disconnect());

    // Sensor B was never written: its areas replace the new project's, unasked.
    const int again = m_fixture.boxes->requests().size();
    QVERIFY(connectTo(m_b));
    QCOMPARE(boxesSince(again).filter(QStringLiteral("load all settings")), QStringList());
    QCOMPARE(boxesSince(again).filter(QStringLiteral("Your current project has changes")),
             QStringList());
    for (int row = 1; row < areas().rowCount(); ++row) {
        QCOMPARE(areas().localContent(row), areas().remoteContent(row));
    }
    QCOMPARE(record().origin(Kind::AreaKind, kProjectArea), ProjectRecord::Origin::Sensor);
    const QList<QByteArray> sent = requestsOf(m_b);
    QVERIFY(!hasRequest(sent, "AW"));
    QVERIFY(!hasRequest(sent, "CW"));
    QVERIFY(disconnect());
}

// A Read All cut in the map read said the window keeps its settings, while behind its box the
// settings page still showed the values read from the sensor, given back only once it closed.
void TestMainWindowRecord::readAllCutInTheMapKeepsTheSettingsBehindItsBox()
{
    startOver();
    QVERIFY(connectTo(m_a));
    QByteArray sensorsName;
    QVERIFY(m_a.parameter("sensor_name", &sensorsName));
    typeSensorName(kProjectName);
    const QString settingsBefore = record().windowCopy(Kind::SettingsKind);
    QVERIFY(m_a.control("cut after 1 MR"));
    requestsOf(m_a);
    m_fixture.boxes->answer(QMessageBox::Ok);
    QString settingsBehindBox;
    m_fixture.boxes->whileShown = [&](const ScriptedUserDialogs::Request& box) {
        if (box.text.startsWith(QStringLiteral("Reading the area input map stopped"))) {
            settingsBehindBox = record().windowCopy(Kind::SettingsKind);
        }
    };
    action("actionRead")->trigger();
    m_fixture.boxes->whileShown = nullptr;
    QVERIFY(m_a.control("clear"));
    const QStringList boxes = boxesSince(0).filter(QStringLiteral("stopped"));
    QCOMPARE(boxes, QStringList{QStringLiteral(
                        "Reading the area input map stopped: the link to the sensor was lost.\nThe "
                        "window keeps its areas, settings and area input map as they were.")});
    QCOMPARE(settingsBehindBox, settingsBefore);
    QCOMPARE(record().windowCopy(Kind::SettingsKind), settingsBefore);
    QVERIFY(record().differsFromSensor(Kind::SettingsKind));
    const QList<QByteArray> requests = requestsOf(m_a);
    QVERIFY(hasRequest(requests, "CR"));
    QVERIFY(hasRequest(requests, "MR"));
    QVERIFY(!hasRequest(requests, "CW"));
    QByteArray held;
    QVERIFY(m_a.parameter("sensor_name", &held));
    QCOMPARE(held, sensorsName);
    QVERIFY(disconnect());
}

void TestMainWindowRecord::allCutAtItsFirstRequestSaysSo_data()
{
    QTest::addColumn<bool>("write");
    QTest::addColumn<bool>("edited");
    // The sensor's output-demo areas turned: the window's differ, though the sensor takes none.
    QTest::addColumn<bool>("turned");
    QTest::addColumn<bool>("japanese");
    // The sensor goes silent while Write All's question is open, rather than the link being cut
    // at the first request: what the status bar says of it then. Empty: the link is cut.
    QTest::addColumn<QString>("status");
    // The boxes from the press on; a question by its first line.
    QTest::addColumn<QStringList>("boxes");
    const QString lost = QStringLiteral("the link to the sensor was lost");
    const QString asked = QStringLiteral("You are going to modify the content of the sensor.");
    const QString notTaken = QStringLiteral(
        "The sensor does not take these areas; they were not written: Areas 1-2 (output "
        "demo).\nThe window and the project keep them as they are; they are not counted as "
        "changes for the sensor.");
    QTest::newRow("Read All")
        << false << true << false << false << QString()
        << QStringList{QStringLiteral("Reading all settings from the sensor stopped: %1.\nNot "
                                      "read: the areas, the sensor settings, and the area input "
                                      "map.\nThe window keeps its areas, settings and area input "
                                      "map as they were.")
                           .arg(lost)};
    QTest::newRow("Write All of edits")
        << true << true << false << false << QString()
        << QStringList{asked,
                       QStringLiteral("Writing the areas stopped: %1.\nTaken by the sensor: "
                                      "none.\nNot written: Area %2.\nNot written either: the "
                                      "sensor settings.")
                           .arg(lost)
                           .arg(kProjectArea)};
    // The question whether to write a project in sync with the sensor was asked of a sensor
    // already gone, and its No ended the write without a word. Unasked, what its Yes would have
    // written is named: "none" read as if all had been.
    QTest::newRow("Write All in sync")
        << true << false << false << false << QString()
        << QStringList{QStringLiteral("Writing the areas stopped: %1.\nTaken by the sensor: "
                                      "none.\nNot written: Areas %2 to 31.")
                           .arg(lost)
                           .arg(kProjectArea)};
    // Nothing was to be written nor asked about: "none" taken and "none" not written read as if
    // all had been.
    QTest::newRow("Write All of output demos only")
        << true << false << true << false << QString()
        << QStringList{
               QStringLiteral("Writing the areas stopped: %1.\nNo area was to be written.\n")
                   .arg(lost) +
               notTaken};
    // The link went before the write began: the box said "Not written: the areas", and that the
    // link was lost where the status bar said the sensor stopped answering.
    const QString silent =
        QStringLiteral(
            "Writing all settings to the sensor stopped: the sensor stopped answering.\nNot "
            "written: Area %1 and the sensor settings.")
            .arg(kProjectArea);
    const QString silentStatus = QStringLiteral("The sensor stopped answering");
    QTest::newRow("Write All of edits, silent while asked")
        << true << true << false << false << silentStatus << QStringList{asked, silent};
    QTest::newRow("Write All of edits and output demos, silent while asked")
        << true << true << true << false << silentStatus
        << QStringList{asked, silent + QLatin1Char('\n') + notTaken};
    QTest::newRow("Write All of edits, silent while asked, in Japanese")
        << true << true << false << true << QStringLiteral("センサが応答しません")
        << QStringList{QStringLiteral("センサの内容を変更しようとしています。"),
                       QStringLiteral("センサへのすべての設定の書き込みを中断しました: センサが応答"
                                      "しなくなりました。\n書き込まれなかったもの: エリア %1、"
                                      "センサ設定。")
                           .arg(kProjectArea)};
}

// Read All and Write All stop the live scan before their first exchange: a link lost there ended
// them without a word, and the reconnect's question that followed was all the user saw of them.
void TestMainWindowRecord::allCutAtItsFirstRequestSaysSo()
{
    QFETCH(bool, write);
    QFETCH(bool, edited);
    QFETCH(bool, turned);
    QFETCH(bool, japanese);
    QFETCH(QString, status);
    QFETCH(QStringList, boxes);
    const bool silentWhileAsked = !status.isEmpty();
    startOver();
    QVERIFY(connectTo(m_a));
    if (edited) {
        drawArc(kProjectArea);
        typeSensorName(kProjectName);
    }
    if (turned) {
        rotateAll();
    }
    setJapanese(japanese);
    const auto backToEnglish = qScopeGuard([this] { setJapanese(false); });
    const QString areaBefore = areas().localContent(kProjectArea);
    const QString settingsBefore = record().windowCopy(Kind::SettingsKind);
    // What the sensor keeps, but for its clock, which runs on.
    const auto kept = [this] {
        QList<QByteArray> entries;
        if (!m_a.dump(&entries)) {
            return QList<QByteArray>{QByteArrayLiteral("no answer")};
        }
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [](const QByteArray& entry) {
                                         return entry.startsWith("parameter system_date_time=");
                                     }),
                      entries.end());
        return entries;
    };
    const QList<QByteArray> held = kept();
    requestsOf(m_a);
    // What the status bar says as the stop's box shows.
    QString statusBehindStop;
    if (silentWhileAsked) {
        m_fixture.boxes->whileShown = [this, &asked = boxes.constFirst(),
                                       &statusBehindStop](const ScriptedUserDialogs::Request& box) {
            if (box.text.startsWith(asked)) {
                // The user reads the question a while: the window finds the sensor gone, and
                // its status bar says so.
                QVERIFY(m_a.control("silent on"));
                QVERIFY(QTest::qWaitFor(
                    [this] {
                        return !ConnectingFixture::isConnected(w()) &&
                               !w().linkLossText().isEmpty();
                    },
                    ConnectingFixture::kGiveUpMs));
                return;
            }
            QStringList shown;
            for (const QLabel* label : w().statusBar()->findChildren<QLabel*>()) {
                if (label->isVisible() && !label->text().isEmpty()) {
                    shown << label->text();
                }
            }
            statusBehindStop = shown.join(QLatin1Char('|'));
        };
    } else {
        QVERIFY(m_a.control("cut after 1"));
    }
    if (write && edited) {
        m_fixture.boxes->answer(QMessageBox::Yes);
    }
    const int shown = m_fixture.boxes->requests().size();
    QAction* pressed = action(write ? "actionWrite" : "actionRead");
    QVERIFY(pressed->isEnabled());
    pressed->trigger();
    m_fixture.boxes->whileShown = nullptr;
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    QVERIFY(m_a.control("clear"));
    if (silentWhileAsked) {
        // The box names the cause the status bar names.
        QVERIFY2(statusBehindStop.contains(status), qPrintable(statusBehindStop));
    }
    QStringList told = boxesSince(shown).mid(0, boxes.size());
    if (boxes.size() > 1 && !told.isEmpty()) {
        told.first() = told.first().section(QLatin1Char('\n'), 0, 0);
    }
    QCOMPARE(told, boxes);
    QCOMPARE(m_fixture.boxes->requests().at(shown + boxes.size() - 1).kind, UserDialogs::Critical);
    // The window shows what it showed, and the sensor holds what it held.
    QCOMPARE(areas().localContent(kProjectArea), areaBefore);
    QCOMPARE(record().windowCopy(Kind::SettingsKind), settingsBefore);
    QCOMPARE(record().differsFromSensor(Kind::AreaKind, kProjectArea), edited);
    QCOMPARE(record().differsFromSensor(Kind::SettingsKind), edited);
    const QList<QByteArray> sent = requestsOf(m_a);
    QVERIFY(!hasRequest(sent, "AR"));
    QVERIFY(!hasRequest(sent, "AW"));
    QVERIFY(!hasRequest(sent, "CW"));
    QCOMPARE(kept(), held);
    QVERIFY(!ConnectingFixture::isConnected(w()));
}

// A commit the sensor refused was told over the write's progress panel, still at 100%.
void TestMainWindowRecord::refusedCommitTakesItsProgressDown()
{
    startOver();
    QVERIFY(connectTo(m_a));
    drawArc(kProjectArea);
    QVERIFY(m_a.control(QByteArray("reject ") + QByteArray::number(kProjectArea) + " 1"));
    requestsOf(m_a);
    m_fixture.boxes->answer(QMessageBox::Yes);
    QStringList behindBox{QStringLiteral("no box")};
    m_fixture.boxes->whileShown = [&](const ScriptedUserDialogs::Request& box) {
        if (box.text.startsWith(QStringLiteral("Area writing had errors."))) {
            behindBox = progressShown();
        }
    };
    action("actionWrite")->trigger();
    m_fixture.boxes->whileShown = nullptr;
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    QVERIFY(m_a.control("reject off"));
    QCOMPARE(behindBox, QStringList());
    QCOMPARE(progressShown(), QStringList());
    QVERIFY(hasRequest(requestsOf(m_a), "AC"));
    QVERIFY(areas().hasAreaError(kProjectArea));
    QVERIFY(record().differsFromSensor(Kind::AreaKind, kProjectArea));
    QVERIFY(action("actionWrite")->isEnabled());
    QVERIFY(disconnect());
}

// A project of the user's met a sensor whose area holds regions of different parameters: the
// connect went per region for them and said so, then per area again when it read the sensor's
// tables once more (its protection lifted), before the user's Yes took the areas. The area taken
// then held its first region's parameters in every region, which the sensor does not hold, and
// the record called it the sensor's all the same: a project holding that area of the user's own
// passed for one a connect may replace without a question, and Write All wrote it over the
// sensor's.
void TestMainWindowRecord::areaTakenOnConnectKeepsItsRegionsParameters()
{
    constexpr int row = 6;
    startOver();
    QVERIFY(delayFirstRegion(m_a, row));
    const QList<QByteArray> held = regionsHeld(m_a, row);
    drawArc(kProjectArea);
    const int shown = m_fixture.boxes->requests().size();
    m_fixture.boxes->answer(QMessageBox::Ok);
    m_fixture.boxes->answer(QMessageBox::Yes);
    QVERIFY(connectTo(m_a));
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    const QStringList boxes = boxesSince(shown);
    QVERIFY2(boxes.size() == 2 && boxes.at(0).contains(QStringLiteral("switched to per Region")) &&
                 boxes.at(1).startsWith(QStringLiteral("Your current project has changes.")),
             qPrintable(boxes.join(QStringLiteral(" | "))));

    // The window holds the sensor's area, each region with its own parameters.
    QVERIFY(!areas().localParameterGlobal());
    const QString taken = areas().localContent(row);
    QCOMPARE(taken, areas().remoteContent(row));
    QVERIFY2(taken.contains(QStringLiteral("Id=0:OnDelay=5:")) &&
                 taken.contains(QStringLiteral("Id=1:OnDelay=0:")),
             qPrintable(taken));
    QVERIFY(!areas().isAreaChanged(row));
    for (int each = 1; each < areas().rowCount(); ++each) {
        QCOMPARE(record().origin(ProjectRecord::AreaKind, each), ProjectRecord::Origin::Sensor);
        QCOMPARE(record().windowCopy(ProjectRecord::AreaKind, each),
                 record().sensorCopy(ProjectRecord::AreaKind, each));
    }
    QVERIFY(!record().anyDiffersFromSensor(ProjectRecord::AreaKind));

    // Nothing is to be written: the sensor keeps its area as it was.
    requestsOf(m_a);
    m_fixture.boxes->answer(QMessageBox::No);
    action("actionWrite")->trigger();
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    QVERIFY2(m_fixture.boxes->requests().constLast().text.startsWith(
                 QStringLiteral("The current project is in sync with the sensor.")),
             qPrintable(m_fixture.boxes->requests().constLast().text));
    QVERIFY(!hasRequest(requestsOf(m_a), "AW"));
    QCOMPARE(regionsHeld(m_a, row), held);
}

void TestMainWindowRecord::commitRefusedAcrossAReconnect_data()
{
    // What has the sensor refuse the commit.
    QTest::addColumn<QByteArray>("refusal");
    // Whether the user presses Cancel while the commit is under way.
    QTest::addColumn<bool>("cancelled");
    // The areas left marked: the sensor's failure string names area 3 alone, and a Cancel
    // leaves it unasked.
    QTest::addColumn<QList<int>>("refused");
    for (const bool cancelled : {false, true}) {
        const char* how = cancelled ? ", under a Cancel" : "";
        QTest::addRow("commit refused%s", how)
            << QByteArray("status AC 54") << cancelled << QList<int>{3, 4};
        QTest::addRow("a region of area 3 refused%s", how)
            << QByteArray("reject 3 1") << cancelled
            << (cancelled ? QList<int>{3, 4} : QList<int>{3});
    }
}

// The sensor refuses the commit, with or without a Cancel pressed under it: the box says so, and
// the sensor keeps areas 3 and 4 as they came, unused. After a disconnect and a connect to the
// same sensor its read gave them back as the window's copies, and the window called the project
// in sync: a Write All answered as offered sent no commit.
void TestMainWindowRecord::commitRefusedAcrossAReconnect()
{
    QFETCH(QByteArray, refusal);
    QFETCH(bool, cancelled);
    QFETCH(QList<int>, refused);
    startOver();
    QVERIFY(connectTo(m_a));
    for (int row = 3; row <= 4; ++row) {
        drawArc(row);
    }
    QVERIFY(m_a.control(refusal));
    std::unique_ptr<CancelAfterSent> cancel;
    QObject releaser;
    if (cancelled) {
        QVERIFY(m_a.control("hold AC"));
        cancel = cancelOnceSent("#AC", &releaser);
    }
    requestsOf(m_a);
    int shown = m_fixture.boxes->requests().size();
    m_fixture.boxes->answer(QMessageBox::Yes);
    action("actionWrite")->trigger();
    QVERIFY(!cancel || cancel->pressed);
    cancel.reset();
    QVERIFY(m_a.control("clear"));
    QVERIFY(m_a.control("reject off"));
    QVERIFY(hasRequest(requestsOf(m_a), "AC"));
    const QStringList told = boxesSince(shown);
    QVERIFY2(!told.filter(QStringLiteral("did not confirm the commit")).isEmpty() ||
                 !told.filter(QStringLiteral("writing had errors")).isEmpty(),
             qPrintable(told.join(QLatin1String(" | "))));
    const QList<QByteArray> taken = regionsHeld(m_a, 3);
    QVERIFY(ConnectingFixture::isConnected(w()));

    QVERIFY(disconnect());
    m_fixture.boxes->answer(QMessageBox::No);
    QVERIFY(connectTo(m_a));
    QCOMPARE(regionsHeld(m_a, 3), taken);
    for (int row = 3; row <= 4; ++row) {
        QVERIFY2(areas().isAreaChanged(row) == refused.contains(row),
                 qPrintable(QString::number(row)));
        QCOMPARE(record().differsFromSensor(ProjectRecord::AreaKind, row), refused.contains(row));
    }
    requestsOf(m_a);
    shown = m_fixture.boxes->requests().size();
    m_fixture.boxes->answer(QMessageBox::Yes);
    action("actionWrite")->trigger();
    const QList<QByteArray> sent = requestsOf(m_a);
    QVERIFY2(hasRequest(sent, "AC"), qPrintable(boxesSince(shown).join(QLatin1String(" | "))));
    QVERIFY(hasRequest(sent, "AW030"));
    QVERIFY(!areas().isAreaChanged(3));
}

#include "tst_mainwindowrecord.moc"
