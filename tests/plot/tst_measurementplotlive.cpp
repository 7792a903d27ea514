// Live scans from the emulator drawn on the plot panel: where the scan lands on the screen for
// every orientation of the canvas, and pictures of the panel with a live scan.
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

#include "platform/userconfiglocation.h"
#include "plot/measurementplot.h"
#include "plot/measurementplotwidget.h"
#include "plotareafixture.h"
#include "support/emulatordevice.h"
#include "support/screenshot.h"

namespace {

constexpr int kWait = 10000;
const double kDegree = std::acos(-1.0) / 180.0;
// An opaque fill that nothing else on the plot uses.
const QColor kFill(0, 200, 0);

/// A room 4 m deep ahead of the sensor and 1 m behind it, 3 m to either side, with a round
/// pillar 0.8 m across standing still at 2 m ahead and 2.2 m to the sensor's right.
QString roomWithPillar()
{
    return QStringLiteral(SKARNEL_PLOT_TEST_DIR "/orientation_model.json");
}

/// The full model's room scanned in 4321 steps, the finest resolution: at a fitted zoom several
/// steps fall on one pixel of the outline.
QString fineSteps()
{
    return QStringLiteral(SKARNEL_PLOT_TEST_DIR "/fine_steps_model.json");
}

bool isFill(QRgb pixel)
{
    return qGreen(pixel) > 150 && qRed(pixel) < 80 && qBlue(pixel) < 80;
}

/// How many pixels of the 5 x 5 square around `centre` show the fill.
int fillAround(const QImage& image, QPoint centre)
{
    int count = 0;
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const QPoint p = centre + QPoint(dx, dy);
            if (image.rect().contains(p) && isFill(image.pixel(p))) {
                ++count;
            }
        }
    }
    return count;
}

/// A live scan source: the emulator with its device, decoding every scan for the plot.
class LiveSensor
{
public:
    bool start(const QString& model)
    {
        if (!m_sensor.start(EmulatorProcess::Tcp, model)) {
            qWarning() << m_sensor.errorString();
            return false;
        }
        return device().getInformation(false)->isValid();
    }

    /// Draws live scans on `plot` until `scans` of them have been drawn.
    bool feed(MeasurementPlotWidget& plot, int scans)
    {
        int drawn = 0;
        QObject receiver;
        MeasurementWorker* worker = device().measurementWorker();
        QObject::connect(worker, &MeasurementWorker::measurementAvailable, &receiver,
                         [&](const QZelProtocolTransaction& reply) {
                             const MeasurementResponse scan(reply.data, device().measurementTypes(),
                                                            device().getInformation(false),
                                                            device().getConverter());
                             if (scan.valid) {
                                 plot.updateMeasurement(scan);
                                 ++drawn;
                             }
                         });
        worker->startMeasurement();
        const bool enough = QTest::qWaitFor([&] { return drawn >= scans; }, kWait);
        worker->stopMeasurement();
        return enough;
    }

    KivDevice& device() { return m_sensor.device(); }
    EmulatorDevice& sensor() { return m_sensor; }

private:
    EmulatorDevice m_sensor;
};

/// The plot panel with the live plot registered as its measurement layer.
struct LivePlot
{
    LivePlot()
    {
        area.panel.setOrientationControl(false);
        area.panel.addItem(plot.itemGroup(), PlotAreaForm::MeasurementItemType);
    }
    ~LivePlot() { area.panel.removeItem(plot.itemGroup()); }

    void setSensor(KivDevice& device)
    {
        const int range = int(device.getInformation(false)->maxRange());
        area.panel.setSensorMaxRange(range);
        area.panel.setAreaMaxRange(range);
        area.panel.setSensorOpening(270);
        plot.setMaxRange(range);
    }

    /// Polygon or dots, with or without levels.
    void setStyle(bool polygon, bool levels)
    {
        plot.setPlotPlygonOrPoint(polygon);
        plot.setLevelsVisible(levels);
    }

    /// Fits the plot, then, for a zoom level above 0, shows the front wall and the moving
    /// object close up.
    void zoomTo(int zoom)
    {
        area.panel.zoomFit();
        if (zoom > 0) {
            area.panel.setZoomLevel(zoom);
            area.panel.centerView(QPointF(3300, -1500));
        }
    }

