// The variable-area display: where the marker, the ray and the two cross lines go for a reply,
// what the number panel signals, and the item group turning and mirroring with the scan once
// it is registered with the plot.
#include <QGraphicsItemGroup>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QLabel>
#include <QtTest>

#include "plot/variableareaplot.h"
#include "plot/variableareawidget.h"
#include "plotareafixture.h"
#include "support/emulatordevice.h"

namespace {

// Front step 270 of 720 per turn, steps 30 to 510 measured: a step is half a degree.
const Converter kGeometry(270, 720, 30, 510, 0, 6000, 5000);

VariableAreaResponse reply(int step, int distance, int position, int offset, bool present = true)
{
    VariableAreaResponse response(kGeometry);
    response.valid = true;
    response.present = present;
    response.stepNumber = step;
    response.distance = distance;
    response.intensity = 1500;
    response.linePosition = position;
    response.lineOffset = offset;
    return response;
}

bool near(const QPointF& a, const QPointF& b)
{
    return QLineF(a, b).length() < 1e-6;
}

bool near(const QLineF& a, const QLineF& b)
{
    return near(a.p1(), b.p1()) && near(a.p2(), b.p2());
}

}  // namespace

class TestVariableAreaPlot : public QObject
{
    Q_OBJECT

private slots:
    void replyGeometry_data();
    void replyGeometry();
    void zeroRangeCollapsesTheCrossLines();
    void replyWithoutValuesEmpties();
    void sameReplyTwiceSignalsNothing();
    void numbersFollowAtTheirPace();
    void hiddenItemsStayAsTheyAre();
    void flagsSignalOnlyChanges();
    void groupFollowsRotationAndFlip_data();
    void groupFollowsRotationAndFlip();
    void emulatedSensorsReplyIsDrawn();
};

void TestVariableAreaPlot::replyGeometry_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("distance");
    QTest::addColumn<QPointF>("point");

    QTest::newRow("ahead") << 270 << 2000 << QPointF(2000, 0);
    QTest::newRow("to the left") << 450 << 1500 << QPointF(0, 1500);
    QTest::newRow("to the right") << 90 << 1000 << QPointF(0, -1000);
    // Clamped to step 510 (120 degrees left) and step 30 (120 degrees right).
    QTest::newRow("past the last step") << 600 << 1000 << QPointF(-500, 866.0254037844386);
    QTest::newRow("before the first step") << 10 << 1000 << QPointF(-500, -866.0254037844386);
}

void TestVariableAreaPlot::replyGeometry()
{
    QFETCH(int, step);
    QFETCH(int, distance);
    QFETCH(QPointF, point);

    VariableAreaPlot plot;
    plot.setMaxRange(6000);
    plot.setParameter(reply(step, distance, 1800, 300));

    QVERIFY(near(plot.marker()->rect().center(), point));
    QCOMPARE(plot.marker()->rect().size(), QSizeF(6, 6));
    QVERIFY(near(plot.ray()->line(), QLineF(QPointF(0, 0), point)));
    QVERIFY(near(plot.positionLine()->line(), QLineF(1800, -6000, 1800, 6000)));
    QVERIFY(near(plot.offsetLine()->line(), QLineF(1500, -6000, 1500, 6000)));
    QCOMPARE(plot.itemGroup()->zValue(), 10.0);
    // The marker lies above the lines.
    QCOMPARE(plot.itemGroup()->childItems().last(), plot.marker());
}

void TestVariableAreaPlot::zeroRangeCollapsesTheCrossLines()
{
    VariableAreaPlot plot;
    QCOMPARE(plot.maxRange(), 0.0);
    plot.setParameter(reply(270, 2000, 1800, 300));
    QVERIFY(near(plot.positionLine()->line(), QLineF(1800, 0, 1800, 0)));
    QVERIFY(near(plot.offsetLine()->line(), QLineF(1500, 0, 1500, 0)));

    // A new range shows with the next reply only.
    plot.setMaxRange(1000);
    QVERIFY(near(plot.positionLine()->line(), QLineF(1800, 0, 1800, 0)));
    plot.setParameter(reply(270, 2000, 1800, 300));
    QVERIFY(near(plot.positionLine()->line(), QLineF(1800, -1000, 1800, 1000)));
}

