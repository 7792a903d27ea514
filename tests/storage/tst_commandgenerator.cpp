#include <QtTest>
#include <memory>

#include "areafixtures.h"
#include "areas/areaobject.h"
#include "areas/areatablefixture.h"
#include "areas/areatablemodel.h"
#include "areas/regionfactory.h"
#include "areas/regionobject.h"
#include "framework/parametersmodel.h"
#include "framework/settingsdialog.h"
#include "sensor/kivdevice.h"
#include "sensor/qzellaprotocol.h"
#include "storage/areareadwriter.h"
#include "storage/blacknondetectionparameterformatter.h"
#include "storage/commandgenerator.h"
#include "storage/defaultareaparameterformatter.h"
#include "storage/hysteresisareaparameterformatter.h"
#include "storage/rainfilterareaparametterformatter.h"
#include "storage/regionminwidthparameterformatter.h"
#include "storage/retroreflectorparameterformatter.h"
#include "storage/variableareaparameterformatter.h"
#include "support/scripteduserdialogs.h"

namespace {

// The area steps differ from the measurement steps, so that the geometry used shows in the
// length of every range profile.
const QByteArray kInformation =
    "product_name,5=ZX-EMU-40:front_step,2=10E:num_steps,2=2D0:first_step,2=000:"
    "last_step,2=21C:max_range,2=0BB8:range_resolution,2=2:field_of_view,2=10E:"
    "supports_detached,1=1:supports_variable_resolution,1=1:area_front_step,2=87:"
    "area_num_steps,2=168:area_first_step,2=000:area_last_step,2=10E";

const QByteArray kParameters = "#CL00:response_time,103U:restart_mode,001U";

// Written second although it comes first on the page.
const QByteArray kPage = R"([
    {"name":"response_time","widget_type":"textbox","values":{"max_length":5},
     "default_value":"60"},
    {"name":"restart_mode","widget_type":"checkbox","values":{},"default_value":0,
     "writeBefore":["response_time"]}])";

QString areaText(int id)
{
    return QStringLiteral(
               "Area=%1|NoBlackDetectionMode=2\n"
               "Type=2:OnDelay=10:OffDelay=300:Hysteresis=5:RainFilter=7:RetroReflectorMode=2:"
               "MinimumWidth=100:VariableAreaMode=1:Points=500,2000|500,1000|-500,1000|-500,2000\n"
               "Type=3:OnDelay=%1:Shift=-30,12:Points=-500,1000|-1500,1000|-1000,2000")
        .arg(id);
}

/// The sources of one project as the file writer hands them to a generator.
struct Sources
{
    explicit Sources(const QByteArray& capabilities, int rows = 4)
    {
        device.loadInformation(kInformation + capabilities);
        device.loadParameters(kParameters);
        const AreaGeometry geometry = geometryOf(device);
        areas.setParametersModel(jsonArray(kAreaParameters));
        areas.setRegionParametersModel(jsonArray(kRegionParameters));
        areas.setMinRange(geometry.minRange);
        areas.setRangeResolution(geometry.resolution);
        areas.setSupportsDetached(geometry.detached);
        areas.setSectionsSupport(geometry.sections);
        areas.setOutputDemoArea(device.getInformation(false)->outputDemoArea());
        AreaTableFixture::prepare(areas, factory, rows);
        areas.setMaxRange(geometry.maxRange);
        for (int row = 0; row < rows; ++row) {
            areas.setLocalContent(row, areaText(row));
        }
        settings.setDialogs(&dialogs);
        settings.page()->setDialogs(&dialogs);
        settings.setModel(QJsonDocument::fromJson(kPage).array());
        generator.setSensor(&device);
        generator.setAreaModel(&areas);
        generator.setSettingModel(&settings);
    }

    ScriptedUserDialogs dialogs;
    KivDevice device;
    RegionFactory factory;
    AreaTableModel areas;
    SettingsDialog settings;
    CommandGenerator generator;
};

QList<QByteArray> linesOf(const QByteArray& script)
{
    QList<QByteArray> lines = script.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

// The command of each line: what stands between "#" and the first parameter character.
QStringList verbsOf(const QByteArray& script)
{
    QStringList verbs;
    for (const QByteArray& line : linesOf(script)) {
        int end = 1;
        while (end < line.size() && QChar::fromLatin1(line.at(end)).isLetter() &&
               (end < 3 || line.at(1) == 's')) {
            ++end;
        }
        verbs << QString::fromLatin1(line.mid(1, end - 1));
    }
    return verbs;
}

}  // namespace

