// The area input map panel against the emulated sensor: reading and writing its map, the
// questions before both, protection switching, and what a refusal leaves behind.
#include <QMessageBox>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include "areainputmapfixture.h"
#include "areas/areatablefixture.h"
#include "panels/areainputmaptext.h"
#include "panels/areainputmapwidget.h"
#include "support/emulatordevice.h"
#include "support/screenshot.h"
#include "support/scripteduserdialogs.h"
#include "support/sentcommand.h"

namespace {

// The full model's map: 32 inputs for its 32 areas.
constexpr int kEntries = 32;
const QString kSaved = QStringLiteral("The user's parameters are saved successfully.");
const QString kWriteFailed = QStringLiteral("Error while writing area input map setting");

QVector<int> defaultMap(int count = kEntries)
{
    return AreaInputMapFixture::defaultMap(count);
}

// What the sensor holds in the tests: every input off its own area but input 0.
QVector<int> sensorMap()
{
    QVector<int> map(kEntries);
    for (int i = 1; i < kEntries; ++i) {
        map[i] = (i * 7) % kEntries;
    }
    return map;
}

QVector<int> editedMap()
{
    QVector<int> map = defaultMap();
    map[3] = 12;
    map[30] = 1;
    return map;
}

QVector<int> remoteMap(const AreaInputMapWidget& panel)
{
    QVector<int> map;
    for (int i = 0; i < panel.count(); ++i) {
        map.append(panel.remoteArea(i));
    }
    return map;
}

QByteArray mapText(const QVector<int>& map)
{
    QByteArray text;
    for (int area : map) {
        text += QByteArray::number(area).rightJustified(2, '0');
    }
    return text;
}

}  // namespace

class TestAreaInputMapDevice : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void readResult_data();
    void readResult();
    void readButtonAsksBeforeDiscarding_data();
    void readButtonAsksBeforeDiscarding();
    void communicationReadyFillsTheSensorSide();
    void writeButton_data();
    void writeButton();
    void protectionIsSwitchedForTheWrite_data();
    void protectionIsSwitchedForTheWrite();
    void refusedMapStaysModified_data();
    void refusedMapStaysModified();
    void initialising_data();
    void initialising();
    void buttonsFollowTheLink();
    void pictures();

private:
    bool start(const QString& model = QStringLiteral("full"),
               EmulatorProcess::Link link = EmulatorProcess::Tcp);
    QList<QByteArray> sent(const QByteArray& command) const;
    QStringList messages() const;
    void setLocal(const QVector<int>& map);

    std::unique_ptr<EmulatorDevice> m_emulator;
    std::unique_ptr<QSignalSpy> m_frames;
    std::unique_ptr<ScriptedUserDialogs> m_dialogs;
    std::unique_ptr<RegionFactory> m_factory;
    std::unique_ptr<AreaTableModel> m_areas;
    std::unique_ptr<AreaInputMapWidget> m_panel;
};

void TestAreaInputMapDevice::init()
{
    m_emulator = std::make_unique<EmulatorDevice>();
    m_dialogs = std::make_unique<ScriptedUserDialogs>();
    m_factory = std::make_unique<RegionFactory>();
    m_areas = std::make_unique<AreaTableModel>();
    AreaTableFixture::prepare(*m_areas, *m_factory, kEntries);
    m_panel = std::make_unique<AreaInputMapWidget>();
    m_panel->setDialogs(m_dialogs.get());
    m_panel->setAreaModel(m_areas.get());
}

void TestAreaInputMapDevice::cleanup()
{
    m_panel.reset();
    m_areas.reset();
    m_factory.reset();
    m_dialogs.reset();
    m_frames.reset();
    m_emulator.reset();
}

bool TestAreaInputMapDevice::start(const QString& model, EmulatorProcess::Link link)
{
    if (!m_emulator->start(link, model)) {
        qWarning() << m_emulator->errorString();
        return false;
    }
    KivDevice& device = m_emulator->device();
    if (!device.getInformation(true)->isValid()) {
        return false;
    }
    // The sensor's map differs from the default, so that a read shows.
    if (model == QLatin1String("full") && !device.setMapValue(sensorMap())) {
        return false;
    }
    m_panel->setSensor(&device);
    m_frames = std::make_unique<QSignalSpy>(m_emulator->link(), &QZelConnection::dataSent);
    return true;
}