void TestVariableAreaPlot::replyWithoutValuesEmpties()
{
    VariableAreaPlot plot;
    VariableAreaWidget panel;
    plot.setMaxRange(6000);
    plot.setParameter(reply(300, 2000, 1800, 300));
    panel.setParameter(reply(300, 2000, 1800, 300));

    plot.setParameter(reply(300, 2000, 1800, 300, false));
    panel.setParameter(reply(300, 2000, 1800, 300, false));
    QCOMPARE(plot.marker()->rect(), QRectF(0, 0, 0, 0));
    QCOMPARE(plot.ray()->line(), QLineF());
    QCOMPARE(plot.positionLine()->line(), QLineF());
    QCOMPARE(plot.offsetLine()->line(), QLineF());
    QCOMPARE(panel.stepNumber(), 0);
    QCOMPARE(panel.distance(), 0L);
    QCOMPARE(panel.intensity(), 0L);
    QCOMPARE(panel.position(), 0L);
    QCOMPARE(panel.findChild<QLabel*>("distanceValueLabel")->text(), QString("0"));

    // A reply without geometry leaves its point at the sensor rather than nowhere.
    VariableAreaResponse bare;
    bare.present = true;
    bare.distance = 1000;
    plot.setParameter(bare);
    QVERIFY(near(plot.ray()->line(), QLineF(0, 0, 0, 0)));
}

void TestVariableAreaPlot::sameReplyTwiceSignalsNothing()
{
    VariableAreaWidget panel;
    QSignalSpy steps(&panel, &VariableAreaWidget::stepNumberChanged);
    QSignalSpy distances(&panel, &VariableAreaWidget::distanceChanged);
    QSignalSpy intensities(&panel, &VariableAreaWidget::intensityChanged);
    QSignalSpy positions(&panel, &VariableAreaWidget::positionChanged);

    panel.setParameter(reply(300, 2000, 1800, 300));
    QCOMPARE(steps.count() + distances.count() + intensities.count() + positions.count(), 4);
    QCOMPARE(panel.findChild<QLabel*>("stepValueLabel")->text(), QString("300"));
    QCOMPARE(panel.findChild<QLabel*>("distanceValueLabel")->text(), QString("2000"));
    QCOMPARE(panel.findChild<QLabel*>("intensityValueLabel")->text(), QString("1500"));
    QCOMPARE(panel.findChild<QLabel*>("positionValueLabel")->text(), QString("1800"));

    panel.setParameter(reply(300, 2000, 1800, 300));
    QCOMPARE(steps.count() + distances.count() + intensities.count() + positions.count(), 4);

    // Only the value that moved is signalled.
    panel.setParameter(reply(300, 2100, 1800, 300));
    QCOMPARE(distances.count(), 2);
    QCOMPARE(steps.count() + intensities.count() + positions.count(), 3);

    panel.clear();
    panel.clear();
    QCOMPARE(steps.count() + distances.count() + intensities.count() + positions.count(), 9);
}

// The numbers change at most once a refresh interval, a reply's four together: shown one by
// one as each value was set, the first reply after a pause showed its new step beside the old
// distance, intensity and position.
void TestVariableAreaPlot::numbersFollowAtTheirPace()
{
    VariableAreaWidget panel;
    const auto shown = [&panel] {
        QStringList numbers;
        for (const char* name : {"stepValueLabel", "distanceValueLabel", "intensityValueLabel",
                                 "positionValueLabel"}) {
            numbers << panel.findChild<QLabel*>(name)->text();
        }
        return numbers.join(QLatin1Char(' '));
    };
    panel.setRefreshInterval(60000);
    panel.setParameter(reply(300, 2000, 1800, 300));
    QCOMPARE(shown(), QStringLiteral("300 2000 1500 1800"));

    // Within the interval the values change, the numbers wait.
    panel.setParameter(reply(310, 2100, 1900, 300));
    panel.setParameter(reply(320, 2200, 2000, 300));
    QCOMPARE(panel.stepNumber(), 320);
    QCOMPARE(panel.distance(), 2200L);
    QCOMPARE(shown(), QStringLiteral("300 2000 1500 1800"));

    // The latest of them shows once the pace allows, all four of it.
    panel.setRefreshInterval(0);
    QCOMPARE(shown(), QStringLiteral("320 2200 1500 2000"));
    panel.setRefreshInterval(50);
    panel.setParameter(reply(330, 2300, 2100, 300));
    panel.clear();
    QTRY_COMPARE(shown(), QStringLiteral("0 0 0 0"));
}

