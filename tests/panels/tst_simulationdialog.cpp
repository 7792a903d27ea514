#include <QGroupBox>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QLabel>
#include <QSignalSpy>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "iomonitorrows.h"
#include "panels/inputoutputwidget.h"
#include "panels/ledbuttonwidget.h"
#include "panels/simulationdialog.h"
#include "sensor/measurementresponse.h"
#include "sensor/qzelconnection.h"
#include "support/emulatordevice.h"
#include "support/screenshot.h"
#include "support/scripteduserdialogs.h"
#include "support/sentcommand.h"

namespace {

// How long a check waits for the emulated sensor's side before it gives up: no measure of speed,
// and far beyond what two loaded cores under the sanitizers take.
constexpr int kGiveUpMs = 60000;

using Names = QList<QByteArray>;

const QString kFailure = QStringLiteral("The application could not set the simulation mode.");

Names commandNames(const QSignalSpy& frames)
{
    Names names;
    for (const QByteArray& frame : sentCommands(frames)) {
        names.append(frame.left(2));
    }
    return names;
}

QList<QByteArray> simulationCommands(const QSignalSpy& frames)
{
    QList<QByteArray> commands;
    for (const QByteArray& frame : sentCommands(frames)) {
        if (frame.startsWith("SM")) {
            commands.append(frame);
        }
    }
    return commands;
}

}  // namespace

class TestSimulationDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void buttonsAndBoxMirrorEachOther_data();
    void buttonsAndBoxMirrorEachOther();
    void countsEnableTheGroups();
    void hugeCountIsClamped_data();
    void hugeCountIsClamped();
    void outputLabelsAndColoursFromTheProfile();
    void auxiliaryOutputsJoinTheOutputWord();
    void simulatedAuxiliaryLightsItsOwnLamp_data();
    void simulatedAuxiliaryLightsItsOwnLamp();
    void applyInTheErrorStateSendsNothing();
    void noProtectionIsLeftForTheCommandOnly();
    void faultWaitsForTheErrorState_data();
    void faultWaitsForTheErrorState();
    void inputValueBeyondTheCommandIsReported();
    void hidingSwitchesEverythingOff();
    void pictures();

private:
    bool start(const QString& model = QStringLiteral("full"));
    QSpinBox* box(const char* name) const;
    QGroupBox* group(const char* name) const;
    QToolButton* applyButton() const;
    LEDButtonWidget* faultButton() const;
    QVector<LEDButtonWidget*> buttons(const char* layout) const;
    /// The LED texts of a row, from the left.
    QStringList texts(const char* layout) const;
    QString checked(const char* layout) const;
    QList<ScriptedUserDialogs::Request> messages() const { return m_dialogs->requests(); }

    std::unique_ptr<EmulatorDevice> m_emulator;
    std::unique_ptr<ScriptedUserDialogs> m_dialogs;
    std::unique_ptr<SimulationDialog> m_dialog;
};

void TestSimulationDialog::initTestCase()
{
    QVERIFY2(!EmulatorProcess::program().isEmpty(), "SKARNEL_EMULATOR is not set");
    QCoreApplication::setApplicationName(QStringLiteral("Skarnel"));
}

void TestSimulationDialog::init()
{
    m_emulator = std::make_unique<EmulatorDevice>();
    m_dialogs = std::make_unique<ScriptedUserDialogs>();
    m_dialog = std::make_unique<SimulationDialog>();
    m_dialog->setDialogs(m_dialogs.get());
}

void TestSimulationDialog::cleanup()
{
    m_dialog.reset();
    m_dialogs.reset();
    m_emulator.reset();
}

bool TestSimulationDialog::start(const QString& model)
{
    if (!m_emulator->start(EmulatorProcess::Tcp, model)) {
        qWarning() << m_emulator->errorString();
        return false;
    }
    m_dialog->setSensor(&m_emulator->device());
    // As after connecting: the information has been read, and the panel shows.
    m_emulator->device().getInformation(true);
    m_dialog->show();
    return applyButton()->isEnabled();
}

QSpinBox* TestSimulationDialog::box(const char* name) const
{
    return m_dialog->findChild<QSpinBox*>(QLatin1String(name));
}

