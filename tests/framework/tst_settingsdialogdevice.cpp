#include <QJsonDocument>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

#include "framework/scriptruntime.h"
#include "framework/settingsdialog.h"
#include "framework/widgetmanager.h"
#include "settingspagefixture.h"
#include "support/emulatordevice.h"
#include "support/screenshot.h"

namespace {

using Names = QList<QByteArray>;

/// The command of every frame sent, in order ("CW", "PD", ...), with its data for "CW"/"CR".
class SentCommands
{
public:
    explicit SentCommands(QZelConnection* link)
    {
        QObject::connect(link, &QZelConnection::dataSent, &m_context, [this](QByteArray frame) {
            frame = frame.trimmed().mid(1);
            frame.chop(4);
            m_frames.append(frame);
        });
    }
    QList<QByteArray> all() const { return m_frames; }
    /// The frames that start with `command`, without it.
    QList<QByteArray> of(const QByteArray& command) const
    {
        QList<QByteArray> found;
        for (const QByteArray& frame : m_frames) {
            if (frame.startsWith(command)) {
                found.append(frame.mid(command.size()));
            }
        }
        return found;
    }
    void clear() { m_frames.clear(); }

private:
    QObject m_context;
    QList<QByteArray> m_frames;
};

QJsonArray profilePage(const QString& file)
{
    return QJsonDocument::fromJson(readProfile(file)).array();
}

// A sensor whose values are at the edges of what the editors take: texts with spaces and
// punctuation, hexadecimal and decimal fields at their widest, leading zeros and a sign.
const QString kWidestModel = QStringLiteral(SKARNEL_FRAMEWORK_FIXTURES "/widest-values.json");

QJsonArray widestPage()
{
    return QJsonDocument::fromJson(R"([
        {"name":"sensor_label","title":"Sensor label","widget_type":"textbox","values":{"max_length":16},"default_value":"A"},
        {"name":"ip_address","title":"IP address","widget_type":"textbox","values":{"max_length":8},"default_value":"0"},
        {"name":"subnet_mask","title":"Subnet mask","widget_type":"textbox","values":{"max_length":8},"default_value":"0"},
        {"name":"gateway","title":"Gateway","widget_type":"textbox","values":{"max_length":8},"default_value":"0"},
        {"name":"unit_code","title":"Unit code","widget_type":"textbox","values":{"max_length":12},"default_value":"0"},
        {"name":"operating_hours","title":"Operating hours","widget_type":"spinbox","values":{"min":0,"max":99999},"default_value":0},
        {"name":"port_number","title":"Port","widget_type":"spinbox","values":{"min":0,"max":99999},"default_value":10940},
        {"name":"area_offset","title":"Area offset","widget_type":"spinbox","values":{"min":-5000,"max":5000},"default_value":0},
        {"name":"laser_power","title":"Laser power","widget_type":"spinbox","values":{"min":0,"max":255},"default_value":0}])")
        .array();
}

}  // namespace

class TestSettingsDialogDevice : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void readTakesTheSensorsValues();
    void fullPageOnAPlainSensor();
    void writeChangedOnly_data();
    void writeChangedOnly();
    void writeAllWritesEveryActiveSetting();
    void refusedWriteStopsAndKeepsThePageTruthful();
    void writingSettingOnlyDuringTheWrite_data();
    void writingSettingOnlyDuringTheWrite();
    void tooWideValueIsNotSent();
    void droppedLinkClaimsNothingUnwritten();
    void writtenRuleReadsBackAndMovesTheLink();
    void buttons();
    void scriptRuntimeReboots();
    void minMaxPairIsWrittenAndReadBack();
    void unEditedValuesGoBackAsRead_data();
    void unEditedValuesGoBackAsRead();
    void editedValuesGoInTheirFieldsBase_data();
    void editedValuesGoInTheirFieldsBase();
    void heldFollowsTheSensor_data();
    void heldFollowsTheSensor();
    void pictureOfValuesShownAsRead();

private:
    bool startWith(const QString& model, const QJsonArray& page);

    std::unique_ptr<EmulatorDevice> m_emulator;
    std::unique_ptr<ScriptedUserDialogs> m_dialogs;
    std::unique_ptr<SettingsDialog> m_dialog;
};

