// What a sensor model offers, from its profile and its information table, as the main window
// hands it to the panels; and the master/slave addresses of a scan log.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include "app/masterslaveaddresses.h"
#include "app/sensorcapabilities.h"
#include "panels/outputledcolor.h"

namespace {

QJsonObject json(const QByteArray& text)
{
    return QJsonDocument::fromJson(text).object();
}

}  // namespace

class TestSensorCapabilities : public QObject
{
    Q_OBJECT

private slots:
    void inputs_data();
    void inputs();
    void outputs_data();
    void outputs();
    void timeSynchronisation_data();
    void timeSynchronisation();
    void areaParameterLayout_data();
    void areaParameterLayout();
    void logCaptureMode_data();
    void logCaptureMode();
    void defaultOutputColoursAreYellowOrangeRed();
    void profileAndSensorBothDecide_data();
    void profileAndSensorBothDecide();
    void masterSlaveNeedsTheProfileToSpeakOfIt_data();
    void masterSlaveNeedsTheProfileToSpeakOfIt();
    void profileKeyDefaults();
    void regionParametersOfTheProduct_data();
    void regionParametersOfTheProduct();
    void masterSlaveAddressesFromLog_data();
    void masterSlaveAddressesFromLog();
    void masterSlaveAddressesFromParameters();
};

void TestSensorCapabilities::inputs_data()
{
    QTest::addColumn<QByteArray>("information");
    QTest::addColumn<int>("inputs");

    QTest::newRow("32 areas") << QByteArray("max_areas,1=32") << 5;
    QTest::newRow("100 areas") << QByteArray("max_areas,1=100") << 7;
    QTest::newRow("1 area") << QByteArray("max_areas,1=1") << 0;
    QTest::newRow("0 areas") << QByteArray("max_areas,1=0") << 0;
    QTest::newRow("areas not a number") << QByteArray("max_areas,1=many") << 0;
    QTest::newRow("max_inputs in hexadecimal") << QByteArray("max_areas,1=32:max_inputs,2=A") << 10;
    QTest::newRow("max_inputs not a number") << QByteArray("max_areas,1=32:max_inputs,2=x") << 0;
}

void TestSensorCapabilities::inputs()
{
    QFETCH(QByteArray, information);
    QFETCH(int, inputs);
    KivInformation table;
    table.load(information);
    QCOMPARE(SensorCapabilities::inputCount(table), inputs);
    if (!table.has("max_inputs")) {
        // The sensor's own input count follows the same rule when it gives none.
        QCOMPARE(table.inputCount(), inputs);
    }
    // The table refuses a negative area count; the rule alone still gives no inputs for one.
    QCOMPARE(inputCountForAreas(-4), 0);
}

void TestSensorCapabilities::outputs_data()
{
    QTest::addColumn<QByteArray>("information");
    QTest::addColumn<int>("outputs");

    QTest::newRow("one per region") << QByteArray("max_regions,2=3") << 3;
    QTest::newRow("max_outputs in hexadecimal")
        << QByteArray("max_regions,2=3:max_outputs,2=10") << 16;
}

void TestSensorCapabilities::outputs()
{
    QFETCH(QByteArray, information);
    QFETCH(int, outputs);
    KivInformation table;
    table.load(information);
    QCOMPARE(SensorCapabilities::outputCount(table), outputs);
}

void TestSensorCapabilities::timeSynchronisation_data()
{
    QTest::addColumn<QByteArray>("information");
    QTest::addColumn<QByteArray>("profile");
    QTest::addColumn<bool>("offered");

    QTest::newRow("sensor 1, profile false")
        << QByteArray("has_clock,1=1") << QByteArray(R"({"has_clock": false})") << true;
    QTest::newRow("sensor 0, profile true")
        << QByteArray("has_clock,1=0") << QByteArray(R"({"has_clock": true})") << false;
    QTest::newRow("sensor 2") << QByteArray("has_clock,1=2") << QByteArray(R"({"has_clock": true})")
                              << false;
    QTest::newRow("sensor silent, profile true")
        << QByteArray("max_areas,1=8") << QByteArray(R"({"has_clock": true})") << true;
    QTest::newRow("sensor silent, profile false")
        << QByteArray("max_areas,1=8") << QByteArray(R"({"has_clock": false})") << false;
    QTest::newRow("both silent") << QByteArray("max_areas,1=8") << QByteArray("{}") << false;
    QTest::newRow("profile not a boolean")
        << QByteArray("max_areas,1=8") << QByteArray(R"({"has_clock": 1})") << false;
}

