#include "areas/areapreview.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QVariant>
#include <algorithm>

#include "areas/areaobject.h"

namespace {

// Outlines that all stay this close to the sensor (mm) would be blown up into noise.
constexpr double kMinimumExtent = 5.0;
// The text may span 64 % to 80 % of the width before it is scaled.
constexpr float kTextShare = 0.8f;
constexpr float kLargestKeptFactor = 1.25f;
constexpr int kFillAlpha = 100;
constexpr int kDarkerFactor = 200;
// Below this width the hatching of excluded regions is drawn at its finer spacing.
constexpr int kFineHatchWidth = 100;

struct RegionDrawing
{
    QPainterPath outline;
    QVector<QPainterPath> sections;
    QColor color;
    bool excluded = false;
};

}  // namespace

AreaPreview::AreaPreview(const QSharedPointer<AreaObject>& area, QWidget* parent)
    : QWidget(parent)
    , m_disabledCondition([](AreaObject* object) { return object->isLaserOff(); })
    , m_demoCondition([](AreaObject* object) { return object->isOutputDemo(); })
{
    static const int typeId = qRegisterMetaType<AreaPreview*>();
    Q_UNUSED(typeId)
    setArea(area);
}

void AreaPreview::setArea(const QSharedPointer<AreaObject>& area)
{
    if (area == m_area) {
        return;
    }
    if (m_area) {
        disconnect(m_area.data(), nullptr, this, nullptr);
    }
    m_area = area;
    if (m_area) {
        connect(m_area.data(), &AreaObject::areachanged, this, &AreaPreview::markDirty);
        markDirty();
    }
}

void AreaPreview::setDisabledCondition(const Condition& condition)
{
    m_disabledCondition = condition;
    emit previewChanged();
}

void AreaPreview::setDemoCondition(const Condition& condition)
{
    m_demoCondition = condition;
    emit previewChanged();
}

void AreaPreview::setRotationOffset(double offset)
{
    if (m_rotationOffset == offset) {
        return;
    }
    m_rotationOffset = offset;
    emit rotationOffsetChanged(offset);
    markDirty();
}

void AreaPreview::setMirrored(bool state)
{
    if (m_mirrored == state) {
        return;
    }
    m_mirrored = state;
    emit isMirroredChanged(state);
    markDirty();
}

void AreaPreview::setDirty(bool state)
{
    if (m_dirty != state) {
        m_dirty = state;
        emit isDirtyChanged(state);
    }
    // Every mark asks the views to fetch the picture again, even when it was already stale.
    if (state) {
        emit previewChanged();
    }
}

QImage AreaPreview::image(const QSize& size)
{
    if (m_dirty || size != m_cachedSize) {
        m_image = render(size);
        m_cachedSize = size;
        setDirty(false);
    }
    return m_image;
}

QImage AreaPreview::render(const QSize& size) const
{
    QImage result(size, QImage::Format_ARGB32_Premultiplied);
    if (result.isNull()) {
        return result;
    }
    result.fill(0);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing, true);
    paint(&painter, size);
    return result;
}

void AreaPreview::paint(QPainter* painter, const QSize& size) const
{
    painter->save();
    if (!m_area) {
        paintText(painter, size, tr("No Area"), false);
    } else if (m_disabledCondition && m_disabledCondition(m_area.data())) {
        paintText(painter, size, tr("Laser OFF"), true);
    } else if (m_demoCondition && m_demoCondition(m_area.data())) {
        paintText(painter, size, tr("Output Demo"), true);
    } else {
        paintArea(painter, size);
    }
    painter->restore();
}