    QImage viewport()
    {
        area.panel.zoomFit();
        QApplication::processEvents();
        return area.view().viewport()->grab().toImage();
    }

    PlotArea area;
    MeasurementPlotWidget plot;
};

}  // namespace

class TestMeasurementPlotLive : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void scanLandsWhereTheSensorLooks_data();
    void scanLandsWhereTheSensorLooks();
    void pictures_data();
    void pictures();
    void repaintsLeaveNothingBehind_data();
    void repaintsLeaveNothingBehind();

private:
    QTemporaryDir m_home;
};

void TestMeasurementPlotLive::initTestCase()
{
    // The live plot keeps its colours in the user's settings file: a test one, of this run
    // alone.
    QVERIFY(m_home.isValid());
    qputenv("HOME", QFile::encodeName(m_home.path()));
    QStandardPaths::setTestModeEnabled(true);
}

void TestMeasurementPlotLive::init()
{
    // Each case starts from the default colours: the plot saves its colours when it goes.
    QFile::remove(userSettingsFilePath());
}

void TestMeasurementPlotLive::cleanup()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestMeasurementPlotLive::scanLandsWhereTheSensorLooks_data()
{
    QTest::addColumn<double>("rotation");
    QTest::addColumn<bool>("flipped");
    QTest::newRow("as mounted") << 0.0 << false;
    QTest::newRow("turned 90") << 90.0 << false;
    QTest::newRow("turned 200") << 200.0 << false;
    QTest::newRow("flipped") << 0.0 << true;
    QTest::newRow("turned 30 and flipped") << 30.0 << true;
}

void TestMeasurementPlotLive::scanLandsWhereTheSensorLooks()
{
    QFETCH(double, rotation);
    QFETCH(bool, flipped);

    LiveSensor sensor;
    QVERIFY(sensor.start(roomWithPillar()));
    LivePlot live;
    live.setSensor(sensor.device());
    live.plot.setRangesFillColor(kFill);
    live.area.panel.setSensorRotation(rotation);
    live.area.panel.setSensorFlipped(flipped);
    QVERIFY(sensor.feed(live.plot, 3));
    const QImage image = live.viewport();

    // Worked out from the screen's conventions alone: ahead is up and the sensor's left is
    // left when the canvas is neither turned nor mirrored; a mirror swaps left and right, and
    // a turn goes counter-clockwise on the screen.
    const QPointF sensorAt = live.area.view().mapFromScene(QPointF(0, 0));
    const double scale = live.area.view().scaleFactor();
    const auto onScreen = [&](double x, double y) {
        const double left = flipped ? -y : y;
        const double r = rotation * kDegree;
        const double up = x * std::cos(r) - left * std::sin(r);
        const double leftward = x * std::sin(r) + left * std::cos(r);
        return (sensorAt + QPointF(-leftward * scale, -up * scale)).toPoint();
    };

    struct Probe
    {
        const char* what;
        double x;
        double y;
        bool free;
    };
    const Probe probes[] = {
        {"ahead, short of the front wall", 3100, 350, true},
        {"left, where the pillar would be if it stood there", 2050, 2230, true},
        {"the pillar on the right", 2000, -2200, false},
        {"behind, outside the scanned field", -2100, 150, false},
        {"ahead, beyond the front wall", 5000, 300, false},
    };
    for (const Probe& probe : probes) {
        const QPoint at = onScreen(probe.x, probe.y);
        const int fill = fillAround(image, at);
        const bool asExpected = probe.free ? fill >= 20 : fill <= 2;
        if (!asExpected) {
            saveScreenshot(image, QStringLiteral("measurement_plot_orientation_failure"));
        }
        QVERIFY2(asExpected, qPrintable(QStringLiteral("%1 at %2,%3: %4 of 25 pixels filled")
                                            .arg(QLatin1String(probe.what))
                                            .arg(at.x())
                                            .arg(at.y())
                                            .arg(fill)));
    }
}

