// Closing the main window, end to end against the emulator: the question about unsaved
// changes and what each answer does to the sensor and the project file, the sensor returned to
// its protection state, the simulation ended when its panel or the window goes, the user
// settings saved, and how the question and a saved project's window look.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "app/applicationdirectory.h"
#include "app/mainwindow.h"
#include "connectingfixture.h"
#include "sensor/measurementworker.h"
#include "tests/support/screenshot.h"
#include "ui_mainwindow.h"
#include "usersettingsfile.h"

namespace {

const QString kQuestion = QStringLiteral(
    "The application is quitting.\nThe following sections are changed:\n\n"
    "- Area Input Mapping Settings");

enum Target
{
    NoFile,
    GoodFile,
    FolderIsAFile
};

// An offscreen grab has no title bar: one is drawn above it, so that the title shows as well.
QImage withTitleBar(QWidget* window)
{
    settleLayouts();
    const QImage body = window->grab().toImage();
    const int height = 30;
    QImage image(body.width(), body.height() + height, QImage::Format_ARGB32);
    image.fill(QColor(60, 60, 60));
    QPainter painter(&image);
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, body.width(), height), Qt::AlignCenter, window->windowTitle());
    painter.drawImage(0, height, body);
    return image;
}

}  // namespace

class TestMainWindowClosing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void closeQuestion_data();
    void closeQuestion();
    void sensorReturnsToProtection_data();
    void sensorReturnsToProtection();
    void simulationEndsOnTheSensor_data();
    void simulationEndsOnTheSensor();
    void destructorSavesSettingsAfterClose();
    void pictures();

private:
    ConnectingFixture m_fixture;
    QTemporaryDir m_files;
};

void TestMainWindowClosing::initTestCase()
{
    QVERIFY(m_fixture.setUpFolder());
    QVERIFY(m_files.isValid());
}

void TestMainWindowClosing::init()
{
    m_fixture.reset();
}

void TestMainWindowClosing::cleanupTestCase()
{
    setApplicationDirectory(QString());
}

void TestMainWindowClosing::closeQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("written");

    using B = QMessageBox;
    QTest::newRow("cancel") << int(B::Cancel) << int(NoFile) << false << false;
    QTest::newRow("unanswered") << 0 << int(NoFile) << false << false;
    QTest::newRow("close") << int(B::Close) << int(NoFile) << true << false;
    QTest::newRow("save") << int(B::Save) << int(GoodFile) << true << true;
    QTest::newRow("save, file dialog cancelled") << int(B::Save) << int(NoFile) << false << true;
    QTest::newRow("save failed") << int(B::Save) << int(FolderIsAFile) << false << true;
}

void TestMainWindowClosing::closeQuestion()
{
    QFETCH(int, answer);
    QFETCH(int, target);
    QFETCH(bool, closed);
    QFETCH(bool, written);

    EmulatorProcess emulator;
    QVERIFY(ConnectingFixture::startEmulator(emulator, EmulatorProcess::Tcp));
    auto window = m_fixture.makeWindow(true);
    QVERIFY(ConnectingFixture::connectEthernet(*window, emulator));
    // Only the map is edited: the areas and settings read at connecting become the project's own.
    window->areaTableModel->resetAreas();
    window->settingsWidget->resetAll();
    const QString map = editedMap(window->areaInputMapWidget->content());
    window->areaInputMapWidget->setContent(map);
    QVERIFY(window->areaInputMapWidget->isDirty());
    QList<QByteArray> requests;
    QVERIFY(emulator.requests(&requests));

    QTemporaryDir folder(m_files.filePath(QStringLiteral("close-XXXXXX")));
    QVERIFY(folder.isValid());
    const QString blocker = folder.filePath(QStringLiteral("blocker"));
    QString path = folder.filePath(QStringLiteral("plant.arax"));
    if (target == FolderIsAFile) {
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        path = blocker + QStringLiteral("/plant.arax");
    }
    if (answer != 0) {
        m_fixture.boxes->answer(QMessageBox::StandardButton(answer));
    }
    if (target != NoFile) {
        m_fixture.boxes->answerFileName(path);
    }

    // A connected sensor is brought back to rest before the window takes the close.
    window->close();
    QTRY_COMPARE(window->isVisible(), !closed);
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    QCOMPARE(m_fixture.boxes->unofferedAnswers(), 0);
    // Connecting asked its own question before, about the project the window started with.
    ScriptedUserDialogs::Request question;
    for (const ScriptedUserDialogs::Request& request : m_fixture.boxes->requests()) {
        if (request.text.startsWith(QLatin1String("The application is quitting."))) {
            question = request;
        }
    }
    QCOMPARE(question.kind, UserDialogs::Warning);
    QCOMPARE(question.title, QCoreApplication::applicationName());
    QCOMPARE(question.text, kQuestion);
    QCOMPARE(question.informativeText, QStringLiteral("Do you want to save your changes?"));
    QCOMPARE(question.buttons, QMessageBox::Save | QMessageBox::Close | QMessageBox::Cancel);
    QCOMPARE(question.defaultButton, QMessageBox::Cancel);

    QVERIFY(emulator.requests(&requests));
    QCOMPARE(hasRequest(requests, "MW"), written);
    // The sensor is written first, so the file holds a project in step with it.
    QCOMPARE(window->areaInputMapWidget->isDirty(), !written);
    QCOMPARE(QFileInfo::exists(path), target == GoodFile);
    if (target == GoodFile) {
        QCOMPARE(window->fileAreaManager->filename(), path);
    }
    if (target == FolderIsAFile) {
        QVERIFY(m_fixture.texts().contains(QStringLiteral("Project could not be saved")));
    }
    // The sensor goes back to protecting only when the window really closes.
    QCOMPARE(requests.contains("PE"), closed);
}

