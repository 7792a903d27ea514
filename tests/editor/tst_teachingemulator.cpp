// Teaching end to end: scans of the emulator's room taught inside a rectangle around the
// sensor with each method, checked against the room's walls within the emulator's noise.
#include <QComboBox>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <cmath>

#include "editor/areateachingform.h"
#include "editor/teachingmethod.h"
#include "editor/teachingmethodwidget.h"
#include "support/streamedscans.h"

namespace {

// The room, in millimetres around the sensor: all of it within the sensor's 3000 mm.
constexpr double kFront = 2500;
constexpr double kBack = 1000;
constexpr double kHalfWidth = 2000;
constexpr int kNoise = 5;
// The teaching rectangle: takes in the middle of the front wall only.
const QRectF kRectangle(QPointF(-500, -800), QPointF(2800, 800));

double wallDistance(const QPointF& unit)
{
    double best = 1e12;
    if (unit.x() > 1e-9) {
        best = std::min(best, kFront / unit.x());
    } else if (unit.x() < -1e-9) {
        best = std::min(best, kBack / -unit.x());
    }
    if (std::abs(unit.y()) > 1e-9) {
        best = std::min(best, kHalfWidth / std::abs(unit.y()));
    }
    return best;
}

// Where the ray leaves the rectangle, which holds the sensor.
double exitDistance(const QPointF& unit)
{
    double best = 1e12;
    if (unit.x() > 1e-9) {
        best = std::min(best, kRectangle.right() / unit.x());
    } else if (unit.x() < -1e-9) {
        best = std::min(best, kRectangle.left() / unit.x());
    }
    if (unit.y() > 1e-9) {
        best = std::min(best, kRectangle.bottom() / unit.y());
    } else if (unit.y() < -1e-9) {
        best = std::min(best, kRectangle.top() / unit.y());
    }
    return best;
}

}  // namespace

class TestTeachingEmulator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void eachMethodAgainstTheRoom_data();
    void eachMethodAgainstTheRoom();

private:
    QTemporaryDir m_dir;
    EmulatorDevice m_sensor;
    QVector<MeasurementResponse> m_scans;
    Converter m_converter;
};

void TestTeachingEmulator::initTestCase()
{
    // The full model in a smaller room, with its moving object taken out of it.
    QFile full(QStringLiteral(SKARNEL_SOURCE_DIR "/tools/emulator/models/full.json"));
    QVERIFY(full.open(QIODevice::ReadOnly));
    QJsonObject model = QJsonDocument::fromJson(full.readAll()).object();
    QJsonObject scene = model.value("scene").toObject();
    scene["front"] = int(kFront);
    scene["back"] = int(kBack);
    scene["half_width"] = int(kHalfWidth);
    scene["object_distance"] = 100000;
    scene["noise"] = kNoise;
    model["scene"] = scene;
    const QString path = m_dir.filePath("room.json");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(model).toJson());
    file.close();

    QVERIFY2(m_sensor.start(EmulatorProcess::Tcp, path), qPrintable(m_sensor.errorString()));
    QVERIFY(m_sensor.device().getInformation(false)->isValid());
    m_converter = m_sensor.device().getConverter();
    QVERIFY(m_converter.totalSteps > 0);
    m_scans = streamScans(m_sensor, 3);
    QCOMPARE(m_scans.size(), 3);
}

void TestTeachingEmulator::eachMethodAgainstTheRoom_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<int>("value");
    QTest::newRow("fixed offset") << "fixed_offset" << 200;
    QTest::newRow("percent offset") << "percent_offset" << 10;
    QTest::newRow("erosion") << "erosion" << 100;
}

void TestTeachingEmulator::eachMethodAgainstTheRoom()
{
    QFETCH(QString, method);
    QFETCH(int, value);

    QGraphicsResizableItem region;
    QGraphicsSelectablePathItem preview;
    AreaTeachingForm form;
    qint64 now = 0;
    form.setThrottleClock([&now] { return now += 100; });
    form.setRegion(&region);
    form.setPath(&preview);
    form.setMaxRange(m_converter.maxRange);
    form.setMinRange(m_converter.minRange);
    form.setAngularResolution(360.0 / m_converter.totalSteps);
    form.setSettings(QJsonDocument::fromJson(QString(R"({
        "teaching_method": {"methods": ["%1"]}, "merging_method": {"methods": ["minimum"]}})")
                                                 .arg(method)
                                                 .toUtf8())
                         .object());
    for (TeachingMethod* page : form.findChildren<TeachingMethod*>()) {
        if (page->key() == method) {
            page->spinBox()->setValue(value);
        }
    }
    region.itemMoved(0, kRectangle.topLeft());
    region.itemMoved(2, kRectangle.bottomRight());
    QCOMPARE(region.polygon().boundingRect(), kRectangle);

    QSignalSpy ready(&form, &AreaTeachingForm::dataReady);
    QToolButton* teach = form.findChild<QToolButton*>("teachingButton");
    QTest::mousePress(teach, Qt::LeftButton);
    for (const MeasurementResponse& scan : qAsConst(m_scans)) {
        form.setMeasurement(scan, QPointF(0, 0));
    }
    QTest::mouseRelease(teach, Qt::LeftButton);
    QCOMPARE(ready.count(), 1);
    const auto taught = ready.first().first().value<QVector<QPointF>>();
    QCOMPARE(taught.size(), m_scans.first().ranges().size());

    int onEdge = 0;
    int onWall = 0;
    for (int i = 0; i < taught.size(); ++i) {
        const QPointF ahead = m_converter.toPoint(i, 1000, 0, QPointF(), -1) / 1000.0;
        const double wall = wallDistance(ahead);
        const double exit = exitDistance(ahead);
        const double length = std::hypot(taught.at(i).x(), taught.at(i).y());
        const QString where =
            QString("step %1: %2 mm, wall %3, edge %4").arg(i).arg(length).arg(wall).arg(exit);
        if (wall > m_converter.maxRange - 2 * kNoise || std::abs(wall - exit) < 3 * kNoise) {
            continue;  // no echo, or too near the edge to tell which side the noise put it
        }
        if (wall > exit) {
            if (method != QLatin1String("erosion")) {
                QVERIFY2(std::abs(length - exit) < 0.5, qPrintable(where));
                ++onEdge;
            }
            continue;
        }
        double expected = wall - value;
        if (method == QLatin1String("percent_offset")) {
            expected = wall * (1.0 - value / 100.0);
        } else if (method == QLatin1String("erosion")) {
            // Only where the wall faces the sensor does the disc reach the ray straight on.
            if (std::abs(std::atan2(ahead.y(), ahead.x())) > 10.0 * M_PI / 180.0) {
                continue;
            }
            QVERIFY2(std::abs(length - expected) <= 2 * kNoise + 2, qPrintable(where));
            ++onWall;
            continue;
        }
        // The noise, and a millimetre each for the emulator's and the sensor's rounding.
        QVERIFY2(std::abs(length - expected) <= kNoise + 2, qPrintable(where));
        ++onWall;
    }
    QVERIFY(onWall > 20);
    if (method != QLatin1String("erosion")) {
        QVERIFY(onEdge > 100);
    }
}

QTEST_MAIN(TestTeachingEmulator)
#include "tst_teachingemulator.moc"
