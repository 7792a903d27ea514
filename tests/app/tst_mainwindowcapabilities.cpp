// The window set up for a sensor model: connected to each emulated model over TCP, and offline
// from the tables of each shipped profile, with the profiles' references expanded.
#include <QAction>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QtTest>
#include <memory>

#include "app/applicationdirectory.h"
#include "app/configfile.h"
#include "app/mainwindow.h"
#include "app/sensorcapabilities.h"
#include "connectingfixture.h"
#include "plot/plotframe.h"
#include "sensor/kivinformation.h"
#include "sensor/measurementworker.h"
#include "storage/areareadwriter.h"
#include "tests/support/requestorder.h"
#include "tests/support/screenshot.h"
#include "tools/scrambler/scrambledcontainer.h"
#include "ui_mainwindow.h"

namespace {

// Stands in the title of each profile's first setting: the page shows the sensor's name when one
// is connected, the default otherwise.
const char* const kTitleReference = "<!parameter.sensor_name:none>";

bool referToSensorName(QJsonArray* items)
{
    for (int i = 0; i < items->size(); ++i) {
        QJsonObject item = items->at(i).toObject();
        if (item.contains(QStringLiteral("name"))) {
            item.insert(QStringLiteral("title"), QString::fromLatin1(kTitleReference));
            items->replace(i, item);
            return true;
        }
        QJsonArray inner = item.value(QStringLiteral("items")).toArray();
        if (referToSensorName(&inner)) {
            item.insert(QStringLiteral("items"), inner);
            items->replace(i, item);
            return true;
        }
    }
    return false;
}

// The log extractor captures with the scan rate, capture mode and failure support of `profile`.
bool capturesAsProfiled(const LogExtractorWidget& extractor, const QJsonObject& profile)
{
    using namespace SensorCapabilities;
    const auto mode = logCaptureMode(profile);
    return extractor.scanRate() == profileInteger(profile, QStringLiteral("scan_rate")) * 1000 &&
           extractor.isExtractFailSupported() ==
               profileFlag(profile, QStringLiteral("supports_log_extraction_fail"), false) &&
           (!mode || extractor.logCaptureMode() == *mode);
}

}  // namespace

class TestMainWindowCapabilities : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { m_fixture.reset(); }
    void cleanupTestCase() { setApplicationDirectory(QString()); }

    void connectedModel_data();
    void connectedModel();
    void offlineProduct_data();
    void offlineProduct();
    void readsWhileStreaming_data();
    void readsWhileStreaming();

private:
    ConnectingFixture m_fixture;
};

void TestMainWindowCapabilities::initTestCase()
{
    QVERIFY(m_fixture.setUpFolder());
    for (const char* name : {"zx-emu-10", "zx-emu-20", "zx-emu-40", "zx-emu-50"}) {
        const QString path = applicationDirectory() + "/plugins/" + name + ".set";
        QJsonObject profile = loadJsonFile(path);
        QJsonArray settings = profile.value(QStringLiteral("settings")).toArray();
        QVERIFY2(referToSensorName(&settings), name);
        profile.insert(QStringLiteral("settings"), settings);
        QVERIFY(writeScrambledFile(path, QJsonDocument(profile).toJson()));
    }
}

void TestMainWindowCapabilities::connectedModel_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("product");
    QTest::addColumn<int>("areas");
    QTest::addColumn<double>("maxRange");
    QTest::addColumn<int>("inputs");
    QTest::addColumn<int>("outputs");
    QTest::addColumn<int>("layout");
    QTest::addColumn<bool>("timeSync");
    QTest::addColumn<bool>("masterSlave");
    QTest::addColumn<QStringList>("labels");

    // Inputs without "max_inputs" select every area (log2 of the area count); outputs without
    // "max_outputs" are one per region.
    // The full model's ranges count in units of 2 mm.
    QTest::newRow("full") << "full"
                          << "ZX-EMU-40" << 32 << 6000.0 << 5 << 3
                          << int(AreaSensor::RegionMinWidthMode) << true << true
                          << QStringList{"Area", "Regions", "エリア", "領域"};
    // The sensor says nothing of a clock: the profile's "has_clock" decides.
    QTest::newRow("hysteresis") << "hysteresis"
                                << "ZX-EMU-20" << 8 << 8000.0 << 3 << 2
                                << int(AreaSensor::HysteresisExtMode) << true << false
                                << QStringList{"Bank", "Zones", "バンク", "ゾーン"};
    QTest::newRow("plain") << "plain"
                           << "ZX-EMU-10" << 16 << 6000.0 << 4 << 1 << int(AreaSensor::DefaultMode)
                           << false << false << QStringList{"Area", "Output", "エリア", "出力"};
    // The sensor's "has_clock" 0 wins over the profile.
    QTest::newRow("variable") << "variable"
                              << "ZX-EMU-50" << 16 << 10000.0 << 4 << 3
                              << int(AreaSensor::VariableAreaMode) << false << false
                              << QStringList{"Pattern", "Outputs", "パターン", "出力"};
}

