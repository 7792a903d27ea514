// Read All Settings and Write All Settings of the main window, end to end against the emulator:
// the three sections of a project written to the sensor and read back, the question before a
// read, the sections that keep their edits when their read did not succeed, a master's slave
// list that the page shows and writes back as the sensor holds it, and the main road from
// connecting to reopening the saved project.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "app/applicationdirectory.h"
#include "app/mainwindow.h"
#include "connectingfixture.h"
#include "framework/ipaddresswidget.h"
#include "framework/parameterrecord.h"
#include "framework/settingfield.h"
#include "framework/settingscontainerwidget.h"
#include "framework/slavesettingmanager.h"
#include "framework/widgetmanager.h"
#include "plot/measurementplot.h"
#include "sensor/measurementlocker.h"
#include "sensor/measurementworker.h"
#include "support/requestorder.h"
#include "tests/areas/areatablefixture.h"
#include "ui_mainwindow.h"

namespace {

enum Section
{
    Areas = 1,
    Settings = 2,
    InputMap = 4
};

// Area 0 switches the laser off and areas 1 and 2 are the emulated sensor's output-demo areas;
// none of them is ever written, so the tests edit the first area that a user can edit.
constexpr int kEditedRow = 3;
constexpr int kOutputDemoRow = 1;

ParameterRecord* sensorNameRecord(SettingsDialog* page)
{
    return page->page()->find([](ParameterRecord* r) { return r->name() == "sensor_name"; });
}

// `content` with its first region replaced by a drawn square; `variant` moves it, so that two
// edits differ.
QString withDrawnRegion(const QString& content, int variant)
{
    QStringList lines = content.split(QLatin1Char('\n'));
    if (lines.size() > 1) {
        lines[1] = QStringLiteral("Type=2:Id=0:Shift=0,0:Points=500,%1|500,1000|-500,1000|-500,%1")
                       .arg(2000 + 500 * variant);
    }
    return lines.join(QLatin1Char('\n'));
}

/// The settings page narrowed to one setting that the emulated sensor has, read from the
/// sensor, so that each test knows exactly which record its read and write touch.
void giveSettingsPage(SettingsDialog* page)
{
    page->setModel(
        QJsonDocument::fromJson(R"([{"name":"sensor_name","widget_type":"textbox",)"
                                R"("values":{"max_length":16},"default_value":"EMULATED"}])")
            .array());
    page->page()->updateDependencies();
    page->readAndResetValues();
}

bool isWriteRequest(const QByteArray& request)
{
    for (const char* write : {"AW", "sAW", "AC", "CW", "MW", "MC", "PD", "PE"}) {
        if (request.startsWith(write)) {
            return true;
        }
    }
    return false;
}

/// Empty when no write went out while the live scan streamed (each came after a stop, with no
/// scan request since) and the scan was asked for again after the last; otherwise what went
/// wrong, with the requests.
QString writesWhileScanning(const QList<QByteArray>& requests)
{
    const QString all = QString::fromLatin1(QByteArrayList(requests).join(' '));
    // The window scans live before the operation.
    bool streaming = true;
    int lastWrite = -1;
    int lastScan = -1;
    for (int i = 0; i < requests.size(); ++i) {
        if (requests.at(i) == "ST") {
            streaming = false;
        } else if (isScanRequest(requests.at(i))) {
            streaming = true;
            lastScan = i;
        } else if (isWriteRequest(requests.at(i))) {
            if (streaming) {
                return QStringLiteral("a write while scanning in ") + all;
            }
            lastWrite = i;
        }
    }
    if (lastWrite < 0) {
        return QStringLiteral("no write in ") + all;
    }
    return lastScan > lastWrite ? QString() : QStringLiteral("no scan after the write in ") + all;
}

/// Appends to `requests` what the sensor receives until the live scan is asked for after the
/// last write.
bool requestsUntilScanning(EmulatorProcess& emulator, QList<QByteArray>* requests)
{
    const QDeadlineTimer giveUp(ConnectingFixture::kGiveUpMs);
    while (!giveUp.hasExpired()) {
        QList<QByteArray> more;
        if (!emulator.requests(&more)) {
            return false;
        }
        requests->append(more);
        int lastWrite = -1;
        int lastScan = -1;
        for (int i = 0; i < requests->size(); ++i) {
            lastWrite = isWriteRequest(requests->at(i)) ? i : lastWrite;
            lastScan = isScanRequest(requests->at(i)) ? i : lastScan;
        }
        if (lastWrite >= 0 && lastScan > lastWrite) {
            return true;
        }
        QTest::qWait(20);
    }
    return false;
}

}  // namespace

class TestMainWindowReadWrite : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void writtenSectionsReadBack();
    void readLabelIsNoEdit();
    void disabledShortcutLeavesASettingAlone();
    void readDeclinedReadsNothing();
    void nothingToWrite_data();
    void nothingToWrite();
    void onlyOtherSectionsEdited_data();
    void onlyOtherSectionsEdited();
    void unsuccessfulReadKeepsItsSection_data();
    void unsuccessfulReadKeepsItsSection();
    void scansResumeAfterAFailure_data();
    void scansResumeAfterAFailure();
    void settingsWriteSendsEachSettingOnce();
    void slaveListHeldAcrossConnects();
    void durationUnit_data();
    void durationUnit();
    void mainRoad();

