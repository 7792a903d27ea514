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
    connect(m_slider.data(), &QSlider::valueChanged, this,
            [this](int value) { emit localValueChanged(value); });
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
    }
    emit localValueChanged(localValue());
}

void SliderManager::configure(const QJsonArray& values, const QVariant& defaultValue)
{
    WidgetManager::configure(values, defaultValue);
    if (m_slider) {
        configureRange(m_slider.data(), rangeLimits(values), defaultValue);
    }
    emit localValueChanged(localValue());
}

QVariant SliderManager::localValue() const
{
    return m_slider ? m_slider->value() : 0;
}

QString SliderManager::localText() const
{
    return QString::number(localValue().toInt());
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
    {
        const QSignalBlocker blocker(m_slider.data());
        m_slider->setValue(value.toInt());
    }
    // Clamped back onto the value shown: no change to report.
    if (localValue() != before) {
        emit localValueChanged(localValue());
    }
}
