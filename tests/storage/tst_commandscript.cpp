#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include "areafixtures.h"
#include "areas/areaobject.h"
#include "areas/areatablemodel.h"
#include "areas/regionfactory.h"
#include "sensor/kivdevice.h"
#include "storage/areareadwriter.h"
#include "storage/commandgenerator.h"
#include "support/emulatordevice.h"
#include "support/scripteduserdialogs.h"

namespace {

const QStringList kRegions{
    QStringLiteral("Type=2:OnDelay=10:OffDelay=300:Hysteresis=5:RainFilter=7:MinimumWidth=100:"
                   "VariableAreaMode=1:Points=500,2000|500,1000|-500,1000|-500,2000"),
    QStringLiteral("Type=3:OnDelay=20:Points=-500,1000|-1500,1000|-1000,2000"),
    QStringLiteral("Type=1:OffDelay=40:Points=-600,1200|600,1200")};

QString areaText(int id, int regions)
{
    return (QStringList{QStringLiteral("Area=%1|NoBlackDetectionMode=1").arg(id)} +
            kRegions.mid(0, regions))
        .join(QLatin1Char('\n'));
}

// The full model with its retro-reflector mode taken away: extended hysteresis with the
// variable area remains.
QString variableAreaModel(const QTemporaryDir& dir)
{
    QFile full(QStringLiteral(SKARNEL_SOURCE_DIR "/tools/emulator/models/full.json"));
    if (!full.open(QIODevice::ReadOnly)) {
        return QString();
    }
    QJsonObject model = QJsonDocument::fromJson(full.readAll()).object();
    QJsonArray information = model.value(QStringLiteral("information")).toArray();
    for (int i = 0; i < information.size(); ++i) {
        QJsonObject entry = information.at(i).toObject();
        if (entry.value(QStringLiteral("key")).toString() == QLatin1String("supports_retro_mode")) {
            entry.insert(QStringLiteral("value"), QStringLiteral("0"));
            information.replace(i, entry);
        }
    }
    model.insert(QStringLiteral("information"), information);
    const QString path = dir.filePath(QStringLiteral("variablearea.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(model).toJson()) <= 0) {
        return QString();
    }
    return path;
}

}  // namespace

class TestCommandScript : public QObject
{
    Q_OBJECT

private slots:
    void areaLinesAreWhatAnAreaWriteSends_data();
    void areaLinesAreWhatAnAreaWriteSends();
};

void TestCommandScript::areaLinesAreWhatAnAreaWriteSends_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("areasWritten");

    QTest::newRow("plain sensor") << "plain" << 1 << 5;
    // Areas 1 and 2 of the full model are its output-demo areas.
    QTest::newRow("retro-reflector sensor") << "full" << 32 << 3;
    // The script used to take the measurement geometry and no parameter block here.
    QTest::newRow("variable-area sensor") << "variable area" << 128 << 3;
}

void TestCommandScript::areaLinesAreWhatAnAreaWriteSends()
{
    QFETCH(QString, model);
    QFETCH(int, mode);
    QFETCH(int, areasWritten);
    QTemporaryDir dir;
    if (model == QLatin1String("variable area")) {
        model = variableAreaModel(dir);
        QVERIFY(!model.isEmpty());
    }
    EmulatorDevice sensor;
    QVERIFY2(sensor.start(EmulatorProcess::Tcp, model), qPrintable(sensor.errorString()));
    // The emulator refuses packets whose blocks do not have its layout's widths.
    QVERIFY(sensor.control("strict on"));
    KivDevice& device = sensor.device();
    KivInformation* information = device.getInformation(false);

    const AreaGeometry geometry = geometryOf(device);
    RegionFactory factory;
    AreaTableModel areas;
    areas.setParametersModel(jsonArray(kAreaParameters));
    areas.setRegionParametersModel(jsonArray(kRegionParameters));
    areas.setOutputDemoArea(information->outputDemoArea());
    areas.setRegionFactory(&factory);
    areas.setFieldOfView(geometry.fieldOfView);
    areas.setMinRange(geometry.minRange);
    areas.setMaxRange(geometry.maxRange);
    areas.setRangeResolution(geometry.resolution);
    areas.setSupportsDetached(geometry.detached);
    areas.setSectionsSupport(geometry.sections);
    areas.setMaxSections(geometry.maxSections);
    areas.setExcludedSupport(geometry.excluded);
    const int regions = information->maxRegions();
    areas.setRegionCount(regions);
    areas.setItemCount(6);
    for (int row = 0; row < areas.rowCount(); ++row) {
        areas.setLocalContent(row, areaText(row, regions));
    }

    QByteArray sent;
    connect(sensor.link(), &QZelConnection::dataSent, this, [&sent](const QByteArray& data) {
        if (data.startsWith("#AW") || data.startsWith("#sAW")) {
            sent += data;
        }
    });
    ScriptedUserDialogs dialogs;
    AreaReadWriter writer;
    writer.setSensor(&device);
    writer.setDialogs(&dialogs);
    QCOMPARE(writer.regionReceptionMode(), mode);
    int written = 0;
    for (int row = 1; row < areas.rowCount(); ++row) {
        const QSharedPointer<AreaObject> area = areas.localArea(row);
        if (!area->isLaserOffOrOutputDemo()) {
            QVERIFY2(writer.writeArea(area), qPrintable(QString::number(row)));
            ++written;
        }
    }
    QCOMPARE(written, areasWritten);
    QVERIFY(dialogs.requests().isEmpty());

    CommandGenerator generator;
    generator.setSensor(&device);
    generator.setAreaModel(&areas);
    QCOMPARE(generator.regionReceptionMode(), mode);
    const QByteArray script = generator.areaCommands();
    QCOMPARE(script.count('\n'), areasWritten * regions);
    QCOMPARE(script, sent);
}

QTEST_MAIN(TestCommandScript)
#include "tst_commandscript.moc"