private:
    /// Connects a fresh window in edition mode to the running emulator.
    std::unique_ptr<MainWindow> connectedWindow(EmulatorProcess& emulator);
    /// Edits every section of `sections` (a set of Section) locally.
    void editSections(MainWindow& window, int sections, const QString& name, int variant);
    void compareModified(MainWindow& window, int sections);

    void releaseSharedWindow();
    /// The window and emulator the rows of one function share, connected on first use.
    MainWindow* sharedWindow();

    ConnectingFixture m_fixture;
    QTemporaryDir m_files;
    /// The connection that the rows of one test function share.
    std::unique_ptr<EmulatorProcess> m_emulator;
    std::unique_ptr<MainWindow> m_window;
    /// The test function whose rows share m_window.
    QByteArray m_windowOwner;
};

void TestMainWindowReadWrite::initTestCase()
{
    QVERIFY(m_fixture.setUpFolder());
    QVERIFY(m_files.isValid());
}

void TestMainWindowReadWrite::init()
{
    m_fixture.reset();
    // The rows of one function share a connection; the next function starts afresh.
    const QByteArray function(QTest::currentTestFunction());
    if (function != m_windowOwner) {
        releaseSharedWindow();
        m_windowOwner = function;
    }
}

void TestMainWindowReadWrite::releaseSharedWindow()
{
    m_window.reset();
    m_emulator.reset();
    // What the window left for deletion goes now, before the next window or the end.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestMainWindowReadWrite::cleanupTestCase()
{
    releaseSharedWindow();
    setApplicationDirectory(QString());
}

MainWindow* TestMainWindowReadWrite::sharedWindow()
{
    if (!m_window) {
        m_emulator = std::make_unique<EmulatorProcess>();
        QList<QByteArray> requests;
        m_window = m_fixture.makeWindow(true);
        if (!ConnectingFixture::startEmulator(*m_emulator, EmulatorProcess::Tcp) ||
            !ConnectingFixture::connectEthernet(*m_window, *m_emulator) ||
            !ConnectingFixture::waitForScans(*m_emulator, &requests)) {
            releaseSharedWindow();
            return nullptr;
        }
    }
    m_window->setDialogs(m_fixture.boxes.get());
    return m_window.get();
}

std::unique_ptr<MainWindow> TestMainWindowReadWrite::connectedWindow(EmulatorProcess& emulator)
{
    auto window = m_fixture.makeWindow(true);
    if (!ConnectingFixture::connectEthernet(*window, emulator)) {
        return nullptr;
    }
    QList<QByteArray> requests;
    if (!ConnectingFixture::waitForScans(emulator, &requests)) {
        return nullptr;
    }
    giveSettingsPage(window->settingsWidget);
    // The areas read again on a known geometry, so that the drawn test regions fit in it.
    window->areaTableModel->setFieldOfView(AreaTableFixture::fieldOfView());
    window->areaTableModel->setMaxRange(10000);
    if (!window->sensorAreaManager->loadRemoteAreas()) {
        return nullptr;
    }
    window->areaTableModel->resetAreas();
    return window;
}

void TestMainWindowReadWrite::editSections(MainWindow& window, int sections, const QString& name,
                                           int variant)
{
    if (sections & Areas) {
        window.areaTableModel->setLocalContent(
            kEditedRow, withDrawnRegion(window.areaTableModel->localContent(kEditedRow), variant));
    }
    if (sections & Settings) {
        ParameterRecord* record = sensorNameRecord(window.settingsWidget);
        QVERIFY(record);
        QVERIFY(record->active());
        record->setLocalValue(name);
    }
    if (sections & InputMap) {
        window.areaInputMapWidget->setContent(editedMap(window.areaInputMapWidget->content()));
    }
    compareModified(window, sections);
}

void TestMainWindowReadWrite::compareModified(MainWindow& window, int sections)
{
    QCOMPARE(window.areaTableModel->hasChangedAreas(), bool(sections & Areas));
    QCOMPARE(window.settingsWidget->isModified(), bool(sections & Settings));
    QCOMPARE(window.areaInputMapWidget->isDirty(), bool(sections & InputMap));
}

void TestMainWindowReadWrite::writtenSectionsReadBack()
{
    EmulatorProcess* shared = m_fixture.sharedEmulator();
    QVERIFY(shared);
    EmulatorProcess& emulator = *shared;
    auto window = connectedWindow(emulator);
    QVERIFY(window);
    AreaTableModel& areas = *window->areaTableModel;
    editSections(*window, Areas | Settings | InputMap, QStringLiteral("DOCK7"), 2);
    const QString writtenArea = areas.localContent(kEditedRow);
    const QString writtenMap = window->areaInputMapWidget->content();

    QList<QByteArray> requests;
    QVERIFY(emulator.requests(&requests));
    m_fixture.boxes->answer(QMessageBox::Yes);
    window->writenButtonClicked();
    requests.clear();
    QVERIFY(requestsUntilScanning(emulator, &requests));
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    // No section is written while the live scan streams, and the scan runs again afterwards.
    QVERIFY2(writesWhileScanning(requests).isEmpty(), qPrintable(writesWhileScanning(requests)));
    QVERIFY(hasRequest(requests, "AW03"));
    QVERIFY(hasRequest(requests, "CWsensor_name=DOCK7"));
    QVERIFY(hasRequest(requests, "MW"));
    compareModified(*window, 0);
    QVERIFY(window->ui->actionRead->isEnabled());
    QVERIFY(window->ui->actionWrite->isEnabled());
    QVERIFY(!window->busyLabel.isVisible());

    // Edited again, then discarded by reading the sensor: what was written comes back.
    editSections(*window, Areas | Settings | InputMap, QStringLiteral("GATE2"), 3);
    m_fixture.boxes->answer(QMessageBox::Ok);
    window->readButtonClicked();
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    compareModified(*window, 0);
    QCOMPARE(areas.localContent(kEditedRow), writtenArea);
    QCOMPARE(areas.remoteContent(kEditedRow), writtenArea);
    QCOMPARE(sensorNameRecord(window->settingsWidget)->localValue().toString(),
             QStringLiteral("DOCK7"));
    QCOMPARE(window->areaInputMapWidget->content(), writtenMap);
    QVERIFY(window->ui->actionRead->isEnabled());
    QVERIFY(window->ui->actionWrite->isEnabled());
    QVERIFY(!window->busyLabel.isVisible());
    // The question before each command; the write may add the area panel's own notices.
    const QStringList texts = m_fixture.texts();
    const QStringList writeQuestions =
        texts.filter(QRegularExpression(QStringLiteral("^You are going to modify")));
    QCOMPARE(writeQuestions.size(), 1);
    QVERIFY(writeQuestions.constFirst().endsWith(QStringLiteral("- Area Input Mapping Settings")));
    QVERIFY(texts.constLast().startsWith(QStringLiteral("The current project has been modified.")));
}

void TestMainWindowReadWrite::nothingToWrite_data()
{
    // The area the user edits before Write All; -1: none.
    QTest::addColumn<int>("editedRow");

    QTest::newRow("nothing edited") << -1;
    QTest::newRow("an output-demo area edited") << kOutputDemoRow;
}

// Write All with no area the sensor would take to write: nothing goes to the sensor, not even a
// commit of nothing. With nothing edited the user is told that the project is in sync and asked
// whether to write anyway (unscripted, the box answers its default, No); an edited area the
// sensor does not take is named as not written, and kept in the window.
void TestMainWindowReadWrite::nothingToWrite()
{
    QFETCH(int, editedRow);

    QList<QByteArray> requests;
    QVERIFY(sharedWindow());
    MainWindow& w = *m_window;
    EmulatorProcess& emulator = *m_emulator;
    AreaTableModel& areas = *w.areaTableModel;
    QString edited;
    if (editedRow >= 0) {
        areas.setLocalContent(editedRow, withDrawnRegion(areas.localContent(editedRow), 1));
        edited = areas.localContent(editedRow);
        QVERIFY(edited != areas.remoteContent(editedRow));
    }
    QList<QByteArray> before;
    QVERIFY(emulator.dump(&before));
    QVERIFY(emulator.requests(&requests));
    requests.clear();

    w.writenButtonClicked();

    QVERIFY(emulator.requests(&requests));
    for (const QByteArray& command : commandsOf(requests)) {
        for (const char* write : {"AW", "sAW", "AC", "AF", "CW", "MW", "MC"}) {
            QVERIFY2(!command.startsWith(write), commandsOf(requests).join(' ').constData());
        }
    }
    QList<QByteArray> after;
    QVERIFY(emulator.dump(&after));
    // The sensor's clock runs on; all else it holds is as before.
    const auto withoutClock = [](QList<QByteArray> entries) {
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [](const QByteArray& entry) {
                                         return entry.startsWith("parameter system_date_time=");
                                     }),
                      entries.end());
        return entries;
    };
    QCOMPARE(withoutClock(after), withoutClock(before));
    QStringList texts;
    for (const ScriptedUserDialogs::Request& box : m_fixture.boxes->requests()) {
        texts << box.text + QLatin1Char('|') + box.informativeText;
    }
    const int asked = texts.indexOf(QStringLiteral(
        "The current project is in sync with the sensor.\nDo you want to write area anyway?|"));
    if (editedRow < 0) {
        QVERIFY2(asked >= 0, qPrintable(texts.join(QStringLiteral(" / "))));
        QCOMPARE(m_fixture.boxes->requests().at(asked).answer, QMessageBox::No);
        QCOMPARE(texts.size(), asked + 1);
    } else {
        // The edited area is named as not written, with no question whose Yes would write
        // nothing of it.
        QVERIFY2(asked < 0, qPrintable(texts.join(QStringLiteral(" / "))));
        QVERIFY(!texts.isEmpty());
        QCOMPARE(texts.constLast(),
                 QStringLiteral("The sensor does not take these areas; they were not written: "
                                "Area %1 (output demo).\nThe window and the project keep "
                                "them as they are; they are not counted as changes for the "
                                "sensor.|")
                     .arg(editedRow));
        QCOMPARE(areas.localContent(editedRow), edited);
    }
    QVERIFY(w.ui->actionWrite->isEnabled());
    QVERIFY(w.ui->actionRead->isEnabled());
}

