// The questions the main window asks before unsaved changes are discarded, the sensor is
// overwritten or the sensor's settings replace the project: their texts, buttons and defaults,
// the lines of the modified sections, and how they look on the desktop.
#include <QAction>
#include <QApplication>
#include <QJsonDocument>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "app/applicationdirectory.h"
#include "app/configfile.h"
#include "app/mainwindow.h"
#include "framework/parameterrecord.h"
#include "framework/settingscontainerwidget.h"
#include "sensor/qzelethernetconnection.h"
#include "tests/areas/areatablefixture.h"
#include "tests/support/emulatorprocess.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/screenshot.h"
#include "tests/support/scripteduserdialogs.h"
#include "tools/scrambler/scrambledcontainer.h"
#include "ui_mainwindow.h"
#include "usersettingsfile.h"

namespace {

// One setting the emulated sensor also has, so that the page can write it.
const QByteArray kSettingsPage =
    R"([{"name":"sensor_name","widget_type":"textbox","values":{"max_length":16},)"
    R"("default_value":"EMULATED"}])";

enum Section
{
    Areas = 1,
    Settings = 2,
    InputMap = 4
};

enum Question
{
    Discard,
    Write,
    Load
};

}  // namespace

class TestMainWindowQuestions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void questions_data();
    void questions();
    void loadQuestionFollowsTheMode_data();
    void loadQuestionFollowsTheMode();
    void loadQuestionIgnoresTheSettingBeingWritten();
    void pictures();

private:
    bool writeConfiguration(const QByteArray& json);
    /// Leaves the sections of `sections` (a set of Section) edited, the others as read.
    void editSections(MainWindow& window, int sections);
    static bool ask(MainWindow& window, int question);

    QTemporaryDir m_folder;
    FakePlatform m_platform;
};

void TestMainWindowQuestions::initTestCase()
{
    useTestSettingsLocation();
    QVERIFY(m_folder.isValid());
    setApplicationDirectory(m_folder.path());
}

void TestMainWindowQuestions::init()
{
    clearUserSettings();
    setUserSetting(QStringLiteral("currentLanguage"), QStringLiteral("en_US"));
    QVERIFY(writeConfiguration(R"({"support_serial": true, "support_ethernet": true})"));
}

void TestMainWindowQuestions::cleanupTestCase()
{
    setApplicationDirectory(QString());
}

bool TestMainWindowQuestions::writeConfiguration(const QByteArray& json)
{
    return writeScrambledFile(configFilePath(), json);
}

void TestMainWindowQuestions::editSections(MainWindow& window, int sections)
{
    AreaTableFixture::prepare(*window.areaTableModel, window.regionFactory, 4);
    if (sections & Areas) {
        window.areaTableModel->setLocalContent(1, AreaTableFixture::squareArea(1));
    }
    window.settingsWidget->setModel(QJsonDocument::fromJson(kSettingsPage).array());
    window.settingsWidget->setRemoteContent(QStringLiteral("sensor_name=EMULATED"));
    ParameterRecord* record = window.settingsWidget->page()->find(
        [](ParameterRecord* r) { return r->name() == "sensor_name"; });
    QVERIFY(record);
    // A connected sensor that has the setting makes it take part.
    record->setActive(true);
    if (sections & Settings) {
        record->setLocalValue(QStringLiteral("DOCK7"));
    }
    if (sections & InputMap) {
        window.areaInputMapWidget->setContent(QStringLiteral("Map=00|03|03|01"), {});
    }
    QCOMPARE(window.areaTableModel->hasChangedAreas(), bool(sections & Areas));
    QCOMPARE(window.settingsWidget->isModified(), bool(sections & Settings));
    QCOMPARE(window.areaInputMapWidget->isDirty(), bool(sections & InputMap));
}

bool TestMainWindowQuestions::ask(MainWindow& window, int question)
{
    switch (question) {
        case Discard:
            return window.confirmDiscardChanges();
        case Write:
            return window.confirmWriteToSensor();
        default:
            break;
    }
    return window.askLoadFromSensor();
}

