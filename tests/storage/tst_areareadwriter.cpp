// Areas written to and read from the emulated sensor, region by region: the packet layout and
// commands each kind of sensor takes, round trips of every region kind, and the failures of
// the link and the sensor.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtMath>
#include <QtTest>
#include <cmath>

#include "areafixtures.h"
#include "areas/areaobject.h"
#include "areas/regionfactory.h"
#include "areas/regionobject.h"
#include "framework/parametersmodel.h"
#include "storage/areareadwriter.h"
#include "support/emulatordevice.h"
#include "support/scripteduserdialogs.h"
#include "support/sentcommand.h"

Q_DECLARE_METATYPE(EmulatorProcess::Link)

namespace {

using Area = QSharedPointer<AreaObject>;
using Values = QVariantMap;

// A sensor of 8 areas of 3 regions, 2 mm per unit, 541 steps, with the given capabilities.
QByteArray modelWith(const QMap<QString, QString>& capabilities)
{
    QJsonArray information;
    const auto add = [&information](const QString& key, int type, const QString& value) {
        information.append(QJsonObject{{"key", key}, {"type", type}, {"value", value}});
    };
    add("product_name", 5, "ZX-EMU-TEST");
    add("range_resolution", 2, "2");
    add("max_range", 2, "0BB8");
    add("max_areas", 1, "8");
    add("max_regions", 2, "3");
    for (auto it = capabilities.cbegin(); it != capabilities.cend(); ++it) {
        add(it.key(), 1, it.value());
    }
    return QJsonDocument(QJsonObject{{"information", information}}).toJson();
}

QList<QByteArray> commandsOf(const QSignalSpy& frames)
{
    QList<QByteArray> commands;
    for (int i = 0; i < frames.count(); ++i) {
        QByteArray command = sentCommand(frames, i);
        int letters = 0;
        while (letters < command.size() && !QChar(command.at(letters)).isDigit()) {
            ++letters;
        }
        commands.append(command.left(letters));
    }
    return commands;
}

RegionObject* regionAt(const Area& area, int index)
{
    return qobject_cast<RegionObject*>(area->at(index).data());
}

// A region behind a sectioned one lists the lone boundary (0, 0) once its kinds are linked
// again, as reading links them; the area written from text may not have linked them yet.
QString withoutLoneSection(QString content)
{
    return content.replace(QStringLiteral(":Sections=0,0:"), QStringLiteral(":"));
}

// The points of a polygon ahead of the sensor in the area text form, `count` vertices on a
// curve that reaches 2400 mm straight ahead; every coordinate is a whole unit of 2 mm.
QString polygonPoints(int count)
{
    QStringList points;
    for (int i = 0; i < count; ++i) {
        const double angle = qDegreesToRadians(-80.0 + 160.0 * i / (count - 1));
        const double radius = 2400 - 600 * std::abs(std::sin(2 * angle));
        const int x = 2 * qRound(radius * std::cos(angle) / 2);
        const int y = 2 * qRound(radius * std::sin(angle) / 2);
        points.append(QStringLiteral("%1,%2").arg(-y).arg(x));
    }
    return QStringLiteral("Points=") + points.join('|');
}

QVector<int> kindsOf(const Area& area)
{
    QVector<int> kinds;
    for (int i = 0; i < area->size(); ++i) {
        kinds.append(regionAt(area, i)->typeValue());
    }
    return kinds;
}

QVector<QVector<QPoint>> sectionsOf(const Area& area)
{
    QVector<QVector<QPoint>> sections;
    for (int i = 0; i < area->size(); ++i) {
        sections.append(regionAt(area, i)->sections());
    }
    return sections;
}

// Gives the first regions the texts of the lines after the area line; the region count stays.
void fill(const Area& area, const QString& text)
{
    const QStringList lines = text.split('\n').mid(1);
    for (int i = 0; i < lines.size() && i < area->size(); ++i) {
        regionAt(area, i)->setContent(lines.at(i));
    }
}

}  // namespace

class TestAreaReadWriter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void layoutsAndCommands_data();
    void layoutsAndCommands();
    void roundTrip_data();
    void roundTrip();
    void sectionsSurviveTheRoundTrip_data();
    void sectionsSurviveTheRoundTrip();
    void refusedBeforeTheFirstWrite_data();
    void refusedBeforeTheFirstWrite();
    void regionRefusedBySensor();
    void linkDroppedMidWrite();
    void readFaults_data();
    void readFaults();
    void readWithoutSensorFails();

