#include "plot/graphicsview.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <optional>

#include "plot/rulerscale.h"
#include "plot/zoomstep.h"

namespace {

// The rulers' thickness; the viewport sits this far in from the left and the top.
constexpr int kRulerThickness = 20;
constexpr int kFpsInterval = 1000;
// Manhattan distance in pixels beyond which a press becomes a drag rather than a click.
constexpr int kDragDistance = 50;

}  // namespace

GraphicsView::GraphicsView(QWidget* parent)
    : QGraphicsView(parent)
{
    // A scan changes the live scan and the variable area alone: only the regions they covered
    // before and after are repainted, a fraction of the viewport. Every item must draw within
    // its bounds and the two pixels the view adds around them, or it leaves traces: dots and
    // cosmetic lines stay within four pixels across, handles ignore the zoom.
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    // The live scan repaints the view 40 times a second over a grid and a sensor field that
    // change only with the view: they are drawn once into a picture of the viewport and copied.
    // The grid follows what is shown, so every change of the view draws them anew.
    setCacheMode(QGraphicsView::CacheBackground);
    // That picture is opaque (the viewport's white under the scene's own background) and
    // covers every repaint: filling the viewport first would only be painted over.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setDragMode(QGraphicsView::ScrollHandDrag);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    // The view is resized by the window's layout (a dock opened, a mode switched), never by a
    // drag inside it: anchored under the pointer, a pointer resting on the plot pulled the
    // scene point it last moved over beneath it, and the sensor went out of sight. What was in
    // the middle stays there.
    setResizeAnchor(QGraphicsView::AnchorViewCenter);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignCenter);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The rulers take pointer positions as lying exactly one ruler thickness inside the view's
    // corner; a frame of the view's own would shift them. The plot frame draws the border.
    setFrameShape(QFrame::NoFrame);

    QPalette palette = viewport()->palette();
    palette.setBrush(backgroundRole(), QBrush(m_backgroundColor, Qt::SolidPattern));
    viewport()->setPalette(palette);

    setTransform(viewTransform(1.0));

    connect(&m_fpsTimer, &QTimer::timeout, this, &GraphicsView::updateFPS);
    viewport()->installEventFilter(this);
    m_fpsTimer.start(kFpsInterval);

    setViewportMargins(kRulerThickness, kRulerThickness, 0, 0);

    auto* layout = new QGridLayout;
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    m_cornerWidget = new QWidget(this);
    m_cornerWidget->setFixedSize(kRulerThickness, kRulerThickness);
    m_cornerWidget->setBackgroundRole(QPalette::Window);
    auto* cornerLayout = new QVBoxLayout(m_cornerWidget);
    cornerLayout->setContentsMargins(0, 0, 0, 0);

    m_horizontalRuler = new GraphicsRuler(GraphicsRuler::Horizontal, this);
    m_verticalRuler = new GraphicsRuler(GraphicsRuler::Vertical, this);
    layout->addWidget(m_cornerWidget, 0, 0);
    layout->addWidget(m_horizontalRuler, 0, 1);
    layout->addWidget(m_verticalRuler, 1, 0);
    layout->addWidget(viewport(), 1, 1);
    setLayout(layout);
    m_horizontalRuler->setMouseTrack(true);
    m_verticalRuler->setMouseTrack(true);
}

GraphicsView::~GraphicsView()
{
    viewport()->removeEventFilter(this);
}

QTransform GraphicsView::viewTransform(double m) const
{
    // Scene +x (the sensor's forward axis) comes out pointing up, scene +y pointing left.
    return QTransform::fromScale(1.0, -1.0) * QTransform::fromScale(m, m) *
           QTransform().rotate(m_rotation);
}

bool GraphicsView::itemGrabsMouse() const
{
    return scene() && scene()->mouseGrabberItem();
}

void GraphicsView::setZoom(double m)
{
    if (std::isfinite(m) && m > 0.0) {
        setTransform(viewTransform(m));
    }
    if (fitRatio() < 1.0) {
        fitInView(sceneRect(), Qt::KeepAspectRatio);
    }
    resetCachedContent();
    updateRulers();
    emit zoomChanged(zoomLevel());
}

void GraphicsView::setZoomLevel(int level)
{
    setZoom(level / 1000.0);
}

void GraphicsView::zoomFit()
{
    fitInView(sceneRect(), Qt::KeepAspectRatio);
    resetCachedContent();
    updateRulers();
    emit zoomChanged(zoomLevel());
}

int GraphicsView::zoomLevel() const
{
    return qRound(1000.0 * scaleFactor());
}

double GraphicsView::scaleFactor() const
{
    return transform().mapRect(QRectF(0.0, 0.0, 1.0, 1.0)).width();
}

