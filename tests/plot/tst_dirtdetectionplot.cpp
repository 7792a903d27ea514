// The dirt-detection lines against the emulated sensor: where the band edges go for the values
// the sensor gives (negative, past the last step, unreadable, not a number), the edition mode
// following the settings page, and the reads taking the stream out of the way first.
#include <QGraphicsItemGroup>
#include <QGraphicsLineItem>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

#include "framework/parameterrecord.h"
#include "framework/settingscontainerwidget.h"
#include "framework/settingsdialog.h"
#include "plot/dirtdetectionplotwidget.h"
#include "plotareafixture.h"
#include "sensor/measurementworker.h"
#include "support/emulatordevice.h"

namespace {

constexpr double kRange = 6000.0;
const QByteArray kFirst = "warning_io_first_step";
const QByteArray kLast = "warning_io_last_step";

/// The line the band edge at `step` should have, for the emulated full model (front step
/// 270 of 720, steps 0 to 540) and a range of 6 m.
QLineF edge(int step)
{
    const double angle = (qBound(0, step, 540) - 270) * 0.5 * M_PI / 180.0;
    const double length = kRange * std::sqrt(2.0);
    return QLineF(0, 0, length * std::cos(angle), length * std::sin(angle));
}

bool near(const QLineF& a, const QLineF& b)
{
    return QLineF(a.p1(), b.p1()).length() < 1e-6 && QLineF(a.p2(), b.p2()).length() < 1e-6;
}

/// The full model with its two warning parameters replaced; a null type drops the parameter,
/// so that the sensor refuses to read it.
QString modelFile(const QTemporaryDir& folder, const QJsonValue& firstType,
                  const QString& firstValue, const QJsonValue& lastType, const QString& lastValue)
{
    QFile source(QStringLiteral(SKARNEL_MODELS_DIR "/full.json"));
    if (!source.open(QIODevice::ReadOnly)) {
        return QString();
    }
    QJsonObject model = QJsonDocument::fromJson(source.readAll()).object();
    QJsonArray parameters;
    for (const QJsonValue& value : model.value("parameters").toArray()) {
        QJsonObject parameter = value.toObject();
        const QString key = parameter.value("key").toString();
        const bool first = key == QLatin1String(kFirst);
        if (!first && key != QLatin1String(kLast)) {
            parameters.append(parameter);
            continue;
        }
        const QJsonValue type = first ? firstType : lastType;
        if (type.isNull()) {
            continue;
        }
        parameter["type"] = type;
        parameter["value"] = first ? firstValue : lastValue;
        parameters.append(parameter);
    }
    model["parameters"] = parameters;
    const QString path = folder.filePath("model.json");
    QFile target(path);
    if (!target.open(QIODevice::WriteOnly)) {
        return QString();
    }
    target.write(QJsonDocument(model).toJson());
    return path;
}

/// The emulated sensor, its parameter table read, with the lines set on it and active.
struct Sensor
{
    bool start(const QString& model = QStringLiteral("full"))
    {
        if (!sensor.start(EmulatorProcess::Tcp, model)) {
            qWarning() << sensor.errorString();
            return false;
        }
        if (!sensor.device().getInformation(false)->isValid() ||
            !sensor.device().getParameters(false)->isValid()) {
            return false;
        }
        lines.setSensor(&sensor.device());
        lines.setMaxRange(kRange);
        lines.setActive(true);
        return sensor.emulator().requests(&sent);
    }

    /// The requests the emulator received since the last call.
    QList<QByteArray> requests()
    {
        sent.clear();
        if (!sensor.emulator().requests(&sent)) {
            qWarning() << "the emulator did not list its requests";
        }
        return sent;
    }

    static int reads(const QList<QByteArray>& requests)
    {
        return int(std::count_if(requests.begin(), requests.end(),
                                 [](const QByteArray& r) { return r.startsWith("CR"); }));
    }

    EmulatorDevice sensor;
    DirtDetectionPlotWidget lines;
    QList<QByteArray> sent;
};

// The two warning steps on a settings page, as the sensor profile describes them.
const QByteArray kPage = R"([
    {"name":"warning_io_first_step","widget_type":"spinbox","default_value":135,
     "values":{"min":0,"max":540,"step":1}},
    {"name":"warning_io_last_step","widget_type":"spinbox","default_value":405,
     "values":{"min":0,"max":540,"step":1}},
    {"name":"motor_speed","widget_type":"spinbox","default_value":2400,
     "values":{"min":0,"max":5000,"step":1}}])";

}  // namespace