void TestSensorCapabilities::timeSynchronisation()
{
    QFETCH(QByteArray, information);
    QFETCH(QByteArray, profile);
    QFETCH(bool, offered);
    KivInformation table;
    table.load(information);
    QCOMPARE(SensorCapabilities::timeSynchronisationSupported(json(profile), table), offered);
}

void TestSensorCapabilities::areaParameterLayout_data()
{
    QTest::addColumn<QByteArray>("information");
    QTest::addColumn<int>("layout");

    QTest::newRow("minimum width wins") << QByteArray(
                                               "supports_region_minwidth,1=1:supports_hysteresis_"
                                               "ext,1=1:supports_variable_area,1=1")
                                        << int(AreaSensor::RegionMinWidthMode);
    QTest::newRow("hysteresis without variable area")
        << QByteArray("supports_hysteresis_ext,1=1:supports_variable_area,1=0")
        << int(AreaSensor::HysteresisExtMode);
    QTest::newRow("variable area on the hysteresis")
        << QByteArray("supports_hysteresis_ext,1=1:supports_variable_area,1=1")
        << int(AreaSensor::VariableAreaMode);
    QTest::newRow("variable area without hysteresis")
        << QByteArray("supports_hysteresis_ext,1=0:supports_variable_area,1=1")
        << int(AreaSensor::DefaultMode);
    QTest::newRow("none of them") << QByteArray("max_areas,1=8") << int(AreaSensor::DefaultMode);
    QTest::newRow("not numbers") << QByteArray("supports_hysteresis_ext,5=yes")
                                 << int(AreaSensor::DefaultMode);
}

void TestSensorCapabilities::areaParameterLayout()
{
    QFETCH(QByteArray, information);
    QFETCH(int, layout);
    KivInformation table;
    table.load(information);
    QCOMPARE(int(SensorCapabilities::areaParameterLayout(table)), layout);
    QCOMPARE(SensorCapabilities::variableAreaMode(table), layout == AreaSensor::VariableAreaMode);
}

void TestSensorCapabilities::logCaptureMode_data()
{
    QTest::addColumn<QByteArray>("profile");
    QTest::addColumn<int>("mode");

    QTest::newRow("handshake in capitals with blanks")
        << QByteArray(R"({"log_capture_mode": "  HandShake "})")
        << int(LogExtractorWidget::HandShakeMode);
    QTest::newRow("continuous") << QByteArray(R"({"log_capture_mode": "Continuous"})")
                                << int(LogExtractorWidget::ContinuousMode);
    QTest::newRow("another word") << QByteArray(R"({"log_capture_mode": "both ways"})")
                                  << int(LogExtractorWidget::BothMode);
    QTest::newRow("not a text") << QByteArray(R"({"log_capture_mode": 1})")
                                << int(LogExtractorWidget::BothMode);
    QTest::newRow("absent: left as it is") << QByteArray("{}") << -1;
}

void TestSensorCapabilities::logCaptureMode()
{
    QFETCH(QByteArray, profile);
    QFETCH(int, mode);
    const auto found = SensorCapabilities::logCaptureMode(json(profile));
    QCOMPARE(found ? int(*found) : -1, mode);
}

void TestSensorCapabilities::defaultOutputColoursAreYellowOrangeRed()
{
    const QJsonArray colors = SensorCapabilities::defaultOutputColors();
    QCOMPARE(colors,
             QJsonDocument::fromJson(R"([{"r":255,"g":255},{"r":255,"g":165},{"r":255}])").array());
    QCOMPARE(outputLedColor(colors, 0), LEDIconManager::Yellow);
    QCOMPARE(outputLedColor(colors, 1), LEDIconManager::Orange);
    QCOMPARE(outputLedColor(colors, 2), LEDIconManager::Red);
    QCOMPARE(outputLedColor(colors, 5), LEDIconManager::Red);
}

void TestSensorCapabilities::profileAndSensorBothDecide_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("informationKey");
    QTest::addColumn<bool>("profileSays");
    QTest::addColumn<bool>("sensorSays");
    QTest::addColumn<bool>("offered");

    const QStringList keys{"supports_multiple_sections", "supports_excluded_area",
                           "supports_input_area_map", "supports_master_slave"};
    const QList<QByteArray> informationKeys{"supports_multiple_sections", "supports_excluded",
                                            "supports_input_area_map", "supports_master_slave"};
    for (int i = 0; i < keys.size(); ++i) {
        for (int profile = 0; profile < 2; ++profile) {
            for (int sensor = 0; sensor < 2; ++sensor) {
                const QString name = QStringLiteral("%1, profile %2, sensor %3")
                                         .arg(keys.at(i))
                                         .arg(profile)
                                         .arg(sensor);
                QTest::newRow(qPrintable(name))
                    << keys.at(i) << informationKeys.at(i) << bool(profile) << bool(sensor)
                    << bool(profile && sensor);
            }
        }
    }
}