void TestMainWindowReadWrite::onlyOtherSectionsEdited_data()
{
    QTest::addColumn<int>("sections");
    // The request that writes the edited section.
    QTest::addColumn<QByteArray>("write");

    QTest::newRow("only the area input map") << int(InputMap) << QByteArray("MW");
    QTest::newRow("only the settings") << int(Settings) << QByteArray("CWsensor_name=ONLYSET");
}

// Write All with the areas as the sensor holds them and the settings or the map edited: the
// question before it names the section, and a Yes writes it. The areas asked after it whether
// the user wanted to write them anyway, a project in sync, which the user had not asked for.
void TestMainWindowReadWrite::onlyOtherSectionsEdited()
{
    QFETCH(int, sections);
    QFETCH(QByteArray, write);

    QVERIFY(sharedWindow());
    MainWindow& w = *m_window;
    EmulatorProcess& emulator = *m_emulator;
    editSections(w, sections, QStringLiteral("ONLYSET"), 3);
    const QString map = w.areaInputMapWidget->content();
    QList<QByteArray> before;
    QVERIFY(emulator.dump(&before));
    QList<QByteArray> requests;
    QVERIFY(emulator.requests(&requests));
    const int shown = m_fixture.boxes->requests().size();

    m_fixture.boxes->answer(QMessageBox::Yes);
    w.writenButtonClicked();

    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    QStringList texts = m_fixture.texts().mid(shown);
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts.constFirst().startsWith(
                 QStringLiteral("You are going to modify the content of the sensor.")),
             qPrintable(texts.join(QStringLiteral(" / "))));
    QVERIFY(emulator.requests(&requests));
    QVERIFY2(hasRequest(requests, write), commandsOf(requests).join(' ').constData());
    for (const char* areaWrite : {"AW", "sAW", "AC", "AF"}) {
        QVERIFY2(!hasRequest(requests, areaWrite), commandsOf(requests).join(' ').constData());
    }
    // The sensor holds the edited section, and its areas as they were.
    QList<QByteArray> after;
    QVERIFY(emulator.dump(&after));
    const auto regions = [](const QList<QByteArray>& entries) {
        QList<QByteArray> kept;
        std::copy_if(entries.begin(), entries.end(), std::back_inserter(kept),
                     [](const QByteArray& entry) { return entry.startsWith("region "); });
        return kept;
    };
    QCOMPARE(regions(after), regions(before));
    const auto mapEntry = [](const QList<QByteArray>& entries) {
        const auto it = std::find_if(entries.begin(), entries.end(), [](const QByteArray& entry) {
            return entry.startsWith("map ");
        });
        return it == entries.end() ? QByteArray() : *it;
    };
    QCOMPARE(mapEntry(after) != mapEntry(before), bool(sections & InputMap));
    QCOMPARE(after.contains("parameter sensor_name=ONLYSET"), bool(sections & Settings));
    compareModified(w, 0);
    QCOMPARE(w.areaInputMapWidget->content(), map);
}

