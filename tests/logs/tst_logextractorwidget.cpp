// The log extractor panel: count and time, transfer mode, file choice, settings, what showing
// and closing do to the sensor, downloads and erases through its buttons, and its pictures.
#include <QCheckBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWindow>
#include <QtTest>
#include <memory>

#include "logs/logextractorwidget.h"
#include "sensor/qzelconnection.h"
#include "support/emulatordevice.h"
#include "support/screenshot.h"
#include "support/scripteduserdialogs.h"
#include "support/threadsignalspy.h"

namespace {

const QString kFinished = QStringLiteral("Log extraction finished.");

/// The panel under test with its dialogs answered from a script.
struct Panel
{
    Panel()
    {
        widget.setDialogs(&dialogs);
        widget.setSettingFilePath(QString());
    }
    template <typename T>
    T* child(const char* name) const
    {
        return widget.findChild<T*>(QLatin1String(name));
    }
    QToolButton* button(const char* name) const { return child<QToolButton>(name); }
    QString text(const char* label) const { return child<QLabel>(label)->text(); }
    /// Texts of the message boxes asked so far.
    QStringList messages() const
    {
        QStringList texts;
        for (const ScriptedUserDialogs::Request& request : dialogs.requests()) {
            if (!request.isFileDialog) {
                texts.append(request.text);
            }
        }
        return texts;
    }

    ScriptedUserDialogs dialogs;
    LogExtractorWidget widget;
};

/// Shows the panel and waits until the showing has prepared the sensor: its commands go out from
/// the event loop after the show.
bool showPrepared(Panel& panel)
{
    panel.widget.show();
    QToolButton* erase = panel.button("clearButton");
    return QTest::qWaitFor([erase] { return erase->isEnabled(); });
}

int commandCount(const ThreadSignalSpy& frames, const QByteArray& command)
{
    int count = 0;
    for (const QList<QVariant>& frame : frames) {
        count += frame.at(0).toByteArray().mid(1, 2) == command ? 1 : 0;
    }
    return count;
}

}  // namespace

class TestLogExtractorWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void countAndTime_data();
    void countAndTime();
    void transferMode_data();
    void transferMode();
    void handshakeOnlySensor();
    void fileChoice();
    void includeProjectSetting();
    void showAndClose_data();
    void showAndClose();
    void shownWithoutSensor();
    void downloadAndErase();
    void stoppedDownloadTold();
    void silentSensorClosesPanel();
    void destroyedWhileShown();
    void pictures();

private:
    bool startSensor(const QString& model = QStringLiteral("full"));
    void chooseFile(Panel& panel, const QString& name);

    std::unique_ptr<EmulatorDevice> m_sensor;
    QTemporaryDir m_dir;
    QString m_startDirectory;
};

void TestLogExtractorWidget::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QCoreApplication::setApplicationName(QStringLiteral("Skarnel"));
    m_startDirectory = QDir::currentPath();
}

void TestLogExtractorWidget::cleanup()
{
    m_sensor.reset();
    QDir::setCurrent(m_startDirectory);
}

bool TestLogExtractorWidget::startSensor(const QString& model)
{
    m_sensor = std::make_unique<EmulatorDevice>();
    if (!m_sensor->start(EmulatorProcess::Tcp, model)) {
        qWarning() << m_sensor->errorString();
        return false;
    }
    return true;
}

void TestLogExtractorWidget::chooseFile(Panel& panel, const QString& name)
{
    panel.dialogs.answerFileName(m_dir.filePath(name));
    panel.button("browseButton")->click();
}