QGroupBox* TestSimulationDialog::group(const char* name) const
{
    return m_dialog->findChild<QGroupBox*>(QLatin1String(name));
}

QToolButton* TestSimulationDialog::applyButton() const
{
    return m_dialog->findChild<QToolButton*>(QStringLiteral("applyButton"));
}

LEDButtonWidget* TestSimulationDialog::faultButton() const
{
    return m_dialog->findChild<LEDButtonWidget*>(QStringLiteral("faultButton"));
}

QVector<LEDButtonWidget*> TestSimulationDialog::buttons(const char* layout) const
{
    QVector<LEDButtonWidget*> row;
    const auto* items = m_dialog->findChild<QHBoxLayout*>(QLatin1String(layout));
    for (int i = 0; i < items->count(); ++i) {
        if (auto* button = qobject_cast<LEDButtonWidget*>(items->itemAt(i)->widget())) {
            row.append(button);
        }
    }
    return row;
}

QStringList TestSimulationDialog::texts(const char* layout) const
{
    QStringList result;
    for (const LEDButtonWidget* button : buttons(layout)) {
        result.append(button->ledText());
    }
    return result;
}

QString TestSimulationDialog::checked(const char* layout) const
{
    QString pattern;
    for (const LEDButtonWidget* button : buttons(layout)) {
        pattern += button->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    }
    return pattern;
}

void TestSimulationDialog::buttonsAndBoxMirrorEachOther_data()
{
    QTest::addColumn<bool>("outputs");
    QTest::addColumn<QByteArray>("layout");
    QTest::addColumn<QByteArray>("boxName");
    QTest::addColumn<QByteArray>("groupBox");
    QTest::newRow("inputs") << false << QByteArray("inputsLayout") << QByteArray("inputBox")
                            << QByteArray("inputGroupBox");
    QTest::newRow("outputs") << true << QByteArray("outputsLayout") << QByteArray("outputBox")
                             << QByteArray("outputGroupBox");
}

void TestSimulationDialog::buttonsAndBoxMirrorEachOther()
{
    QFETCH(bool, outputs);
    QFETCH(QByteArray, layout);
    QFETCH(QByteArray, boxName);
    QFETCH(QByteArray, groupBox);
    QSpinBox* spin = box(boxName);

    if (outputs) {
        m_dialog->setOutputCount(3);
    } else {
        m_dialog->setInputCount(3);
    }
    group(groupBox)->setChecked(true);
    QCOMPARE(texts(layout), (QStringList{"3", "2", "1"}));
    QCOMPARE(spin->maximum(), 7);

    QSignalSpy values(spin, qOverload<int>(&QSpinBox::valueChanged));
    buttons(layout).at(0)->click();
    buttons(layout).at(2)->click();
    QCOMPARE(spin->value(), 5);
    QCOMPARE(values.count(), 2);

    // Typed into the box, the value checks the buttons without their signals, so that the box
    // is not set again from them.
    QVector<QSignalSpy*> toggles;
    for (LEDButtonWidget* button : buttons(layout)) {
        toggles.append(new QSignalSpy(button, &LEDButtonWidget::toggled));
    }
    spin->setValue(6);
    QCOMPARE(checked(layout), QStringLiteral("110"));
    QCOMPARE(values.count(), 3);
    for (QSignalSpy* spy : toggles) {
        QCOMPARE(spy->count(), 0);
    }
    qDeleteAll(toggles);

    // Unchecking the group puts the value and every button back to 0.
    group(groupBox)->setChecked(false);
    QCOMPARE(spin->value(), 0);
    QCOMPARE(checked(layout), QStringLiteral("000"));
}