void TestMainWindowReadWrite::readLabelIsNoEdit()
{
    // A label with a space was shown without it: the page counted as edited, Write All listed
    // "- Sensor Settings" and sent the label without its space.
    EmulatorProcess* shared = m_fixture.sharedEmulator();
    QVERIFY(shared);
    EmulatorProcess& emulator = *shared;
    auto window = connectedWindow(emulator);
    QVERIFY(window);
    {
        // As the program talks to the sensor: with the live scan held, which reads the link too.
        MeasurementLocker locker(window->device.measurementWorker());
        QVERIFY(window->device.setParameterValue("sensor_name", "UNIT 01-A/b"));
    }
    window->readButtonClicked();
    QCOMPARE(window->settingsWidget->settingText(0), QStringLiteral("UNIT 01-A/b"));
    compareModified(*window, 0);

    QList<QByteArray> requests;
    QVERIFY(emulator.requests(&requests));
    const int asked = m_fixture.boxes->requests().size();
    m_fixture.boxes->answer(QMessageBox::No);  // "...in sync with the sensor. Write anyway?"
    window->writenButtonClicked();
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    for (int i = asked; i < m_fixture.boxes->requests().size(); ++i) {
        QVERIFY(!m_fixture.boxes->requests().at(i).text.contains(QStringLiteral("Settings")));
    }
    QVERIFY(emulator.requests(&requests));
    QVERIFY(!hasRequest(requests, "CW"));

    // The page's own Write of everything sends the label as read.
    m_fixture.boxes->answer(QMessageBox::Yes);  // "No settings have been modified..."
    window->settingsWidget->writeButtonClicked();
    QVERIFY(emulator.requests(&requests));
    QVERIFY(hasRequest(requests, "CWsensor_name=UNIT 01-A/b"));
    // The scans resumed after the write; their worker shares the link, so it rests while the
    // test asks the sensor itself, as every reader in the program makes it do.
    MeasurementLocker rest(window->device.measurementWorker());
    QCOMPARE(window->device.getParameterValue("sensor_name", "?"), QByteArray("UNIT 01-A/b"));
}