void TestSensorCapabilities::profileAndSensorBothDecide()
{
    QFETCH(QString, key);
    QFETCH(QByteArray, informationKey);
    QFETCH(bool, profileSays);
    QFETCH(bool, sensorSays);
    QFETCH(bool, offered);
    KivInformation table;
    table.load(informationKey + ",1=" + (sensorSays ? "1" : "0"));
    const QJsonObject profile{{key, profileSays}};
    const QMap<QString, bool> capabilities{
        {"supports_multiple_sections", SensorCapabilities::sectionsSupported(profile, table)},
        {"supports_excluded_area", SensorCapabilities::excludedAreasSupported(profile, table)},
        {"supports_input_area_map", SensorCapabilities::areaInputMapSupported(profile, table)},
        {"supports_master_slave", SensorCapabilities::masterSlaveSupported(profile, table)},
    };
    QCOMPARE(capabilities.value(key), offered);
    // The others stay off: the profile says nothing of them.
    QCOMPARE(std::count(capabilities.begin(), capabilities.end(), true), offered ? 1 : 0);
}

void TestSensorCapabilities::masterSlaveNeedsTheProfileToSpeakOfIt_data()
{
    QTest::addColumn<QByteArray>("profile");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<bool>("supported");

    QTest::newRow("profile silent") << QByteArray("{}") << false << false;
    QTest::newRow("profile false")
        << QByteArray(R"({"supports_master_slave": false})") << true << false;
    QTest::newRow("profile true") << QByteArray(R"({"supports_master_slave": true})") << true
                                  << true;
}

void TestSensorCapabilities::masterSlaveNeedsTheProfileToSpeakOfIt()
{
    QFETCH(QByteArray, profile);
    QFETCH(bool, offered);
    QFETCH(bool, supported);
    KivInformation table;
    table.load("supports_master_slave,1=1");
    const QJsonObject object = json(profile);
    QCOMPARE(SensorCapabilities::masterSlaveOffered(object), offered);
    const bool capability = SensorCapabilities::masterSlaveSupported(object, table);
    QCOMPARE(capability, supported);
    // Whether the profile is silent or says no, the scans stop asking for the slaves.
    const AreaSensor::MeasurementTypes types =
        SensorCapabilities::withMasterSlave(AreaSensor::MS_RangeLevelType, capability);
    QCOMPARE(types.testFlag(AreaSensor::MasterSlaveType), supported);
    QVERIFY(types.testFlag(AreaSensor::LevelType));
}

void TestSensorCapabilities::profileKeyDefaults()
{
    const QJsonObject silent;
    QVERIFY(SensorCapabilities::detachedDependentActive(silent));
    QVERIFY(
        !SensorCapabilities::detachedDependentActive(json(R"({"detached_dependent_active": 1})")));
    QVERIFY(!SensorCapabilities::detachedDependentActive(
        json(R"({"detached_dependent_active": false})")));
    QVERIFY(SensorCapabilities::profileFlag(silent, "supports_paste_all", true));
    QVERIFY(!SensorCapabilities::profileFlag(silent, "beep_output", false));
    QCOMPARE(SensorCapabilities::profileInteger(json(R"({"scan_rate": 25})"), "scan_rate"), 25);
    QCOMPARE(SensorCapabilities::profileInteger(json(R"({"scan_rate": "25"})"), "scan_rate"), 0);
    QCOMPARE(SensorCapabilities::hiddenAreaNumbers(
                 json(R"({"area_option": {"hidden_area_number": [15, 16]}})")),
             (QVector<int>{15, 16}));
    QVERIFY(SensorCapabilities::hiddenAreaNumbers(silent).isEmpty());

    KivInformation table;
    table.load("supports_aux_outputs_in_sim,5=1:supports_warning_io,1=2:area_switching_mode,1=1");
    QVERIFY(SensorCapabilities::auxiliaryOutputsInSimulation(table));
    QVERIFY(SensorCapabilities::warningIoSupported(table));
    QCOMPARE(SensorCapabilities::areaSwitchingMode(table), 1);
    table.load("supports_aux_outputs_in_sim,5=yes");
    QVERIFY(!SensorCapabilities::auxiliaryOutputsInSimulation(table));
    QVERIFY(!SensorCapabilities::warningIoSupported(table));
    QCOMPARE(SensorCapabilities::areaSwitchingMode(table), 0);
}