void TestMainWindowCapabilities::connectedModel()
{
    QFETCH(QString, model);
    QFETCH(QString, product);
    QFETCH(int, areas);
    QFETCH(double, maxRange);
    QFETCH(int, inputs);
    QFETCH(int, outputs);
    QFETCH(int, layout);
    QFETCH(bool, timeSync);
    QFETCH(bool, masterSlave);
    QFETCH(QStringList, labels);

    EmulatorProcess emulator;
    QVERIFY(ConnectingFixture::startEmulator(emulator, EmulatorProcess::Tcp, {}, model));
    auto window = m_fixture.makeWindow();
    window->welcomeDialog.hide();
    // Made before the model is known, the log extractor follows it once it is.
    const LogExtractorWidget& extractor = window->logExtractorWidget();
    QVERIFY(ConnectingFixture::connectEthernet(*window, emulator));

    QVERIFY2(window->messageLabel.text().startsWith("Model: " + product + ", Serial: "),
             qPrintable(window->messageLabel.text()));
    QCOMPARE(window->areaTableModel->rowCount(), areas);
    QCOMPARE(window->plotter->plotFrame()->sensorMaxRange(), maxRange);
    QCOMPARE(window->measurementPlotWidget.maxRange(), maxRange);
    QCOMPARE(window->inputOutputWidget->inputCount(), inputs);
    QCOMPARE(window->inputOutputWidget->outputCount(), outputs);
    QCOMPARE(window->sensorAreaManager->readWriter()->areaParameterType(), layout);
    QCOMPARE(window->areaTableModel->variableAreaMode(),
             layout == int(AreaSensor::VariableAreaMode));
    QCOMPARE(window->ui->actionTimeSync->isVisible(), timeSync);
    QCOMPARE(window->ui->actionSlaveSettings->isVisible(), masterSlave);
    QCOMPARE(window->device.measurementTypes().testFlag(AreaSensor::MasterSlaveType), masterSlave);
    const QJsonObject profile = window->currentProfile();
    QVERIFY(capturesAsProfiled(extractor, profile));
    // An expansion that went wrong would leave an empty array.
    QCOMPARE(window->areaTableModel->parametersModel().size(),
             profile.value(QStringLiteral("area_parameters")).toArray().size());
    QCOMPARE(window->areaTableModel->regionParametersModel().size(),
             profile.value(QStringLiteral("region_parameters")).toArray().size());

    // The settings page is built from the profile with the reference read from the sensor.
    QCOMPARE(window->settingsWidget->settingTitle(0), QStringLiteral("EMULATED"));

    QCOMPARE(window->ui->areaLabel->text(), labels.at(0));
    QCOMPARE(window->ui->regionLabel->text(), labels.at(1));
    QVERIFY(withJapanese([&] {
        QCOMPARE(window->ui->areaLabel->text(), labels.at(2));
        QCOMPARE(window->ui->regionLabel->text(), labels.at(3));
    }));
    QCOMPARE(window->ui->areaLabel->text(), labels.at(0));

    // The reads of the set-up paused the measurement; it runs again afterwards.
    QList<QByteArray> requests;
    QVERIFY(ConnectingFixture::waitForScans(emulator, &requests));
    QVERIFY(!window->device.measurementWorker()->isLocked());
}