void TestLogExtractorWidget::countAndTime_data()
{
    QTest::addColumn<bool>("fromTime");
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<double>("count");
    QTest::newRow("an hour is 144000 scans") << true << 1 << 0 << 0 << 144000.0;
    QTest::newRow("a second is 40 scans") << true << 0 << 0 << 1 << 40.0;
    QTest::newRow("mixed time") << true << 2 << 3 << 4 << double((2 * 3600 + 3 * 60 + 4) * 40);
    QTest::newRow("144000 scans are an hour") << false << 1 << 0 << 0 << 144000.0;
    QTest::newRow("100 scans are 2 seconds, the half dropped") << false << 0 << 0 << 2 << 100.0;
    QTest::newRow("39 scans are no second") << false << 0 << 0 << 0 << 39.0;
    QTest::newRow("mixed count") << false << 23 << 59 << 59 << double(86399 * 40 + 39);
    QTest::newRow("hours beyond a day held at 24") << false << 24 << 0 << 0 << 30 * 144000.0;
}

void TestLogExtractorWidget::countAndTime()
{
    QFETCH(bool, fromTime);
    QFETCH(int, hours);
    QFETCH(int, minutes);
    QFETCH(int, seconds);
    QFETCH(double, count);
    Panel panel;
    auto* scanCount = panel.child<QDoubleSpinBox>("scanCount");
    auto* hour = panel.child<QSpinBox>("scanHour");
    auto* minute = panel.child<QSpinBox>("scanMinute");
    auto* second = panel.child<QSpinBox>("scanSecond");
    if (fromTime) {
        hour->setValue(hours);
        minute->setValue(minutes);
        second->setValue(seconds);
        QCOMPARE(scanCount->value(), count);
    } else {
        scanCount->setValue(count);
        QCOMPARE(hour->value(), hours);
        QCOMPARE(minute->value(), minutes);
        QCOMPARE(second->value(), seconds);
        QCOMPARE(scanCount->value(), count);
    }
}

void TestLogExtractorWidget::transferMode_data()
{
    QTest::addColumn<int>("captureMode");
    QTest::addColumn<bool>("value");
    QTest::addColumn<bool>("continuous");
    QTest::newRow("both, continuous chosen") << int(LogExtractorWidget::BothMode) << true << true;
    QTest::newRow("both, handshake chosen") << int(LogExtractorWidget::BothMode) << false << false;
    QTest::newRow("handshake only") << int(LogExtractorWidget::HandShakeMode) << true << false;
    QTest::newRow("continuous only") << int(LogExtractorWidget::ContinuousMode) << false << true;
}

void TestLogExtractorWidget::transferMode()
{
    QFETCH(int, captureMode);
    QFETCH(bool, value);
    QFETCH(bool, continuous);
    Panel panel;
    panel.widget.setLogCaptureMode(LogExtractorWidget::LogCaptureMode(captureMode));
    // Without a sensor the choice waits.
    panel.widget.setContinousMode(value);
    QVERIFY(!panel.widget.isContinousMode());
    QCOMPARE(panel.text("extractionMode"), QStringLiteral("Handshake"));

    KivDevice device;
    panel.widget.setSensor(&device);
    panel.widget.setContinousMode(value);
    QCOMPARE(panel.widget.isContinousMode(), continuous);
    QCOMPARE(panel.text("extractionMode"),
             continuous ? QStringLiteral("Continuous") : QStringLiteral("Handshake"));
}

