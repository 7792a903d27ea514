// Pictures of the data table page, the variable-area display and the dirt-detection lines with
// what the emulated sensor sends, in English and Japanese, for a look by eye.
#include <QGraphicsItemGroup>
#include <QHeaderView>
#include <QtTest>

#include "plot/dirtdetectionplotwidget.h"
#include "plot/measurementplotwidget.h"
#include "plot/tablearea.h"
#include "plot/tableareaform.h"
#include "plot/variableareaplot.h"
#include "plot/variableareawidget.h"
#include "plotareafixture.h"
#include "support/emulatordevice.h"
#include "support/screenshot.h"
#include "support/streamedscans.h"

namespace {

/// The plot panel with the live scan of an emulated sensor on it.
struct LivePlot
{
    bool start(const QString& model)
    {
        if (!sensor.start(EmulatorProcess::Tcp, model)) {
            qWarning() << sensor.errorString();
            return false;
        }
        KivDevice& device = sensor.device();
        const int range = int(device.getInformation(false)->maxRange());
        area.panel.setOrientationControl(false);
        area.panel.setSensorMaxRange(range);
        area.panel.setAreaMaxRange(range);
        area.panel.setSensorOpening(270);
        area.panel.addItem(plot.itemGroup(), PlotAreaForm::MeasurementItemType);
        plot.setMaxRange(range);
        plot.setSelectionVisible(false);
        const QVector<MeasurementResponse> scans = streamScans(sensor, 3);
        if (scans.isEmpty()) {
            return false;
        }
        plot.updateMeasurement(scans.last());
        return true;
    }

    ~LivePlot() { area.panel.removeItem(plot.itemGroup()); }

    void fit()
    {
        area.panel.zoomFit();
        QApplication::processEvents();
    }

    EmulatorDevice sensor;
    PlotArea area;
    MeasurementPlotWidget plot;
};

}  // namespace

class TestMeasurementViewPictures : public QObject
{
    Q_OBJECT

private slots:
    void dataTable_data();
    void dataTable();
    void variableArea_data();
    void variableArea();
    void dirtDetectionLines();
};

void TestMeasurementViewPictures::dataTable_data()
{
    QTest::addColumn<int>("types");
    QTest::addColumn<QString>("name");

    QTest::newRow("ranges") << int(MeasurementResponse::kRangeType) << "data_table_ranges";
    QTest::newRow("ranges and levels")
        << int(MeasurementResponse::kRangeLevelType) << "data_table_levels";
}

void TestMeasurementViewPictures::dataTable()
{
    QFETCH(int, types);
    QFETCH(QString, name);

    EmulatorDevice sensor;
    QVERIFY2(sensor.start(EmulatorProcess::Tcp), qPrintable(sensor.errorString()));
    sensor.device().setMeasurementTypes(AreaSensor::MeasurementTypes(types));
    const QVector<MeasurementResponse> scans = streamScans(sensor, 2);
    QVERIFY(!scans.isEmpty());

    // A range limit just short of the far wall ahead, so that part of it shows red.
    KivDevice shortRange;
    TableAreaForm page;
    page.setSensor(&shortRange);
    shortRange.loadInformation("max_range,2=07D5:range_resolution,2=2");
    page.resize(300, 520);
    page.updateMeasurement(scans.last());
    page.show();
    // The step straight ahead, picked on the plot.
    page.selectRow(270);
    QVERIFY(page.table()->highlightedRow() == 270);
    QVERIFY(!saveScreenshots(&page, name).contains(QString()));
}

void TestMeasurementViewPictures::variableArea_data()
{
    QTest::addColumn<double>("rotation");
    QTest::addColumn<bool>("flipped");
    QTest::addColumn<QString>("name");

    QTest::newRow("as mounted") << 0.0 << false << "variable_area_plot";
    QTest::newRow("turned 30 and flipped")
        << 30.0 << true << "variable_area_plot_rotated30_flipped";
}

void TestMeasurementViewPictures::variableArea()
{
    QFETCH(double, rotation);
    QFETCH(bool, flipped);
    QFETCH(QString, name);

    LivePlot live;
    QVERIFY(live.start(QStringLiteral("variable")));
    KivDevice& device = live.sensor.device();
    const QZelProtocolTransaction answer = device.requestVariableArea(false);
    QVERIFY(answer.success);
    const VariableAreaResponse response(answer.data, device.getConverter());
    QVERIFY(response.present);

    VariableAreaPlot areaPlot;
    auto* numbers = new VariableAreaWidget;
    live.area.panel.setLeftWidget(numbers);
    live.area.panel.addItem(areaPlot.itemGroup(), PlotAreaForm::OtherItemType);
    areaPlot.setMaxRange(device.getInformation(false)->maxRange());
    areaPlot.setParameter(response);
    numbers->setParameter(response);
    live.area.panel.setSensorRotation(rotation);
    live.area.panel.setSensorFlipped(flipped);
    live.fit();
    // Close enough to the room for the marker to show, the tracked point in the middle.
    live.area.panel.setZoomLevel(150);
    const QRectF marker = areaPlot.marker()->rect();
    live.area.panel.centerView(areaPlot.marker()->mapToScene(marker.center()));
    QVERIFY(!saveScreenshots(&live.area.panel, name).contains(QString()));
    live.area.panel.removeItem(areaPlot.itemGroup());
}

void TestMeasurementViewPictures::dirtDetectionLines()
{
    LivePlot live;
    QVERIFY(live.start(QStringLiteral("full")));
    KivDevice& device = live.sensor.device();
    DirtDetectionPlotWidget lines;
    lines.setSensor(&device);
    lines.setActive(true);
    lines.setMaxRange(device.getInformation(false)->maxRange());
    live.area.panel.addItem(lines.itemGroup(), PlotAreaForm::OtherItemType);
    lines.setMode(DirtDetectionPlotWidget::MonitorMode);
    QVERIFY(!lines.startLine()->line().isNull());
    QVERIFY(!lines.endLine()->line().isNull());
    live.fit();
    QVERIFY(!saveScreenshots(&live.area.panel, "dirt_detection_plot").contains(QString()));
    live.area.panel.removeItem(lines.itemGroup());
}

QTEST_MAIN(TestMeasurementViewPictures)
#include "tst_measurementviewpictures.moc"
