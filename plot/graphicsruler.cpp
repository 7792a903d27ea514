#include "plot/graphicsruler.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {

// The view's viewport sits this far right of and below the view's own corner.
constexpr int kViewportOffset = 20;
constexpr double kMinorScaleMeter = 50.0;
constexpr double kMajorScaleMeter = 100.0;
// Minor ticks cover the quarter of the ruler next to the view.
constexpr double kMinorTickStart = 0.75;
constexpr double kPointerMarkOpacity = 0.4;
// Labels sit this far beside their tick, and at least this far apart from each other.
constexpr double kLabelOffset = 2.0;
constexpr double kLabelGap = 4.0;
// Smaller than this, a label is no longer worth writing.
constexpr int kMinLabelPixels = 6;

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
    const QVector<RulerTick> ticks = rulerTicks(m_origin, spanStart, spanEnd, step);
    for (const RulerTick& tick : ticks) {
        drawTick(painter, rect, tick.position, startPosition);
    }
    // After every tick, so that a label can cover the ticks it stands over.
    if (m_drawText) {
        drawLabels(painter, rect, ticks, step, startPosition);
    }
}

void GraphicsRuler::drawTick(QPainter* painter, const QRectF& rect, double position,
                             double startPosition)
{
    if (m_rulerType == Horizontal) {
        painter->drawLine(
            QLineF(position, rect.top() + startPosition, position, rect.top() + rect.height()));
    } else {
        painter->drawLine(
            QLineF(rect.left() + startPosition, position, rect.left() + rect.width(), position));
    }
}

QFont GraphicsRuler::labelFont(double height, const QPaintDevice* device) const
{
    QFont labelFont = font();
    int pixels = QFontInfo(labelFont).pixelSize();
    while (pixels > kMinLabelPixels && QFontMetricsF(labelFont, device).height() > height) {
        labelFont.setPixelSize(--pixels);
    }
    return labelFont;
}

qint64 GraphicsRuler::labelValue(const RulerTick& tick) const
{
    // Labels count positive toward the sensor's right (horizontal) and forward (vertical,
    // upward on the screen, against the ruler's own direction).
    return m_rulerType == Horizontal ? m_legendScale * tick.index : -m_legendScale * tick.index;
}

void GraphicsRuler::drawLabels(QPainter* painter, const QRectF& rect,
                               const QVector<RulerTick>& ticks, double step, double startPosition)
{
    if (ticks.isEmpty()) {
        return;
    }
    // Labels stay clear of the minor ticks in the quarter of the ruler next to the view.
    const double thickness = m_rulerType == Horizontal ? rect.height() : rect.width();
    painter->setFont(labelFont(kMinorTickStart * thickness - startPosition, painter->device()));
    const QFontMetricsF metrics(painter->font(), painter->device());

    // The widest labels are the furthest from the sensor on either side: most digits, and
    // the sign on one of them. Where they are wider than the ticks are apart, only every
    // second, fifth, tenth... tick is labelled, counted from the sensor, so that the labels
    // left keep round values and an even spacing instead of thinning out at random.
    const auto [nearest, furthest] = std::minmax_element(
        ticks.cbegin(), ticks.cend(),
        [](const RulerTick& a, const RulerTick& b) { return a.index < b.index; });
    const double widest =
        std::max(metrics.horizontalAdvance(rulerTickLabel(labelValue(*nearest), m_legendUnit)),
                 metrics.horizontalAdvance(rulerTickLabel(labelValue(*furthest), m_legendUnit)));
    const qint64 stride = rulerLabelStride(step, widest, kLabelGap);
    if (stride == 0) {
        return;
    }
    // The sensor's tick comes once for each direction, and a label that would be cut by an
    // end of the ruler ("0cm" of "210cm") is left out: its tick is not.
    QVector<RulerSpan> taken;
    for (const RulerTick& tick : ticks) {
        if (tick.index % stride == 0) {
            drawLabel(painter, rect, tick, metrics, startPosition, &taken);
        }
    }
}

void GraphicsRuler::drawLabel(QPainter* painter, const QRectF& rect, const RulerTick& tick,
                              const QFontMetricsF& metrics, double startPosition,
                              QVector<RulerSpan>* taken)
{
    const bool horizontal = m_rulerType == Horizontal;
    const QString text = rulerTickLabel(labelValue(tick), m_legendUnit);
    const double width = metrics.horizontalAdvance(text);
    // The vertical ruler's labels run upward from beside their tick.
    const RulerSpan span =
        horizontal ? RulerSpan{tick.position + kLabelOffset, tick.position + kLabelOffset + width}
                   : RulerSpan{tick.position - kLabelOffset - width, tick.position - kLabelOffset};
    const double length = horizontal ? rect.width() : rect.height();
    if (span.start < 0.0 || span.end > length || !rulerLabelClear(span, *taken, kLabelGap)) {
        return;
    }
    taken->append(span);
    painter->save();
    if (horizontal) {
        painter->translate(tick.position + kLabelOffset,
                           rect.top() + startPosition + metrics.ascent());
    } else {
        painter->translate(rect.left() + startPosition + metrics.ascent(),
                           tick.position - kLabelOffset);
        painter->rotate(-90.0);
    }
    // Ticks between labels spread wider than the ticks would otherwise run through the text.
    painter->fillRect(QRectF(0.0, -metrics.ascent(), width, metrics.height()), m_backgroundColor);
    painter->drawText(QPointF(0.0, 0.0), text);
    painter->restore();
}
