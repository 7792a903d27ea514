#include "framework/minmaxspinbox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

#include "framework/rangelimits.h"

MinMaxSpinBox::MinMaxSpinBox(QWidget* parent, DependencyResolver* resolver)
    : WidgetManager(parent, resolver)
    , m_container(new QWidget)
    , m_lower(new QSpinBox(m_container))
    , m_upper(new QSpinBox(m_container))
{
    // Range 0 to 0 marks a box that was never configured.
    m_lower->setRange(0, 0);
    m_upper->setRange(0, 0);
    auto* layout = new QHBoxLayout(m_container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_lower, 1);
    layout->addWidget(new QLabel(QStringLiteral("-"), m_container), 0);
    layout->addWidget(m_upper, 1);
    connect(m_lower.data(), &QSpinBox::editingFinished, this, &MinMaxSpinBox::lowerEditingFinished);
    connect(m_upper.data(), &QSpinBox::editingFinished, this, &MinMaxSpinBox::upperEditingFinished);
}

MinMaxSpinBox::~MinMaxSpinBox()
{
    if (m_container) {
        m_container->deleteLater();
    }
}

QWidget* MinMaxSpinBox::widget() const
{
    return m_container.data();
}

void MinMaxSpinBox::lowerEditingFinished()
{
    if (m_lower && m_upper && m_upper->value() < m_lower->value()) {
        const QSignalBlocker blocker(m_upper.data());
        m_upper->setValue(m_lower->value());
    }
    emit localValueChanged(localValue());
}

void MinMaxSpinBox::upperEditingFinished()
{
    if (m_lower && m_upper && m_upper->value() < m_lower->value()) {
        const QSignalBlocker blocker(m_lower.data());
        m_lower->setValue(m_upper->value());
    }
    emit localValueChanged(localValue());
}

void MinMaxSpinBox::configure(const QJsonObject& values, const QVariant& defaultValue)
{
    WidgetManager::configure(values, defaultValue);
    emit localValueChanged(localValue());
}

void MinMaxSpinBox::configure(const QJsonArray& values, const QVariant& defaultValue)
{
    WidgetManager::configure(values, defaultValue);
    const QVariantList defaults = defaultValue.toList();
    if (m_lower && m_upper && defaults.size() >= 2 && values.size() >= 2) {
        configureRange(m_lower.data(), rangeLimits(values.at(0)), defaults.at(0));
        configureRange(m_upper.data(), rangeLimits(values.at(1)), defaults.at(1));
    }
    emit localValueChanged(localValue());
}

QVariant MinMaxSpinBox::localValue() const
{
    return QVariantList{m_lower ? m_lower->value() : 0, m_upper ? m_upper->value() : 0};
}

QString MinMaxSpinBox::localText() const
{
    const QVariantList pair = localValue().toList();
    return tr("%1 - %2").arg(pair.at(0).toInt()).arg(pair.at(1).toInt());
}

QString MinMaxSpinBox::remoteText() const
{
    const QVariantList pair = remoteValue().toList();
    return tr("%1 - %2").arg(pair.value(0).toInt()).arg(pair.value(1).toInt());
}

void MinMaxSpinBox::setLocalValue(const QVariant& value)
{
    const QVariantList pair = value.toList();
    if (pair.size() < 2 || !m_lower || !m_upper) {
        return;
    }
    const QVariant before = localValue();
    const QSignalBlocker lowerBlocker(m_lower.data());
    const QSignalBlocker upperBlocker(m_upper.data());
    m_lower->setValue(pair.at(0).toInt());
    m_upper->setValue(pair.at(1).toInt());
    // The pair shown already (or clamped back onto it) is no change: reporting it would set
    // off the page's rules again for nothing.
    if (localValue() != before) {
        emit localValueChanged(localValue());
    }
}