void TestSensorCapabilities::regionParametersOfTheProduct_data()
{
    QTest::addColumn<QByteArray>("information");
    QTest::addColumn<QByteArray>("profile");
    QTest::addColumn<QString>("expected");

    const QByteArray own = R"({"product": "DOV-41PWJ-QCF13", "region_parameters": ["own"]})";
    QTest::newRow("without minimum width: the sibling's")
        << QByteArray("product_name,5=DOV-41PWJ-QCF13") << own << "sibling";
    QTest::newRow("minimum width 0: the sibling's")
        << QByteArray("product_name,5=DOV-41PWJ-QCF13:supports_region_minwidth,1=0") << own
        << "sibling";
    QTest::newRow("with minimum width: its own")
        << QByteArray("product_name,5=DOV-41PWJ-QCF13:supports_region_minwidth,1=1") << own
        << "own";
    QTest::newRow("another product: its own")
        << QByteArray("product_name,5=ZX-EMU-40")
        << QByteArray(R"({"product": "ZX-EMU-40", "region_parameters": ["own"]})") << "own";
    QTest::newRow("no region parameters: none")
        << QByteArray("product_name,5=DOV-41PWJ-QCF13")
        << QByteArray(R"({"product": "DOV-41PWJ-QCF13"})") << QString();
}

void TestSensorCapabilities::regionParametersOfTheProduct()
{
    QFETCH(QByteArray, information);
    QFETCH(QByteArray, profile);
    QFETCH(QString, expected);
    KivInformation table;
    table.load(information);
    const auto sibling = [](const QString& product) {
        return product == QLatin1String("DOV-41PWJ-QCF")
                   ? QJsonObject{{"region_parameters", QJsonArray{"sibling"}}}
                   : QJsonObject();
    };
    const QJsonArray found = SensorCapabilities::regionParameters(json(profile), table, sibling);
    QCOMPARE(found, expected.isEmpty() ? QJsonArray() : QJsonArray{expected});
}

void TestSensorCapabilities::masterSlaveAddressesFromLog_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<int>("role");
    QTest::addColumn<QByteArrayList>("addresses");

    QTest::newRow("12-character address, two slaves")
        << "sensor_role:1\nip_address=192.168.0.10\nlist_of_slaves:192.168.0.11;192.168.0.12\n"
        << 1 << QByteArrayList{"192.168.0.10", "192.168.0.11", "192.168.0.12"};
    QTest::newRow("11-character address left out")
        << "sensor_role=2\nip_address:192.168.0.1\nlist_of_slaves=10.0.0.2" << 2
        << QByteArrayList{"10.0.0.2"};
    QTest::newRow("longer address cut to 12")
        << "ip_address:192168000010XYZ" << 0 << QByteArrayList{"192168000010"};
    QTest::newRow("lines in their order") << "list_of_slaves:b;c\n\n  \nip_address:192.168.0.10"
                                          << 0 << QByteArrayList{"b", "c", "192.168.0.10"};
    QTest::newRow("keys without values")
        << "sensor_role\nlist_of_slaves:\n:=" << 0 << QByteArrayList();
    QTest::newRow("role not a number") << "sensor_role:master" << 0 << QByteArrayList();
}

void TestSensorCapabilities::masterSlaveAddressesFromLog()
{
    QFETCH(QString, content);
    QFETCH(int, role);
    QFETCH(QByteArrayList, addresses);
    const MasterSlaveAddresses found = MasterSlaveAddresses::fromLog(content);
    QCOMPARE(found.role, role);
    QCOMPARE(found.addresses, addresses);
}

void TestSensorCapabilities::masterSlaveAddressesFromParameters()
{
    MasterSlaveAddresses found =
        MasterSlaveAddresses::fromParameters("2", "192168000010", " 192168000011;192168000012 ");
    QCOMPARE(found.role, 2);
    QCOMPARE(found.addresses, (QByteArrayList{"192168000010", "192168000011", "192168000012"}));
    found = MasterSlaveAddresses::fromParameters("x", "192168000010", "  ");
    QCOMPARE(found.role, 0);
    QCOMPARE(found.addresses, QByteArrayList{"192168000010"});
}

QTEST_GUILESS_MAIN(TestSensorCapabilities)
#include "tst_sensorcapabilities.moc"
