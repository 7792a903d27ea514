#include <QGraphicsPathItem>
#include <QPainterPath>
#include <QToolButton>

#include "plot/orientationcontrolwidget.h"
#include "plotareafixture.h"
#include "support/screenshot.h"

namespace {

// The geometry of the emulator's full model: 6 m range over 270 degrees.
constexpr int kSensorRange = 6000;
constexpr int kAreaRange = 5000;
constexpr int kOpening = 270;

/// An area drawing in the sensor frame: a protection field reaching 2.5 m ahead, wider to the
/// sensor's left than to its right, so that a mirror shows.
QGraphicsPathItem* protectionField()
{
    QPainterPath path;
    path.moveTo(0, 0);
    path.lineTo(0, 1800);
    path.lineTo(2500, 1800);
    path.lineTo(2500, -700);
    path.lineTo(1200, -700);
    path.lineTo(0, 0);
    auto* item = new QGraphicsPathItem(path);
    QPen pen(QColor(200, 30, 30));
    pen.setCosmetic(true);
    pen.setWidth(2);
    item->setPen(pen);
    item->setBrush(QColor(230, 60, 60, 140));
    return item;
}

QGraphicsPathItem* warningField()
{
    QPainterPath path;
    path.moveTo(0, 0);
    path.lineTo(-600, 2600);
    path.lineTo(3800, 2600);
    path.lineTo(3800, -1500);
    path.lineTo(0, 0);
    auto* item = new QGraphicsPathItem(path);
    QPen pen(QColor(220, 150, 0));
    pen.setCosmetic(true);
    pen.setWidth(2);
    item->setPen(pen);
    item->setBrush(QColor(250, 200, 40, 110));
    return item;
}

}  // namespace

/// Pictures of the plot panel as an engineer sees it, for a look by eye.
class TestPlotPanelPictures : public QObject
{
    Q_OBJECT

private slots:
    void panelWithAreas_data();
    void panelWithAreas();
    void orientationPopup();
};

void TestPlotPanelPictures::panelWithAreas_data()
{
    QTest::addColumn<double>("rotation");
    QTest::addColumn<bool>("flipped");
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<QString>("name");

    QTest::newRow("as mounted") << 0.0 << false << false << "plot_panel";
    QTest::newRow("rotated 30 and flipped")
        << 30.0 << true << false << "plot_panel_rotated30_flipped";
    QTest::newRow("maximized") << 30.0 << true << true << "plot_panel_maximized";
}

void TestPlotPanelPictures::panelWithAreas()
{
    QFETCH(double, rotation);
    QFETCH(bool, flipped);
    QFETCH(bool, maximized);
    QFETCH(QString, name);

    PlotArea plot;
    plot.panel.setOrientationControl(false);
    plot.panel.setSensorMaxRange(kSensorRange);
    plot.panel.setAreaMaxRange(kAreaRange);
    plot.panel.setSensorOpening(kOpening);
    std::unique_ptr<QGraphicsPathItem> warning(warningField());
    std::unique_ptr<QGraphicsPathItem> protection(protectionField());
    plot.panel.addItem(warning.get(), PlotAreaForm::AreaItemType);
    plot.panel.addItem(protection.get(), PlotAreaForm::AreaItemType);
    plot.panel.setAreaOpacity(30);
    plot.panel.setSensorRotation(rotation);
    plot.panel.setSensorFlipped(flipped);
    plot.panel.setPlotMaximized(maximized);
    plot.panel.reattachDrawingObjects();
    plot.panel.zoomFit();
    QApplication::processEvents();

    // A distance measured with the ruler, from the sensor to the protection field's far corner.
    plot.child<QToolButton>("rulerButton")->click();
    plot.drag(QPointF(0, 0), protection->mapToScene(QPointF(2500, 1800)));

    QVERIFY(!saveScreenshots(&plot.panel, name).contains(QString()));
    plot.panel.removeItem(warning.get());
    plot.panel.removeItem(protection.get());
}

void TestPlotPanelPictures::orientationPopup()
{
    PlotArea plot;
    plot.panel.setOrientationControl(true);
    plot.panel.setSensorRotation(30);
    plot.panel.setSensorFlipped(true);
    plot.panel.zoomFit();
    plot.child<QToolButton>("orientationButton")->click();
    auto* popup = qobject_cast<OrientationControlWidget*>(QApplication::activePopupWidget());
    QVERIFY(popup);

    QVERIFY(!saveScreenshots(popup, QStringLiteral("plot_orientation_popup")).contains(QString()));
    QVERIFY(!saveScreenshots(&plot.panel, QStringLiteral("plot_panel_orientation_button"))
                 .contains(QString()));
    popup->close();
}

QTEST_MAIN(TestPlotPanelPictures)
#include "tst_plotpanelpictures.moc"