QList<QByteArray> TestAreaInputMapDevice::sent(const QByteArray& command) const
{
    QList<QByteArray> found;
    for (const QByteArray& frame : sentCommands(*m_frames)) {
        if (frame.startsWith(command)) {
            found.append(frame);
        }
    }
    return found;
}

QStringList TestAreaInputMapDevice::messages() const
{
    QStringList texts;
    for (const ScriptedUserDialogs::Request& request : m_dialogs->requests()) {
        texts << request.text;
    }
    return texts;
}

void TestAreaInputMapDevice::setLocal(const QVector<int>& map)
{
    m_panel->mapTableModel()->setLocalMaps(map);
    QCOMPARE(m_panel->mapTableModel()->localMaps(), map);
}

void TestAreaInputMapDevice::readResult_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QByteArray>("fault");
    QTest::addColumn<bool>("result");
    QTest::addColumn<bool>("exchanged");
    QTest::addColumn<QVector<int>>("remote");
    QTest::addColumn<QVector<int>>("local");

    QTest::newRow("supported and read")
        << "full" << QByteArray() << true << true << sensorMap() << sensorMap();
    QTest::newRow("supported and read over a pty")
        << "full" << QByteArray("pty") << true << true << sensorMap() << sensorMap();
    QTest::newRow("information says 0")
        << "plain" << QByteArray() << true << false << defaultMap() << defaultMap();
    QTest::newRow("information lacks the key")
        << "full" << QByteArray("forget") << true << false << defaultMap() << defaultMap();
    QTest::newRow("no connection")
        << "full" << QByteArray("close") << false << false << defaultMap() << editedMap();
    QTest::newRow("an empty reply")
        << "full" << QByteArray("status MR 21") << false << true << defaultMap() << editedMap();
    // The user had agreed to discard the edits: the local side takes the unchanged sensor side.
    QTest::newRow("a map of another length") << "full" << QByteArray("answer MR 0001020304")
                                             << false << true << defaultMap() << defaultMap();
}

void TestAreaInputMapDevice::readResult()
{
    QFETCH(QString, model);
    QFETCH(QByteArray, fault);
    QFETCH(bool, result);
    QFETCH(bool, exchanged);
    QFETCH(QVector<int>, remote);
    QFETCH(QVector<int>, local);
    QVERIFY(start(model, fault == "pty" ? EmulatorProcess::Pty : EmulatorProcess::Tcp));
    setLocal(editedMap());
    if (fault == "forget") {
        // The same sensor, as a firmware that does not announce the map would describe itself.
        KivInformation* information = m_emulator->device().getInformation(false);
        QList<QByteArray> records;
        for (const QByteArray& record : information->records()) {
            if (!record.startsWith("supports_input_area_map,")) {
                records.append(record);
            }
        }
        const QByteArray text = records.join(':');
        information->load(text);
        QCOMPARE(information->value("supports_input_area_map", "none"), QByteArray("none"));
    } else if (!fault.isEmpty() && fault != "pty") {
        QVERIFY(m_emulator->injectFault(fault));
    }
    m_frames->clear();
    QSignalSpy changed(m_panel.get(), &AreaInputMapWidget::areaInputMapChanged);
    QSignalSpy errors(m_panel.get(), &AreaInputMapWidget::error);

    QCOMPARE(m_panel->readSettings(false), result);
    QCOMPARE(!sent("MR").isEmpty(), exchanged);
    QCOMPARE(remoteMap(*m_panel), remote);
    QCOMPARE(m_panel->mapTableModel()->localMaps(), local);
    QCOMPARE(changed.isEmpty(), local == editedMap());
    QCOMPARE(errors.count(), fault == "close" ? 1 : 0);
    // A refusal is told: the user may have asked for the read as part of a Read All that took
    // the rest of the sensor's content.
    if (fault.startsWith("status")) {
        QCOMPARE(m_dialogs->requests().size(), 1);
        const QString text = m_dialogs->requests().constFirst().text;
        QVERIFY2(
            text.startsWith(QStringLiteral("The area input map could not be read: ")) &&
                text.endsWith(QStringLiteral("The window keeps its area input map as it was.")),
            qPrintable(text));
    } else {
        QVERIFY(m_dialogs->requests().isEmpty());
    }
}