void TestMainWindowCapabilities::offlineProduct_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("areaLabel");

    QTest::newRow("ZX-EMU-10") << "ZX-EMU-10"
                               << "Area";
    QTest::newRow("ZX-EMU-20") << "ZX-EMU-20"
                               << "Bank";
    QTest::newRow("ZX-EMU-40") << "ZX-EMU-40"
                               << "Area";
    QTest::newRow("ZX-EMU-50") << "ZX-EMU-50"
                               << "Pattern";
}

void TestMainWindowCapabilities::offlineProduct()
{
    QFETCH(QString, product);
    QFETCH(QString, areaLabel);

    auto window = m_fixture.makeWindow();
    window->welcomeDialog.hide();
    window->initInterfaceForProduct(product);

    const QJsonObject profile = window->sensorProfileModel->profile(product, true);
    KivInformation stored;
    stored.load(profile.value(QStringLiteral("information")).toString().toLatin1());
    QVERIFY(stored.isValid());

    QVERIFY2(window->messageLabel.text().startsWith("Model: " + product + ", Serial: --"),
             qPrintable(window->messageLabel.text()));
    QCOMPARE(window->areaTableModel->rowCount(), stored.maxAreas());
    QCOMPARE(window->plotter->plotFrame()->sensorMaxRange(), double(stored.maxRange()));
    QCOMPARE(window->sensorAreaManager->readWriter()->areaParameterType(),
             int(SensorCapabilities::areaParameterLayout(stored)));
    QCOMPARE(window->ui->areaLabel->text(), areaLabel);
    // Without a sensor every parameter reference takes its default, and every array still
    // reaches its model.
    QCOMPARE(window->settingsWidget->settingTitle(0), QStringLiteral("none"));
    // An expansion that went wrong would leave an empty array.
    QCOMPARE(window->areaTableModel->parametersModel().size(),
             profile.value(QStringLiteral("area_parameters")).toArray().size());
    QCOMPARE(window->areaTableModel->regionParametersModel().size(),
             profile.value(QStringLiteral("region_parameters")).toArray().size());
    // Made only now, the log extractor still captures as the model does.
    QVERIFY(capturesAsProfiled(window->logExtractorWidget(), profile));
    // Nothing was read from a sensor that is not there.
    QVERIFY(m_fixture.boxes->requests().isEmpty());
}

void TestMainWindowCapabilities::readsWhileStreaming_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArrayList>("reads");

    // A setting change expands the region parameters again, whose reference reads a parameter.
    QTest::newRow("setting changed") << QByteArray() << QByteArrayList{"CRresponse_time"};
    QTest::newRow("master/slave parameter changed")
        << QByteArray("sensor_role")
        << QByteArrayList{"CRsensor_role", "CRip_address", "CRlist_of_slaves"};
}

void TestMainWindowCapabilities::readsWhileStreaming()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArrayList, reads);

    EmulatorProcess emulator;
    QVERIFY(ConnectingFixture::startEmulator(emulator, EmulatorProcess::Tcp));
    auto window = m_fixture.makeWindow();
    window->welcomeDialog.hide();
    // A log extractor made before connecting takes part in what a parameter change reads.
    window->logExtractorWidget();
    QVERIFY(ConnectingFixture::connectEthernet(*window, emulator));
    QList<QByteArray> requests;
    QVERIFY(ConnectingFixture::waitForScans(emulator, &requests));
    QVERIFY(window->device.measurementWorker()->isRunning());

    if (key.isEmpty()) {
        window->settingParameterChanged("restart_mode", 1);
    } else {
        window->sensorParameterChanged(key, "1");
    }

    // Each read reaches the sensor only once the stream has stopped, and none has a scan
    // request between it and the stop.
    requests.clear();
    QVERIFY(emulator.requests(&requests));
    const QString fault = readsAfterStopFault(requests, reads);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QVERIFY(!requests.mid(0, requests.indexOf("ST")).contains(reads.first()));
    QVERIFY(window->device.measurementWorker()->isRunning());
    QVERIFY(!window->device.measurementWorker()->isLocked());
}

QTEST_MAIN(TestMainWindowCapabilities)
#include "tst_mainwindowcapabilities.moc"