void TestMeasurementPlotLive::pictures_data()
{
    QTest::addColumn<bool>("polygon");
    QTest::addColumn<bool>("levels");
    QTest::addColumn<double>("rotation");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("model");

    const QString full = QStringLiteral("full");
    QTest::newRow("polygon") << true << false << 0.0 << 0 << "measurement_plot_polygon" << full;
    QTest::newRow("points") << false << false << 0.0 << 0 << "measurement_plot_points" << full;
    // Close enough to the front wall and the moving object to tell the dots apart.
    QTest::newRow("points, close-up")
        << false << false << 0.0 << 250 << "measurement_plot_points_closeup" << full;
    QTest::newRow("polygon with levels, turned 30")
        << true << true << 30.0 << 0 << "measurement_plot_levels_rotated30" << full;
    QTest::newRow("polygon, 4321 steps")
        << true << false << 0.0 << 0 << "measurement_plot_polygon_4321steps" << fineSteps();
    QTest::newRow("polygon with levels, 4321 steps, turned 30")
        << true << true << 30.0 << 0 << "measurement_plot_levels_4321steps_rotated30"
        << fineSteps();
}

void TestMeasurementPlotLive::pictures()
{
    QFETCH(bool, polygon);
    QFETCH(bool, levels);
    QFETCH(double, rotation);
    QFETCH(int, zoom);
    QFETCH(QString, name);
    QFETCH(QString, model);

    LiveSensor sensor;
    QVERIFY(sensor.start(model));
    LivePlot live;
    live.setSensor(sensor.device());
    live.setStyle(polygon, levels);
    live.plot.setSelectionVisible(false);
    live.area.panel.setSensorRotation(rotation);
    QVERIFY(sensor.feed(live.plot, 5));
    live.zoomTo(zoom);

    QVERIFY(!saveScreenshots(&live.area.panel, name).contains(QString()));
}

void TestMeasurementPlotLive::repaintsLeaveNothingBehind_data()
{
    QTest::addColumn<bool>("polygon");
    QTest::addColumn<bool>("levels");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QString>("model");

    const QString full = QStringLiteral("full");
    QTest::newRow("polygon") << true << false << 0 << full;
    QTest::newRow("polygon with levels") << true << true << 0 << full;
    QTest::newRow("points") << false << false << 0 << full;
    QTest::newRow("points, close-up") << false << false << 250 << full;
    // Several steps to a pixel: what a scan changed is repainted as the outline is drawn.
    QTest::newRow("polygon, 4321 steps") << true << false << 0 << fineSteps();
    QTest::newRow("polygon, 4321 steps, close-up") << true << false << 250 << fineSteps();
}

// The view repaints only what each scan changed: a scan's old outline, dots or rays must go
// with the next scan, whatever the zoom. What the window shows after live scans is compared
// with a full repaint of the same state.
void TestMeasurementPlotLive::repaintsLeaveNothingBehind()
{
    QFETCH(bool, polygon);
    QFETCH(bool, levels);
    QFETCH(int, zoom);
    QFETCH(QString, model);

    LiveSensor sensor;
    QVERIFY(sensor.start(model));
    LivePlot live;
    live.setSensor(sensor.device());
    live.setStyle(polygon, levels);
    live.zoomTo(zoom);
    // The emulator's object walks through the field, so that every scan draws somewhere else.
    QVERIFY(sensor.feed(live.plot, 20));

    QWidget* viewport = live.area.view().viewport();
    const QRect where(viewport->mapTo(&live.area.panel, QPoint(0, 0)), viewport->size());
    QScreen* screen = live.area.panel.screen();
    const auto shown = [&] {
        return screen
            ->grabWindow(live.area.panel.winId(), where.x(), where.y(), where.width(),
                         where.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    // The last scan's repaint: the scene hands its changes to the view, which asks for a
    // repaint of the window; each step is one turn of the event loop.
    for (int turn = 0; turn < 3; ++turn) {
        QCoreApplication::processEvents();
    }
    const QImage afterScans = shown();
    viewport->repaint();
    const QImage repainted = shown();
    QVERIFY(!afterScans.isNull());
    if (afterScans != repainted) {
        saveScreenshot(afterScans, QStringLiteral("measurement_plot_repaint_after_scans"));
        saveScreenshot(repainted, QStringLiteral("measurement_plot_repaint_whole"));
        QFAIL("the window shows something that a whole repaint does not");
    }
}

QTEST_MAIN(TestMeasurementPlotLive)
#include "tst_measurementplotlive.moc"