private:
    bool start(const QString& model, EmulatorProcess::Link link = EmulatorProcess::Tcp);
    Area newArea(int id, int regions);
    Area readBack(int id, int regions);

    QTemporaryDir m_models;
    EmulatorDevice m_sensor;
    RegionFactory m_factory;
    ScriptedUserDialogs m_dialogs;
    std::unique_ptr<AreaReadWriter> m_transfer;
};

void TestAreaReadWriter::initTestCase()
{
    QVERIFY(m_models.isValid());
}

void TestAreaReadWriter::cleanup()
{
    m_transfer.reset();
    m_sensor.emulator().stop();
}

bool TestAreaReadWriter::start(const QString& model, EmulatorProcess::Link link)
{
    if (!m_sensor.start(link, model, {"--fault", "strict on"})) {
        qWarning() << m_sensor.errorString();
        return false;
    }
    m_transfer = std::make_unique<AreaReadWriter>();
    m_transfer->setSensor(&m_sensor.device());
    m_transfer->setDialogs(&m_dialogs);
    m_dialogs = ScriptedUserDialogs();
    return m_sensor.device().isConnected();
}

Area TestAreaReadWriter::newArea(int id, int regions)
{
    return makeArea(&m_factory, id, regions, geometryOf(m_sensor.device()));
}

Area TestAreaReadWriter::readBack(int id, int regions)
{
    const Area area = newArea(id, regions);
    if (!m_transfer->readArea(area)) {
        return Area();
    }
    return area;
}

void TestAreaReadWriter::layoutsAndCommands_data()
{
    QTest::addColumn<QByteArray>("model");
    QTest::addColumn<int>("regionMode");
    QTest::addColumn<int>("areaMode");
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<Values>("values");

    QTest::newRow("plain") << modelWith({}) << 1 << 16 << QByteArray("AW")
                           << Values{{"OnDelay", 10}, {"OffDelay", 300}, {"Hysteresis", 5}};
    QTest::newRow("extended hysteresis")
        << modelWith({{"supports_hysteresis_ext", "1"}}) << 2 << 16 << QByteArray("sAW")
        << Values{{"OnDelay", 4}, {"Hysteresis", 200}};
    QTest::newRow("variable area")
        << modelWith({{"supports_hysteresis_ext", "1"}, {"supports_variable_area", "1"}}) << 128
        << 16 << QByteArray("sAW")
        << Values{{"Hysteresis", 7}, {"VariableAreaMode", 1}, {"NonDetectionOutputMode", 1}};
    QTest::newRow("retro-reflector before extended hysteresis")
        << modelWith({{"supports_retro_mode", "1"}, {"supports_hysteresis_ext", "1"}}) << 32 << 16
        << QByteArray("AW") << Values{{"RetroReflectorMode", 3}, {"Hysteresis", 9}};
    QTest::newRow("rain filter with excluded regions")
        << modelWith({{"supports_excluded", "1"}}) << 8 << 16 << QByteArray("AW")
        << Values{{"OffDelay", 1}, {"RainFilter", 200}};
    QTest::newRow("minimum width")
        << modelWith({{"supports_region_minwidth", "1"}}) << 64 << 16 << QByteArray("AW")
        << Values{{"MinimumWidth", 1000}, {"OnDelay", 2}};
    QTest::newRow("sections add the area block")
        << modelWith({{"supports_multiple_sections", "1"}}) << 1 << 4 << QByteArray("AW")
        << Values{{"OnDelay", 3}};
}

void TestAreaReadWriter::layoutsAndCommands()
{
    QFETCH(QByteArray, model);
    QFETCH(int, regionMode);
    QFETCH(int, areaMode);
    QFETCH(QByteArray, command);
    QFETCH(Values, values);
    const QString path = m_models.filePath(QString::fromLatin1(QTest::currentDataTag()) + ".json");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(model);
    file.close();
    QVERIFY(start(path));
    QCOMPARE(m_transfer->regionReceptionMode(), regionMode);
    QCOMPARE(m_transfer->areaReceptionMode(), areaMode);

    const Area written = newArea(3, 3);
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        regionAt(written, 1)->parametersManager()->setValue(it.key(), it.value());
    }
    // Only a sensor with sections carries the area's own block.
    if (areaMode == 4) {
        written->parametersManager()->setValue("NoBlackDetectionMode", 2);
    }
    regionAt(written, 0)->setContent(QStringLiteral("Type=1:Points=0,2000|-2000,0"));
    QSignalSpy frames(m_sensor.link(), &QZelConnection::dataSent);
    QVERIFY(m_transfer->writeArea(written));
    QCOMPARE(frames.count(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(sentCommand(frames, i).left(command.size() + 3),
                 command + "03" + QByteArray::number(i));
    }
    const QByteArray readCommand = command == "sAW" ? "sAR" : "AR";
    const Area read = newArea(3, 3);
    QVERIFY(m_transfer->readArea(read));
    QCOMPARE(sentCommand(frames, 3), readCommand + "030");
    QCOMPARE(read->content(), written->content());
    QCOMPARE(m_dialogs.requests().size(), 0);
}