void TestMainWindowQuestions::questions_data()
{
    QTest::addColumn<int>("question");
    QTest::addColumn<int>("sections");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("agreed");
    QTest::addColumn<QString>("text");

    const QString areas = QStringLiteral("- Area Settings");
    const QString settings = QStringLiteral("- Sensor Settings");
    const QString map = QStringLiteral("- Area Input Mapping Settings");
    const QString discard = QStringLiteral(
        "The current project has been modified.\nThe following sections are changed:\n\n");
    const QString write = QStringLiteral(
        "You are going to modify the content of the sensor.\n"
        "The following sections are changed:\n\n");
    const QString load = QStringLiteral(
        "Your current project has changes.\nThe following sections are changed:\n\n");
    using B = QMessageBox;

    for (int question : {Discard, Write, Load}) {
        const char* name = question == Discard ? "discard" : question == Write ? "write" : "load";
        const int yes = question == Discard ? B::Ok : B::Yes;
        QTest::addRow("%s: nothing edited", name) << question << 0 << 0 << true << QString();
        const QString head = question == Discard ? discard : question == Write ? write : load;
        QTest::addRow("%s: every section, agreed", name)
            << question << (Areas | Settings | InputMap) << yes << true
            << head + areas + '\n' + settings + '\n' + map;
        QTest::addRow("%s: only the map, unscripted", name)
            << question << int(InputMap) << 0 << false << head + map;
        QTest::addRow("%s: areas and map, declined", name)
            << question << (Areas | InputMap) << int(question == Discard ? B::Cancel : B::No)
            << false << head + areas + '\n' + map;
        QTest::addRow("%s: only the settings, agreed", name)
            << question << int(Settings) << yes << true << head + settings;
    }
}

void TestMainWindowQuestions::questions()
{
    QFETCH(int, question);
    QFETCH(int, sections);
    QFETCH(int, answer);
    QFETCH(bool, agreed);
    QFETCH(QString, text);

    MainWindow window(m_platform.services());
    ScriptedUserDialogs dialogs;
    window.setDialogs(&dialogs);
    window.ui->actionEdition->setChecked(true);
    editSections(window, sections);
    // The remote copies stand for what a connected sensor was read to hold.
    for (ProjectRecord::Kind kind :
         {ProjectRecord::AreaKind, ProjectRecord::SettingsKind, ProjectRecord::MapKind}) {
        window.m_record.sensorRead(kind);
    }
    if (answer != 0) {
        dialogs.answer(QMessageBox::StandardButton(answer));
    }

    QCOMPARE(ask(window, question), agreed);
    if (text.isEmpty()) {
        QVERIFY(dialogs.requests().isEmpty());
        return;
    }
    QCOMPARE(dialogs.requests().size(), 1);
    QCOMPARE(dialogs.unofferedAnswers(), 0);
    const ScriptedUserDialogs::Request box = dialogs.requests().constFirst();
    QCOMPARE(box.kind, UserDialogs::Warning);
    QCOMPARE(box.title, QCoreApplication::applicationName());
    QCOMPARE(box.text, text);
    switch (question) {
        case Discard:
            QCOMPARE(box.informativeText, QStringLiteral("Do you want to discard your changes?"));
            QCOMPARE(box.buttons, QMessageBox::Ok | QMessageBox::Cancel);
            QCOMPARE(box.defaultButton, QMessageBox::Cancel);
            break;
        case Write:
            QCOMPARE(box.informativeText, QStringLiteral("Do you want to continue?"));
            QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
            QCOMPARE(box.defaultButton, QMessageBox::No);
            break;
        default:
            QCOMPARE(box.informativeText,
                     QStringLiteral("Do you want to load all settings from the sensor anyway?"));
            QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
            QCOMPARE(box.defaultButton, QMessageBox::No);
            break;
    }
}

void TestMainWindowQuestions::loadQuestionFollowsTheMode_data()
{
    QTest::addColumn<bool>("edition");
    QTest::addColumn<bool>("monitoring");
    QTest::addColumn<QString>("text");

    const QString tail =
        QStringLiteral("The following sections are changed:\n\n- Area Input Mapping Settings");
    QTest::newRow("edition") << true << false
                             << QStringLiteral("Your current project has changes.\n") + tail;
    QTest::newRow("monitoring") << false << true
                                << QStringLiteral(
                                       "Your current project has changes on edit screen.\n") +
                                       tail;
    // Between the modes (no action checked) only the sections are listed.
    QTest::newRow("neither") << false << false << tail;
}