class TestCommandGenerator : public QObject
{
    Q_OBJECT

private slots:
    void everyLineIsAFrame();
    void order_data();
    void order();
    void regionLinesFollowCapabilities_data();
    void regionLinesFollowCapabilities();
    void settingLinesInWriteOrderWithEditedValues();
    void areasTheWriteRefusesAreLeftOut();
};

void TestCommandGenerator::everyLineIsAFrame()
{
    Sources sources("");
    const QByteArray script = sources.generator.generate();
    QVERIFY(script.endsWith('\n'));
    const QList<QByteArray> lines = linesOf(script);
    QVERIFY(lines.size() > 5);
    for (const QByteArray& line : lines) {
        QVERIFY2(line.startsWith('#') && QZelLAProtocol::isChecksumValid(line), line.constData());
        QCOMPARE(line.right(4), line.right(4).toUpper());
    }
    QCOMPARE(lines.first(), QZelLAProtocol::buildFrame("PD").trimmed());
    QCOMPARE(lines.at(1), QZelLAProtocol::buildFrame("ASZX-EMU-40").trimmed());
    QCOMPARE(lines.last(), QZelLAProtocol::buildFrame("PE").trimmed());
}

void TestCommandGenerator::order_data()
{
    QTest::addColumn<QByteArray>("capabilities");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("withAreas");
    QTest::addColumn<bool>("withSettings");
    QTest::addColumn<QStringList>("verbs");

    const QStringList settings{"CW", "CW"};
    QTest::newRow("two areas of two regions")
        << QByteArray() << 3 << true << true
        << QStringList{"PD", "AS", "AW", "AW", "AW", "AW"} + settings + QStringList{"PE"};
    QTest::newRow("area 0 only, though it has regions")
        << QByteArray() << 1 << true << true
        << QStringList{"PD", "AS"} + settings + QStringList{"PE"};
    QTest::newRow("output-demo areas skipped")
        << QByteArray(":supports_output_demo,5=1;3") << 4 << true << true
        << QStringList{"PD", "AS", "AW", "AW"} + settings + QStringList{"PE"};
    QTest::newRow("no area table") << QByteArray() << 3 << false << true
                                   << QStringList{"PD", "AS"} + settings + QStringList{"PE"};
    QTest::newRow("no settings page")
        << QByteArray() << 2 << true << false << QStringList{"PD", "AS", "AW", "AW", "PE"};
}

void TestCommandGenerator::order()
{
    QFETCH(QByteArray, capabilities);
    QFETCH(int, rows);
    QFETCH(bool, withAreas);
    QFETCH(bool, withSettings);
    QFETCH(QStringList, verbs);
    Sources sources(capabilities, rows);
    if (!withAreas) {
        sources.generator.setAreaModel(nullptr);
    }
    if (!withSettings) {
        sources.generator.setSettingModel(nullptr);
    }
    const QString before = sources.areas.localContent() + sources.settings.content();
    QCOMPARE(verbsOf(sources.generator.generate()), verbs);
    // The generator reads its sources and changes none of them.
    QCOMPARE(sources.areas.localContent() + sources.settings.content(), before);
}

void TestCommandGenerator::regionLinesFollowCapabilities_data()
{
    QTest::addColumn<QByteArray>("capabilities");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("verb");
    QTest::addColumn<bool>("areaBlock");
    QTest::addColumn<QByteArray>("blocks");

    // Region 0 of area 1: delays 10 and 300, hysteresis 5, rain filter 7, retro-reflector
    // mode 2, minimum width 100, variable-area mode 1; the area's black non-detection mode 2.
    QTest::newRow("plain") << QByteArray() << 1 << "AW" << false << QByteArray("00A12C05");
    QTest::newRow("extended hysteresis") << QByteArray(":supports_hysteresis_ext,1=1") << 2 << "sAW"
                                         << false << QByteArray("00A12C%005000");
    QTest::newRow("retro-reflector before extended hysteresis")
        << QByteArray(":supports_hysteresis_ext,1=1:supports_retro_mode,1=1") << 32 << "AW" << false
        << QByteArray("00A12C052");
    // Variable-area sensors used to get packets without any parameter block.
    QTest::newRow("variable area")
        << QByteArray(":supports_hysteresis_ext,1=1:supports_variable_area,1=1") << 128 << "sAW"
        << false << QByteArray("00A12C%005000100");
    QTest::newRow("excluded regions")
        << QByteArray(":supports_excluded,1=1") << 8 << "AW" << false << QByteArray("00A12C0507");
    QTest::newRow("minimum width") << QByteArray(":supports_region_minwidth,1=1") << 64 << "AW"
                                   << false << QByteArray("00A12C05064");
    QTest::newRow("multiple sections")
        << QByteArray(":supports_multiple_sections,1=1:max_sections,5=4") << 1 << "AW" << true
        << QByteArray("00A12C0502");
}

