#include "framework/slidermanager.h"

#include "framework/rangelimits.h"

SliderManager::SliderManager(QWidget* parent, DependencyResolver* resolver)
    : WidgetManager(parent, resolver)
    , m_slider(new QSlider(Qt::Horizontal, parent))
{
    m_slider->setTickPosition(QSlider::TicksAbove);
    m_slider->setRange(0, 0);
    connect(m_slider.data(), &QSlider::valueChanged, m_slider.data(),
            [slider = m_slider.data()](int value) { slider->setToolTip(QString::number(value)); });
    connect(m_slider.data(), &QSlider::valueChanged, this, &SliderManager::userMoved);
}

SliderManager::~SliderManager()
{
    if (m_slider) {
        m_slider->deleteLater();
    }
}

QWidget* SliderManager::widget() const
{
    return m_slider.data();
}

void SliderManager::configure(const QJsonObject& values, const QVariant& defaultValue)
{
    WidgetManager::configure(values, defaultValue);
    if (m_slider) {
        configureRange(m_slider.data(), rangeLimits(values), defaultValue);
        takeKeptValue();
    }
    emit localValueChanged(localValue());
}

void SliderManager::configure(const QJsonArray& values, const QVariant& defaultValue)
{
    WidgetManager::configure(values, defaultValue);
    if (m_slider) {
        configureRange(m_slider.data(), rangeLimits(values), defaultValue);
        takeKeptValue();
    }
    emit localValueChanged(localValue());
}

QVariant SliderManager::localValue() const
{
    if (m_kept.isValid()) {
        return m_kept;
    }
    return m_slider ? m_slider->value() : 0;
}

QString SliderManager::localText() const
{
    return m_kept.isValid() ? valueText(m_kept) : QString::number(localValue().toInt());
}

QVariant SliderManager::nearestEditable(const QVariant& value) const
{
    if (!m_slider || canEdit(value)) {
        return value;
    }
    return nearestInRange(value, m_slider->minimum(), m_slider->maximum());
}

bool SliderManager::canEdit(const QVariant& value) const
{
    return m_slider && rangeTakes(value, m_slider->minimum(), m_slider->maximum());
}

QString SliderManager::unshownValueText() const
{
    return m_kept.isValid() ? valueText(m_kept) : QString();
}

QString SliderManager::remoteText() const
{
    return remoteValue().toString();
}

void SliderManager::setLocalValue(const QVariant& value)
{
    const QVariant before = localValue();
    if (!m_slider || value == before) {
        return;
    }
    showValue(value);
    // Clamped back onto the value shown: no change to report.
    if (localValue() != before) {
        emit localValueChanged(localValue());
    }
}

void SliderManager::showValue(const QVariant& value)
{
    const QSignalBlocker blocker(m_slider.data());
    // Clamped, the value would be another one, and the next write would send that to the
    // sensor: it is kept as given, the handle at the end nearest to it.
    const bool kept = value.isValid() && !canEdit(value);
    m_kept = kept ? value : QVariant();
    m_slider->setValue(kept ? nearestInRange(value, m_slider->minimum(), m_slider->maximum())
                            : value.toInt());
}

void SliderManager::takeKeptValue()
{
    if (m_kept.isValid() && canEdit(m_kept)) {
        showValue(m_kept);
    }
}

void SliderManager::userMoved(int value)
{
    m_kept = QVariant();
    emit localValueChanged(value);
}
