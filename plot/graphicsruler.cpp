#include "plot/graphicsruler.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include "plot/rulerscale.h"

namespace {

// The view's viewport sits this far right of and below the view's own corner.
constexpr int kViewportOffset = 20;
constexpr double kMinorScaleMeter = 50.0;
constexpr double kMajorScaleMeter = 100.0;
// Minor ticks cover the quarter of the ruler next to the view.
constexpr double kMinorTickStart = 0.75;
constexpr double kPointerMarkOpacity = 0.4;

template <typename T>
bool assign(T& field, const T& value)
{
    if (field == value) {
        return false;
    }
    field = value;
    return true;
}

}  // namespace

GraphicsRuler::GraphicsRuler(RulerType rulerType, QWidget* parent)
    : QWidget(parent)
    , m_rulerType(rulerType)
{
    setAttribute(Qt::WA_MouseTracking);
    // Thickness fixed, length whatever the view gives.
    if (rulerType == Horizontal) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }
}

QSize GraphicsRuler::minimumSizeHint() const
{
    return QSize(VerticalWidth, HorizontalHeight);
}

QSize GraphicsRuler::sizeHint() const
{
    return minimumSizeHint();
}

void GraphicsRuler::setOrigin(double origin)
{
    if (assign(m_origin, origin)) {
        update();
    }
}

void GraphicsRuler::setRulerUnit(double rulerUnit)
{
    if (assign(m_rulerUnit, rulerUnit)) {
        update();
    }
}

void GraphicsRuler::setRulerZoom(double rulerZoom)
{
    if (assign(m_rulerZoom, rulerZoom)) {
        update();
    }
}

void GraphicsRuler::setCursorPos(QPoint cursorPos)
{
    m_cursorPos = mapFromGlobal(cursorPos) + QPoint(kViewportOffset, kViewportOffset);
    update();
}

void GraphicsRuler::setMouseTrack(bool track)
{
    if (assign(m_mouseTrack, track)) {
        update();
    }
}

void GraphicsRuler::setLegendScale(int scale)
{
    if (assign(m_legendScale, scale)) {
        update();
    }
}

void GraphicsRuler::setTickColor(QColor color)
{
    if (assign(m_tickColor, color)) {
        update();
    }
}

void GraphicsRuler::setBackgroundColor(QColor color)
{
    if (assign(m_backgroundColor, color)) {
        update();
    }
}

void GraphicsRuler::setLegendUnit(QString text)
{
    if (assign(m_legendUnit, text)) {
        update();
    }
}

void GraphicsRuler::mouseMoveEvent(QMouseEvent* event)
{
    m_cursorPos = event->pos();
    update();
    QWidget::mouseMoveEvent(event);
}

void GraphicsRuler::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHints(QPainter::TextAntialiasing | QPainter::Antialiasing);
    painter.setPen(QPen(m_tickColor, 0, Qt::SolidLine));

    const QRectF rect(0.0, 0.0, width(), height());
    painter.fillRect(rect, m_backgroundColor);

    const double thickness = m_rulerType == Horizontal ? rect.height() : rect.width();
    drawScaleMeter(&painter, rect, kMinorScaleMeter, kMinorTickStart * thickness);
    m_drawText = true;
    drawScaleMeter(&painter, rect, kMajorScaleMeter, 0.0);
    m_drawText = false;

    if (m_mouseTrack) {
        painter.setOpacity(kPointerMarkOpacity);
        if (m_rulerType == Horizontal) {
            painter.drawLine(QLine(m_cursorPos.x(), 0, m_cursorPos.x(), height() - 1));
        } else {
            painter.drawLine(QLine(0, m_cursorPos.y(), width() - 1, m_cursorPos.y()));
        }
        painter.setOpacity(1.0);
    }

    // The border toward the view.
    painter.setPen(QPen(Qt::black, 2));
    if (m_rulerType == Horizontal) {
        painter.drawLine(QLineF(rect.left(), rect.top() + rect.height(), rect.left() + rect.width(),
                                rect.top() + rect.height()));
    } else {
        painter.drawLine(QLineF(rect.left() + rect.width(), rect.top(), rect.left() + rect.width(),
                                rect.top() + rect.height()));
    }
}

void GraphicsRuler::drawScaleMeter(QPainter* painter, const QRectF& rect, double scaleMeter,
                                   double startPosition)
{
    const double step = m_rulerUnit * scaleMeter * m_rulerZoom;
    const bool horizontal = m_rulerType == Horizontal;
    const double spanStart = horizontal ? rect.left() : rect.top();
    const double spanEnd = horizontal ? rect.left() + rect.width() : rect.top() + rect.height();
    for (const RulerTick& tick : rulerTicks(m_origin, spanStart, spanEnd, step)) {
        drawTick(painter, rect, tick.position, tick.index, startPosition);
    }
}

void GraphicsRuler::drawTick(QPainter* painter, const QRectF& rect, double position, qint64 index,
                             double startPosition)
{
    const bool horizontal = m_rulerType == Horizontal;
    if (horizontal) {
        painter->drawLine(
            QLineF(position, rect.top() + startPosition, position, rect.top() + rect.height()));
    } else {
        painter->drawLine(
            QLineF(rect.left() + startPosition, position, rect.left() + rect.width(), position));
    }
    if (!m_drawText) {
        return;
    }
    // Labels count positive toward the sensor's right (horizontal) and forward (vertical,
    // upward on the screen, against the ruler's own direction).
    const double ascent = painter->fontMetrics().ascent();
    painter->save();
    qint64 value = m_legendScale * index;
    if (horizontal) {
        painter->translate(position + 2.0, rect.top() + startPosition + ascent);
    } else {
        painter->translate(rect.left() + startPosition + ascent, position - 2.0);
        painter->rotate(-90.0);
        value = -value;
    }
    painter->drawText(QPointF(0.0, 0.0), rulerTickLabel(value, m_legendUnit));
    painter->restore();
}
