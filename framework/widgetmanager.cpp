#include "framework/widgetmanager.h"

WidgetManager::WidgetManager(QWidget* parent, DependencyResolver* resolver)
    : QObject(parent)
    , m_resolver(resolver)
    , m_parentField(parent)
{}

void WidgetManager::configure(const QJsonObject& values, const QVariant& defaultValue)
{
    setRemoteValue(defaultValue);
    setDefaultValue(defaultValue);
    m_valueObject = values;
}

void WidgetManager::configure(const QJsonArray& values, const QVariant& defaultValue)
{
    setRemoteValue(defaultValue);
    setDefaultValue(defaultValue);
    m_values = values;
}

bool WidgetManager::canEdit(const QVariant& value) const
{
    Q_UNUSED(value)
    return true;
}

QVariant WidgetManager::remoteValue() const
{
    return m_remoteValue;
}

void WidgetManager::setRemoteValue(const QVariant& value)
{
    if (value == m_remoteValue) {
        return;
    }
    m_remoteValue = value;
    emit remoteValueChanged(m_remoteValue);
}

bool WidgetManager::isModified() const
{
    return localValue() != remoteValue();
}

QVariant WidgetManager::defaultValue() const
{
    return m_defaultValue;
}

void WidgetManager::reInitialize()
{
    rebuildChoices();
    setRemoteValue(remoteValue());
    setLocalValue(localValue());
}

void WidgetManager::reset()
{
    setLocalValue(remoteValue());
}

void WidgetManager::setDefault()
{
    setLocalValue(defaultValue());
}

void WidgetManager::clean()
{
    setRemoteValue(localValue());
}

void WidgetManager::setLanguage(QString language)
{
    emit languageChanged(language);
}

void WidgetManager::setDefaultValue(QVariant defaultValue)
{
    if (defaultValue == m_defaultValue) {
        return;
    }
    m_defaultValue = defaultValue;
    emit defaultValueChanged(m_defaultValue);
}