void TestAreaReadWriter::roundTrip_data()
{
    QTest::addColumn<EmulatorProcess::Link>("link");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("expected");

    // Region contents in the area text form: "Shift=x,y", points as "-y,x".
    const QString arc = QStringLiteral("Type=1:Points=0,2000|-2000,0");
    const QString rectangle = QStringLiteral("Type=2:Points=500,2000|500,1000|-500,1000|-500,2000");
    const QString polygon = QStringLiteral("Type=3:Points=-500,1000|-1500,1000|-1000,2000|0,0");
    struct Row
    {
        const char* name;
        QString area;
        QString expected;
    };
    const QList<Row> common = {
        {"arc", "Area=2\n" + arc, QString()},
        {"rectangle", "Area=2\n" + rectangle, QString()},
        {"polygon", "Area=2\n" + polygon, QString()},
        {"fan behind an arc", "Area=2\n" + arc + "\nType=17:Points=0,1000|0,0", QString()},
        {"straight behind a rectangle", "Area=2\n" + rectangle + "\nType=18:Points=0,800|0,0",
         QString()},
        {"ratio behind a polygon", "Area=2\n" + polygon + "\nType=19:Points=0,600|0,0", QString()},
    };
    // The plain sensor holds a single region per area.
    for (const Row& row : common) {
        for (const char* model : {"plain", "full"}) {
            if (row.area.count('\n') == 1 || QByteArray(model) == "full") {
                QTest::addRow("%s, %s", model, row.name)
                    << EmulatorProcess::Tcp << QString::fromLatin1(model) << row.area
                    << row.expected;
            }
        }
    }
    const QList<Row> full = {
        {"sectioned arc", "Area=2\nType=33:Sections=0,1000|0,2000:Points=0,2000|-2000,0",
         QString()},
        {"sectioned rectangle",
         "Area=2\nType=34:Sections=0,1500|0,2000:Points=500,2000|500,1000|-500,1000|-500,2000",
         QString()},
        {"excluded arc", "Area=2\nType=65:Points=0,2000|-2000,0", QString()},
        {"excluded rectangle", "Area=2\nType=66:Points=500,2000|500,1000|-500,1000|-500,2000",
         QString()},
        {"excluded polygon", "Area=2\nType=67:Points=-500,1000|-1500,1000|-1000,2000|0,0",
         QString()},
        {"detached rectangle",
         "Area=2\nType=2:Shift=400,-200:Points=500,2000|500,1000|-500,1000|-500,2000", QString()},
        // Lengths travel in units of 2 mm, cut toward zero.
        {"odd millimetres", "Area=2\nType=2:Points=501,2001|501,1001|-499,1001|-499,2001",
         "Area=2\nType=2:Points=500,2000|500,1000|-498,1000|-498,2000"},
    };
    for (const Row& row : full) {
        QTest::addRow("full, %s", row.name)
            << EmulatorProcess::Tcp << QStringLiteral("full") << row.area << row.expected;
    }
    QTest::newRow("full over the pseudo-terminal, polygon")
        << EmulatorProcess::Pty << QStringLiteral("full") << "Area=2\n" + polygon << QString();
}

void TestAreaReadWriter::roundTrip()
{
    QFETCH(EmulatorProcess::Link, link);
    QFETCH(QString, model);
    QFETCH(QString, content);
    QFETCH(QString, expected);
    QVERIFY(start(model, link));
    const int regions = m_sensor.device().getInformation(false)->maxRegions();
    const Area written = newArea(2, regions);
    fill(written, content);
    const QString sent = written->content();
    QVERIFY(m_transfer->writeArea(written));
    QCOMPARE(written->content(), sent);

    const Area read = readBack(2, regions);
    QVERIFY(read);
    if (expected.isEmpty()) {
        QCOMPARE(withoutLoneSection(read->content()), withoutLoneSection(sent));
    } else {
        const Area reference = newArea(2, regions);
        fill(reference, expected);
        QCOMPARE(read->content(), reference->content());
    }
}