void TestAreaInputMapDevice::readButtonAsksBeforeDiscarding_data()
{
    QTest::addColumn<int>("answer");

    QTest::newRow("ok") << int(QMessageBox::Ok);
    QTest::newRow("cancel") << int(QMessageBox::Cancel);
}

void TestAreaInputMapDevice::readButtonAsksBeforeDiscarding()
{
    QFETCH(int, answer);
    QVERIFY(start());
    setLocal(editedMap());
    m_dialogs->answer(QMessageBox::StandardButton(answer));
    QSignalSpy information(m_panel.get(), &AreaInputMapWidget::information);

    m_panel->readButtonClicked();
    QCOMPARE(m_dialogs->requests().size(), 1);
    const ScriptedUserDialogs::Request asked = m_dialogs->requests().first();
    QCOMPARE(asked.kind, UserDialogs::Warning);
    QCOMPARE(asked.text,
             QStringLiteral("The parameters have been modified.\n\nDo you want to discard your "
                            "changes?"));
    QCOMPARE(asked.buttons, QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(asked.defaultButton, QMessageBox::Cancel);
    auto* read = m_panel->findChild<QToolButton*>(QStringLiteral("readButton"));
    QVERIFY(read->isEnabled());

    if (answer == QMessageBox::Cancel) {
        QVERIFY(sent("MR").isEmpty());
        QCOMPARE(m_panel->mapTableModel()->localMaps(), editedMap());
        QCOMPARE(information.count(), 1);
        QCOMPARE(information.first().at(0).toString(), QStringLiteral("Area input maps"));
        QCOMPARE(information.first().at(1).toString(), QStringLiteral("Operation canceled"));
    } else {
        QCOMPARE(sent("MR").size(), 1);
        QCOMPARE(m_panel->mapTableModel()->localMaps(), sensorMap());
        QVERIFY(!m_panel->isDirty());
        QCOMPARE(information.count(), 0);
    }

    // An unmodified map is read without asking.
    m_dialogs = std::make_unique<ScriptedUserDialogs>();
    m_panel->setDialogs(m_dialogs.get());
    m_panel->resetSettings();
    m_panel->readButtonClicked();
    QVERIFY(m_dialogs->requests().isEmpty());
    QCOMPARE(m_panel->mapTableModel()->localMaps(), sensorMap());
}

void TestAreaInputMapDevice::communicationReadyFillsTheSensorSide()
{
    QVERIFY(start());
    // As a project loaded before connecting leaves it.
    m_panel->setContent(areaInputMapText(editedMap()), {});
    m_panel->cleanSettings();
    auto* reset = m_panel->findChild<QToolButton*>(QStringLiteral("resetButton"));
    QVERIFY(!reset->isEnabled());

    m_emulator->device().notifyCommunicationReady();
    QCOMPARE(remoteMap(*m_panel), sensorMap());
    QCOMPARE(m_panel->mapTableModel()->localMaps(), editedMap());
    QVERIFY(m_panel->isDirty());
    QVERIFY(reset->isEnabled());
    QVERIFY(m_dialogs->requests().isEmpty());
}

void TestAreaInputMapDevice::writeButton_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("written");

    QTest::newRow("not modified, cancel") << false << int(QMessageBox::Cancel) << false;
    QTest::newRow("not modified, ok") << false << int(QMessageBox::Ok) << true;
    QTest::newRow("modified") << true << int(QMessageBox::NoButton) << true;
}