void TestMainWindowQuestions::loadQuestionFollowsTheMode()
{
    QFETCH(bool, edition);
    QFETCH(bool, monitoring);
    QFETCH(QString, text);

    MainWindow window(m_platform.services());
    ScriptedUserDialogs dialogs;
    window.setDialogs(&dialogs);
    window.ui->actionEdition->setChecked(edition);
    window.ui->actionMonitoring->setChecked(monitoring);
    QCOMPARE(window.ui->actionEdition->isChecked(), edition);
    QCOMPARE(window.ui->actionMonitoring->isChecked(), monitoring);
    editSections(window, InputMap);
    dialogs.answer(QMessageBox::Yes);
    QVERIFY(window.askLoadFromSensor());
    QCOMPARE(dialogs.requests().size(), 1);
    QCOMPARE(dialogs.requests().constFirst().text, text);
}

void TestMainWindowQuestions::loadQuestionIgnoresTheSettingBeingWritten()
{
    // Declared first, so that the window is gone before the link it was given.
    EmulatorProcess emulator;
    QZelEthernetConnection link;
    MainWindow window(m_platform.services());
    ScriptedUserDialogs dialogs;
    window.setDialogs(&dialogs);
    window.ui->actionEdition->setChecked(true);

    QVERIFY2(emulator.start(EmulatorProcess::Tcp), qPrintable(emulator.errorString()));
    QVERIFY(link.open("127.0.0.1", long(emulator.port())));
    window.device.setConnection(&link);
    QVERIFY(window.device.getInformation(true));
    QVERIFY(window.device.getParameters(true));
    editSections(window, Settings);

    // Not writing: the edited setting is a change like any other.
    QVERIFY(!window.askLoadFromSensor());
    QCOMPARE(dialogs.requests().size(), 1);

    // While the page writes it, the setting's difference is the write's, not the user's.
    int writes = 0;
    bool agreed = false;
    int boxes = -1;
    QObject context;
    connect(&link, &QZelConnection::dataSent, &context, [&](const QByteArray& frame) {
        if (frame.trimmed().mid(1, 2) != "CW") {
            return;
        }
        ++writes;
        QVERIFY(window.settingsWidget->isWritingSetting());
        agreed = window.askLoadFromSensor();
        boxes = dialogs.requests().size();
    });
    QVERIFY(window.settingsWidget->writeSettings(false));
    QCOMPARE(writes, 1);
    QVERIFY(agreed);
    QCOMPARE(boxes, 1);

    // With the areas edited as well, the question comes, without the settings' line.
    editSections(window, Areas | Settings);
    writes = 0;
    dialogs.answer(QMessageBox::Yes);
    QVERIFY(window.settingsWidget->writeSettings(false));
    QCOMPARE(writes, 1);
    QVERIFY(agreed);
    QCOMPARE(boxes, 2);
    QVERIFY(dialogs.requests().constLast().text.endsWith(
        QStringLiteral("changed:\n\n- Area Settings")));

    window.device.removeConnection();
    link.close();
}

void TestMainWindowQuestions::pictures()
{
    MainWindow window(m_platform.services());
    window.setDialogs(nullptr);
    window.ui->actionEdition->setChecked(true);
    editSections(window, Areas | Settings | InputMap);

    const auto grabQuestion = [&](int question, const QString& name) {
        QString saved;
        QString informative;
        // Fires inside the box's own event loop, once it is up.
        QTimer::singleShot(0, &window, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                return;
            }
            informative = box->informativeText();
            saved = saveScreenshot(box, name);
            box->defaultButton()->click();
        });
        QVERIFY(!ask(window, question));
        QVERIFY2(!saved.isEmpty(), qPrintable(name));
        QVERIFY(!informative.isEmpty());
    };
    const QStringList names{QStringLiteral("mainwindow_question_discard"),
                            QStringLiteral("mainwindow_question_write"),
                            QStringLiteral("mainwindow_question_load")};
    for (int question : {Discard, Write, Load}) {
        grabQuestion(question, names.at(question));
    }
    JapaneseCatalogue japanese;
    QVERIFY(japanese.isInstalled());
    for (int question : {Discard, Write, Load}) {
        grabQuestion(question, names.at(question) + QStringLiteral("_ja"));
    }
}

QTEST_MAIN(TestMainWindowQuestions)
#include "tst_mainwindowquestions.moc"
