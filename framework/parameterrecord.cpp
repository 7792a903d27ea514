#include "framework/parameterrecord.h"

#include <QGroupBox>
#include <QTabWidget>

#include "framework/settingfield.h"

ParameterRecord::ParameterRecord(QObject* parent)
    : QObject(parent)
{}

bool ParameterRecord::enabled() const
{
    // The row's own state: inside an unchecked group box or a switched-off tab the widget
    // reads as disabled although nothing disabled the row itself.
    return m_parameter && !m_parameter->testAttribute(Qt::WA_ForceDisabled);
}

QVariant ParameterRecord::localValue() const
{
    return m_parameter ? m_parameter->localValue() : QVariant();
}

QVariant ParameterRecord::remoteValue() const
{
    return m_parameter ? m_parameter->remoteValue() : QVariant();
}

bool ParameterRecord::different() const
{
    return m_parameter && m_parameter->isModified();
}

QString ParameterRecord::groupTitle() const
{
    if (auto* box = qobject_cast<QGroupBox*>(m_group.data())) {
        return box->title();
    }
    if (auto* tabs = qobject_cast<QTabWidget*>(m_group.data())) {
        return tabs->tabText(m_groupIndex);
    }
    return QString();
}

void ParameterRecord::applyVisibility()
{
    if (m_parameter) {
        m_parameter->setVisible(m_active && m_visible);
    }
}

void ParameterRecord::setParameter(SettingField* parameter)
{
    if (parameter == m_parameter) {
        return;
    }
    m_parameter = parameter;
    if (m_parameter) {
        applyVisibility();
        connect(parameter, &SettingField::localValueChanged, this,
                &ParameterRecord::localValueChanged);
        connect(parameter, &SettingField::remoteValueChanged, this,
                &ParameterRecord::remoteValueChanged);
    }
    emit parameterChanged(m_parameter.data());
}

void ParameterRecord::setGroup(QWidget* group)
{
    if (group == m_group) {
        return;
    }
    m_group = group;
    emit groupChanged(m_group.data());
}

void ParameterRecord::setActive(bool active)
{
    const bool changed = active != m_active;
    m_active = active;
    // Applied even without a change: the builder relies on it to hide a fresh row.
    applyVisibility();
    if (changed) {
        emit activeStateChanged(m_active);
    }
}

void ParameterRecord::setVisible(bool visible)
{
    const bool changed = visible != m_visible;
    m_visible = visible;
    applyVisibility();
    if (changed) {
        emit visibleChanged(m_visible);
    }
}

void ParameterRecord::setDefaultValue(QVariant defaultValue)
{
    if (defaultValue == m_defaultValue) {
        return;
    }
    m_defaultValue = defaultValue;
    emit defaultValueChanged(m_defaultValue);
}

void ParameterRecord::setName(QByteArray name)
{
    if (name == m_name) {
        return;
    }
    m_name = name;
    emit nameChanged(m_name);
}

void ParameterRecord::setOnValueChanged(QJsonArray onValueChanged)
{
    if (onValueChanged == m_onValueChanged) {
        return;
    }
    m_onValueChanged = onValueChanged;
    emit onValueChangedChanged(m_onValueChanged);
}

void ParameterRecord::setOnValueWritten(QJsonObject onValueWritten)
{
    if (onValueWritten == m_onValueWritten) {
        return;
    }
    m_onValueWritten = onValueWritten;
    emit onValueWrittenChanged(m_onValueWritten);
}

void ParameterRecord::setOnFocusOut(QJsonArray onFocusOut)
{
    if (onFocusOut == m_onFocusOut) {
        return;
    }
    m_onFocusOut = onFocusOut;
    emit onFocusOutChanged(m_onFocusOut);
}

void ParameterRecord::setWriteBefore(QStringList writeBefore)
{
    if (writeBefore == m_writeBefore) {
        return;
    }
    m_writeBefore = writeBefore;
    emit writeBeforeChanged(m_writeBefore);
}

void ParameterRecord::setReadBefore(QStringList readBefore)
{
    if (readBefore == m_readBefore) {
        return;
    }
    m_readBefore = readBefore;
    emit readBeforeChanged(m_readBefore);
}

void ParameterRecord::setGroupIndex(int groupIndex)
{
    if (groupIndex == m_groupIndex) {
        return;
    }
    m_groupIndex = groupIndex;
    emit groupIndexChanged(m_groupIndex);
}

void ParameterRecord::setLocalValue(QVariant value)
{
    if (m_parameter) {
        m_parameter->setLocalValue(value);
    }
}

void ParameterRecord::setRuleValue(QVariant value)
{
    if (m_parameter) {
        m_parameter->setRuleValue(value);
    }
}

void ParameterRecord::setEnabled(bool enabled)
{
    if (m_parameter) {
        m_parameter->setEnabled(enabled);
    }
}

void ParameterRecord::setRemoteValue(QVariant value)
{
    if (m_parameter) {
        m_parameter->setRemoteValue(value);
    }
}

void ParameterRecord::reset()
{
    if (m_parameter) {
        m_parameter->reset();
    }
}

void ParameterRecord::clean()
{
    if (m_parameter) {
        m_parameter->clean();
    }
}