void TestMainWindowReadWrite::disabledShortcutLeavesASettingAlone()
{
    // With the response time box focused, Ctrl+1 (Record, disabled while editing) reached the
    // box, whose keyboard search turned 60 ms into 120 ms; closing offered to write it.
    EmulatorProcess* shared = m_fixture.sharedEmulator();
    QVERIFY(shared);
    EmulatorProcess& emulator = *shared;
    auto window = m_fixture.makeWindow(true);
    QVERIFY(ConnectingFixture::connectEthernet(*window, emulator));
    QVERIFY(window->ui->actionEdition->isChecked());
    QVERIFY(!window->ui->actionRecord->isEnabled());
    ParameterRecord* record = window->settingsWidget->page()->find(
        [](ParameterRecord* r) { return r->name() == "response_time"; });
    QVERIFY(record && record->parameter());
    auto* box = qobject_cast<QComboBox*>(record->parameter()->manager()->widget());
    QVERIFY(box);
    const QVariant before = record->localValue();
    window->show();
    window->ui->settingsDock->show();
    QApplication::setActiveWindow(window.get());
    box->setFocus();
    QTest::keyClick(box, Qt::Key_1, Qt::ControlModifier);
    QCOMPARE(record->localValue(), before);
    QVERIFY(!window->settingsWidget->isModified());
}

void TestMainWindowReadWrite::readDeclinedReadsNothing()
{
    EmulatorProcess* shared = m_fixture.sharedEmulator();
    QVERIFY(shared);
    EmulatorProcess& emulator = *shared;
    auto window = connectedWindow(emulator);
    QVERIFY(window);
    editSections(*window, Areas, QString(), 2);
    const QString edited = window->areaTableModel->localContent(kEditedRow);
    QList<QByteArray> requests;
    QVERIFY(emulator.requests(&requests));
    requests.clear();

    m_fixture.boxes->answer(QMessageBox::Cancel);
    window->readButtonClicked();
    QCOMPARE(m_fixture.boxes->requests().constLast().text.count(QStringLiteral("- ")), 1);
    QCOMPARE(window->areaTableModel->localContent(kEditedRow), edited);
    // The worker was stopped for the question and runs again.
    QVERIFY(window->device.measurementWorker()->isRunning());
    QVERIFY(ConnectingFixture::waitForScans(emulator, &requests));
    QVERIFY(requests.contains("ST"));
    for (const char* read : {"AR", "sAR", "CR", "MR"}) {
        QVERIFY2(!hasRequest(requests, read), read);
    }
}

// The settings page's Write of three settings: each goes to the sensor once, in the page's order,
// with the sensor's state looked at before it (a sensor may have taken its protection back
// meanwhile), the live scan held for the whole write and running again afterwards; the sensor
// holds all three.
void TestMainWindowReadWrite::settingsWriteSendsEachSettingOnce()
{
    EmulatorProcess* emulator = m_fixture.sharedEmulator();
    QVERIFY(emulator);
    auto window = m_fixture.makeWindow(true);
    QVERIFY(ConnectingFixture::connectEthernet(*window, *emulator));
    SettingsDialog* page = window->settingsWidget;
    const auto record = [page](const QByteArray& name) {
        return page->page()->find([&name](ParameterRecord* r) { return r->name() == name; });
    };
    QVERIFY(record("sensor_name") && record("response_time") && record("restart_mode"));
    record("sensor_name")->setLocalValue(QStringLiteral("THREE"));
    record("response_time")->setLocalValue(240);
    record("restart_mode")->setLocalValue(1);
    QList<QByteArray> requests;
    QVERIFY(emulator->requests(&requests));
    const int shown = m_fixture.boxes->requests().size();

    page->writeButtonClicked();

    requests.clear();
    QVERIFY(requestsUntilScanning(*emulator, &requests));
    const QString all = QString::fromLatin1(commandsOf(requests).join(' '));
    QVERIFY2(writesWhileScanning(requests).isEmpty(), qPrintable(writesWhileScanning(requests)));
    QList<QByteArray> written;
    int checked = 0;
    for (const QByteArray& request : requests) {
        if (request == "IN") {
            ++checked;
        } else if (request.startsWith("CW")) {
            written << request;
            QVERIFY2(checked > 0, qPrintable(all));
            checked = 0;
        }
    }
    QCOMPARE(written,
             (QList<QByteArray>{"CWsensor_name=THREE", "CWresponse_time=240", "CWrestart_mode=1"}));
    QCOMPARE(m_fixture.texts().mid(shown),
             QStringList{QStringLiteral("The user's parameters are saved successfully.")});
    QByteArray held;
    QVERIFY(emulator->parameter("sensor_name", &held));
    QCOMPARE(held.trimmed(), QByteArray("THREE"));
    QVERIFY(emulator->parameter("response_time", &held));
    QCOMPARE(held.toInt(), 240);
    QVERIFY(emulator->parameter("restart_mode", &held));
    QCOMPARE(held.toInt(), 1);
    QVERIFY(!page->isModified());
}