void TestSettingsDialogDevice::init()
{
    m_emulator = std::make_unique<EmulatorDevice>();
    m_dialogs = std::make_unique<ScriptedUserDialogs>();
    m_dialog = std::make_unique<SettingsDialog>();
    m_dialog->setDialogs(m_dialogs.get());
    m_dialog->page()->setDialogs(m_dialogs.get());
    m_dialog->page()->setLanguage(QStringLiteral("en"));
}

void TestSettingsDialogDevice::cleanup()
{
    m_dialog.reset();
    m_dialogs.reset();
    m_emulator.reset();
}

bool TestSettingsDialogDevice::startWith(const QString& model, const QJsonArray& page)
{
    if (!m_emulator->start(EmulatorProcess::Tcp, model)) {
        qWarning() << m_emulator->errorString();
        return false;
    }
    KivDevice& device = m_emulator->device();
    if (!device.getInformation(true) || !device.getParameters(true)) {
        return false;
    }
    m_dialog->setSensor(&device);
    m_dialog->setModel(page);
    return true;
}

void TestSettingsDialogDevice::readTakesTheSensorsValues()
{
    QVERIFY(startWith("full", profilePage("zx-emu-40.settings.json")));
    KivDevice& device = m_emulator->device();
    QVERIFY(device.setParameterValue("response_time", "240"));
    QVERIFY(device.setParameterValue("sensor_name", "HALL2"));
    m_dialog->parameterValue("area_offset");
    m_dialog->page()
        ->find([](ParameterRecord* r) { return r->name() == "area_offset"; })
        ->setLocalValue(15);

    m_dialog->readRemoteValues();
    QVERIFY(m_dialogs->requests().isEmpty());
    const auto record = [this](const QByteArray& name) {
        return m_dialog->page()->find([&name](ParameterRecord* r) { return r->name() == name; });
    };
    QCOMPARE(record("response_time")->remoteValue().toInt(), 240);
    QCOMPARE(record("sensor_name")->remoteValue().toByteArray(), QByteArray("HALL2"));
    QCOMPARE(record("ethernet_settings")->remoteValue().toByteArray(),
             QByteArray("192168000010255255255000192168000001"));
    // Local values stay: the settings that differ now count as modified.
    QVERIFY(m_dialog->isModified());
    QCOMPARE(record("area_offset")->localValue().toInt(), 15);
    QCOMPARE(record("response_time")->localValue().toInt(), 60);

    m_dialog->readAndResetValues();
    QCOMPARE(record("response_time")->localValue().toInt(), 240);
    QCOMPARE(record("area_offset")->localValue().toInt(), 0);
    QCOMPARE(m_dialog->settingText(0), QStringLiteral("HALL2"));
    QVERIFY(!m_dialog->isModified());
}

void TestSettingsDialogDevice::fullPageOnAPlainSensor()
{
    QVERIFY(startWith("plain", profilePage("zx-emu-40.settings.json")));
    // No master/slave group and no area offset on this sensor; the addresses are not one of
    // its parameters, so they stay hidden and are neither read nor written.
    QCOMPARE(m_dialog->settingCount(), 5);
    ParameterRecord* addresses =
        m_dialog->page()->find([](ParameterRecord* r) { return r->name() == "ethernet_settings"; });
    QVERIFY(addresses && !addresses->active());
    m_dialog->readRemoteValues();
    QVERIFY(m_dialogs->requests().isEmpty());
    SentCommands sent(m_emulator->link());
    QVERIFY(m_dialog->writeSettings(true));
    QCOMPARE(sent.of("CW").size(), 4);
    QVERIFY(sent.of("CRethernet").isEmpty());
}

void TestSettingsDialogDevice::writeChangedOnly_data()
{
    QTest::addColumn<QByteArray>("state");
    QTest::addColumn<Names>("commands");

    QTest::newRow("protected sensor is switched once and back")
        << QByteArray("protection") << Names{"IN", "PD", "CW", "IN", "CW", "PE"};
    QTest::newRow("unprotected sensor is left alone")
        << QByteArray("no-protection") << Names{"IN", "CW", "IN", "CW"};
}