void TestAreaReadWriter::sectionsSurviveTheRoundTrip_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<int>("dependent");
    QTest::addColumn<bool>("sameShape");

    // Boundaries at 2400, 1600 and 800 mm; the farthest is the region's own far edge.
    const QString sections = QStringLiteral("Sections=0,800|0,2400|0,1600:");
    const QString arc = QStringLiteral("Type=33:Points=0,2400|-2400,0");
    QTest::newRow("sectioned arc")
        << QStringLiteral("Type=33:%1Points=0,2400|-2400,0").arg(sections) << 0 << true;
    QTest::newRow("sectioned rectangle")
        << QStringLiteral("Type=34:%1Points=500,2400|500,400|-500,400|-500,2400").arg(sections) << 0
        << true;
    // With its centre, 30 entries: the vertex list "Q".
    QTest::newRow("sectioned polygon of 29 vertices")
        << QStringLiteral("Type=35:%1%2").arg(sections, polygonPoints(29)) << 0 << true;
    // 42 entries travel as the range profile "G", whose distances follow the ":". A reader that
    // counted them as read from the head lost every boundary but the far edge.
    QTest::newRow("sectioned polygon of 41 vertices")
        << QStringLiteral("Type=35:%1%2").arg(sections, polygonPoints(41)) << 0 << false;
    // A dependent region keeps its own kind only while nothing in its chain has a boundary
    // inside the outline: its single section is the far edge.
    QTest::newRow("sectioned fan") << arc << 49 << true;
    QTest::newRow("sectioned straight") << arc << 50 << true;
    QTest::newRow("sectioned ratio") << arc << 51 << true;
}

void TestAreaReadWriter::sectionsSurviveTheRoundTrip()
{
    QFETCH(QString, first);
    QFETCH(int, dependent);
    QFETCH(bool, sameShape);
    QVERIFY(start(QStringLiteral("full")));
    const Area written = newArea(2, 3);
    regionAt(written, 0)->setContent(first);
    if (dependent != 0) {
        // Set directly: read from text, a region after the first turns into a masking region on
        // a sensor that has them.
        regionAt(written, 1)->setType(RegionType::RegionTypeEnum(dependent));
        regionAt(written, 1)->setContent(QStringLiteral("Points=0,1600"));
        QCOMPARE(regionAt(written, 1)->typeValue(), dependent);
    }
    const QVector<QVector<QPoint>> sections = sectionsOf(written);
    if (dependent == 0) {
        QCOMPARE(sections.first().size(), 3);
    }
    QVERIFY(m_transfer->writeArea(written));

    const Area read = readBack(2, 3);
    QVERIFY(read);
    QCOMPARE(kindsOf(read), kindsOf(written));
    QCOMPARE(sectionsOf(read), sections);
    if (sameShape) {
        QCOMPARE(withoutLoneSection(read->content()), withoutLoneSection(written->content()));
    }

    // The local copy takes what was read; the next write must send the same boundaries.
    QVERIFY(m_transfer->writeArea(read));
    const Area again = readBack(2, 3);
    QVERIFY(again);
    QCOMPARE(sectionsOf(again), sections);
}

void TestAreaReadWriter::refusedBeforeTheFirstWrite_data()
{
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<int>("regionId");

    // A delay of 4660 went out as "123" and the sensor took 291.
    QTest::newRow("delay too wide for its field") << "OnDelay" << -1;
    // Region numbers 0 and 2 without 1: regions used to be sent until the gap was found.
    QTest::newRow("gap in the region numbers") << QString() << 2;
}

void TestAreaReadWriter::refusedBeforeTheFirstWrite()
{
    QFETCH(QString, parameter);
    QFETCH(int, regionId);
    QVERIFY(start(QStringLiteral("full")));
    const Area area = newArea(4, 3);
    if (!parameter.isEmpty()) {
        regionAt(area, 1)->parametersManager()->setValue(parameter, 4660);
    }
    if (regionId >= 0) {
        regionAt(area, 1)->setId(regionId);
        regionAt(area, 2)->setId(3);
    }
    const QString label = area->at(1)->label();
    QSignalSpy frames(m_sensor.link(), &QZelConnection::dataSent);
    QVERIFY(!m_transfer->writeArea(area));
    QCOMPARE(frames.count(), 0);
    QCOMPARE(m_dialogs.requests().size(), 1);
    const ScriptedUserDialogs::Request request = m_dialogs.requests().at(0);
    QCOMPARE(request.kind, UserDialogs::Critical);
    QCOMPARE(request.text, QStringLiteral("Area writing had errors: area set %1, %2\n"
                                          "The area was not written to the device.")
                               .arg(area->label(), label));
}

