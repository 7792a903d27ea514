#include "framework/spinboxmanager.h"

#include "framework/rangelimits.h"

SpinBoxManager::SpinBoxManager(QWidget* parent, DependencyResolver* resolver)
    : WidgetManager(parent, resolver)
    , m_spinBox(new QSpinBox(parent))
{
    // Range 0 to 0 marks a box that was never configured: its first configuration takes the
    // default value.
    m_spinBox->setRange(0, 0);
    connect(m_spinBox.data(), &QSpinBox::editingFinished, this,
            [this] { emit localValueChanged(localValue()); });
}

SpinBoxManager::~SpinBoxManager()
{
    if (m_spinBox) {
        m_spinBox->deleteLater();
    }
}

QWidget* SpinBoxManager::widget() const
{
    return m_spinBox.data();
}

void SpinBoxManager::configure(const QJsonObject& values, const QVariant& defaultValue)
{
    WidgetManager::configure(values, defaultValue);
    if (m_spinBox) {
        configureRange(m_spinBox.data(), rangeLimits(values), defaultValue);
    }
    emit localValueChanged(localValue());
}

void SpinBoxManager::configure(const QJsonArray& values, const QVariant& defaultValue)
{
    WidgetManager::configure(values, defaultValue);
    if (m_spinBox) {
        configureRange(m_spinBox.data(), rangeLimits(values), defaultValue);
    }
    emit localValueChanged(localValue());
}

QVariant SpinBoxManager::localValue() const
{
    return m_spinBox ? m_spinBox->value() : 0;
}

QString SpinBoxManager::localText() const
{
    return QString::number(localValue().toInt());
}

QString SpinBoxManager::remoteText() const
{
    return QString::number(remoteValue().toInt());
}

void SpinBoxManager::setLocalValue(const QVariant& value)
{
    const QVariant before = localValue();
    if (!m_spinBox || value == before) {
        return;
    }
    {
        const QSignalBlocker blocker(m_spinBox.data());
        m_spinBox->setValue(value.toInt());
    }
    // A value clamped back onto the one shown is no change: reporting it would set off the
    // page's rules again for nothing, and rules feeding each other would never settle.
    if (localValue() != before) {
        emit localValueChanged(localValue());
    }
}