void AreaPreview::paintText(QPainter* painter, const QSize& size, const QString& text,
                            bool centred) const
{
    QFont font = painter->font();
    font.setWeight(75);
    const qreal measured = QFontMetricsF(font, painter->device()).horizontalAdvance(text);
    if (measured > 0) {
        const float factor = static_cast<float>(size.width() / measured) * kTextShare;
        if (factor < 1.0f || factor > kLargestKeptFactor) {
            if (font.pointSizeF() > 0) {
                font.setPointSizeF(font.pointSizeF() * factor);
            } else if (font.pixelSize() > 0) {
                font.setPixelSize(std::max(1, qRound(font.pixelSize() * factor)));
            }
        }
    }
    painter->setFont(font);
    const QFontMetricsF metrics(font, painter->device());
    const qreal x = size.width() / 2.0 - metrics.horizontalAdvance(text) / 2.0;
    const qreal y = centred ? size.height() / 2.0 + metrics.height() / 2.0 : size.height() / 2.0;
    painter->drawText(QPointF(x, y), text);
}

void AreaPreview::paintArea(QPainter* painter, const QSize& size) const
{
    const int width = size.width();
    const int height = size.height();
    const int half = std::min(width, height) / 2;

    QPen cross(Qt::lightGray, 0.5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    cross.setCosmetic(true);
    painter->setPen(cross);
    painter->drawLine(QPointF(width / 2.0, 0), QPointF(width / 2.0, height));
    painter->drawLine(QPointF(0, height / 2.0), QPointF(width, height / 2.0));

    const bool multi = m_area->isMultiSectionType();
    QVector<RegionDrawing> drawings;
    double maxDistance = 0;
    for (const QSharedPointer<AbstractRegionObject>& region : qAsConst(*m_area)) {
        if (!region) {
            continue;
        }
        RegionDrawing drawing;
        for (int j = 0; j < region->sectionCount(); ++j) {
            drawing.sections.append(region->sectionPath(j));
        }
        drawing.outline = region->path();
        drawing.color = region->color();
        drawing.excluded = region->isExcludedDependent();
        for (const QPointF& point : drawing.outline.toFillPolygon()) {
            maxDistance = std::max(maxDistance, QLineF(QPointF(), point).length());
        }
        drawings.append(drawing);
    }
    if (!(maxDistance > kMinimumExtent)) {
        return;
    }

    // Millimetres to pixels: forward (x) up, left (y) to the left, the sensor in the centre and
    // the farthest outline point on the inscribed circle.
    const double scale = half / maxDistance;
    painter->rotate(90);
    painter->translate(height / 2.0, -width / 2.0);
    if (m_mirrored) {
        painter->scale(-scale, -scale);
        painter->rotate(360 - m_rotationOffset);
    } else {
        painter->scale(-scale, scale);
        painter->rotate(m_rotationOffset);
    }

    for (const RegionDrawing& drawing : qAsConst(drawings)) {
        QColor fill = drawing.color;
        fill.setAlpha(kFillAlpha);
        painter->setBrush(QBrush(fill, Qt::SolidPattern));
        painter->setPen(QPen(drawing.color.darker(kDarkerFactor), 1, Qt::SolidLine));
        painter->drawPath(drawing.outline);
    }
    if (multi) {
        QPen dashed(Qt::black);
        dashed.setCosmetic(true);
        dashed.setDashPattern({2, 5});
        painter->setPen(dashed);
        painter->setBrush(Qt::NoBrush);
        for (const RegionDrawing& drawing : qAsConst(drawings)) {
            for (const QPainterPath& section : drawing.sections) {
                painter->drawPath(section);
            }
        }
    }
    // The hatching keeps its spacing in pixels whatever the scale of the drawing.
    const qreal hatchScale = width < kFineHatchWidth ? 1 : 2;
    const QTransform hatchTransform =
        painter->worldTransform().inverted().scale(hatchScale, hatchScale);
    for (const RegionDrawing& drawing : qAsConst(drawings)) {
        if (!drawing.excluded) {
            continue;
        }
        QBrush hatch(drawing.color.darker(kDarkerFactor), Qt::BDiagPattern);
        hatch.setTransform(hatchTransform);
        painter->setBrush(hatch);
        painter->drawPath(drawing.outline);
    }
}

void AreaPreview::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && m_area) {
        m_area->updateTranslation();
    }
}

AreaPreview* variantToAreaPreview(const QVariant& value)
{
    return value.value<AreaPreview*>();
}
