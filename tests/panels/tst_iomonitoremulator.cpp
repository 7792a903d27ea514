#include <QtMath>
#include <QtTest>
#include <memory>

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
// the detection word to the beeper. The emulator's object walks into and out of area 1's first
// region, which switches output 1 on and off.
class TestIoMonitorEmulator : public QObject
{
    Q_OBJECT

private slots:
    void followsTheSensorsOutputs();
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

}  // namespace

void TestIoMonitorEmulator::followsTheSensorsOutputs()
{
    EmulatorDevice sensor;
    QVERIFY2(sensor.start(EmulatorProcess::Tcp), qPrintable(sensor.errorString()));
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
    QVERIFY(!saveScreenshot(&monitor, QStringLiteral("iomonitor-emulator")).isEmpty());
}

QTEST_MAIN(TestIoMonitorEmulator)
#include "tst_iomonitoremulator.moc"