void TestVariableAreaPlot::hiddenItemsStayAsTheyAre()
{
    VariableAreaPlot plot;
    VariableAreaWidget panel;
    plot.setMaxRange(6000);
    plot.setParameter(reply(270, 2000, 1800, 300));
    plot.setVisible(false);
    QVERIFY(!plot.marker()->isVisible());
    QVERIFY(!plot.offsetLine()->isVisible());
    QVERIFY(plot.itemGroup()->isVisible());

    plot.setParameter(reply(450, 1000, 900, 100));
    plot.setParameter(reply(450, 1000, 900, 100, false));
    panel.setParameter(reply(450, 1000, 900, 100));
    QVERIFY(near(plot.marker()->rect().center(), QPointF(2000, 0)));
    QVERIFY(near(plot.positionLine()->line(), QLineF(1800, -6000, 1800, 6000)));
    QCOMPARE(panel.distance(), 1000L);

    plot.setVisible(true);
    plot.setParameter(reply(450, 1000, 900, 100));
    QVERIFY(near(plot.marker()->rect().center(), QPointF(0, 1000)));
}

void TestVariableAreaPlot::flagsSignalOnlyChanges()
{
    VariableAreaPlot plot;
    QSignalSpy active(&plot, &VariableAreaPlot::isActiveChanged);
    QSignalSpy range(&plot, &VariableAreaPlot::maxRangeChanged);
    QVERIFY(plot.isActive());
    plot.setActive(false);
    plot.setActive(false);
    QCOMPARE(active.count(), 1);
    QVERIFY(!plot.isActive());
    // The flag hides nothing.
    QVERIFY(plot.marker()->isVisible());
    plot.setMaxRange(3000);
    plot.setMaxRange(3000);
    QCOMPARE(range.count(), 1);
}

void TestVariableAreaPlot::groupFollowsRotationAndFlip_data()
{
    QTest::addColumn<double>("rotation");
    QTest::addColumn<bool>("flipped");

    QTest::newRow("as mounted") << 0.0 << false;
    QTest::newRow("turned 30") << 30.0 << false;
    QTest::newRow("flipped") << 0.0 << true;
    QTest::newRow("turned -75 and flipped") << -75.0 << true;
}

void TestVariableAreaPlot::groupFollowsRotationAndFlip()
{
    QFETCH(double, rotation);
    QFETCH(bool, flipped);

    PlotArea area;
    VariableAreaPlot plot;
    plot.setMaxRange(6000);
    // The scan's point at the same step and distance, drawn as the live scan is.
    const QPointF scanPoint = kGeometry.toPoint(400, 2500, 0.0, QPointF(), -1);
    auto* scanMark = new QGraphicsLineItem(QLineF(scanPoint, scanPoint));
    QGraphicsItemGroup scan;
    scan.addToGroup(scanMark);
    area.panel.addItem(&scan, PlotAreaForm::MeasurementItemType);
    area.panel.addItem(plot.itemGroup(), PlotAreaForm::OtherItemType);

    plot.setParameter(reply(400, 2500, 1800, 300));
    area.panel.setSensorRotation(rotation);
    area.panel.setSensorFlipped(flipped);

    // Unregistered, the marker stood away from the scan at any rotation or flip.
    const QPointF expected = scanMark->mapToScene(scanPoint);
    QVERIFY(near(plot.marker()->mapToScene(plot.marker()->rect().center()), expected));
    QVERIFY(near(plot.ray()->mapToScene(plot.ray()->line().p2()), expected));
    QCOMPARE(plot.itemGroup()->sceneTransform(), scan.sceneTransform());

    area.panel.removeItem(plot.itemGroup());
    area.panel.removeItem(&scan);
}

void TestVariableAreaPlot::emulatedSensorsReplyIsDrawn()
{
    EmulatorDevice sensor;
    QVERIFY2(sensor.start(EmulatorProcess::Tcp, QStringLiteral("variable")),
             qPrintable(sensor.errorString()));
    KivDevice& device = sensor.device();
    QVERIFY(device.getInformation(false)->supportsVariableArea());

    const QZelProtocolTransaction answer = device.requestVariableArea(false);
    QVERIFY(answer.success);
    const VariableAreaResponse response(answer.data, device.getConverter());
    QVERIFY(response.valid);
    QVERIFY(response.present);

    VariableAreaPlot plot;
    VariableAreaWidget panel;
    plot.setMaxRange(device.getInformation(false)->maxRange());
    plot.setParameter(response);
    panel.setParameter(response);
    const QPointF point =
        device.getConverter().toPoint(response.stepNumber, response.distance, 0.0, QPointF(), -1);
    QVERIFY(near(plot.marker()->rect().center(), point));
    QCOMPARE(plot.positionLine()->line().x1(), double(response.linePosition));
    QCOMPARE(plot.offsetLine()->line().x1(), double(response.linePosition - response.lineOffset));
    QCOMPARE(panel.stepNumber(), response.stepNumber);
    QCOMPARE(panel.findChild<QLabel*>("positionValueLabel")->text(),
             QString::number(response.linePosition));
}

QTEST_MAIN(TestVariableAreaPlot)
#include "tst_variableareaplot.moc"