void TestCommandGenerator::regionLinesFollowCapabilities()
{
    QFETCH(QByteArray, capabilities);
    QFETCH(int, mode);
    QFETCH(QString, verb);
    QFETCH(bool, areaBlock);
    QFETCH(QByteArray, blocks);
    Sources sources(capabilities, 2);
    QCOMPARE(sources.generator.regionReceptionMode(), mode);

    std::unique_ptr<AreaParameterFormatter> formatter;
    switch (mode) {
        case 1:
            formatter.reset(new DefaultAreaParameterFormatter);
            break;
        case 2:
            formatter.reset(new HysteresisAreaParameterFormatter);
            break;
        case 8:
            formatter.reset(new RainFilterAreaParametterFormatter);
            break;
        case 32:
            formatter.reset(new RetroReflectorParameterFormatter);
            break;
        case 64:
            formatter.reset(new RegionMinWidthParameterFormatter);
            break;
        case 128:
            formatter.reset(new VariableAreaParameterFormatter);
            break;
    }
    const BlackNonDetectionParameterFormatter blackNonDetection;
    KivInformation* information = sources.device.getInformation(false);
    // What an area write sends: the area geometry and the formatters of the sensor's modes.
    QByteArray expected;
    for (int row = 1; row < sources.areas.rowCount(); ++row) {
        const AreaReadWriter::Packets packets = AreaReadWriter::buildRegionPackets(
            sources.areas.localArea(row), information->rangeResolution(),
            information->supportsDetached(), sources.device.getAreaConverter(),
            int(information->areaMaxRange()), int(information->minRange()), formatter.get(),
            areaBlock ? &blackNonDetection : nullptr);
        QCOMPARE(packets.size(), 2);
        for (const QByteArray& packet : packets) {
            expected += QZelLAProtocol::buildFrame(verb.toLatin1() + packet);
        }
    }
    const QByteArray script = sources.generator.areaCommands();
    QCOMPARE(script, expected);
    // The parameter blocks after the area and region numbers, in the sensor's layout.
    const QByteArray first = linesOf(script).first();
    QCOMPARE(first.mid(1 + verb.size(), 3 + blocks.size()), "010" + blocks);
}

void TestCommandGenerator::settingLinesInWriteOrderWithEditedValues()
{
    Sources sources("", 1);
    sources.settings.setContent(QStringLiteral("response_time=75\nrestart_mode=1"), QStringList());
    QCOMPARE(sources.generator.settingCommands(),
             QZelLAProtocol::buildFrame("CWrestart_mode=1") +
                 QZelLAProtocol::buildFrame("CWresponse_time=075"));
}

void TestCommandGenerator::areasTheWriteRefusesAreLeftOut()
{
    // The script used to hold an area whose delay does not fit its field, which an area write
    // refuses to send: running the script would send what the tool itself never sends.
    Sources sources("", 4);
    auto* region = qobject_cast<RegionObject*>(sources.areas.localArea(2)->at(1).data());
    QVERIFY(region);
    region->parametersManager()->setValue("OnDelay", 4660);
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("^area 2 left out of the command script"));
    const QList<QByteArray> lines = linesOf(sources.generator.areaCommands());
    QCOMPARE(lines.size(), 4);
    QByteArrayList areas;
    for (const QByteArray& line : lines) {
        areas << line.mid(3, 2);
    }
    QCOMPARE(areas, QByteArrayList({"01", "01", "03", "03"}));
}

QTEST_MAIN(TestCommandGenerator)
#include "tst_commandgenerator.moc"