void TestAreaInputMapDevice::writeButton()
{
    QFETCH(bool, modified);
    QFETCH(int, answer);
    QFETCH(bool, written);
    QVERIFY(start());
    QVERIFY(m_panel->readSettings(false));
    QVector<int> local = sensorMap();
    if (modified) {
        local[4] = 9;
        setLocal(local);
    } else {
        m_dialogs->answer(QMessageBox::StandardButton(answer));
    }
    m_frames->clear();
    QSignalSpy changed(m_panel.get(), &AreaInputMapWidget::areaInputMapChanged);

    m_panel->writeButtonClicked();
    QStringList expected;
    if (!modified) {
        expected << QStringLiteral(
            "No settings have been modified.\n\nDo you want to write settings anyway?");
        QCOMPARE(m_dialogs->requests().first().defaultButton, QMessageBox::Cancel);
    }
    if (written) {
        expected << kSaved;
    }
    QCOMPARE(messages(), expected);
    QCOMPARE(sent("MW"), written ? QList<QByteArray>{"MW" + mapText(local)} : QList<QByteArray>());
    QVERIFY(!m_panel->isDirty());
    QCOMPARE(m_emulator->device().getMapValue(), written ? local : sensorMap());
    QCOMPARE(m_panel->forceMode(), AreaInputMapWidget::Undefined);
    QVERIFY(!changed.isEmpty());
    QVERIFY(m_panel->findChild<QToolButton*>(QStringLiteral("writeButton"))->isEnabled());
}

void TestAreaInputMapDevice::protectionIsSwitchedForTheWrite_data()
{
    QTest::addColumn<QByteArray>("state");
    QTest::addColumn<QByteArray>("fault");
    QTest::addColumn<QList<QByteArray>>("commands");

    const QByteArray map = "MW" + mapText(editedMap());
    QTest::newRow("protected") << QByteArray("protection") << QByteArray()
                               << QList<QByteArray>{"PD", map, "PE"};
    QTest::newRow("switch refused: no switch back")
        << QByteArray("protection") << QByteArray("status PD 21") << QList<QByteArray>{"PD", map};
    QTest::newRow("not protected")
        << QByteArray("no-protection") << QByteArray() << QList<QByteArray>{map};
}

void TestAreaInputMapDevice::protectionIsSwitchedForTheWrite()
{
    QFETCH(QByteArray, state);
    QFETCH(QByteArray, fault);
    QFETCH(QList<QByteArray>, commands);
    QVERIFY(start());
    if (!fault.isEmpty()) {
        QVERIFY(m_emulator->control(fault));
    }

    for (const bool modifiedOnly : {false, true}) {
        // The emulator carries a refused command out all the same: set the state anew.
        QVERIFY(m_emulator->control("state " + state));
        setLocal(editedMap());
        m_frames->clear();
        if (modifiedOnly) {
            QVERIFY(m_panel->writeModifiedSettings());
        } else {
            QVERIFY(m_panel->writeSettings());
        }
        QList<QByteArray> switches;
        for (const QByteArray& frame : sentCommands(*m_frames)) {
            if (frame.startsWith("PD") || frame.startsWith("PE") || frame.startsWith("MW")) {
                switches.append(frame);
            }
        }
        QCOMPARE(switches, commands);
        QVERIFY(!m_panel->isDirty());
        m_panel->mapTableModel()->setRemoteMaps(defaultMap());
        m_panel->mapTableModel()->setLocalMaps(defaultMap());
    }
    // Only the write with its own success box says so.
    QCOMPARE(messages(), QStringList{kSaved});
}

void TestAreaInputMapDevice::refusedMapStaysModified_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("fault");
    QTest::addColumn<bool>("reachesTheSensor");

    QTest::newRow("refused by the sensor") << 12 << QByteArray("status MW 12") << true;
    // Sent, the number would shift every later pair of the sensor's two-digit map.
    QTest::newRow("123 from a project") << 123 << QByteArray() << false;
    QTest::newRow("-1 from a project") << -1 << QByteArray() << false;
}

void TestAreaInputMapDevice::refusedMapStaysModified()
{
    QFETCH(int, value);
    QFETCH(QByteArray, fault);
    QFETCH(bool, reachesTheSensor);
    QVERIFY(start());
    QVERIFY(m_panel->readSettings(false));
    if (!fault.isEmpty()) {
        QVERIFY(m_emulator->control(fault));
    }
    QVector<int> local = sensorMap();
    local[5] = value;
    m_panel->setContent(areaInputMapText(local), {});
    QCOMPARE(m_panel->localArea(5), value);
    m_frames->clear();

    QVERIFY(!m_panel->writeSettings());
    QVERIFY(!m_panel->writeModifiedSettings());
    m_panel->writeButtonClicked();
    QCOMPARE(messages(), (QStringList{kWriteFailed, kWriteFailed, kWriteFailed}));
    for (const ScriptedUserDialogs::Request& request : m_dialogs->requests()) {
        QCOMPARE(request.kind, UserDialogs::Critical);
    }
    QCOMPARE(sent("MW").size(), reachesTheSensor ? 3 : 0);
    QVERIFY(m_panel->isDirty());
    QCOMPARE(m_panel->localArea(5), value);
    QCOMPARE(remoteMap(*m_panel), sensorMap());
    if (!reachesTheSensor) {
        QCOMPARE(m_emulator->device().getMapValue(), sensorMap());
    }
}