void TestSimulationDialog::countsEnableTheGroups()
{
    QVERIFY(!group("inputGroupBox")->isEnabled());
    QVERIFY(!group("outputGroupBox")->isEnabled());
    QVERIFY(!applyButton()->isEnabled());

    m_dialog->setInputCount(2);
    QVERIFY(group("inputGroupBox")->isEnabled());
    group("inputGroupBox")->setChecked(true);
    m_dialog->setInputCount(0);
    QVERIFY(!group("inputGroupBox")->isEnabled());
    QVERIFY(!group("inputGroupBox")->isChecked());
    QCOMPARE(box("inputBox")->maximum(), 0);
    QVERIFY(buttons("inputsLayout").isEmpty());

    // Auxiliary outputs alone make the output group usable, but there is no value to type.
    m_dialog->setAuxiliaryOutput("A", true);
    QVERIFY(group("outputGroupBox")->isEnabled());
    group("outputGroupBox")->setChecked(true);
    QVERIFY(!box("outputBox")->isEnabled());
    m_dialog->setOutputCount(2);
    group("outputGroupBox")->setChecked(false);
    QVERIFY(!box("outputBox")->isEnabled());
    group("outputGroupBox")->setChecked(true);
    QVERIFY(box("outputBox")->isEnabled());

    QSignalSpy counts(m_dialog.get(), &SimulationDialog::outputCountChanged);
    m_dialog->setOutputCount(2);
    QCOMPARE(counts.count(), 0);
    m_dialog->setAuxiliaryOutput("A", false);
    m_dialog->setOutputCount(0);
    QVERIFY(!group("outputGroupBox")->isEnabled());
    QVERIFY(!group("outputGroupBox")->isChecked());
    QCOMPARE(counts.count(), 1);
}

void TestSimulationDialog::hugeCountIsClamped_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<bool>("clamped");
    // 2 to the power 31 once overflowed an int, and a damaged count built thousands of buttons.
    QTest::newRow("31 fits") << 31 << 31 << 0x7FFFFFFF << false;
    QTest::newRow("32") << 32 << 31 << 0x7FFFFFFF << true;
    QTest::newRow("damaged") << 100000 << 31 << 0x7FFFFFFF << true;
    QTest::newRow("negative") << -4 << 0 << 0 << true;
}

void TestSimulationDialog::hugeCountIsClamped()
{
    QFETCH(int, count);
    QFETCH(int, buttons);
    QFETCH(int, maximum);
    QFETCH(bool, clamped);

    // From 1, so that a count clamped to 0 is a change too.
    m_dialog->setInputCount(1);
    m_dialog->setOutputCount(1);
    if (clamped) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("inputs.*outside")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("outputs.*outside")));
    }
    m_dialog->setInputCount(count);
    m_dialog->setOutputCount(count);
    QCOMPARE(this->buttons("inputsLayout").size(), buttons);
    QCOMPARE(this->buttons("outputsLayout").size(), buttons);
    QCOMPARE(box("inputBox")->maximum(), maximum);
    QCOMPARE(box("outputBox")->maximum(), maximum);
    QCOMPARE(m_dialog->inputCount(), buttons);
}

void TestSimulationDialog::outputLabelsAndColoursFromTheProfile()
{
    m_dialog->setOutputSettingsModel(QJsonDocument::fromJson(R"json({
        "output_text": "(function(n) { return ['', 'H', 'S', 'W'][n]; })"})json")
                                         .object());
    m_dialog->setOutputCount(3);
    QCOMPARE(texts("outputsLayout"), (QStringList{"W", "S", "H"}));
    QCOMPARE(m_dialog->getOutputText(2), QStringLiteral("S"));

    // Default colours: output 1 yellow, 2 orange, the others red.
    const auto colours = [this] {
        QList<int> result;
        for (const LEDButtonWidget* button : buttons("outputsLayout")) {
            result.append(button->color());
        }
        return result;
    };
    QCOMPARE(colours(),
             (QList<int>{LEDIconManager::Red, LEDIconManager::Orange, LEDIconManager::Yellow}));
    m_dialog->setOutputColorModel(
        QJsonDocument::fromJson(R"([{"r": 255}, {"b": 255}, {"r": 255, "g": 255}])").array());
    QCOMPARE(colours(),
             (QList<int>{LEDIconManager::Yellow, LEDIconManager::Blue, LEDIconManager::Red}));
}

