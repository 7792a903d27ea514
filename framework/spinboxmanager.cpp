#include "framework/spinboxmanager.h"

#include <QLineEdit>

#include "framework/rangelimits.h"

SpinBoxManager::SpinBoxManager(QWidget* parent, DependencyResolver* resolver)
    : WidgetManager(parent, resolver)
    , m_spinBox(new QSpinBox(parent))
{
    // Range 0 to 0 marks a box that was never configured: its first configuration takes the
    // default value.
    m_spinBox->setRange(0, 0);
    connect(m_spinBox.data(), &QSpinBox::editingFinished, this, [this] {
        dropKeptText();
        emit localValueChanged(localValue());
    });
    // Any value the user brings into the box, typed or stepped, replaces a value kept aside; a
    // focus that merely passes through leaves it. The box's own writes are made with its
    // signals blocked, and a line edit reports only typing as edited.
    connect(m_spinBox.data(), qOverload<int>(&QSpinBox::valueChanged), this, [this](int value) {
        // Return and a focus that leaves make the box report its value again although nothing
        // changed: the kept value's place at the lowest value, showing its text, is no edit.
        if (value == m_spinBox->minimum() && m_spinBox->text() == m_spinBox->specialValueText()) {
            return;
        }
        m_kept = QVariant();
        dropKeptText();
    });
    // Typing reaches the line before the box reads it: the box's own text is put right only
    // once it has (a value reported, the edit finished), or it would replace what is typed.
    if (auto* line = m_spinBox->findChild<QLineEdit*>()) {
        connect(line, &QLineEdit::textEdited, this, [this] { m_kept = QVariant(); });
    }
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
        takeKeptValue();
    }
    emit localValueChanged(localValue());
}

void SpinBoxManager::configure(const QJsonArray& values, const QVariant& defaultValue)
{
    WidgetManager::configure(values, defaultValue);
    if (m_spinBox) {
        configureRange(m_spinBox.data(), rangeLimits(values), defaultValue);
        takeKeptValue();
    }
    emit localValueChanged(localValue());
}

QVariant SpinBoxManager::localValue() const
{
    if (m_kept.isValid()) {
        return m_kept;
    }
    return m_spinBox ? m_spinBox->value() : 0;
}

QString SpinBoxManager::localText() const
{
    return m_kept.isValid() ? valueText(m_kept) : QString::number(localValue().toInt());
}

QVariant SpinBoxManager::nearestEditable(const QVariant& value) const
{
    if (!m_spinBox || canEdit(value)) {
        return value;
    }
    return nearestInRange(value, m_spinBox->minimum(), m_spinBox->maximum());
}

bool SpinBoxManager::canEdit(const QVariant& value) const
{
    return m_spinBox && rangeTakes(value, m_spinBox->minimum(), m_spinBox->maximum());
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
    showValue(value);
    // A value that leaves the one shown is no change: reporting it would set off the page's
    // rules again for nothing, and rules feeding each other would never settle.
    if (localValue() != before) {
        emit localValueChanged(localValue());
    }
}

void SpinBoxManager::showValue(const QVariant& value)
{
    const QSignalBlocker blocker(m_spinBox.data());
    if (!value.isValid() || canEdit(value)) {
        m_kept = QVariant();
        m_spinBox->setSpecialValueText(QString());
        m_spinBox->setValue(value.toInt());
        return;
    }
    // Clamped or rounded, the value would be another one, and the next write would send that
    // to the sensor: it is kept as given and shown as the box's text at its lowest value.
    m_kept = value;
    m_spinBox->setSpecialValueText(valueText(value));
    m_spinBox->setValue(m_spinBox->minimum());
}

void SpinBoxManager::takeKeptValue()
{
    if (m_kept.isValid() && canEdit(m_kept)) {
        showValue(m_kept);
    }
}

void SpinBoxManager::dropKeptText()
{
    // What the user brought in is the box's own value now: the kept value's text must not come
    // back when the box reaches its lowest value.
    if (m_kept.isValid() || m_spinBox->specialValueText().isEmpty()) {
        return;
    }
    const QSignalBlocker blocker(m_spinBox.data());
    m_spinBox->setSpecialValueText(QString());
}