void TestLogExtractorWidget::handshakeOnlySensor()
{
    QFile source(QStringLiteral(SKARNEL_EMULATOR_MODELS "/full.json"));
    QVERIFY(source.open(QIODevice::ReadOnly));
    QJsonObject model = QJsonDocument::fromJson(source.readAll()).object();
    QJsonArray information = model.value(QStringLiteral("information")).toArray();
    for (QJsonValueRef entry : information) {
        QJsonObject object = entry.toObject();
        const QString key = object.value(QStringLiteral("key")).toString();
        if (key == QLatin1String("product_name")) {
            object.insert(QStringLiteral("value"), QStringLiteral(" KIV-67PW "));
        } else if (key == QLatin1String("firmware_version")) {
            object.insert(QStringLiteral("value"), QStringLiteral("1.00.1020"));
        }
        entry = object;
    }
    model.insert(QStringLiteral("information"), information);
    const QString path = m_dir.filePath(QStringLiteral("handshakeonly.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(model).toJson());
    file.close();

    QVERIFY(startSensor(path));
    Panel panel;
    panel.widget.setLogCaptureMode(LogExtractorWidget::ContinuousMode);
    panel.widget.setSensor(&m_sensor->device());
    panel.widget.setContinousMode(true);
    QVERIFY(!panel.widget.isContinousMode());
    QCOMPARE(panel.text("extractionMode"), QStringLiteral("Handshake"));
}

void TestLogExtractorWidget::fileChoice()
{
    QVERIFY(startSensor());
    Panel panel;
    panel.widget.setSensor(&m_sensor->device());
    QVERIFY(showPrepared(panel));
    // Connected, but nowhere to write yet.
    QVERIFY(!panel.button("downloadButton")->isEnabled());
    QVERIFY(panel.button("clearButton")->isEnabled());

    panel.dialogs.answerFileName(QString());
    panel.button("browseButton")->click();
    const ScriptedUserDialogs::Request offer = panel.dialogs.requests().last();
    QCOMPARE(offer.title, QStringLiteral("Save Sensor Data"));
    QCOMPARE(offer.filter, QStringLiteral("Log file (*.ubh)"));
    QCOMPARE(offer.mode, UserDialogs::SaveFile);
    QCOMPARE(offer.saveNameRule, UserDialogs::AppendFilterSuffix);
    const QRegularExpression form(
        QRegularExpression::anchoredPattern(QRegularExpression::escape(QDir::currentPath()) +
                                            QStringLiteral("/\\d{4}(_\\d\\d){5}_\\d{3}\\.ubh")));
    QVERIFY2(form.match(offer.directory).hasMatch(), qPrintable(offer.directory));
    QVERIFY(!panel.button("downloadButton")->isEnabled());

    // A name typed bare gets the filter's suffix; its folder becomes the current one.
    chooseFile(panel, QStringLiteral("chosen"));
    const QString chosen = m_dir.filePath(QStringLiteral("chosen.ubh"));
    QCOMPARE(panel.child<QLineEdit>("filename")->text(), chosen);
    QCOMPARE(panel.widget.downloader().fileName(), chosen);
    QCOMPARE(QDir(QDir::currentPath()), QDir(m_dir.path()));
    QVERIFY(panel.button("downloadButton")->isEnabled());
    panel.widget.close();

    // Without a link, nothing is offered.
    QVERIFY(m_sensor->injectFault("close"));
    const int asked = panel.dialogs.requests().size();
    panel.button("browseButton")->click();
    QCOMPARE(panel.dialogs.requests().size(), asked);
}

void TestLogExtractorWidget::includeProjectSetting()
{
    const QString path = m_dir.filePath(QStringLiteral("Settings.ini"));
    QFile::remove(path);
    {
        Panel panel;
        QSignalSpy changed(&panel.widget, &LogExtractorWidget::settingFilePathChanged);
        panel.widget.setSettingFilePath(path);
        panel.widget.setSettingFilePath(path);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(panel.widget.settingFilePath(), path);
        // No key in the file: the project goes in.
        QVERIFY(panel.child<QCheckBox>("includeProject")->isChecked());
        panel.child<QCheckBox>("includeProject")->setChecked(false);
        QCOMPARE(QSettings(path, QSettings::IniFormat).value("settings/IncludeProject").toBool(),
                 false);
    }
    Panel again;
    again.widget.setSettingFilePath(path);
    QVERIFY(!again.child<QCheckBox>("includeProject")->isChecked());
}

void TestLogExtractorWidget::showAndClose_data()
{
    QTest::addColumn<bool>("byWindowSystem");
    QTest::addColumn<bool>("protectedAtStart");
    QTest::addColumn<bool>("measuring");
    QTest::newRow("close button, protected, measuring") << false << true << true;
    QTest::newRow("window system, protected, measuring") << true << true << true;
    QTest::newRow("close button, protected, idle") << false << true << false;
    QTest::newRow("window system, unprotected") << true << false << false;
}

void TestLogExtractorWidget::showAndClose()
{
    QFETCH(bool, byWindowSystem);
    QFETCH(bool, protectedAtStart);
    QFETCH(bool, measuring);
    QVERIFY(startSensor());
    KivDevice& device = m_sensor->device();
    if (!protectedAtStart) {
        QVERIFY(m_sensor->control("state no-protection"));
    }
    QVERIFY(device.isProtectionState(true) == protectedAtStart);
    MeasurementWorker* worker = device.measurementWorker();
    if (measuring) {
        worker->startMeasurement();
        QTRY_VERIFY(worker->isRunning());
    }
    // The running worker sends its scan requests from its own thread: a QSignalSpy appended
    // there while the test read it.
    ThreadSignalSpy frames(m_sensor->link(), &QZelConnection::dataSent);
    Panel panel;
    panel.widget.setSensor(&device);
    // Nothing is sent from inside the show: an exchange's wait there ran the event loop while
    // Qt was still showing the window.
    const auto panelCommands = [&frames] {
        return commandCount(frames, "ST") + commandCount(frames, "IN") +
               commandCount(frames, "PD") + commandCount(frames, "PE");
    };
    panel.widget.show();
    QCOMPARE(panelCommands(), 0);
    QVERIFY(!worker->isLocked());
    QVERIFY(!panel.button("clearButton")->isEnabled());
    QTRY_VERIFY(panel.button("clearButton")->isEnabled());
    QCOMPARE(panel.text("maxCountLabel"), QStringLiteral("Max: 40"));
    QVERIFY(!worker->isRunning());
    QVERIFY(worker->isLocked());
    // Nothing restarts the worker while the panel is up.
    worker->startMeasurement();
    QVERIFY(!worker->isRunning());
    QVERIFY(device.isNoProtectionState(true));
    QCOMPARE(commandCount(frames, "PD"), protectedAtStart ? 1 : 0);

    const int sentBeforeClose = panelCommands();
    if (byWindowSystem) {
        QVERIFY(panel.widget.windowHandle()->close());
    } else {
        panel.button("closeButton")->click();
    }
    QVERIFY(!panel.widget.isVisible());
    // Nor from inside the close: the sensor is given back from the event loop.
    QCOMPARE(panelCommands(), sentBeforeClose);
    QTRY_VERIFY(!worker->isLocked());
    QCOMPARE(device.isProtectionState(true), protectedAtStart);
    QCOMPARE(worker->isRunning(), measuring);
    QVERIFY(!worker->isLocked());
    QCOMPARE(commandCount(frames, "PE"), protectedAtStart ? 1 : 0);
    // A second close gives nothing back twice.
    panel.widget.close();
    QCOMPARE(commandCount(frames, "PE"), protectedAtStart ? 1 : 0);
    worker->stopMeasurement();
}

void TestLogExtractorWidget::shownWithoutSensor()
{
    Panel panel;
    panel.widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel.widget));
    QVERIFY(!panel.button("downloadButton")->isEnabled());
    QVERIFY(!panel.button("clearButton")->isEnabled());
    panel.button("browseButton")->click();
    QVERIFY(panel.dialogs.requests().isEmpty());
    panel.button("closeButton")->click();
    QVERIFY(!panel.widget.isVisible());
}