void TestSimulationDialog::auxiliaryOutputsJoinTheOutputWord()
{
    QVERIFY(start());
    m_dialog->setOutputCount(2);
    m_dialog->setAuxiliaryOutput("A;B", true);
    const auto* auxiliary = m_dialog->findChild<QHBoxLayout*>(QStringLiteral("auxOutputsLayout"));
    QStringList labels;
    for (int i = 0; i < auxiliary->count(); ++i) {
        if (auto* label = qobject_cast<QLabel*>(auxiliary->itemAt(i)->widget())) {
            labels.append(label->text());
        }
    }
    QCOMPARE(labels, (QStringList{"A:", "B:"}));
    const QVector<LEDButtonWidget*> names = buttons("auxOutputsLayout");
    QCOMPARE(names.size(), 2);
    QCOMPARE(names.at(1)->color(), LEDIconManager::Blue);
    QVERIFY(!names.at(1)->numberVisible());

    group("outputGroupBox")->setChecked(true);
    box("outputBox")->setValue(3);
    names.at(1)->click();
    QSignalSpy sent(m_emulator->link(), &QZelConnection::dataSent);
    applyButton()->click();
    // B is bit 14: 3 + 16384.
    QCOMPARE(simulationCommands(sent), QList<QByteArray>{"SM000140030"});
    QVERIFY(messages().isEmpty());

    // The emulated sensor drives that word in place of its detections.
    KivDevice& device = m_emulator->device();
    const QZelProtocolTransaction reply = device.requestMeasurement(false);
    const MeasurementResponse scan(reply.data, device.measurementTypes(),
                                   device.getInformation(false), device.getConverter());
    QVERIFY(scan.valid);
    QCOMPARE(scan.detections().value(0), 3);
    QCOMPARE(scan.auxiliaries().value(0), 0x4000);

    // Without support the names go.
    m_dialog->setAuxiliaryOutput("A;B", false);
    QVERIFY(buttons("auxOutputsLayout").isEmpty());
    QCOMPARE(auxiliary->count(), 0);
}

void TestSimulationDialog::simulatedAuxiliaryLightsItsOwnLamp_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("first name") << 0;
    QTest::newRow("second name") << 1;
}

void TestSimulationDialog::simulatedAuxiliaryLightsItsOwnLamp()
{
    // The simulation sent the first name as bit 15 and the monitor showed bit 15 on the last
    // name: simulating one output lit another.
    QFETCH(int, index);
    QVERIFY(start());
    KivDevice& device = m_emulator->device();
    const QByteArray names = device.getInformation(false)->auxiliaryOutputs();
    QCOMPARE(names.split(';').size(), 2);
    m_dialog->setOutputCount(2);
    m_dialog->setAuxiliaryOutput(names, true);
    group("outputGroupBox")->setChecked(true);
    buttons("auxOutputsLayout").at(index)->click();
    applyButton()->click();
    QVERIFY(messages().isEmpty());

    const QZelProtocolTransaction reply = device.requestMeasurement(false);
    const MeasurementResponse scan(reply.data, device.measurementTypes(),
                                   device.getInformation(false), device.getConverter());
    QVERIFY(scan.valid);
    InputOutputWidget monitor;
    monitor.setActive(true);
    monitor.setAuxiliaryOutput(names);
    monitor.setAuxiliaryNumber(scan.auxiliaries().value(0));
    QStringList lit;
    for (QGroupBox* box : IoMonitorRows::auxiliaryBoxes(monitor)) {
        if (box->findChild<LEDLabelWidget*>()->activated()) {
            lit.append(box->title());
        }
    }
    QCOMPARE(lit, QStringList{QString::fromLatin1(names.split(';').at(index))});
    monitor.resize(monitor.sizeHint());
    QVERIFY(
        !saveScreenshots(&monitor, QStringLiteral("iomonitor-simulated-auxiliary-%1").arg(index))
             .contains(QString()));
}

void TestSimulationDialog::applyInTheErrorStateSendsNothing()
{
    QVERIFY(start());
    m_dialog->setInputCount(3);
    group("inputGroupBox")->setChecked(true);
    box("inputBox")->setValue(5);
    QVERIFY(m_emulator->control("state error"));
    m_emulator->device().getInformation(true);
    QVERIFY(!applyButton()->isEnabled());
    // Enabled again, as after the panel was opened once more.
    m_dialog->hide();

    QSignalSpy sent(m_emulator->link(), &QZelConnection::dataSent);
    applyButton()->click();
    QCOMPARE(commandNames(sent), Names());
    QVERIFY(applyButton()->isEnabled());
    QVERIFY(messages().isEmpty());
}