double GraphicsView::fitRatio() const
{
    const QRectF shown = mapToScene(QRect(0, 0, width(), height())).boundingRect();
    const QRectF whole = sceneRect();
    const bool landscape = height() < width();
    const double shownExtent = landscape ? shown.width() : shown.height();
    // Nothing shown, nothing to compare: neither fit nor zoom out.
    if (!(shownExtent > 0.0)) {
        return 1.0;
    }
    return (landscape ? whole.width() : whole.height()) / shownExtent;
}

bool GraphicsView::zoomStep(bool zoomIn, double zoomInLimit)
{
    const double factor = zoomStepFactor(zoomIn, scaleFactor(), fitRatio(), zoomInLimit);
    const bool zooms = factor != 1.0;
    if (zooms) {
        scale(factor, factor);
        resetCachedContent();
    }
    updateRulers();
    return zooms;
}

void GraphicsView::updateRulers()
{
    if (!m_horizontalRuler || !m_verticalRuler) {
        return;
    }
    // Before the view is shown, or at zero size, there is no extent to take a scale from.
    const QRectF visible = mapToScene(viewport()->rect()).boundingRect();
    const std::optional<int> magnitude =
        visible.isEmpty() ? std::nullopt
                          : rulerMagnitude(std::max(visible.width(), visible.height()));
    if (!magnitude) {
        return;
    }

    // Ruler pixels are viewport pixels along each ruler: the rulers sit right beside it.
    const QPointF origin = viewportTransform().map(QPointF(0.0, 0.0));
    m_horizontalRuler->setOrigin(origin.x());
    m_verticalRuler->setOrigin(origin.y());

    const QPointF a = mapToScene(QPoint(1, 1));
    const QPointF b = mapToScene(QPoint(0, 0));
    m_horizontalRuler->setRulerZoom(1.0 / (b.x() - a.x()));
    m_verticalRuler->setRulerZoom(1.0 / (b.y() - a.y()));

    const double unit = rulerUnitFor(*magnitude);
    const RulerLegend legend = rulerLegend(*magnitude);
    for (GraphicsRuler* ruler : {m_horizontalRuler.data(), m_verticalRuler.data()}) {
        ruler->setRulerUnit(unit);
        ruler->setLegendScale(legend.scale);
        ruler->setLegendUnit(legend.unit);
    }
}

bool GraphicsView::eventFilter(QObject* object, QEvent* event)
{
    if (object == viewport() && event->type() == QEvent::Paint) {
        ++m_frameCount;
    }
    return QGraphicsView::eventFilter(object, event);
}

void GraphicsView::mousePressEvent(QMouseEvent* event)
{
    m_pressed = true;
    m_moved = false;
    m_pressPosition = event->pos();
    if (!itemGrabsMouse() && event->button() == Qt::RightButton) {
        setDragMode(QGraphicsView::RubberBandDrag);
    }
    QGraphicsView::mousePressEvent(event);
}

void GraphicsView::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF point = mapToScene(event->pos());
    // Mapped through the view, not the viewport: the rulers add the viewport's offset back.
    const QPoint global = mapToGlobal(event->pos());
    if (m_horizontalRuler) {
        m_horizontalRuler->setCursorPos(global);
    }
    if (m_verticalRuler) {
        m_verticalRuler->setCursorPos(global);
    }
    emit mouseMoved(point);

    const bool beyondClick = (m_pressPosition - event->pos()).manhattanLength() > kDragDistance;
    m_moved = beyondClick && m_pressed;
    if (m_moved) {
        emit plotMoved(point);
    }
    QGraphicsView::mouseMoveEvent(event);
}

void GraphicsView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF point = mapToScene(event->pos());
    if (!m_moved && !itemGrabsMouse()) {
        emit mouseReleased(point);
    }
    m_pressed = false;
    m_moved = false;
    QGraphicsView::mouseReleaseEvent(event);
    if (event->button() == Qt::RightButton) {
        setDragMode(QGraphicsView::ScrollHandDrag);
        emit mouseReleased2(point, mapToScene(m_pressPosition), event->button());
    }
}

void GraphicsView::wheelEvent(QWheelEvent* event)
{
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    const QPoint angle = event->angleDelta();
    const int delta = angle.y() != 0 ? angle.y() : angle.x();
    if (zoomStep(delta > 0, kWheelZoomLimit)) {
        emit zoomChanged(zoomLevel());
    }
    // Never passed on: the wheel zooms, it does not scroll.
    event->accept();
}

void GraphicsView::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    updateRulers();
    emit resized();
}

void GraphicsView::scrollContentsBy(int dx, int dy)
{
    QGraphicsView::scrollContentsBy(dx, dy);
    // The grid's spacing is chosen for what is exposed: a strip drawn on its own after a
    // scroll would get a spacing of its own.
    resetCachedContent();
    updateRulers();
}

void GraphicsView::updateFPS()
{
    emit performance(QStringLiteral("Graphics FPS"), qlonglong(m_frameCount));
    m_frameCount = 0;
}