void TestLogExtractorWidget::downloadAndErase()
{
    QVERIFY(startSensor());
    QVERIFY(m_sensor->control("log erase 200"));
    Panel panel;
    panel.widget.setSensor(&m_sensor->device());
    QVERIFY(showPrepared(panel));
    QCOMPARE(panel.text("maxCountLabel"), QStringLiteral("Max: 40"));
    chooseFile(panel, QStringLiteral("panel.ubh"));
    panel.button("downloadButton")->click();
    QCOMPARE(panel.button("downloadButton")->text(), QStringLiteral("Stop"));
    QVERIFY(!panel.button("clearButton")->isEnabled());
    QVERIFY(!panel.child<QWidget>("deviceWidget")->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(panel.messages(), QStringList{kFinished}, 30000);
    QTRY_COMPARE(panel.button("downloadButton")->text(), QStringLiteral("Download"));
    QVERIFY(panel.button("clearButton")->isEnabled());
    QVERIFY(panel.child<QWidget>("scansWidget")->isEnabled());
    QCOMPARE(panel.child<QProgressBar>("progressBar")->value(), 100);
    QVERIFY2(panel.text("progressLabel").startsWith(QStringLiteral("Progress: 40 / 40.  Rate: ")),
             qPrintable(panel.text("progressLabel")));
    QCOMPARE(panel.dialogs.requests().last().title, QStringLiteral("Skarnel"));

    // Declined: the card keeps its log.
    panel.dialogs.answer(QMessageBox::No);
    panel.button("clearButton")->click();
    const ScriptedUserDialogs::Request question = panel.dialogs.requests().last();
    QCOMPARE(question.kind, UserDialogs::Warning);
    QCOMPARE(question.text, QStringLiteral("The application is going to clear the SD Card.\n\n"
                                           "Do you want to continue?"));
    QCOMPARE(question.defaultButton, QMessageBox::No);
    QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
    QVERIFY(panel.button("clearButton")->isEnabled());
    QCOMPARE(m_sensor->device().getInformation(true)->value("log_records"), QByteArray("00000028"));

    panel.dialogs.answer(QMessageBox::Yes);
    panel.button("clearButton")->click();
    QCOMPARE(panel.button("clearButton")->text(), QStringLiteral("Stop"));
    QVERIFY(!panel.button("downloadButton")->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(panel.messages().last(), QStringLiteral("Log erase finished."),
                              30000);
    QTRY_COMPARE(panel.text("progressLabel"), QStringLiteral("SD log erased."));
    QCOMPARE(panel.button("clearButton")->text(), QStringLiteral("Erase"));
    QCOMPARE(panel.text("maxCountLabel"), QStringLiteral("Max: 0"));
    panel.widget.close();

    // Shown again, the panel starts from the log the sensor holds now: "SD log erased." and a full
    // bar stood over a card written since.
    QVERIFY(m_sensor->control("log records 300"));
    QVERIFY(showPrepared(panel));
    QCOMPARE(panel.text("progressLabel"), QString());
    QCOMPARE(panel.child<QProgressBar>("progressBar")->value(), 0);
    panel.widget.close();
}

// A download the user stopped said so without how much of the log the file held, and the erase
// asked next did not say that the records left out would be gone.
void TestLogExtractorWidget::stoppedDownloadTold()
{
    QVERIFY(startSensor());
    QVERIFY(m_sensor->control("log records 100000"));
    Panel panel;
    panel.widget.setSensor(&m_sensor->device());
    QVERIFY(showPrepared(panel));
    chooseFile(panel, QStringLiteral("stopped.ubh"));
    panel.child<QDoubleSpinBox>("scanCount")->setValue(90000);
    panel.button("downloadButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(panel.widget.downloader().downloadedRecords() >= 20, 30000);
    panel.button("downloadButton")->click();
    QTRY_COMPARE_WITH_TIMEOUT(panel.button("downloadButton")->text(), QStringLiteral("Download"),
                              30000);
    const quint64 saved = panel.widget.downloader().savedRecords();
    QVERIFY(saved >= 20 && saved < 90000);
    QCOMPARE(panel.messages().last(),
             QStringLiteral("Log extraction stopped by the user\n%1 of 90000 records were saved "
                            "to the file.")
                 .arg(saved));

    panel.dialogs.answer(QMessageBox::No);
    panel.button("clearButton")->click();
    QCOMPARE(panel.messages().last(),
             QStringLiteral("The application is going to clear the SD Card.\n"
                            "The last download saved only %1 of 90000 records: the records not "
                            "saved are lost with the log.\n\nDo you want to continue?")
                 .arg(saved));
    panel.widget.close();
}

void TestLogExtractorWidget::silentSensorClosesPanel()
{
    QVERIFY(startSensor());
    QVERIFY(m_sensor->control("log silent 3"));
    Panel panel;
    panel.widget.setSensor(&m_sensor->device());
    QVERIFY(showPrepared(panel));
    chooseFile(panel, QStringLiteral("silent.ubh"));
    panel.button("downloadButton")->click();
    // Every empty reply costs the link's time-out: about a quarter of a minute in all.
    QTRY_COMPARE_WITH_TIMEOUT(
        panel.messages(),
        QStringList{QStringLiteral("Log extraction finished with errors.\nThe sensor stopped "
                                   "sending records.\n3 of 40 records were saved to the file.")},
        120000);
    QTRY_VERIFY(!panel.widget.isVisible());
}

// The destructor gave the sensor back itself, waiting for the replies with the event loop
// running inside its owner's teardown. Giving back is the owner's, before; the destructor lets
// go of what is left and says nothing to the sensor.
void TestLogExtractorWidget::destroyedWhileShown()
{
    QVERIFY(startSensor());
    KivDevice& device = m_sensor->device();
    MeasurementWorker* worker = device.measurementWorker();
    auto panel = std::make_unique<Panel>();
    panel->widget.setSensor(&device);
    QVERIFY(showPrepared(*panel));
    QVERIFY(worker->isLocked());
    QList<QByteArray> requests;
    QVERIFY(m_sensor->emulator().requests(&requests));
    QVERIFY(requests.contains("PD"));

    panel.reset();
    QVERIFY(m_sensor->emulator().requests(&requests));
    QCOMPARE(requests, QList<QByteArray>());
    QVERIFY(!worker->isLocked());
    QVERIFY(!worker->isRunning());
    QVERIFY(device.isConnected());
}

void TestLogExtractorWidget::pictures()
{
    QVERIFY(startSensor());
    // A card with a long log, so that the download below takes its time.
    QVERIFY(m_sensor->control("log records 100000"));
    Panel panel;
    panel.widget.setSensor(&m_sensor->device());
    QVERIFY(showPrepared(panel));
    chooseFile(panel, QStringLiteral("picture.ubh"));
    panel.widget.setContinousMode(false);
    QVERIFY(!saveScreenshots(&panel.widget, QStringLiteral("logextractor_handshake")).isEmpty());
    panel.widget.setContinousMode(true);
    QVERIFY(!saveScreenshots(&panel.widget, QStringLiteral("logextractor_continuous")).isEmpty());

    // A long streamed download, pictured once its rate is known.
    panel.child<QDoubleSpinBox>("scanCount")->setValue(90000);
    panel.button("downloadButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(panel.widget.downloader().rate() > 0 &&
                                 panel.text("progressLabel").contains(QStringLiteral("Time left")),
                             30000);
    QVERIFY(!saveScreenshots(&panel.widget, QStringLiteral("logextractor_downloading")).isEmpty());
    panel.button("downloadButton")->click();
    QTRY_COMPARE_WITH_TIMEOUT(panel.button("downloadButton")->text(), QStringLiteral("Download"),
                              30000);
    QVERIFY(!saveScreenshots(&panel.widget, QStringLiteral("logextractor_stopped")).isEmpty());

    // The outcome boxes, as the desktop's dialogs would show them.
    const QStringList outcomes{kFinished,
                               QStringLiteral("Log extraction stopped by the user\n"
                                              "1234 of 90000 records were saved to the file."),
                               QStringLiteral("Log extraction finished with errors.\n"
                                              "9 of 10 records were saved to the file.\n"
                                              "Please download the log again.")};
    int index = 0;
    for (const QString& outcome : outcomes) {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Skarnel"), outcome,
                        QMessageBox::Ok);
        QVERIFY(
            !saveScreenshot(&box, QStringLiteral("logextractor_outcome%1").arg(++index)).isEmpty());
    }
    panel.dialogs.answer(QMessageBox::No);
    panel.button("clearButton")->click();
    const ScriptedUserDialogs::Request question = panel.dialogs.requests().last();
    QMessageBox box(QMessageBox::Warning, question.title, question.text, question.buttons);
    QVERIFY(!saveScreenshot(&box, QStringLiteral("logextractor_erasequestion")).isEmpty());
    panel.widget.close();
}

QTEST_MAIN(TestLogExtractorWidget)
#include "tst_logextractorwidget.moc"
