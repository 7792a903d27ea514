// Pictures of the editable shapes and of the view layer panel with its layers on the plot,
// for a look by eye.
#include <QGraphicsSimpleTextItem>

#include "plot/qgraphicsmovableitem.h"
#include "plot/qgraphicsresizableitem.h"
#include "support/screenshot.h"
#include "viewlayerpanelfixture.h"

namespace {

const QColor kHandleBlue(0, 0, 139);

QGraphicsMovableItem* handle(QGraphicsScene& scene, QPointF at,
                             QGraphicsMovableItem::ItemShape shape)
{
    auto* item = new QGraphicsMovableItem(QRectF(-5, -5, 10, 10));
    scene.addItem(item);
    item->setPos(at);
    item->setNormalColor(kHandleBlue);
    item->setItemShape(shape);
    return item;
}

void label(QGraphicsScene& scene, QPointF at, const QString& text)
{
    auto* item = scene.addSimpleText(text, scene.font());
    item->setPos(at);
}

}  // namespace

class TestViewLayerPictures : public QObject
{
    Q_OBJECT

private slots:
    void editableShapes();
    void shapesOnThePlot();
    void panel_data();
    void panel();
};

void TestViewLayerPictures::editableShapes()
{
    QGraphicsScene scene(0, 0, 260, 190);
    QFont font = scene.font();
    font.setPixelSize(9);
    scene.setFont(font);
    scene.setBackgroundBrush(Qt::white);
    const QVector<QPair<QString, QGraphicsMovableItem::ItemShape>> shapes{
        {QStringLiteral("rectangle"), QGraphicsMovableItem::RECTANGLE_SHAPE},
        {QStringLiteral("ellipse"), QGraphicsMovableItem::ELLIPSE_SHAPE}};
    label(scene, QPointF(72, 2), QStringLiteral("plain"));
    label(scene, QPointF(118, 2), QStringLiteral("selected"));
    label(scene, QPointF(175, 2), QStringLiteral("hatched"));
    for (int row = 0; row < shapes.size(); ++row) {
        const double y = 30 + row * 30;
        label(scene, QPointF(4, y - 8), shapes.at(row).first);
        handle(scene, QPointF(85, y), shapes.at(row).second);
        handle(scene, QPointF(140, y), shapes.at(row).second)->setSelected(true);
        QGraphicsMovableItem* hatched = handle(scene, QPointF(195, y), shapes.at(row).second);
        hatched->setHatching(true);
        // A lighter fill, so that the outline shows.
        hatched->setNormalColor(QColor(100, 170, 255));
    }
    label(scene, QPointF(4, 82), QStringLiteral("turned 30"));
    handle(scene, QPointF(85, 90), QGraphicsMovableItem::RECTANGLE_SHAPE)->setShapeRotation(30);

    auto* rectangle = new QGraphicsResizableItem;
    scene.addItem(rectangle);
    rectangle->setColor(QColor(60, 160, 90, 160));
    rectangle->setRect(QRectF(0, 0, 260, 190));
    // The far corner first: a corner moved past its opposite one turns the box inside out.
    rectangle->itemMoved(2, QPointF(110, 175));
    rectangle->itemMoved(0, QPointF(20, 115));
    auto* quadrilateral = new QGraphicsResizableItem;
    scene.addItem(quadrilateral);
    quadrilateral->setColor(QColor(200, 120, 40, 160));
    quadrilateral->setRect(QRectF(0, 0, 260, 190));
    quadrilateral->setItemShape(QGraphicsResizableItem::POLYGON_SHAPE);
    quadrilateral->itemMoved(0, QPointF(140, 110));
    quadrilateral->itemMoved(1, QPointF(240, 120));
    quadrilateral->itemMoved(2, QPointF(225, 180));
    quadrilateral->itemMoved(3, QPointF(150, 170));

    QImage image(QSize(260, 190) * 3, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter);
    painter.end();
    QVERIFY(!saveScreenshot(image, QStringLiteral("editable_shapes")).isEmpty());
}

void TestViewLayerPictures::shapesOnThePlot()
{
    // The teaching shape and point handles as the area editor shows them: the handles keep
    // their size on the screen.
    PlotArea plot;
    plot.panel.setSensorMaxRange(6000);
    plot.panel.setSensorOpening(270);
    auto* teaching = new QGraphicsResizableItem;
    teaching->setColor(QColor(255, 0, 255, 60));
    teaching->setRect(QRectF(-6000, -6000, 12000, 12000));
    teaching->itemMoved(2, QPointF(3200, 1200));
    teaching->itemMoved(0, QPointF(800, -1500));
    plot.panel.addItem(teaching, PlotAreaForm::EditionItemType);
    QVector<QGraphicsMovableItem*> handles;
    const QVector<QPointF> points{{1200, 2200}, {3600, 2400}, {4200, -600}, {1500, -1800}};
    for (int i = 0; i < points.size(); ++i) {
        auto* item = new QGraphicsMovableItem(QRectF(-5, -5, 10, 10));
        item->setFlag(QGraphicsItem::ItemIgnoresTransformations);
        item->setNormalColor(kHandleBlue);
        item->setHatching(i == 2);
        plot.panel.addItem(item, PlotAreaForm::EditionItemType);
        item->setPos(points.at(i));
        item->setSelected(i == 1);
        handles.append(item);
    }
    plot.panel.zoomFit();

    QVERIFY(!saveScreenshots(&plot.panel, QStringLiteral("editable_shapes_on_plot"))
                 .contains(QString()));
    for (QGraphicsMovableItem* item : qAsConst(handles)) {
        plot.panel.removeItem(item);
        delete item;
    }
    plot.panel.removeItem(teaching);
    delete teaching;
}

void TestViewLayerPictures::panel_data()
{
    QTest::addColumn<double>("rotation");
    QTest::addColumn<bool>("flipped");
    QTest::addColumn<int>("opacity");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("name");

    QTest::newRow("monitoring") << 0.0 << false << 0 << true << "view_layer";
    QTest::newRow("turned, mirrored, translucent")
        << 30.0 << true << 40 << true << "view_layer_rotated30_flipped";
    QTest::newRow("edition mode") << 0.0 << false << 0 << false << "view_layer_inactive";
}

void TestViewLayerPictures::panel()
{
    QFETCH(double, rotation);
    QFETCH(bool, flipped);
    QFETCH(int, opacity);
    QFETCH(bool, active);
    QFETCH(QString, name);

    ViewLayers fixture(6);
    fixture.plot.panel.setSensorMaxRange(6000);
    fixture.plot.panel.setSensorOpening(270);
    fixture.plot.panel.setSensorRotation(rotation);
    fixture.plot.panel.setSensorFlipped(flipped);
    fixture.plot.panel.setAreaOpacity(opacity);
    fixture.panel.resize(385, 560);
    fixture.click(fixture.checkBoxCentre(2));
    fixture.clickCell(3, ViewLayerTableModel::AreaNumberColumn);
    fixture.panel.setLayersActive(active);
    fixture.plot.panel.zoomFit();

    QVERIFY(!saveScreenshots(&fixture.panel, name + QStringLiteral("_panel")).contains(QString()));
    QVERIFY(
        !saveScreenshots(&fixture.plot.panel, name + QStringLiteral("_plot")).contains(QString()));
}

QTEST_MAIN(TestViewLayerPictures)
#include "tst_viewlayerpictures.moc"