void TestSimulationDialog::noProtectionIsLeftForTheCommandOnly()
{
    QVERIFY(start());
    m_dialog->setInputCount(3);
    group("inputGroupBox")->setChecked(true);
    box("inputBox")->setValue(6);
    // The sensor went to no-protection mode behind the panel's back (its information still
    // says protection).
    QVERIFY(m_emulator->control("state no-protection"));

    QSignalSpy sent(m_emulator->link(), &QZelConnection::dataSent);
    applyButton()->click();
    QCOMPARE(commandNames(sent), (Names{"IN", "PE", "IN", "SM", "PD", "IN"}));
    QCOMPARE(simulationCommands(sent), QList<QByteArray>{"SM106000000"});
    QVERIFY(applyButton()->isEnabled());
    // From the next information read on, Apply follows the sensor's state: no simulation goes
    // to a sensor in no-protection mode until it is in protection mode again.
    QVERIFY(m_emulator->device().isNoProtectionState(true));
    QVERIFY(!applyButton()->isEnabled());
    QVERIFY(m_emulator->control("state protection"));
    m_emulator->device().getInformation(true);
    QVERIFY(applyButton()->isEnabled());
}

void TestSimulationDialog::faultWaitsForTheErrorState_data()
{
    QTest::addColumn<int>("delay");
    QTest::addColumn<int>("errorFromRead");
    QTest::addColumn<int>("reads");
    QTest::addColumn<bool>("failure");
    QTest::addColumn<QString>("progress");

    QTest::newRow("confirmed at the second read") << 20 << 2 << 2 << false << "2/5";
    QTest::newRow("confirmed at once") << 20 << 1 << 1 << false << "1/5";
    QTest::newRow("never confirmed") << 20 << 0 << 5 << true << "5/5";
    QTest::newRow("no delay reads once") << 0 << 1 << 1 << false << QString();
}

void TestSimulationDialog::faultWaitsForTheErrorState()
{
    QFETCH(int, delay);
    QFETCH(int, errorFromRead);
    QFETCH(int, reads);
    QFETCH(bool, failure);
    QFETCH(QString, progress);

    QVERIFY(start());
    QVERIFY(m_emulator->control("confirm-fault " + QByteArray::number(errorFromRead)));
    m_dialog->setDelay(delay);
    faultButton()->click();
    QSignalSpy sent(m_emulator->link(), &QZelConnection::dataSent);
    applyButton()->click();

    Names names = commandNames(sent);
    QCOMPARE(names.mid(0, 2), (Names{"IN", "SM"}));
    QCOMPARE(simulationCommands(sent), QList<QByteArray>{"SM000000001"});
    Names expectedReads;
    for (int i = 0; i < reads; ++i) {
        expectedReads.append("IN");
    }
    QCOMPARE(names.mid(2), expectedReads);
    QCOMPARE(messages().size(), failure ? 1 : 0);
    if (failure) {
        QCOMPARE(messages().first().kind, UserDialogs::Critical);
        QCOMPARE(messages().first().title, QStringLiteral("Skarnel"));
        QCOMPARE(messages().first().text, kFailure);
    } else {
        QVERIFY(m_emulator->device().isErrorState(false));
    }
    auto* detail = m_dialog->progressOverlay().findChild<QLabel*>(QStringLiteral("detailLabel"));
    if (!progress.isEmpty()) {
        QVERIFY2(detail->text().endsWith(progress), qPrintable(detail->text()));
    }
    QVERIFY(!m_dialog->progressOverlay().isVisible());
}

