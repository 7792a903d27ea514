#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLCDNumber>
#include <QTemporaryDir>
#include <QtMath>
#include <QtTest>
#include <memory>

#include "framework/functionexecutionsupport.h"
#include "iomonitorrows.h"
#include "panels/inputoutputwidget.h"
#include "panels/outputbeeper.h"
#include "sensor/kivinformation.h"
#include "support/emulatordevice.h"
#include "support/recordingsound.h"
#include "support/screenshot.h"
#include "support/streamedscans.h"

using namespace IoMonitorRows;

// The I/O monitor and the beeper fed with the scans an emulated sensor streams over TCP, each
// scan passed on as the main window passes it: inputs, area, detection and auxiliary words, and
// the detection word to the beeper. The emulator's object walks into and out of area 1's
// regions, which switches outputs 1 and 2 on and off.
class TestIoMonitorEmulator : public QObject
{
    Q_OBJECT

private slots:
    void followsTheSensorsOutputs();
    void outputValueScriptRunsPerChange();
};

namespace {

/// "1" per set bit, highest output at the left, as the output row shows them.
QString bits(int word, int count)
{
    QString pattern;
    for (int k = count; k >= 1; --k) {
        pattern += (word >> (k - 1)) & 1 ? QLatin1Char('1') : QLatin1Char('0');
    }
    return pattern;
}

/// The full model in a room wide enough that only its object comes within area 1's regions
/// (2 m and 3 m ahead), crossing in front of the sensor every two seconds; the model file's
/// path in `folder`, empty when it could not be written.
QString roomModel(const QTemporaryDir& folder)
{
    QFile full(QStringLiteral(SKARNEL_SOURCE_DIR "/tools/emulator/models/full.json"));
    if (!full.open(QIODevice::ReadOnly)) {
        return QString();
    }
    QJsonObject model = QJsonDocument::fromJson(full.readAll()).object();
    QJsonObject scene = model.value(QStringLiteral("scene")).toObject();
    scene[QStringLiteral("front")] = 8000;
    scene[QStringLiteral("back")] = 5000;
    scene[QStringLiteral("half_width")] = 6000;
    scene[QStringLiteral("object_period_ms")] = 4000;
    model[QStringLiteral("scene")] = scene;
    const QString path = folder.filePath(QStringLiteral("room.json"));
    QFile room(path);
    if (!room.open(QIODevice::WriteOnly) || room.write(QJsonDocument(model).toJson()) < 0) {
        return QString();
    }
    return path;
}

}  // namespace

