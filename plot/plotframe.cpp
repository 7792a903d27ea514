#include "plot/plotframe.h"

#include <QLayout>
#include <QVBoxLayout>

#include "plot/drawingobject.h"
#include "plot/plotgeometry.h"
#include "plot/zoomstep.h"

namespace {

QRectF sceneSquare(double sensorMaxRange)
{
    return QRectF(-sensorMaxRange, -sensorMaxRange, 2.0 * sensorMaxRange, 2.0 * sensorMaxRange);
}

}  // namespace

PlotFrame::PlotFrame(QWidget* parent)
    : QFrame(parent)
{
    // The view has no frame of its own (its rulers must sit flush with its corner): this one
    // draws the border around it.
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);

    m_view = new GraphicsView(this);
    connect(m_view, &GraphicsView::zoomChanged, this, &PlotFrame::plotzoomChanged);
    connect(m_view, &GraphicsView::resized, this, &PlotFrame::plotResized);
    connect(m_view, &GraphicsView::mouseReleased2, this, &PlotFrame::graphicsMouseReleased);
    connect(m_view, qOverload<const QString&, bool>(&GraphicsView::performance), this,
            qOverload<const QString&, bool>(&PlotFrame::performance));
    connect(m_view, qOverload<const QString&, qlonglong>(&GraphicsView::performance), this,
            qOverload<const QString&, qlonglong>(&PlotFrame::performance));
    connect(m_view, qOverload<const QString&>(&GraphicsView::performance), this,
            qOverload<const QString&>(&PlotFrame::performance));

    m_scene = new Scene(m_view);
    m_scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    m_scene->setBackgroundBrush(QBrush(m_backgroundColor, Qt::SolidPattern));
    m_scene->setSceneRect(sceneSquare(m_sensorMaxRange));
    m_view->setScene(m_scene);

    connect(m_scene, &Scene::mousePressed, this,
            [this](QPointF pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
                emit sceneMousePressed(toSensorFrame(pos), button, modifiers);
            });
    connect(m_scene, &Scene::mouseReleased, this,
            [this](QPointF pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
                emit sceneMouseReleased(toSensorFrame(pos), button, modifiers);
            });
    connect(m_scene, &Scene::mouseMoved, this,
            [this](QPointF pos, Qt::KeyboardModifiers modifiers) {
                emit sceneMouseMoved(toSensorFrame(pos), modifiers);
            });
    updateRanges();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
}

QPointF PlotFrame::toSensorFrame(const QPointF& scenePoint) const
{
    return sceneToSensorFrame(scenePoint, m_sensorRotation, m_sensorFlipped);
}

void PlotFrame::updateRanges()
{
    if (m_scene) {
        m_scene->setRanges(m_sensorMaxRange, m_areaMaxRange, m_areaMinRange, m_sensorOpening,
                           m_sensorRotation);
    }
}

void PlotFrame::setCornerWidget(QWidget* widget)
{
    if (!m_view || !widget || !m_view->rulerCorner() || !m_view->rulerCorner()->layout()) {
        return;
    }
    // The view keeps its scroll bars off, so its own scroll-area corner never shows; the
    // square between the rulers is the corner the user sees.
    m_view->rulerCorner()->layout()->addWidget(widget);
    widget->show();
}

QPixmap PlotFrame::grab()
{
    if (!m_view) {
        return QPixmap();
    }
    return m_view->grab(QRect(QPoint(0, 0), QSize(-1, -1)));
}

void PlotFrame::addDrawingObject(DrawingObject* object)
{
    if (m_scene) {
        m_scene->addDrawingObject(object);
    }
}

void PlotFrame::removeDrawingObject(DrawingObject* object)
{
    if (m_scene) {
        m_scene->removeDrawingObject(object);
    }
}

void PlotFrame::setZoomLevel(int level)
{
    if (m_view && level > 0) {
        m_view->setZoomLevel(level);
    }
}

void PlotFrame::zoomIn(int level)
{
    zoomBy(true, level);
}

void PlotFrame::zoomOut(int level)
{
    zoomBy(false, level);
}

void PlotFrame::zoomBy(bool zoomIn, int level)
{
    if (!m_view) {
        return;
    }
    if (level <= 0) {
        // The buttons go further in than the wheel; the view reports nothing of a step.
        if (m_view->zoomStep(zoomIn, kButtonZoomLimit)) {
            emit zoomChanged(m_view->zoomLevel());
        }
        return;
    }
    if (const std::optional<int> target =
            offsetZoomLevel(m_view->zoomLevel(), zoomIn ? level : -level)) {
        m_view->setZoomLevel(*target);
    }
}

void PlotFrame::zoomFit()
{
    if (!m_view) {
        return;
    }
    m_view->zoomFit();
    emit zoomChanged(m_view->zoomLevel());
}

void PlotFrame::plotzoomChanged(int level)
{
    emit zoomChanged(level);
}

void PlotFrame::plotResized() {}

void PlotFrame::centerView(QPointF point)
{
    if (m_view) {
        m_view->centerOn(point);
    }
}

void PlotFrame::setDragMode(bool value)
{
    if (m_view) {
        m_view->setDragMode(value ? QGraphicsView::ScrollHandDrag : QGraphicsView::NoDrag);
    }
}

void PlotFrame::setSelectionMode(bool value)
{
    if (m_view) {
        m_view->setDragMode(value ? QGraphicsView::RubberBandDrag : QGraphicsView::NoDrag);
    }
}

void PlotFrame::setSensorRotation(double sensorRotation)
{
    if (sensorRotation == m_sensorRotation) {
        return;
    }
    m_sensorRotation = sensorRotation;
    updateRanges();
}

void PlotFrame::setCartesianGridVisible(bool) {}

void PlotFrame::setPolarGridVisible(bool) {}

void PlotFrame::setSensorMaxRange(int range)
{
    if (double(range) == m_sensorMaxRange) {
        return;
    }
    m_sensorMaxRange = range;
    if (m_scene) {
        m_scene->setSceneRect(sceneSquare(m_sensorMaxRange));
    }
    if (m_view) {
        m_view->centerOn(QPointF(0.0, 0.0));
    }
    updateRanges();
}

void PlotFrame::setAreaMaxRange(int range)
{
    if (double(range) == m_areaMaxRange) {
        return;
    }
    m_areaMaxRange = range;
    updateRanges();
}

void PlotFrame::setAreaMinRange(int range)
{
    if (double(range) == m_areaMinRange) {
        return;
    }
    m_areaMinRange = range;
    updateRanges();
}

void PlotFrame::setSensorOpeneing(int opening)
{
    if (opening == m_sensorOpening) {
        return;
    }
    m_sensorOpening = opening;
    updateRanges();
}

void PlotFrame::setSensorFlipped(bool sensorFlipped)
{
    m_sensorFlipped = sensorFlipped;
}