void TestMainWindowClosing::sensorReturnsToProtection_data()
{
    QTest::addColumn<bool>("edition");

    QTest::newRow("edition: no-protection state left") << true;
    QTest::newRow("monitoring: already protecting") << false;
}

void TestMainWindowClosing::sensorReturnsToProtection()
{
    QFETCH(bool, edition);

    EmulatorProcess emulator;
    QVERIFY(ConnectingFixture::startEmulator(emulator, EmulatorProcess::Tcp));
    auto window = m_fixture.makeWindow(edition);
    QVERIFY(ConnectingFixture::connectEthernet(*window, emulator));
    // The project in step with the sensor, so that closing asks nothing.
    window->areaTableModel->resetAreas();
    window->settingsWidget->resetAll();
    QList<QByteArray> requests;
    QVERIFY(ConnectingFixture::waitForScans(emulator, &requests));
    requests.clear();

    // Closing asks nothing (connecting may have told about the area count before).
    const QStringList before = m_fixture.texts();
    window->close();
    QTRY_VERIFY(!window->isVisible());
    QCOMPARE(m_fixture.texts(), before);
    QVERIFY(emulator.requests(&requests));
    QVERIFY(requests.contains("ST"));
    QCOMPARE(requests.contains("PE"), edition);
    QVERIFY(!window->device.measurementWorker()->isRunning());
    // The sensor's own state, read afresh.
    QVERIFY(window->device.isProtectionState(true));
}

void TestMainWindowClosing::simulationEndsOnTheSensor_data()
{
    QTest::addColumn<bool>("wholeWindow");
    QTest::addColumn<bool>("whileApplyWaits");
    QTest::addColumn<bool>("disconnects");

    QTest::newRow("panel closed") << false << false << false;
    QTest::newRow("panel closed while its apply waits") << false << true << false;
    QTest::newRow("window closed") << true << false << false;
    QTest::newRow("window closed while the apply waits") << true << true << false;
    // A sensor disconnected while it simulated went on simulating, its outputs not following
    // what it detects, with no window left to end it.
    QTest::newRow("sensor disconnected") << false << false << true;
}