void TestSettingsDialogDevice::writeChangedOnly()
{
    QFETCH(QByteArray, state);
    QFETCH(Names, commands);
    QVERIFY(startWith("full", profilePage("zx-emu-40.settings.json")));
    QVERIFY(m_emulator->control("state " + state));
    m_dialog->readAndResetValues();
    m_dialog->page()
        ->find([](ParameterRecord* r) { return r->name() == "port_number"; })
        ->setLocalValue(10950);
    m_dialog->page()
        ->find([](ParameterRecord* r) { return r->name() == "response_time"; })
        ->setLocalValue(120);

    SentCommands sent(m_emulator->link());
    QVERIFY(m_dialog->writeSettings(false));
    Names kinds;
    for (const QByteArray& frame : sent.all()) {
        // Information reads after a protection switch belong to the switch.
        if (!kinds.isEmpty() && kinds.last() == "PD" && frame.startsWith("IN")) {
            continue;
        }
        if (!kinds.isEmpty() && kinds.last() == "PE" && frame.startsWith("IN")) {
            continue;
        }
        kinds.append(frame.left(2));
    }
    QCOMPARE(kinds, commands);
    // In write order: the response time comes before the port.
    QCOMPARE(sent.of("CW"), (Names{"response_time=120", "port_number=10950"}));
    QVERIFY(!m_dialog->isModified());
    KivDevice& device = m_emulator->device();
    QCOMPARE(device.getParameterValue("port_number", "?"), QByteArray("10950"));
    QCOMPARE(device.isProtectionState(true), state == "protection");
}

void TestSettingsDialogDevice::writeAllWritesEveryActiveSetting()
{
    QVERIFY(startWith("full", profilePage("zx-emu-40.settings.json")));
    m_dialog->readAndResetValues();
    SentCommands sent(m_emulator->link());
    QVERIFY(m_dialog->writeSettings(true));
    Names written;
    for (const QByteArray& data : sent.of("CW")) {
        written.append(data.left(data.indexOf('=')));
    }
    // The slave list is hidden for a standalone sensor.
    QCOMPARE(written,
             (Names{"sensor_name", "response_time", "restart_mode", "area_offset",
                    "detection_range", "port_number", "sensor_role", "warning_io_first_step",
                    "warning_io_last_step", "ethernet_settings"}));
    QVERIFY(sent.of("CW").contains("ethernet_settings=192168000010255255255000192168000001"));
    QVERIFY(sent.of("CW").contains("area_offset=0000"));
}

void TestSettingsDialogDevice::refusedWriteStopsAndKeepsThePageTruthful()
{
    QVERIFY(startWith("full", profilePage("zx-emu-40.settings.json")));
    m_dialog->readAndResetValues();
    auto* name =
        m_dialog->page()->find([](ParameterRecord* r) { return r->name() == "sensor_name"; });
    auto* response =
        m_dialog->page()->find([](ParameterRecord* r) { return r->name() == "response_time"; });
    name->setLocalValue(QStringLiteral("DOCK7"));
    response->setLocalValue(480);
    m_dialogs->answer(QMessageBox::Ok);  // "...automatic restart is delayed..."
    QVERIFY(m_emulator->control("status CW 12"));
    QVERIFY(!m_dialog->writeSettings(false));
    // Named by the title the user reads beside it, and by its key; none of the page taken.
    QCOMPARE(m_dialogs->requests().last().text,
             QStringLiteral("Error while writing user's parameters: Sensor name (sensor_name).\n"
                            "Taken by the sensor: none.\n"
                            "Not written: Sensor name, Response time."));
    QCOMPARE(name->remoteValue().toByteArray(), QByteArray("EMULATED"));
    QVERIFY(name->different() && response->different());
    QVERIFY(m_emulator->control("clear"));
    KivDevice& device = m_emulator->device();
    QCOMPARE(device.getParameterValue("response_time", "?"), QByteArray("060"));
    // Put back into protection mode after the failure as after a success.
    QVERIFY(device.isProtectionState(true));

    // The write button does not claim success.
    QVERIFY(m_emulator->control("status CW 12"));
    const int before = m_dialogs->requests().size();
    m_dialog->writeButtonClicked();
    QCOMPARE(m_dialogs->requests().size(), before + 1);
    QCOMPARE(m_dialogs->requests().last().kind, UserDialogs::Critical);
}

void TestSettingsDialogDevice::writingSettingOnlyDuringTheWrite_data()
{
    QTest::addColumn<bool>("refused");
    QTest::newRow("taken") << false;
    QTest::newRow("refused") << true;
}