class TestDirtDetectionPlot : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<DirtDetectionPlotWidget::UpdateMode>(); }
    void sensorValues_data();
    void sensorValues();
    void sameModeTwiceReadsOnce();
    void readWhileStreamingWaitsForTheStreamToStop();
    void inactiveReadsNothingButFollowsWrites();
    void disconnectionNullsTheLines();
    void zeroRangeGivesZeroLength();
    void editionModeFollowsTheSettingsPage();
    void groupIsHiddenUntilActive();
};

void TestDirtDetectionPlot::sensorValues_data()
{
    QTest::addColumn<QJsonValue>("firstType");
    QTest::addColumn<QString>("firstValue");
    QTest::addColumn<QJsonValue>("lastType");
    QTest::addColumn<QString>("lastValue");
    QTest::addColumn<int>("firstStep");
    QTest::addColumn<int>("lastStep");

    const QJsonValue decimal(1);
    const QJsonValue signedDecimal(3);
    const QJsonValue hexadecimal(2);
    const QJsonValue text(5);
    const QJsonValue missing(QJsonValue::Null);
    QTest::newRow("decimal steps") << decimal << "135" << decimal << "405" << 135 << 405;
    QTest::newRow("hexadecimal steps")
        << hexadecimal << "087" << hexadecimal << "195" << 135 << 405;
    QTest::newRow("past the last step") << decimal << "135" << decimal << "999" << 135 << 540;
    QTest::newRow("negative") << signedDecimal << "-01" << decimal << "405" << -1 << 405;
    // A failed read used to draw a line along step 0, as if the sensor had said so.
    QTest::newRow("unreadable") << missing << "" << decimal << "405" << -1 << 405;
    QTest::newRow("not a number") << decimal << "135" << text << "x!?" << 135 << -1;
}

void TestDirtDetectionPlot::sensorValues()
{
    QFETCH(QJsonValue, firstType);
    QFETCH(QString, firstValue);
    QFETCH(QJsonValue, lastType);
    QFETCH(QString, lastValue);
    QFETCH(int, firstStep);
    QFETCH(int, lastStep);

    QTemporaryDir folder;
    const QString model = modelFile(folder, firstType, firstValue, lastType, lastValue);
    QVERIFY(!model.isEmpty());
    Sensor sensor;
    QVERIFY(sensor.start(model));
    sensor.lines.setMode(DirtDetectionPlotWidget::MonitorMode);

    QCOMPARE(Sensor::reads(sensor.requests()), 2);
    const QLineF first = sensor.lines.startLine()->line();
    const QLineF last = sensor.lines.endLine()->line();
    QVERIFY2(firstStep < 0 ? first.isNull() : near(first, edge(firstStep)),
             qPrintable(QString("start line %1,%2").arg(first.x2()).arg(first.y2())));
    QVERIFY2(lastStep < 0 ? last.isNull() : near(last, edge(lastStep)),
             qPrintable(QString("end line %1,%2").arg(last.x2()).arg(last.y2())));
}

void TestDirtDetectionPlot::sameModeTwiceReadsOnce()
{
    Sensor sensor;
    QVERIFY(sensor.start());
    QSignalSpy modes(&sensor.lines, &DirtDetectionPlotWidget::modeChanged);
    sensor.lines.setMode(DirtDetectionPlotWidget::MonitorMode);
    sensor.lines.setMode(DirtDetectionPlotWidget::MonitorMode);
    QCOMPARE(Sensor::reads(sensor.requests()), 2);
    QCOMPARE(modes.count(), 1);
    QVERIFY(near(sensor.lines.startLine()->line(), edge(135)));
    QVERIFY(near(sensor.lines.endLine()->line(), edge(405)));

    // The range redraws from the sensor again.
    sensor.lines.setMaxRange(kRange / 2);
    QCOMPARE(Sensor::reads(sensor.requests()), 2);
    QCOMPARE(sensor.lines.startLine()->line().length(), kRange / 2 * std::sqrt(2.0));
}