// Closing the panel ended the simulation from inside the hide, whose wait for the reply let
// events change the widgets Qt was hiding (a crash); inside another exchange's wait the end was
// refused or skipped and lost, and a closed window left the sensor simulating.
void TestMainWindowClosing::simulationEndsOnTheSensor()
{
    QFETCH(bool, wholeWindow);
    QFETCH(bool, whileApplyWaits);
    QFETCH(bool, disconnects);

    EmulatorProcess emulator;
    QVERIFY(ConnectingFixture::startEmulator(emulator, EmulatorProcess::Tcp));
    auto window = m_fixture.makeWindow();
    QVERIFY(ConnectingFixture::connectEthernet(*window, emulator));
    window->areaTableModel->resetAreas();
    window->settingsWidget->resetAll();
    QList<QByteArray> requests;
    QVERIFY(ConnectingFixture::waitForScans(emulator, &requests));
    const auto simulated = [&emulator] {
        QByteArray text;
        return emulator.simulation(&text) ? text : QByteArray("no answer");
    };

    window->ui->actionSimulation->trigger();
    QTRY_VERIFY(window->ui->simulationDock->isVisible());
    SimulationDialog* panel = window->simulationWidget;
    panel->findChild<QGroupBox*>(QStringLiteral("inputGroupBox"))->setChecked(true);
    panel->findChild<QSpinBox*>(QStringLiteral("inputBox"))->setValue(5);
    const auto closeIt = [&window, wholeWindow, disconnects] {
        if (disconnects) {
            window->disconnectFromSensor();
        } else if (wholeWindow) {
            window->close();
        } else {
            window->ui->actionSimulation->trigger();
        }
    };
    if (whileApplyWaits) {
        // Closed from the event loop that runs while the interface thread waits for the reply.
        QVERIFY(emulator.control("late 1000 SM"));
        QTimer::singleShot(300, window.get(), closeIt);
    }
    QVERIFY(emulator.requests(&requests));
    panel->findChild<QToolButton*>(QStringLiteral("applyButton"))->click();
    if (!whileApplyWaits) {
        QCOMPARE(simulated(), QByteArray("105000000"));
        closeIt();
    }

    QTRY_COMPARE_WITH_TIMEOUT(simulated(), QByteArray("000000000"), 10000);
    if (wholeWindow) {
        QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 10000);
    } else if (disconnects) {
        QTRY_VERIFY(!window->device.isConnected());
        QVERIFY(!window->ui->simulationDock->isVisible());
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(
            !window->device.exchangeGate().isSequenceRunning() && !panel->isSimulationEndOwed(),
            10000);
        QVERIFY(!window->ui->simulationDock->isVisible());
    }
    QCOMPARE(window->device.isConnected(), !disconnects);
    // Ended once, after the command that set it.
    QVERIFY(emulator.requests(&requests));
    QList<QByteArray> commands;
    for (const QByteArray& request : qAsConst(requests)) {
        if (request.startsWith("SM")) {
            commands.append(request);
        }
    }
    QCOMPARE(commands, (QList<QByteArray>{"SM105000000", "SM000000000"}));
    QCOMPARE(simulated(), QByteArray("000000000"));
    if (wholeWindow) {
        // The live scan was stopped first, and nothing started it again.
        QVERIFY(requests.lastIndexOf("ST") < requests.lastIndexOf("SM000000000"));
        QVERIFY(!window->device.measurementWorker()->isRunning());
    }
}

void TestMainWindowClosing::destructorSavesSettingsAfterClose()
{
    QTemporaryDir first(m_files.filePath(QStringLiteral("first-XXXXXX")));
    QTemporaryDir second(m_files.filePath(QStringLiteral("second-XXXXXX")));
    QVERIFY(first.isValid() && second.isValid());
    auto window = m_fixture.makeWindow(true);
    QDir::setCurrent(first.path());
    QVERIFY(window->close());
    QCOMPARE(userSetting(QStringLiteral("CurrentPath")).toString(),
             QDir(first.path()).canonicalPath());

    QDir::setCurrent(second.path());
    window.reset();
    QCOMPARE(userSetting(QStringLiteral("CurrentPath")).toString(),
             QDir(second.path()).canonicalPath());
}

// The close question as the desktop shows it, grabbed while open, and the window with a saved
// project in its title.
void TestMainWindowClosing::pictures()
{
    EmulatorProcess emulator;
    QVERIFY(ConnectingFixture::startEmulator(emulator, EmulatorProcess::Tcp));
    auto window = m_fixture.makeWindow(true);
    QVERIFY(ConnectingFixture::connectEthernet(*window, emulator));
    window->areaTableModel->resetAreas();
    const QString path = m_files.filePath(QStringLiteral("Loading dock north.arax"));
    m_fixture.boxes->answerFileName(path);
    window->saveTriggered();
    QCOMPARE(window->fileAreaManager->filename(), path);
    QVERIFY(window->windowTitle().contains(QStringLiteral("Loading dock north")));
    QVERIFY(!saveScreenshot(withTitleBar(window.get()), "mainwindow_saved_project").isEmpty());

    window->areaInputMapWidget->setContent(editedMap(window->areaInputMapWidget->content()));
    window->setDialogs(nullptr);
    const auto grabQuestion = [&window](const QString& name) {
        QString saved;
        QTimer::singleShot(0, window.get(), [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                return;
            }
            saved = saveScreenshot(box, name);
            box->defaultButton()->click();
        });
        QVERIFY(!window->close());
        QVERIFY2(!saved.isEmpty(), qPrintable(name));
    };
    grabQuestion(QStringLiteral("mainwindow_close_question"));
    JapaneseCatalogue japanese;
    QVERIFY(japanese.isInstalled());
    grabQuestion(QStringLiteral("mainwindow_close_question_ja"));
    settleLayouts();
    QVERIFY(!saveScreenshot(withTitleBar(window.get()), "mainwindow_saved_project_ja").isEmpty());
    window->setDialogs(m_fixture.boxes.get());
}

QTEST_MAIN(TestMainWindowClosing)
#include "tst_mainwindowclosing.moc"