void TestSettingsDialogDevice::writingSettingOnlyDuringTheWrite()
{
    QFETCH(bool, refused);
    QVERIFY(startWith("full", profilePage("zx-emu-40.settings.json")));
    m_dialog->readAndResetValues();
    auto* name =
        m_dialog->page()->find([](ParameterRecord* r) { return r->name() == "sensor_name"; });
    name->setLocalValue(QStringLiteral("DOCK7"));
    if (refused) {
        QVERIFY(m_emulator->control("status CW 12"));
    }
    // What the window sees of the page while each frame leaves, and while the failure is told.
    QList<QPair<QByteArray, bool>> seen;
    QObject context;
    connect(m_emulator->link(), &QZelConnection::dataSent, &context, [&](QByteArray frame) {
        seen.append(qMakePair(frame.trimmed().mid(1, 2), m_dialog->isWritingSetting()));
    });
    QVERIFY(!m_dialog->isWritingSetting());
    QCOMPARE(m_dialog->writeSettings(false), !refused);
    QVERIFY(!m_dialog->isWritingSetting());
    const QList<QPair<QByteArray, bool>> expected{{"PD", false}, {"CW", true}, {"PE", false}};
    QList<QPair<QByteArray, bool>> modeAndWrites;
    for (const auto& entry : seen) {
        if (entry.first == "PD" || entry.first == "CW" || entry.first == "PE") {
            modeAndWrites.append(entry);
        }
    }
    QCOMPARE(modeAndWrites, expected);
    QCOMPARE(name->different(), refused);
}

void TestSettingsDialogDevice::tooWideValueIsNotSent()
{
    // A spin box wider than the sensor's 3-digit field: 1200 used to go out as "120" and the
    // page then claimed the sensor held 1200.
    QVERIFY(startWith("full", QJsonDocument::fromJson(R"([
        {"name":"sensor_name","widget_type":"textbox","values":{"max_length":20},"default_value":"A"},
        {"name":"response_time","widget_type":"spinbox","values":{"min":0,"max":5000},"default_value":60},
        {"name":"port_number","widget_type":"spinbox","values":{"min":0,"max":99999},"default_value":10940}])")
                                  .array()));
    m_dialog->readAndResetValues();
    auto* response =
        m_dialog->page()->find([](ParameterRecord* r) { return r->name() == "response_time"; });
    response->setLocalValue(1200);
    m_dialog->page()
        ->find([](ParameterRecord* r) { return r->name() == "port_number"; })
        ->setLocalValue(10941);
    SentCommands sent(m_emulator->link());
    QVERIFY(!m_dialog->writeSettings(false));
    QVERIFY(sent.of("CW").isEmpty());
    QCOMPARE(m_dialogs->requests().last().text,
             QStringLiteral("Error while writing user's parameters: response_time.\n"
                            "Taken by the sensor: none.\n"
                            "Not written: response_time, port_number."));
    QCOMPARE(response->remoteValue().toInt(), 60);
    QCOMPARE(m_emulator->device().getParameterValue("response_time", "?"), QByteArray("060"));
}

void TestSettingsDialogDevice::droppedLinkClaimsNothingUnwritten()
{
    QVERIFY(startWith("full", profilePage("zx-emu-40.settings.json")));
    m_dialog->readAndResetValues();
    const QList<QPair<QByteArray, QVariant>> edits = {{"sensor_name", QStringLiteral("GATE")},
                                                      {"response_time", 240},
                                                      {"area_offset", -20},
                                                      {"port_number", 10999}};
    for (const auto& edit : edits) {
        m_dialog->page()
            ->find([&edit](ParameterRecord* r) { return r->name() == edit.first; })
            ->setLocalValue(edit.second);
    }
    QVERIFY(m_emulator->control("drop CW"));
    QVERIFY(!m_dialog->writeSettings(false));

    // Whatever the page calls the sensor's value, the sensor holds. Asked over a link opened
    // anew: the dropped one may not know yet that its far end has gone.
    m_emulator->link()->close();
    QVERIFY(m_emulator->reopen());
    int claimed = 0;
    for (const auto& edit : edits) {
        ParameterRecord* record =
            m_dialog->page()->find([&edit](ParameterRecord* r) { return r->name() == edit.first; });
        if (record->different()) {
            continue;
        }
        ++claimed;
        const QByteArray held = m_emulator->device().getParameterValue(edit.first, "?");
        QCOMPARE(m_emulator->device().getParameters(false)->decodeValue(edit.first, held),
                 record->remoteValue());
    }
    // The sensor may have taken the first value with the reply lost: then nothing is claimed.
    QVERIFY(claimed <= 1);
}

