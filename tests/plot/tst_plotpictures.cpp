#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

#include "plot/drawingobjectruler.h"
#include "plot/graphicsview.h"
#include "plot/scene.h"
#include "support/screenshot.h"

namespace {

void sendMouse(GraphicsView& view, QEvent::Type type, QPoint pos, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QWidget* viewport = view.viewport();
    QMouseEvent event(type, pos, viewport->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

}  // namespace

/// Pictures of the plot as an engineer sees it: a 270 degree sensor of 6 m range with its area
/// range and blind zone, the grids, both rulers and a distance measured with the ruler tool.
class TestPlotPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void measuredDistanceAtThreeZooms();

private:
    Scene m_scene;
    GraphicsView m_view;
    DrawingObjectRuler m_ruler;
};

void TestPlotPictures::initTestCase()
{
    m_view.setScene(&m_scene);
    m_scene.setItemIndexMethod(QGraphicsScene::NoIndex);
    m_scene.setBackgroundBrush(QBrush(QColor(215, 215, 215), Qt::SolidPattern));
    m_scene.setSceneRect(-6000, -6000, 12000, 12000);
    m_scene.setRanges(6000, 5000, 300, 270, 0);
    m_scene.addDrawingObject(&m_ruler);
    m_ruler.setEnabled(true);
    m_view.resize(800, 600);
    m_view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_view));
}

void TestPlotPictures::measuredDistanceAtThreeZooms()
{
    m_view.zoomFit();
    // The tools draw; the view must not scroll under the pointer meanwhile.
    m_view.setDragMode(QGraphicsView::NoDrag);
    QSignalSpy drawn(&m_ruler, &DrawingObjectRuler::onLineDrawn);

    const QPoint from = m_view.mapFromScene(QPointF(0, 0));
    const QPoint to = m_view.mapFromScene(QPointF(3000, 4000));
    sendMouse(m_view, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    sendMouse(m_view, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
    sendMouse(m_view, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    sendMouse(m_view, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);

    QCOMPARE(drawn.count(), 1);
    QCOMPARE(drawn.at(0).at(0).toPointF(), m_view.mapToScene(from));
    QCOMPARE(drawn.at(0).at(1).toPointF(), m_view.mapToScene(to));
    // Snapped to whole pixels of about 15 mm at this zoom.
    QVERIFY2(qAbs(m_ruler.lineItem().line().length() - 5000.0) < 50.0,
             qPrintable(m_ruler.labelItem().toPlainText()));

    QVERIFY(!saveScreenshot(&m_view, QStringLiteral("plot_view_fit")).isEmpty());

    m_view.setZoomLevel(200);
    m_view.centerOn(QPointF(1500, 2000));
    QVERIFY(!saveScreenshot(&m_view, QStringLiteral("plot_view_zoomed")).isEmpty());

    m_view.setZoomLevel(2000);
    m_view.centerOn(QPointF(0, 0));
    QVERIFY(!saveScreenshot(&m_view, QStringLiteral("plot_view_close")).isEmpty());
}

QTEST_MAIN(TestPlotPictures)
#include "tst_plotpictures.moc"