void TestDirtDetectionPlot::readWhileStreamingWaitsForTheStreamToStop()
{
    Sensor sensor;
    QVERIFY(sensor.start());
    sensor.lines.setMode(DirtDetectionPlotWidget::MonitorMode);
    MeasurementWorker* worker = sensor.sensor.device().measurementWorker();
    worker->setContinuous(true);
    QSignalSpy scans(worker, &MeasurementWorker::measurementAvailable);
    worker->startMeasurement();
    QTRY_VERIFY_WITH_TIMEOUT(scans.count() >= 3, 5000);
    sensor.requests();

    // The sensor announces it is ready again, as after a reboot, while the worker streams.
    emit sensor.sensor.device().communicationReady();
    QVERIFY(worker->isRunning());
    scans.clear();
    QTRY_VERIFY_WITH_TIMEOUT(scans.count() >= 3, 5000);
    worker->stopMeasurement();

    // The reads used to run beside the stream, and their replies raced the scans.
    const QList<QByteArray> requests = sensor.requests();
    const int stop = requests.indexOf("ST");
    int firstRead = -1;
    int lastRead = -1;
    for (int i = 0; i < requests.size(); ++i) {
        if (requests.at(i).startsWith("CR")) {
            firstRead = firstRead < 0 ? i : firstRead;
            lastRead = i;
        }
    }
    QVERIFY2(stop >= 0 && firstRead > stop, qPrintable(requests.join(' ')));
    QCOMPARE(Sensor::reads(requests), 2);
    // The stream came back only after both reads.
    int restart = -1;
    for (int i = lastRead + 1; i < requests.size(); ++i) {
        if (requests.at(i).endsWith("1") && !requests.at(i).startsWith("CR")) {
            restart = i;
            break;
        }
    }
    QVERIFY2(restart > lastRead, qPrintable(requests.join(' ')));
    QVERIFY(near(sensor.lines.endLine()->line(), edge(405)));
}

void TestDirtDetectionPlot::inactiveReadsNothingButFollowsWrites()
{
    Sensor sensor;
    QVERIFY(sensor.start());
    sensor.lines.setActive(false);
    QVERIFY(!sensor.lines.itemGroup()->isVisible());
    sensor.lines.setMode(DirtDetectionPlotWidget::MonitorMode);
    sensor.lines.updateLine();
    QCOMPARE(Sensor::reads(sensor.requests()), 0);
    QVERIFY(sensor.lines.startLine()->line().isNull());

    // A write to the sensor moves its line even while hidden; it shows once active.
    QVERIFY(
        sensor.sensor.device().setParameterValue(kLast, "300", KivParameter::USER_ACCESS_LEVEL));
    QVERIFY(sensor.sensor.device().setParameterValue("response_time", "060",
                                                     KivParameter::USER_ACCESS_LEVEL));
    QVERIFY(near(sensor.lines.endLine()->line(), edge(300)));
    QVERIFY(sensor.lines.startLine()->line().isNull());
    sensor.lines.setActive(true);
    QVERIFY(sensor.lines.itemGroup()->isVisible());
    QVERIFY(near(sensor.lines.endLine()->line(), edge(300)));
}

void TestDirtDetectionPlot::disconnectionNullsTheLines()
{
    Sensor sensor;
    QVERIFY(sensor.start());
    sensor.lines.setMode(DirtDetectionPlotWidget::MonitorMode);
    QVERIFY(!sensor.lines.startLine()->line().isNull());
    sensor.sensor.link()->close();
    emit sensor.sensor.device().disconnected();
    QVERIFY(sensor.lines.startLine()->line().isNull());
    QVERIFY(sensor.lines.endLine()->line().isNull());
}

void TestDirtDetectionPlot::zeroRangeGivesZeroLength()
{
    Sensor sensor;
    QVERIFY(sensor.start());
    sensor.lines.setMaxRange(0);
    sensor.lines.setMode(DirtDetectionPlotWidget::MonitorMode);
    QCOMPARE(sensor.lines.startLine()->line().length(), 0.0);
    QCOMPARE(sensor.lines.endLine()->line().length(), 0.0);
}