void TestSettingsDialogDevice::writtenRuleReadsBackAndMovesTheLink()
{
    QVERIFY(startWith("full", profilePage("zx-emu-40.settings.json")));
    m_dialog->readAndResetValues();
    m_dialog->page()
        ->find([](ParameterRecord* r) { return r->name() == "sensor_name"; })
        ->setLocalValue(QStringLiteral("ROOF"));
    m_dialog->page()
        ->find([](ParameterRecord* r) { return r->name() == "port_number"; })
        ->setLocalValue(10960);
    SentCommands sent(m_emulator->link());
    QVERIFY(m_dialog->writeSettings(false));
    const QList<QByteArray> frames = sent.all();
    const int written = frames.indexOf("CWsensor_name=ROOF");
    QVERIFY(written >= 0);
    QCOMPARE(frames.value(written + 1), QByteArray("CRsensor_name"));
    QCOMPARE(m_dialogs->requests().last().text,
             QStringLiteral("The sensor listens on port 10960 after its next restart."));
    // The next connection goes to the new port.
    QCOMPARE(m_emulator->link()->extra(), 10960L);
}

void TestSettingsDialogDevice::buttons()
{
    QVERIFY(startWith("full", profilePage("zx-emu-40.settings.json")));
    m_dialog->readAndResetValues();
    auto* name =
        m_dialog->page()->find([](ParameterRecord* r) { return r->name() == "sensor_name"; });
    name->setLocalValue(QStringLiteral("EDITED"));
    SentCommands sent(m_emulator->link());

    m_dialogs->answer(QMessageBox::Cancel);
    m_dialog->readButtonClicked();
    QVERIFY(sent.all().isEmpty());
    QCOMPARE(name->localValue().toString(), QStringLiteral("EDITED"));

    m_dialogs->answer(QMessageBox::Ok);
    m_dialog->readButtonClicked();
    QCOMPARE(name->localValue().toString(), QStringLiteral("EMULATED"));

    sent.clear();
    m_dialogs->answer(QMessageBox::No);
    m_dialog->writeButtonClicked();
    QVERIFY(sent.of("CW").isEmpty());
    QCOMPARE(m_dialogs->requests().last().text, QStringLiteral("No settings have been modified."));
    QCOMPARE(m_dialogs->requests().last().informativeText,
             QStringLiteral("Do you want to write settings anyway?"));

    name->setLocalValue(QStringLiteral("SAVED"));
    m_dialog->writeButtonClicked();
    QCOMPARE(m_dialogs->requests().last().text,
             QStringLiteral("The user's parameters are saved successfully."));
    QCOMPARE(sent.of("CW"), Names{"sensor_name=SAVED"});
}

void TestSettingsDialogDevice::scriptRuntimeReboots()
{
    QVERIFY(startWith("full", profilePage("zx-emu-40.settings.json")));
    SentCommands sent(m_emulator->link());
    ScriptRuntime runtime;
    runtime.reboot();
    QVERIFY(sent.all().isEmpty());
    runtime.setSensor(&m_emulator->device());
    QCOMPARE(runtime.sensor(), &m_emulator->device());
    // Through the page's scripts, as a profile calls it.
    m_dialog->page()->evaluate(QStringLiteral("runtime.reboot()"));
    QVERIFY(sent.of("RB").size() == 1);
    QVERIFY(!m_emulator->device().isConnected());
    QVERIFY(m_emulator->reopen());
    runtime.setSensor(nullptr);
    runtime.reboot();
    QCOMPARE(sent.of("RB").size(), 1);
}