void TestMainWindowReadWrite::slaveListHeldAcrossConnects()
{
    // A master's slave list is shown only once the page holds the master role; read at a
    // connect before that, the page showed an empty list, which a Write then sent to the
    // sensor, and the next connect took the sensor's own list for the user's edit.
    EmulatorProcess* emulator = m_fixture.sharedEmulator();
    QVERIFY(emulator);
    const QByteArray slave("192168000020");
    QVERIFY(emulator->control("parameter sensor_role 2"));
    QVERIFY(emulator->control("parameter list_of_slaves " + slave));
    auto window = m_fixture.makeWindow();
    QVERIFY(ConnectingFixture::connectEthernet(*window, *emulator));
    QList<QByteArray> requests;
    QVERIFY(ConnectingFixture::waitForScans(*emulator, &requests));
    SettingsDialog* page = window->settingsWidget;
    ParameterRecord* slaves =
        page->page()->find([](ParameterRecord* r) { return r->name() == "list_of_slaves"; });
    QVERIFY(slaves && slaves->parameter());
    const auto shownSlaves = [slaves] {
        auto* manager = qobject_cast<SlaveSettingManager*>(slaves->parameter()->manager());
        return manager ? manager->model()->localIps() : QStringList{QStringLiteral("?")};
    };
    QVERIFY(slaves->active());
    QCOMPARE(shownSlaves(), QStringList{QString::fromLatin1(slave)});
    QVERIFY(!page->isModified());

    const int shown = m_fixture.boxes->requests().size();
    m_fixture.boxes->answer(QMessageBox::Yes);  // "No settings have been modified..."
    page->writeButtonClicked();
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    requests.clear();
    QVERIFY(requestsUntilScanning(*emulator, &requests));
    const QByteArrayList written = commandsOf(requests);
    QVERIFY2(requests.contains("CWlist_of_slaves=" + slave), written.join(' ').constData());
    QList<QByteArray> dump;
    QVERIFY(emulator->dump(&dump));
    QVERIFY2(dump.contains("parameter list_of_slaves=" + slave),
             QByteArrayList(dump).join('\n').constData());
    QVERIFY(!page->isModified());

    window->disconnectFromSensor();
    QVERIFY(ConnectingFixture::connectEthernet(*window, *emulator));
    QVERIFY(ConnectingFixture::waitForScans(*emulator, &requests));
    for (int i = shown; i < m_fixture.boxes->requests().size(); ++i) {
        QVERIFY2(!m_fixture.boxes->requests().at(i).text.contains(QStringLiteral("changes")),
                 qPrintable(m_fixture.boxes->requests().at(i).text));
    }
    QCOMPARE(shownSlaves(), QStringList{QString::fromLatin1(slave)});
    QVERIFY(!page->isModified());
    QVERIFY(emulator->dump(&dump));
    QVERIFY(dump.contains("parameter list_of_slaves=" + slave));

    // In edition mode the user adds a second slave as one does: "+", the address typed byte by
    // byte with Tab between, and Write All from the tool bar while the editor is still open. The
    // keys used to pass to the table behind the editor, which wrote a copy of the default address
    // and lost the typed one; the Tab ended the edit after the first byte; and an address still in
    // the editor was left out of a write that did not move the focus. The welcome dialog the start
    // shows comes up once the connects are over: the user closes it.
    QTRY_VERIFY_WITH_TIMEOUT(window->welcomeDialog.isVisible(), ConnectingFixture::kGiveUpMs);
    window->welcomeDialog.hide();
    window->ui->actionEdition->trigger();
    QVERIFY(window->ui->actionEdition->isChecked());
    window->ui->actionSettings->setChecked(true);
    QTRY_VERIFY(window->ui->settingsDock->isVisible());
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto* manager = qobject_cast<SlaveSettingManager*>(slaves->parameter()->manager());
    QVERIFY(manager);
    QHeaderView* rows = manager->view()->verticalHeader();
    QTRY_VERIFY(rows->isVisible() && rows->count() == 2);
    // The list sits low on the page: the user scrolls to it.
    for (QWidget* up = manager->view(); up; up = up->parentWidget()) {
        if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
            scroll->ensureWidgetVisible(manager->view());
        }
    }
    QTest::mouseClick(
        rows->viewport(), Qt::LeftButton, {},
        QPoint(rows->width() / 2, rows->sectionViewportPosition(1) + rows->sectionSize(1) / 2));
    auto* editor = manager->view()->findChild<IpAddressWidget*>();
    QVERIFY(editor);
    QTRY_VERIFY(editor->isAncestorOf(QApplication::focusWidget()));
    for (const char key : QByteArray("10\t1\t2\t30")) {
        QVERIFY(editor->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), key);
    }
    const QByteArray both = slave + ";010001002030";
    QCOMPARE(shownSlaves(), QString::fromLatin1(both).split(QLatin1Char(';')));
    QVERIFY(page->isModified());
    QVERIFY(editor->isVisible());

    requests.clear();
    QVERIFY(window->ui->actionWrite->isEnabled());
    m_fixture.boxes->answer(QMessageBox::Yes);  // "You are going to modify the content..."
    window->ui->actionWrite->trigger();
    QVERIFY(requestsUntilScanning(*emulator, &requests));
    QVERIFY2(requests.contains("CWlist_of_slaves=" + both),
             commandsOf(requests).join(' ').constData());
    QVERIFY(emulator->dump(&dump));
    QVERIFY2(dump.contains("parameter list_of_slaves=" + both),
             QByteArrayList(dump).join('\n').constData());
}

void TestMainWindowReadWrite::durationUnit_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("japanese");
    QTest::newRow("full model, English") << QStringLiteral("full") << false;
    QTest::newRow("full model, Japanese") << QStringLiteral("full") << true;
    QTest::newRow("plain model, English") << QStringLiteral("plain") << false;
    QTest::newRow("plain model, Japanese") << QStringLiteral("plain") << true;
}

