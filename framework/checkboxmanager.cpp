#include "framework/checkboxmanager.h"

#include <QSignalBlocker>

CheckBoxManager::CheckBoxManager(QWidget* parent, DependencyResolver* resolver)
    : WidgetManager(parent, resolver)
    , m_checkBox(new QCheckBox)
{
    // Only the user's clicks: values set through the adapter are reported by the adapter.
    connect(m_checkBox.data(), &QCheckBox::clicked, this,
            [this] { emit localValueChanged(localValue()); });
}

CheckBoxManager::~CheckBoxManager()
{
    if (m_checkBox) {
        m_checkBox->deleteLater();
    }
}

QWidget* CheckBoxManager::widget() const
{
    return m_checkBox.data();
}

void CheckBoxManager::configure(const QJsonObject& values, const QVariant& defaultValue)
{
    WidgetManager::configure(values, defaultValue);
    applyDefault(defaultValue);
}

void CheckBoxManager::configure(const QJsonArray& values, const QVariant& defaultValue)
{
    WidgetManager::configure(values, defaultValue);
    applyDefault(defaultValue);
}

void CheckBoxManager::applyDefault(const QVariant& defaultValue)
{
    setLocalValue(defaultValue);
    emit localValueChanged(localValue());
}

QVariant CheckBoxManager::localValue() const
{
    return (m_checkBox && m_checkBox->isChecked()) ? 1 : 0;
}

QString CheckBoxManager::localText() const
{
    return localValue().toInt() == 1 ? tr("Checked") : tr("Unchecked");
}

QString CheckBoxManager::remoteText() const
{
    // Exactly 1: the sensor stores the state as a number and other numbers are not "on".
    return remoteValue().toInt() == 1 ? tr("Checked") : tr("Unchecked");
}

void CheckBoxManager::setLocalValue(const QVariant& value)
{
    const QVariant before = localValue();
    if (!m_checkBox || value == before) {
        return;
    }
    {
        const QSignalBlocker blocker(m_checkBox.data());
        m_checkBox->setChecked(value.toInt() > 0);
    }
    // 5 on a checked box leaves it checked: no change to report.
    if (localValue() != before) {
        emit localValueChanged(localValue());
    }
}