void TestAreaInputMapDevice::initialising_data()
{
    QTest::addColumn<QByteArray>("fault");

    QTest::newRow("accepted") << QByteArray();
    QTest::newRow("refused") << QByteArray("status MC 21");
}

void TestAreaInputMapDevice::initialising()
{
    QFETCH(QByteArray, fault);
    QVERIFY(start());
    QVERIFY(m_panel->readSettings(false));
    setLocal(editedMap());
    if (!fault.isEmpty()) {
        QVERIFY(m_emulator->control(fault));
    }
    m_panel->initialize();
    QCOMPARE(sent("MC").size(), 1);
    if (fault.isEmpty()) {
        QVERIFY(m_dialogs->requests().isEmpty());
        QCOMPARE(m_panel->mapTableModel()->localMaps(), defaultMap());
        QCOMPARE(remoteMap(*m_panel), defaultMap());
        QCOMPARE(m_emulator->device().getMapValue(), defaultMap());
    } else {
        QCOMPARE(messages(),
                 QStringList{QStringLiteral(
                     "The application could not initialize the area input map table.")});
        QCOMPARE(m_panel->mapTableModel()->localMaps(), editedMap());
        QCOMPARE(remoteMap(*m_panel), sensorMap());
    }
}

void TestAreaInputMapDevice::buttonsFollowTheLink()
{
    QVERIFY(start());
    auto* read = m_panel->findChild<QToolButton*>(QStringLiteral("readButton"));
    auto* write = m_panel->findChild<QToolButton*>(QStringLiteral("writeButton"));
    QVERIFY(read->isEnabled());
    QVERIFY(write->isEnabled());
    QVERIFY(m_emulator->injectFault("close"));
    // The shell takes a closed link from the device, which tells the panels.
    m_emulator->device().removeConnection();
    QVERIFY(!read->isEnabled());
    QVERIFY(!write->isEnabled());
    QSignalSpy errors(m_panel.get(), &AreaInputMapWidget::error);
    m_panel->writeButtonClicked();
    QCOMPARE(errors.count(), 1);
    QVERIFY(!write->isEnabled());
}

void TestAreaInputMapDevice::pictures()
{
    QVERIFY(start());
    QVERIFY(m_panel->readSettings(false));
    m_areas->setLocalContent(3, AreaTableFixture::squareArea(3));
    m_areas->setLocalContent(7, AreaTableFixture::polygonArea(7));
    m_areas->setLocalContent(21, AreaTableFixture::squareArea(21));
    QVector<int> local = sensorMap();
    local[2] = 3;
    setLocal(local);
    m_panel->resize(385, 560);
    m_panel->view()->selectRow(1);
    QVERIFY(
        !saveScreenshots(m_panel.get(), QStringLiteral("areainputmap_panel")).contains(QString()));

    // The questions as the desktop's message boxes show them.
    m_dialogs->answer(QMessageBox::Cancel);
    m_panel->readButtonClicked();
    m_panel->resetSettings();
    m_dialogs->answer(QMessageBox::Cancel);
    m_panel->writeButtonClicked();
    const QList<ScriptedUserDialogs::Request> asked = m_dialogs->requests();
    QCOMPARE(asked.size(), 2);
    const QStringList names{QStringLiteral("areainputmap_read_prompt"),
                            QStringLiteral("areainputmap_write_prompt")};
    for (int i = 0; i < asked.size(); ++i) {
        QMessageBox box(QMessageBox::Warning, asked.at(i).title, asked.at(i).text,
                        asked.at(i).buttons);
        box.setDefaultButton(asked.at(i).defaultButton);
        QVERIFY(!saveScreenshot(&box, names.at(i)).isEmpty());
    }
}

QTEST_MAIN(TestAreaInputMapDevice)
#include "tst_areainputmapdevice.moc"