// The settings page's response times read "60 ms" on one sensor model and "60 ミリ秒" on
// another in Japanese: a unit that the sensor's documents write as "ms" reads so in both
// languages, whichever model the page was made for.
void TestMainWindowReadWrite::durationUnit()
{
    QFETCH(QString, model);
    QFETCH(bool, japanese);
    EmulatorProcess* emulator = m_fixture.sharedEmulator(model);
    QVERIFY(emulator);
    auto window = m_fixture.makeWindow(true);
    QVERIFY(ConnectingFixture::connectEthernet(*window, *emulator));
    const auto backToEnglish =
        qScopeGuard([&window] { window->ui->actionEnglish->setChecked(true); });
    (japanese ? window->ui->actionJapanese : window->ui->actionEnglish)->setChecked(true);
    ParameterRecord* record = window->settingsWidget->page()->find(
        [](ParameterRecord* r) { return r->name() == "response_time"; });
    QVERIFY(record && record->parameter());
    auto* box = qobject_cast<QComboBox*>(record->parameter()->manager()->widget());
    QVERIFY(box);
    // The page takes the language as the window's widgets hear of it.
    QTRY_COMPARE_WITH_TIMEOUT(
        record->parameter()->title(),
        japanese ? QStringLiteral("応答時間") : QStringLiteral("Response time"), 20000);
    QStringList choices;
    for (int i = 0; i < box->count(); ++i) {
        choices << box->itemText(i);
    }
    QVERIFY2(choices.contains(QStringLiteral("60 ms")), qPrintable(choices.join(" / ")));
    for (const QString& choice : choices) {
        QVERIFY2(choice.contains(QStringLiteral(" ms")), qPrintable(choices.join(" / ")));
    }
}

void TestMainWindowReadWrite::unsuccessfulReadKeepsItsSection_data()
{
    QTest::addColumn<QByteArray>("fault");
    QTest::addColumn<int>("kept");
    QTest::addColumn<QStringList>("reports");

    // An empty fault: the user cancels the area read on its progress overlay, which ends the
    // whole Read All. Each report is the beginning of a text shown.
    QTest::newRow("area read cancelled")
        << QByteArray() << int(Areas | Settings | InputMap)
        << QStringList{QStringLiteral("Reading the areas stopped: it was cancelled.\n")};
    QTest::newRow("settings refused")
        << QByteArray("status CR 12") << int(Settings)
        << QStringList{QStringLiteral("Sensor setting could not be read: sensor_name.")};
    QTest::newRow("map refused") << QByteArray("status MR 11") << int(InputMap)
                                 << QStringList{
                                        QStringLiteral("The area input map could not be read: ")};
}

void TestMainWindowReadWrite::unsuccessfulReadKeepsItsSection()
{
    QFETCH(QByteArray, fault);
    QFETCH(int, kept);
    QFETCH(QStringList, reports);

    // One connection serves every row; each starts from a project in step with the sensor.
    if (!m_window) {
        m_emulator = std::make_unique<EmulatorProcess>();
        QVERIFY(ConnectingFixture::startEmulator(*m_emulator, EmulatorProcess::Tcp));
        m_window = connectedWindow(*m_emulator);
        QVERIFY(m_window);
    }
    EmulatorProcess& emulator = *m_emulator;
    MainWindow* window = m_window.get();
    window->setDialogs(m_fixture.boxes.get());
    m_fixture.boxes->answer(QMessageBox::Ok);
    window->readButtonClicked();
    compareModified(*window, 0);
    m_fixture.boxes = std::make_unique<ScriptedUserDialogs>();
    window->setDialogs(m_fixture.boxes.get());

    AreaTableModel& areas = *window->areaTableModel;
    editSections(*window, Areas | Settings | InputMap, QStringLiteral("DOCK7"), 2);
    const QString area = areas.localContent(kEditedRow);
    const QString map = window->areaInputMapWidget->content();
    const QString sensorArea = areas.remoteContent(kEditedRow);

    std::unique_ptr<CancelOnShow> cancel;
    if (fault.isEmpty()) {
        cancel = std::make_unique<CancelOnShow>(&window->sensorAreaManager->progressOverlay());
    } else {
        QVERIFY(emulator.control(fault));
    }
    m_fixture.boxes->answer(QMessageBox::Ok);
    window->readButtonClicked();
    QVERIFY(emulator.control("clear"));

    const QStringList texts = m_fixture.texts().mid(1);
    QCOMPARE(texts.size(), reports.size());
    for (int i = 0; i < texts.size(); ++i) {
        QVERIFY2(texts.at(i).startsWith(reports.at(i)), qPrintable(texts.at(i)));
    }
    compareModified(*window, kept);
    if (kept & Areas) {
        QCOMPARE(areas.localContent(kEditedRow), area);
        QCOMPARE(areas.remoteContent(kEditedRow), sensorArea);
    } else {
        QCOMPARE(areas.localContent(kEditedRow), sensorArea);
    }
    const QString name = sensorNameRecord(window->settingsWidget)->localValue().toString();
    QCOMPARE(name, kept & Settings ? QStringLiteral("DOCK7") : QStringLiteral("EMULATED"));
    QCOMPARE(window->areaInputMapWidget->content() == map, bool(kept & InputMap));
    QVERIFY(window->ui->actionRead->isEnabled());
    QVERIFY(!window->busyLabel.isVisible());
}