void TestDirtDetectionPlot::editionModeFollowsTheSettingsPage()
{
    Sensor sensor;
    QVERIFY(sensor.start());
    SettingsDialog page;
    page.page()->setLanguage(QStringLiteral("en"));
    page.setModel(QJsonDocument::fromJson(kPage).array());
    const auto record = [&page](const QByteArray& name) {
        return page.page()->find([&name](ParameterRecord* r) { return r->name() == name; });
    };
    sensor.lines.setSettingsDialog(&page);
    sensor.lines.setSettingsDialog(&page);
    sensor.lines.setMode(DirtDetectionPlotWidget::EditionMode);
    QCOMPARE(Sensor::reads(sensor.requests()), 0);
    QVERIFY(near(sensor.lines.startLine()->line(), edge(135)));
    QVERIFY(near(sensor.lines.endLine()->line(), edge(405)));

    record(kLast)->setLocalValue(500);
    QVERIFY(near(sensor.lines.startLine()->line(), edge(135)));
    QVERIFY(near(sensor.lines.endLine()->line(), edge(500)));
    record("motor_speed")->setLocalValue(1200);
    QVERIFY(near(sensor.lines.startLine()->line(), edge(135)));
    QVERIFY(near(sensor.lines.endLine()->line(), edge(500)));

    // Back in monitor mode the page's edits no longer move the lines.
    sensor.lines.setMode(DirtDetectionPlotWidget::MonitorMode);
    QVERIFY(near(sensor.lines.endLine()->line(), edge(405)));
    record(kLast)->setLocalValue(100);
    QVERIFY(near(sensor.lines.endLine()->line(), edge(405)));

    // A page without the warning settings has no band to show, not one along step 0.
    SettingsDialog otherPage;
    otherPage.page()->setLanguage(QStringLiteral("en"));
    otherPage.setModel(QJsonDocument::fromJson(R"([{"name":"motor_speed","widget_type":"spinbox",
        "default_value":2400,"values":{"min":0,"max":5000,"step":1}}])")
                           .array());
    sensor.lines.setSettingsDialog(&otherPage);
    sensor.lines.setMode(DirtDetectionPlotWidget::MonitorMode);
    sensor.lines.setMode(DirtDetectionPlotWidget::EditionMode);
    QVERIFY(sensor.lines.startLine()->line().isNull());
    QVERIFY(sensor.lines.endLine()->line().isNull());

    // Without a page, edition mode has nothing to show.
    sensor.lines.setMode(DirtDetectionPlotWidget::MonitorMode);
    sensor.lines.setSettingsDialog(nullptr);
    sensor.lines.setMode(DirtDetectionPlotWidget::EditionMode);
    QVERIFY(sensor.lines.startLine()->line().isNull());
    QVERIFY(sensor.lines.endLine()->line().isNull());
}

void TestDirtDetectionPlot::groupIsHiddenUntilActive()
{
    DirtDetectionPlotWidget lines;
    QSignalSpy active(&lines, &DirtDetectionPlotWidget::activeChanged);
    QVERIFY(!lines.isActive());
    QVERIFY(!lines.itemGroup()->isVisible());
    QCOMPARE(lines.startLine()->pen().color(), QColor(25, 25, 112, 130));
    QCOMPARE(lines.endLine()->pen().color().alpha(), 130);
    QVERIFY(lines.startLine()->pen().isCosmetic());
    lines.setEndLineColor(QColor(0, 128, 0, 255));
    QCOMPARE(lines.endLine()->pen().color(), QColor(0, 128, 0, 130));
    lines.setActive(true);
    lines.setActive(true);
    QCOMPARE(active.count(), 1);
    // Without a sensor there is no geometry: the lines stay as they are.
    lines.setMode(DirtDetectionPlotWidget::MonitorMode);
    QVERIFY(lines.startLine()->line().isNull());

    // Registered with the plot, the lines turn and mirror with the scan.
    PlotArea area;
    QGraphicsItemGroup scan;
    area.panel.addItem(&scan, PlotAreaForm::MeasurementItemType);
    area.panel.addItem(lines.itemGroup(), PlotAreaForm::OtherItemType);
    area.panel.setSensorRotation(40);
    area.panel.setSensorFlipped(true);
    QVERIFY(!lines.itemGroup()->sceneTransform().isIdentity());
    QCOMPARE(lines.itemGroup()->sceneTransform(), scan.sceneTransform());
    area.panel.removeItem(lines.itemGroup());
    area.panel.removeItem(&scan);
}

QTEST_MAIN(TestDirtDetectionPlot)
#include "tst_dirtdetectionplot.moc"