void TestSettingsDialogDevice::minMaxPairIsWrittenAndReadBack()
{
    // A pair never reached the sensor: every write was refused as "Error while writing
    // user's parameters", and a saved project lost it.
    QVERIFY(startWith("full", profilePage("zx-emu-40.settings.json")));
    m_dialog->readAndResetValues();
    QVERIFY(m_dialogs->requests().isEmpty());
    auto* range =
        m_dialog->page()->find([](ParameterRecord* r) { return r->name() == "detection_range"; });
    QVERIFY(range && range->active());
    QCOMPARE(range->remoteValue().toList(), (QVariantList{100, 30000}));
    QVERIFY(!range->different());

    // As the user leaves the boxes: the upper end pulled below the lower one follows it.
    auto* lower = range->parameter()->findChildren<QSpinBox*>().value(0);
    auto* upper = range->parameter()->findChildren<QSpinBox*>().value(1);
    QVERIFY(lower && upper);
    lower->setValue(250);
    emit lower->editingFinished();
    upper->setValue(120);
    emit upper->editingFinished();
    QCOMPARE(range->localValue().toList(), (QVariantList{120, 120}));
    upper->setValue(12000);
    emit upper->editingFinished();
    QCOMPARE(m_dialog->content().split('\n').filter("detection_range").value(0),
             QStringLiteral("detection_range=120,12000"));

    SentCommands sent(m_emulator->link());
    QVERIFY(m_dialog->writeSettings(false));
    QCOMPARE(sent.of("CW"), Names{"detection_range=0012012000"});
    QVERIFY(!m_dialog->isModified());
    QCOMPARE(m_emulator->device().getParameterValue("detection_range", "?"),
             QByteArray("0012012000"));

    // Read back into a fresh page, and through a saved project into another one.
    const QString saved = m_dialog->content();
    range->setLocalValue(QVariantList{0, 0});
    m_dialog->readAndResetValues();
    QCOMPARE(range->localValue().toList(), (QVariantList{120, 12000}));
    QVERIFY(!range->different());
    m_dialog->setLocalValuesToDefault();
    m_dialog->setContent(saved);
    QCOMPARE(range->localValue().toList(), (QVariantList{120, 12000}));
}

void TestSettingsDialogDevice::unEditedValuesGoBackAsRead_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("read");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("held");

    // A label lost its spaces and an address went back as the decimal digits of its number.
    QTest::newRow("text with spaces and punctuation")
        << QByteArray("sensor_label") << QByteArray("UNIT 01-A/b.c,d")
        << QStringLiteral("UNIT 01-A/b.c,d") << false;
    QTest::newRow("hexadecimal address in a text box")
        << QByteArray("ip_address") << QByteArray("C0A8000A") << QStringLiteral("C0A8000A")
        << false;
    QTest::newRow("hexadecimal mask in a text box")
        << QByteArray("subnet_mask") << QByteArray("FFFFFF00") << QStringLiteral("FFFFFF00")
        << false;
    QTest::newRow("hexadecimal gateway in a text box")
        << QByteArray("gateway") << QByteArray("C0A80001") << QStringLiteral("C0A80001") << false;
    QTest::newRow("widest hexadecimal longer than its text box")
        << QByteArray("unit_code") << QByteArray("FFFFFFFFFFFFFFFF")
        << QStringLiteral("FFFFFFFFFFFFFFFF") << true;
    QTest::newRow("widest decimal beyond its spin box")
        << QByteArray("operating_hours") << QByteArray("4294967295") << QStringLiteral("4294967295")
        << true;
    QTest::newRow("decimal with leading zeros")
        << QByteArray("port_number") << QByteArray("00042") << QStringLiteral("42") << false;
    QTest::newRow("signed decimal")
        << QByteArray("area_offset") << QByteArray("-01234") << QStringLiteral("-1234") << false;
}

void TestSettingsDialogDevice::unEditedValuesGoBackAsRead()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, read);
    QFETCH(QString, shown);
    QFETCH(bool, held);
    QVERIFY(startWith(kWidestModel, widestPage()));
    m_dialog->readAndResetValues();
    // The developer's parameter is named, and the rest of the page is read all the same.
    QCOMPARE(m_dialogs->requests().size(), 1);
    QCOMPARE(m_dialogs->requests().first().text,
             QStringLiteral("Sensor setting could not be read: laser_power."));
    ParameterRecord* record =
        m_dialog->page()->find([&name](ParameterRecord* r) { return r->name() == name; });
    QVERIFY(record && record->parameter());
    // What the editor shows, as the user reads it.
    QWidget* shownEditor = record->parameter()->manager()->widget();
    if (auto* spinBox = qobject_cast<QSpinBox*>(shownEditor)) {
        QCOMPARE(spinBox->text(), shown);
    } else {
        QCOMPARE(record->parameter()->localText(), shown);
    }
    QCOMPARE(record->parameter()->isHeld(), held);
    QWidget* editor = record->parameter()->manager()->widget();
    QCOMPARE(editor->toolTip().isEmpty(), !held);
    ParameterRecord* unreadable =
        m_dialog->page()->find([](ParameterRecord* r) { return r->name() == "laser_power"; });
    QVERIFY(!unreadable->parameter()->manager()->widget()->isEnabled());
    QVERIFY(!m_dialog->isModified());

    SentCommands sent(m_emulator->link());
    QVERIFY(m_dialog->writeSettings(true));
    Names written;
    for (const QByteArray& data : sent.of("CW")) {
        written.append(data.left(data.indexOf('=')));
    }
    QVERIFY(!written.contains("laser_power"));
    QCOMPARE(written.contains(name), !held);
    if (!held) {
        QVERIFY(sent.of("CW").contains(name + '=' + read));
    }
    QCOMPARE(m_emulator->device().getParameterValue(name, "?"), read);
    QVERIFY(!m_dialog->isModified());
}