void TestMainWindowReadWrite::scansResumeAfterAFailure_data()
{
    QTest::addColumn<QByteArray>("fault");
    QTest::addColumn<bool>("write");
    QTest::addColumn<int>("edited");

    QTest::newRow("settings write refused") << QByteArray("status CW 12") << true << int(Settings);
    QTest::newRow("area write refused") << QByteArray("status AW 12") << true << int(Areas);
    QTest::newRow("map write refused") << QByteArray("status MW 12") << true << int(InputMap);
    QTest::newRow("settings read refused") << QByteArray("status CR 12") << false << 0;
    QTest::newRow("area read refused") << QByteArray("status AR 12") << false << 0;
}

void TestMainWindowReadWrite::scansResumeAfterAFailure()
{
    QFETCH(QByteArray, fault);
    QFETCH(bool, write);
    QFETCH(int, edited);

    // One connection serves every row.
    if (!m_window) {
        m_emulator = std::make_unique<EmulatorProcess>();
        QVERIFY(ConnectingFixture::startEmulator(*m_emulator, EmulatorProcess::Tcp));
        m_window = connectedWindow(*m_emulator);
        QVERIFY(m_window);
    }
    EmulatorProcess& emulator = *m_emulator;
    MainWindow* window = m_window.get();
    window->setDialogs(m_fixture.boxes.get());
    if (edited != 0) {
        editSections(*window, edited, QStringLiteral("DOCK%1").arg(edited), edited);
    }
    QList<QByteArray> requests;
    QVERIFY(ConnectingFixture::waitForScans(emulator, &requests));
    QVERIFY(emulator.control(fault));
    for (int i = 0; i < 4; ++i) {
        m_fixture.boxes->answer(write ? QMessageBox::Yes : QMessageBox::Ok);
    }
    if (write) {
        window->writenButtonClicked();
    } else {
        window->readButtonClicked();
    }
    QVERIFY(emulator.control("clear"));
    // The live scan streams again without a Read All.
    requests.clear();
    QVERIFY(window->device.measurementWorker()->isRunning());
    QVERIFY(ConnectingFixture::waitForScans(emulator, &requests));
    // The next row starts from a project in step with the sensor.
    m_fixture.boxes = std::make_unique<ScriptedUserDialogs>();
    window->setDialogs(m_fixture.boxes.get());
    m_fixture.boxes->answer(QMessageBox::Ok);
    window->readButtonClicked();
    compareModified(*window, 0);
}

// Start, connect, see the live scan, read the sensor, edit and write back, save, reopen.
void TestMainWindowReadWrite::mainRoad()
{
    EmulatorProcess* shared = m_fixture.sharedEmulator();
    QVERIFY(shared);
    EmulatorProcess& emulator = *shared;
    auto window = connectedWindow(emulator);
    QVERIFY(window);
    AreaTableModel& areas = *window->areaTableModel;
    // The live scan on the plot: the polygon of free space runs from the sensor through one
    // point per measured step and back.
    const Converter converter = window->device.getConverter();
    const int steps = converter.lastStep - converter.firstStep + 1;
    QVERIFY(steps > 100);
    QTRY_COMPARE_WITH_TIMEOUT(
        window->measurementPlotWidget.rangesPlot()->pathItem()->path().elementCount(), steps + 2,
        10000);

    window->readButtonClicked();
    compareModified(*window, 0);

    editSections(*window, Areas | Settings, QStringLiteral("DOCK7"), 2);
    const QString area = areas.localContent(kEditedRow);
    m_fixture.boxes->answer(QMessageBox::Yes);
    window->writenButtonClicked();
    compareModified(*window, 0);

    const QString path = m_files.filePath(QStringLiteral("main-road"));
    m_fixture.boxes->answerFileName(path);
    window->saveTriggered();
    QVERIFY(QFileInfo::exists(path + QStringLiteral(".arax")));
    QCOMPARE(window->fileAreaManager->filename(), path + QStringLiteral(".arax"));
    QVERIFY(window->windowTitle().contains(QStringLiteral("main-road")));

    // A fresh start on the same sensor opens the project again.
    window.reset();
    window = connectedWindow(emulator);
    QVERIFY(window);
    m_fixture.boxes->answerFileName(path + QStringLiteral(".arax"));
    window->openTriggered();
    QCOMPARE(window->fileAreaManager->filename(), path + QStringLiteral(".arax"));
    QCOMPARE(window->areaTableModel->localContent(kEditedRow), area);
    QCOMPARE(sensorNameRecord(window->settingsWidget)->localValue().toString(),
             QStringLiteral("DOCK7"));
    QCOMPARE(window->ui->action_Save->toolTip(),
             QStringLiteral("Save to %1").arg(path + QStringLiteral(".arax")));
    QVERIFY(window->ui->actionEdition->isChecked());
    compareModified(*window, 0);
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
}

QTEST_MAIN(TestMainWindowReadWrite)
#include "tst_mainwindowreadwrite.moc"