void TestSimulationDialog::inputValueBeyondTheCommandIsReported()
{
    // "SM" has two decimal digits for the inputs: 100 cannot be sent.
    QVERIFY(start());
    m_dialog->setInputCount(7);
    group("inputGroupBox")->setChecked(true);
    box("inputBox")->setValue(100);
    QCOMPARE(checked("inputsLayout"), QStringLiteral("1100100"));
    QSignalSpy sent(m_emulator->link(), &QZelConnection::dataSent);
    QSignalSpy sensorErrors(&m_emulator->device(), &AreaSensor::error);
    applyButton()->click();
    QVERIFY(simulationCommands(sent).isEmpty());
    QCOMPARE(messages().size(), 1);
    QCOMPARE(messages().first().text, kFailure);
    QCOMPARE(sensorErrors.count(), 1);
    QVERIFY(applyButton()->isEnabled());
}

void TestSimulationDialog::hidingSwitchesEverythingOff()
{
    QVERIFY(start());
    m_dialog->setInputCount(3);
    m_dialog->setOutputCount(2);
    m_dialog->setAuxiliaryOutput("WARN;FAULT", true);
    group("inputGroupBox")->setChecked(true);
    box("inputBox")->setValue(5);
    group("outputGroupBox")->setChecked(true);
    box("outputBox")->setValue(2);
    buttons("auxOutputsLayout").at(0)->click();
    KivDevice& device = m_emulator->device();
    const auto inputs = [&device] {
        return MeasurementResponse(device.requestMeasurement(false).data, device.measurementTypes(),
                                   device.getInformation(false), device.getConverter())
            .inputs()
            .value(0, -1);
    };
    const int ownInputs = inputs();
    QSignalSpy sent(m_emulator->link(), &QZelConnection::dataSent);
    applyButton()->click();
    QCOMPARE(simulationCommands(sent), QList<QByteArray>{"SM105180020"});
    QCOMPARE(inputs(), 5);

    // The command went out from inside the hide, whose wait for the reply let events change
    // the widgets Qt was hiding (a crash): it is sent from the event loop right after.
    m_dialog->hide();
    QCOMPARE(simulationCommands(sent), QList<QByteArray>{"SM105180020"});
    QVERIFY(m_dialog->isSimulationEndOwed());
    QTRY_COMPARE_WITH_TIMEOUT(simulationCommands(sent),
                              (QList<QByteArray>{"SM105180020", "SM000000000"}), kGiveUpMs);
    QVERIFY(!m_dialog->isSimulationEndOwed());
    QVERIFY(!group("inputGroupBox")->isChecked());
    QVERIFY(!group("outputGroupBox")->isChecked());
    QCOMPARE(checked("auxOutputsLayout"), QStringLiteral("00"));
    // The sensor's own inputs are back.
    QCOMPARE(inputs(), ownInputs);
}

void TestSimulationDialog::pictures()
{
    QVERIFY(start());
    m_dialog->setOutputSettingsModel(QJsonDocument::fromJson(R"json({
        "output_text": "(function(n) { return ['', 'H', 'S', 'W'][n]; })"})json")
                                         .object());
    m_dialog->setOutputColorModel(
        QJsonDocument::fromJson(R"([{"r": 255}, {"r": 255, "g": 165}, {"r": 255, "g": 255}])")
            .array());
    m_dialog->setInputCount(5);
    m_dialog->setOutputCount(3);
    KivInformation* information = m_emulator->device().getInformation(false);
    m_dialog->setAuxiliaryOutput(information->auxiliaryOutputs(),
                                 information->value("supports_aux_outputs_in_sim", "0") == "1");
    group("inputGroupBox")->setChecked(true);
    box("inputBox")->setValue(19);
    group("outputGroupBox")->setChecked(true);
    box("outputBox")->setValue(5);
    buttons("auxOutputsLayout").at(1)->click();
    faultButton()->click();
    m_dialog->resize(m_dialog->sizeHint().expandedTo(QSize(397, 287)));
    QVERIFY(
        !saveScreenshots(m_dialog.get(), QStringLiteral("simulationdialog")).contains(QString()));
    // Run by hand on an X server, the picture is also taken from the screen itself.
    QVERIFY(saveServerScreenshot(m_dialog.get(), QStringLiteral("simulationdialog-xserver")));
}

QTEST_MAIN(TestSimulationDialog)
#include "tst_simulationdialog.moc"