void TestSettingsDialogDevice::editedValuesGoInTheirFieldsBase_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QVariant>("edit");
    QTest::addColumn<QByteArray>("written");

    QTest::newRow("hexadecimal text")
        << QByteArray("ip_address") << QVariant(QStringLiteral("C0A8000B"))
        << QByteArray("C0A8000B");
    QTest::newRow("short hexadecimal text padded")
        << QByteArray("gateway") << QVariant(QStringLiteral("a01")) << QByteArray("00000A01");
    QTest::newRow("text with a space")
        << QByteArray("sensor_label") << QVariant(QStringLiteral("UNIT 02"))
        << QByteArray("UNIT 02");
    QTest::newRow("decimal padded")
        << QByteArray("port_number") << QVariant(43) << QByteArray("00043");
    QTest::newRow("not hexadecimal is not sent")
        << QByteArray("subnet_mask") << QVariant(QStringLiteral("FFFFFG00")) << QByteArray();
}

void TestSettingsDialogDevice::editedValuesGoInTheirFieldsBase()
{
    QFETCH(QByteArray, name);
    QFETCH(QVariant, edit);
    QFETCH(QByteArray, written);
    QVERIFY(startWith(kWidestModel, widestPage()));
    m_dialog->readAndResetValues();
    ParameterRecord* record =
        m_dialog->page()->find([&name](ParameterRecord* r) { return r->name() == name; });
    const QByteArray before = m_emulator->device().getParameterValue(name, "?");
    record->setLocalValue(edit);
    QVERIFY(m_dialog->isModified());
    SentCommands sent(m_emulator->link());
    QCOMPARE(m_dialog->writeSettings(false), !written.isEmpty());
    if (written.isEmpty()) {
        QVERIFY(sent.of("CW").isEmpty());
        const QString title = record->parameter()->title();
        QCOMPARE(m_dialogs->requests().last().text,
                 QStringLiteral("Error while writing user's parameters: %1 (%2).\n"
                                "Taken by the sensor: none.\n"
                                "Not written: %1.")
                     .arg(title, QString::fromLatin1(name)));
        QCOMPARE(m_emulator->device().getParameterValue(name, "?"), before);
        return;
    }
    QCOMPARE(sent.of("CW"), Names{name + '=' + written});
    QCOMPARE(m_emulator->device().getParameterValue(name, "?"), written);
    QVERIFY(!m_dialog->isModified());
    // Written once, it goes back as written.
    sent.clear();
    QVERIFY(m_dialog->writeSettings(true));
    QVERIFY(sent.of("CW").contains(name + '=' + written));
}