void TestIoMonitorEmulator::followsTheSensorsOutputs()
{
    QTemporaryDir folder;
    const QString path = roomModel(folder);
    QVERIFY(!path.isEmpty());

    EmulatorDevice sensor;
    QVERIFY2(sensor.start(EmulatorProcess::Tcp, path), qPrintable(sensor.errorString()));
    // Inputs 1 select area 1, whose first region reaches 2 m ahead.
    QVERIFY(sensor.control("inputs 1"));
    KivInformation* information = sensor.device().getInformation(false);
    QVERIFY(information && information->isValid());

    // The counts as the sensor announces them: inputs for its areas, outputs for its regions.
    const int inputCount = qRound(std::log2(information->value("max_areas", "32").toDouble()));
    const int outputCount = information->value("max_regions", "3").toInt(nullptr, 16);
    InputOutputWidget monitor;
    monitor.setInputCount(inputCount);
    monitor.setOutputCount(outputCount);
    monitor.setAuxiliaryOutput(information->value("auxiliary_outputs"));
    monitor.setAreaNumberVisible(true);
    auto recording = std::make_unique<RecordingSound>();
    const auto sound = recording->record();
    OutputBeeper beeper(std::move(recording));
    beeper.setActive(true);
    beeper.setDetectionBit(1);
    // Long enough that only the scans end the tone.
    beeper.setPeriod(600000);

    bool entered = false;
    bool left = false;
    int lastLit = 0;
    QString mismatch;
    const bool complete = streamScansWhile(
        sensor,
        [&](const MeasurementResponse& scan) {
            const int input = scan.inputs().value(0, -1);
            const int detection = scan.detections().value(0, -1);
            monitor.setInputNumber(input);
            monitor.setAreaNumber(input);
            monitor.setDetectionNumber(detection);
            monitor.setAuxiliaryNumber(scan.auxiliaries().value(0, -1));
            monitor.setOutputValue(detection);
            beeper.beepOutput(detection);

            const bool inside = (detection & 1) != 0;
            if (lit(outputs(monitor)) != bits(detection, outputCount) || sound->playing != inside) {
                mismatch = QStringLiteral("detection %1 shows %2, tone %3")
                               .arg(detection)
                               .arg(lit(outputs(monitor)))
                               .arg(sound->playing);
                return false;
            }
            if (inside) {
                entered = true;
                lastLit = detection;
            } else if (entered) {
                left = true;
            }
            return !left;
        },
        60000);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    QVERIFY2(complete, "the object did not enter and leave the region in time");
    QCOMPARE(lit(inputs(monitor)), bits(1, inputCount));
    QVERIFY(sound->starts >= 1);
    QCOMPARE(sound->stops, sound->starts);

    // The picture with the object inside the region.
    monitor.setDetectionNumber(lastLit);
    monitor.resize(monitor.sizeHint());
    QVERIFY(!saveScreenshots(&monitor, QStringLiteral("iomonitor-emulator")).contains(QString()));

    // Run by hand on an X server, the picture is also taken from the screen itself.
    QVERIFY(saveServerScreenshot(&monitor, QStringLiteral("iomonitor-emulator-xserver")));
}

void TestIoMonitorEmulator::outputValueScriptRunsPerChange()
{
    // The profile's output value script ran for every scan, and each run left garbage in the
    // script engine that it collected only after many minutes of streaming: the program grew.
    QTemporaryDir folder;
    const QString path = roomModel(folder);
    QVERIFY(!path.isEmpty());
    EmulatorDevice sensor;
    QVERIFY2(sensor.start(EmulatorProcess::Tcp, path), qPrintable(sensor.errorString()));
    QVERIFY(sensor.control("inputs 1"));

    FunctionExecutionSupport& scripts = sharedFunctionExecution();
    scripts.evaluate(QStringLiteral("var outputValueCalls = 0;"));
    InputOutputWidget monitor;
    monitor.setOutputSettingsModel(
        QJsonObject{{"output_value_visible", true},
                    {"output_value",
                     "(function(detection, independent) { ++outputValueCalls;"
                     " return String(detection * 10 + (independent ? 1 : 0)); })"}});
    const auto* display = monitor.findChild<QLCDNumber*>(QStringLiteral("outputValue"));
    QVERIFY(display);

    int scans = 0;
    int changes = 0;
    int last = 0;
    bool entered = false;
    bool left = false;
    QString mismatch;
    const bool complete = streamScansWhile(
        sensor,
        [&](const MeasurementResponse& scan) {
            const int detection = scan.detections().value(0, -1);
            // An area with nothing for the script, told even at every scan, leaves the words'
            // arguments as they were.
            monitor.setAreaScript(ScriptValue());
            monitor.setOutputValue(detection);
            ++scans;
            if (scans == 1 || detection != last) {
                ++changes;
                last = detection;
            }
            if (qRound(display->value()) != detection * 10) {
                mismatch =
                    QStringLiteral("detection %1 shows %2").arg(detection).arg(display->value());
                return false;
            }
            if ((detection & 1) != 0) {
                entered = true;
            } else if (entered) {
                left = true;
            }
            return !left;
        },
        60000);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    QVERIFY2(complete, "the object did not enter and leave the region in time");
    QVERIFY(changes >= 2);
    QVERIFY2(scans > changes, "every scan changed the detection word");
    QCOMPARE(scripts.evaluate(QStringLiteral("outputValueCalls")).toInt(), changes);
}

QTEST_MAIN(TestIoMonitorEmulator)
#include "tst_iomonitoremulator.moc"
