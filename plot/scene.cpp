#include "plot/scene.h"

#include <QGraphicsItem>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QPainter>
#include <cmath>

#include "plot/scenegrid.h"

namespace {

constexpr int kFullCircle = 360 * 16;

QRectF circleRect(double radius)
{
    return QRectF(-radius, -radius, 2.0 * radius, 2.0 * radius);
}

// Over a copy: a tool's own signals may register, unregister or destroy tools on the way.
template <typename Call>
void forEachEnabled(const QVector<QPointer<DrawingObject>>& registered, Call call)
{
    const QVector<QPointer<DrawingObject>> tools = registered;
    for (const QPointer<DrawingObject>& tool : tools) {
        if (tool && tool->isEnabled()) {
            call(tool.data());
        }
    }
}

}  // namespace

Scene::Scene(QObject* parent)
    : QGraphicsScene(parent)
{
    // The grid covers the scene's rectangle.
    connect(this, &QGraphicsScene::sceneRectChanged, this, &Scene::backgroundChanged);
}

// The views keep the background as a picture (the live scan repaints over it many times a
// second): whatever it is drawn from must throw the pictures away.
void Scene::backgroundChanged()
{
    const QList<QGraphicsView*> shown = views();
    for (QGraphicsView* view : shown) {
        view->resetCachedContent();
    }
    update();
}

Scene::~Scene()
{
    for (const QPointer<DrawingObject>& tool : qAsConst(m_drawingObjects)) {
        if (tool && tool->graphicsItem() && tool->graphicsItem()->scene() == this) {
            removeItem(tool->graphicsItem());
        }
    }
}

void Scene::setRanges(double sensorMaxRange, double areaMaxRange, double areaMinRange,
                      double sensorOpening, double sensorRotation)
{
    m_sensorMaxRange = sensorMaxRange;
    m_areaMaxRange = areaMaxRange;
    m_areaMinRange = areaMinRange;
    m_sensorOpening = sensorOpening;
    m_sensorRotation = sensorRotation;
    backgroundChanged();
}

void Scene::setOriginLineColor(const QColor& color)
{
    setColor(m_originLineColor, color);
}

void Scene::setGridLineColor(const QColor& color)
{
    setColor(m_gridLineColor, color);
}

void Scene::setSensorFieldColor(const QColor& color)
{
    setColor(m_sensorFieldColor, color);
}

void Scene::setSensorAreaColor(const QColor& color)
{
    setColor(m_sensorAreaColor, color);
}

void Scene::setColor(QColor& field, const QColor& color)
{
    if (field == color) {
        return;
    }
    field = color;
    backgroundChanged();
}

void Scene::addDrawingObject(DrawingObject* object)
{
    if (!object || !object->graphicsItem() || m_drawingObjects.contains(object)) {
        return;
    }
    m_drawingObjects.removeAll(nullptr);
    addItem(object->graphicsItem());
    m_drawingObjects.append(object);
}

void Scene::removeDrawingObject(DrawingObject* object)
{
    if (!object || !object->graphicsItem()) {
        return;
    }
    const int index = m_drawingObjects.indexOf(object);
    if (index < 0) {
        return;
    }
    removeItem(object->graphicsItem());
    m_drawingObjects.remove(index);
}

QVector<DrawingObject*> Scene::drawingObjects() const
{
    QVector<DrawingObject*> tools;
    for (const QPointer<DrawingObject>& tool : m_drawingObjects) {
        if (tool) {
            tools.append(tool);
        }
    }
    return tools;
}

void Scene::drawBackground(QPainter* painter, const QRectF& rect)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->fillRect(rect, backgroundBrush());
    drawField(painter);
    painter->setBrush(Qt::NoBrush);

    // Only what is exposed is gridded: the background is painted on every repaint.
    const QRectF scene = sceneRect();
    const QRectF grid = scene.width() > rect.width() ? rect : scene;
    const GridLevels levels = gridLevels(std::max(grid.width(), grid.height()));

    QPen gridPen(m_gridLineColor);
    gridPen.setCosmetic(true);
    QPen originPen(m_originLineColor);
    originPen.setCosmetic(true);

    // Coarser levels come later and thicker, over the finer ones.
    double cell = levels.cell;
    for (int level = 0; level < levels.count; ++level, cell *= 10.0) {
        gridPen.setWidth(level + 1);
        drawGrid(painter, grid, gridPen, cell, rect);
    }

    painter->setPen(originPen);
    const double left = std::trunc(grid.x());
    const double top = std::trunc(grid.y());
    painter->drawLine(QLineF(left, 0.0, std::trunc(grid.x() + grid.width()), 0.0));
    painter->drawLine(QLineF(0.0, top, 0.0, std::trunc(grid.y() + grid.height())));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(scene);
    painter->restore();

    emit gridUpdated(grid, levels.cell, std::fmod(left, levels.cell), std::fmod(top, levels.cell));
}

void Scene::drawField(QPainter* painter)
{
    const PieAngles angles = fieldPieAngles(m_sensorOpening, m_sensorRotation);
    painter->setBrush(QBrush(m_sensorFieldColor, Qt::SolidPattern));
    painter->drawPie(circleRect(m_sensorMaxRange), angles.start, angles.span);
    painter->setBrush(QBrush(m_sensorAreaColor, Qt::SolidPattern));
    painter->drawPie(circleRect(m_areaMaxRange), angles.start, angles.span);
    painter->setBrush(backgroundBrush());
    painter->drawPie(circleRect(m_areaMinRange), 0, kFullCircle);
}

void Scene::drawGrid(QPainter* painter, const QRectF& grid, const QPen& pen, double cell,
                     const QRectF& exposed)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);

    GridRadiusBuffer radii;
    appendGridCircles(radii, cell, sceneRect().width() / 2.0, exposed);
    for (double radius : qAsConst(radii)) {
        painter->drawEllipse(QPointF(0.0, 0.0), radius, radius);
    }

    GridLineBuffer lines;
    appendGridLines(lines, grid, exposed, cell);
    painter->drawLines(lines.constData(), lines.size());
    painter->restore();
}

void Scene::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // A tool that draws wherever it is pressed keeps the press from the items under it: a
    // measurement started on a region's handle must not drag the handle and edit the region.
    bool toolFirst = false;
    forEachEnabled(m_drawingObjects,
                   [&](DrawingObject* tool) { toolFirst = toolFirst || !tool->itemsFirst(); });
    if (!toolFirst) {
        QGraphicsScene::mousePressEvent(event);
    }
    const QPointF pos = event->scenePos();
    const Qt::MouseButton button = event->button();
    emit mousePressed(pos, button, event->modifiers());
    if (mouseGrabberItem()) {
        return;
    }
    bool drawing = false;
    forEachEnabled(m_drawingObjects, [&](DrawingObject* tool) {
        tool->mousePressed(pos, button);
        drawing = drawing || tool->isDrawing();
    });
    // Taken, so that the view does not pan the plot under the shape being drawn.
    if (drawing) {
        event->accept();
    }
}

void Scene::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsScene::mouseMoveEvent(event);
    const QPointF pos = event->scenePos();
    emit mouseMoved(pos, event->modifiers());
    forEachEnabled(m_drawingObjects, [&](DrawingObject* tool) { tool->mouseMoved(pos); });
}

void Scene::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsScene::mouseReleaseEvent(event);
    const QPointF pos = event->scenePos();
    const Qt::MouseButton button = event->button();
    emit mouseReleased(pos, button, event->modifiers());
    forEachEnabled(m_drawingObjects,
                   [&](DrawingObject* tool) { tool->mouseReleased(pos, button); });
}