void TestSettingsDialogDevice::heldFollowsTheSensor_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("later");
    QTest::addColumn<bool>("heldAtFirst");
    QTest::addColumn<bool>("modifiedAfterRead");
    QTest::addColumn<QString>("tipAfterRead");
    QTest::addColumn<bool>("heldAfterReset");
    QTest::addColumn<QString>("project");
    QTest::addColumn<QByteArray>("written");

    // A setting once held for a value its editor could not show stayed held, disabled and out
    // of every write, after a later read gave a value it can show.
    QTest::newRow("held, then a value the spin box shows")
        << QByteArray("operating_hours") << QByteArray("0000000042") << true << false << QString()
        << false << QString() << QByteArray();
    // The value shown is the project's: it stays the user's, marked, and says what the sensor
    // holds; only a reset takes the sensor's value, and holds it.
    QTest::newRow("shown, then a value beyond the spin box")
        << QByteArray("area_offset") << QByteArray("09999") << false << true
        << QStringLiteral("The sensor holds 9999.") << true << QStringLiteral("12")
        << QByteArray("00012");
    // A project's value that the held spin box showed already (its minimum, where it puts the
    // sensor's value) changed nothing the field saw: it stayed held, and Write left the
    // sensor's 9999 in place of the project's value.
    QTest::newRow("held, then a project's value the editor showed already")
        << QByteArray("area_offset") << QByteArray("09999") << false << true
        << QStringLiteral("The sensor holds 9999.") << true << QStringLiteral("-5000")
        << QByteArray("-05000");
}

void TestSettingsDialogDevice::heldFollowsTheSensor()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, later);
    QFETCH(bool, heldAtFirst);
    QFETCH(bool, modifiedAfterRead);
    QFETCH(QString, tipAfterRead);
    QFETCH(bool, heldAfterReset);
    QFETCH(QString, project);
    QFETCH(QByteArray, written);
    QVERIFY(startWith(kWidestModel, widestPage()));
    m_dialog->readAndResetValues();
    ParameterRecord* record =
        m_dialog->page()->find([&name](ParameterRecord* r) { return r->name() == name; });
    QVERIFY(record && record->parameter());
    SettingField* field = record->parameter();
    QWidget* editor = field->manager()->widget();
    QCOMPARE(field->isHeld(), heldAtFirst);
    QCOMPARE(editor->isEnabled(), !heldAtFirst);

    // Another tool changes the sensor; the page reads it as connecting does, without a reset.
    QVERIFY(m_emulator->device().setParameterValue(name, later, KivParameter::USER_ACCESS_LEVEL));
    m_dialog->readRemoteValues();
    QVERIFY(!field->isHeld());
    QVERIFY(editor->isEnabled());
    QCOMPARE(field->isModified(), modifiedAfterRead);
    QCOMPARE(editor->toolTip(), tipAfterRead);
    QCOMPARE(field->backgroundColor(),
             modifiedAfterRead ? field->dirtyColor() : QColor(Qt::transparent));
    if (!modifiedAfterRead) {
        // Taken as read: the sensor's value goes back as it came, with every other.
        SentCommands sent(m_emulator->link());
        QVERIFY(m_dialog->writeSettings(true));
        QVERIFY(sent.of("CW").contains(name + '=' + later));
    }

    m_dialog->readAndResetValues();
    QCOMPARE(field->isHeld(), heldAfterReset);
    QCOMPARE(field->isModified(), false);
    QCOMPARE(editor->toolTip().isEmpty(), !heldAfterReset);
    QVERIFY(!m_dialog->isModified());
    // A project's value for a held setting is the user's: marked, and written.
    if (heldAfterReset) {
        QString content = m_dialog->content();
        const QString line = QString::fromLatin1(name) + QStringLiteral("=");
        const int at = content.indexOf(line);
        QVERIFY(at >= 0);
        const int end = content.indexOf(QLatin1Char('\n'), at);
        // A saved project kept the held editor's bound, which its load then wrote to the sensor.
        QCOMPARE(content.mid(at, end < 0 ? -1 : end - at), line + record->remoteValue().toString());
        content.replace(at, end < 0 ? -1 : end - at, line + project);
        m_dialog->setContent(content);
        QVERIFY(!field->isHeld());
        QVERIFY(field->isModified());
        QVERIFY(editor->isEnabled());
        SentCommands sent(m_emulator->link());
        QVERIFY(m_dialog->writeSettings(false));
        QCOMPARE(sent.of("CW"), Names{name + '=' + written});
        QCOMPARE(m_emulator->device().getParameterValue(name, "?"), written);
    }
}

void TestSettingsDialogDevice::pictureOfValuesShownAsRead()
{
    QVERIFY(startWith(kWidestModel, widestPage()));
    m_dialog->readAndResetValues();
    m_dialog->resize(QSize(520, 420));
    QVERIFY(!saveScreenshots(m_dialog.get(), QStringLiteral("settingsdialog-as-read"))
                 .contains(QString()));
}

QTEST_MAIN(TestSettingsDialogDevice)
#include "tst_settingsdialogdevice.moc"