void TestAreaReadWriter::regionRefusedBySensor()
{
    QVERIFY(start(QStringLiteral("plain")));
    // The plain sensor holds one region per area: the second is refused with status 54.
    const Area area = newArea(5, 2);
    QSignalSpy frames(m_sensor.link(), &QZelConnection::dataSent);
    QSignalSpy errors(&m_sensor.device(), &AreaSensor::error);
    QVERIFY(!m_transfer->writeArea(area));
    QCOMPARE(commandsOf(frames), QList<QByteArray>({"AW", "AW"}));
    QCOMPARE(m_dialogs.requests().size(), 1);
    QCOMPARE(m_dialogs.requests().at(0).text,
             QStringLiteral("Area writing had errors: area %1, %2\n"
                            "The area was not written to the device.")
                 .arg(area->label(), area->at(1)->label()));
    QCOMPARE(errors.count(), 1);
}

void TestAreaReadWriter::linkDroppedMidWrite()
{
    QVERIFY(start(QStringLiteral("full")));
    const Area area = newArea(6, 3);
    fill(area, QStringLiteral("Area=6\nType=1:Points=0,2000|-2000,0"));
    const QString content = area->content();
    QVERIFY(m_sensor.control("drop AW"));
    QVERIFY(!m_transfer->writeArea(area));
    QCOMPARE(area->content(), content);
    QCOMPARE(m_dialogs.requests().size(), 1);
    // Nothing more gets through the dropped link, and nothing read passes for the sensor's.
    const Area read = newArea(6, 3);
    QVERIFY(!m_transfer->readArea(read));
    QCOMPARE(read->content(), newArea(6, 3)->content());
}

void TestAreaReadWriter::readFaults_data()
{
    QTest::addColumn<QByteArrayList>("controls");
    QTest::addColumn<bool>("read");

    QTest::newRow("late reply within the time-out") << QByteArrayList{"late 300"} << true;
    QTest::newRow("late reply of the region before") << QByteArrayList{"stale AR"} << true;
    QTest::newRow("one corrupted checksum") << QByteArrayList{"crc 1"} << true;
    QTest::newRow("checksum corrupted on every attempt") << QByteArrayList{"crc 3"} << false;
    QTest::newRow("error status") << QByteArrayList{"status AR 53"} << false;
    QTest::newRow("link dropped") << QByteArrayList{"drop AR"} << false;
}

void TestAreaReadWriter::readFaults()
{
    QFETCH(QByteArrayList, controls);
    QFETCH(bool, read);
    QVERIFY(start(QStringLiteral("full")));
    const Area written = newArea(7, 3);
    fill(written, QStringLiteral("Area=7\nType=1:Points=0,2000|-2000,0"));
    QVERIFY(m_transfer->writeArea(written));
    // The area held something else before: a failed read must not leave it half replaced.
    const Area area = newArea(7, 3);
    fill(area, QStringLiteral("Area=7\nType=2:Points=500,2000|500,1000|-500,1000|-500,2000"
                              "\nType=2:Points=500,2000|500,1000|-500,1000|-500,2000"));
    for (const QByteArray& control : controls) {
        QVERIFY(m_sensor.control(control));
    }
    QCOMPARE(m_transfer->readArea(area), read);
    if (read) {
        QCOMPARE(area->content(), written->content());
    } else {
        QCOMPARE(area->content(), newArea(7, 3)->content());
    }
}

void TestAreaReadWriter::readWithoutSensorFails()
{
    // Without a sensor, or with one that went away, the read used to succeed and the stale
    // area passed for what the sensor holds.
    AreaReadWriter transfer;
    const Area unsent = makeArea(&m_factory, 1, 3, AreaGeometry());
    QVERIFY(!transfer.readArea(unsent));
    QVERIFY(!transfer.writeArea(unsent));
    QVERIFY(transfer.isSupported(unsent));

    QVERIFY(start(QStringLiteral("full")));
    const Area area = newArea(1, 3);
    fill(area, QStringLiteral("Area=1\nType=1:Points=0,1000|-1000,0"));
    const QString before = area->content();
    m_sensor.link()->close();
    QVERIFY(!m_transfer->readArea(area));
    QCOMPARE(area->content(), before);
}

QTEST_MAIN(TestAreaReadWriter)
#include "tst_areareadwriter.moc"
