#include "framework/comboboxmanager.h"

#include <QSignalBlocker>

#include "framework/dependencyresolver.h"
#include "framework/rangelimits.h"

namespace {

// The characters a choice shows at the least.
constexpr int kShortestChoice = 6;

}  // namespace

ComboBoxManager::ComboBoxManager(QWidget* parent, DependencyResolver* resolver)
    : WidgetManager(parent, resolver)
    , m_comboBox(new QComboBox)
    , m_model(new ComboBoxModel(this))
{
    m_comboBox->setModel(m_model.data());
    // Sized by a few characters, not by the longest choice: the row's spare width goes to the
    // box anyway, and a long choice must not push the row's buttons out of a narrow panel.
    m_comboBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_comboBox->setMinimumContentsLength(kShortestChoice);
    connect(m_comboBox.data(), qOverload<int>(&QComboBox::currentIndexChanged), this,
            &ComboBoxManager::userPicked);
    connect(this, &WidgetManager::languageChanged, this, &ComboBoxManager::switchLanguage);
}

ComboBoxManager::~ComboBoxManager()
{
    if (m_comboBox) {
        m_comboBox->deleteLater();
    }
}

QWidget* ComboBoxManager::widget() const
{
    return m_comboBox.data();
}

void ComboBoxManager::configure(const QJsonArray& values, const QVariant& defaultValue)
{
    WidgetManager::configure(values, defaultValue);
    if (!m_comboBox) {
        return;
    }
    {
        const QSignalBlocker blocker(m_comboBox.data());
        int previous = m_comboBox->currentIndex();
        m_model->setItems(offeredItems(values));
        if (m_kept.isValid()) {
            previous = -1;
        } else if (previous < 0) {
            previous = m_model->indexOf(defaultValue);
        }
        m_comboBox->setCurrentIndex(previous);
    }
    takeKeptValue();
    emit localValueChanged(localValue());
}

QJsonArray ComboBoxManager::offeredItems(const QJsonArray& values) const
{
    QJsonArray offered;
    for (const QJsonValue& element : values) {
        if (!element.isObject()) {
            continue;
        }
        const QJsonObject item = element.toObject();
        if (!resolver() || resolver()->checkDependencies(item)) {
            offered.append(item);
        }
    }
    return offered;
}

void ComboBoxManager::rebuildChoices()
{
    // Only listed items carry dependencies; a generated list never changes.
    const QJsonArray values = configuredArray();
    if (!m_comboBox || values.isEmpty()) {
        return;
    }
    const QVariant before = localValue();
    if (m_kept.isValid()) {
        // A value kept aside was no choice of the list to begin with: it stays as it is.
        {
            const QSignalBlocker blocker(m_comboBox.data());
            m_model->setItems(offeredItems(values));
            m_comboBox->setCurrentIndex(-1);
        }
        takeKeptValue();
        return;
    }
    {
        const QSignalBlocker blocker(m_comboBox.data());
        m_model->setItems(offeredItems(values));
        // The choice stays while the sensor still offers it; otherwise the default is the one
        // choice the page can stand behind.
        int row = m_model->indexOf(before);
        if (row < 0) {
            row = m_model->indexOf(defaultValue());
        }
        if (row < 0 && m_model->rowCount() > 0) {
            row = 0;
        }
        m_comboBox->setCurrentIndex(row);
    }
    if (localValue() != before) {
        emit localValueChanged(localValue());
    }
}

void ComboBoxManager::configure(const QJsonObject& values, const QVariant& defaultValue)
{
    WidgetManager::configure(values, defaultValue);
    if (!m_comboBox) {
        return;
    }
    {
        const QSignalBlocker blocker(m_comboBox.data());
        const int previous = m_comboBox->currentIndex();
        m_model->setItems(values);
        m_comboBox->setCurrentIndex(previous < 0 && !m_kept.isValid() ? 0 : previous);
    }
    takeKeptValue();
    emit localValueChanged(localValue());
}

QVariant ComboBoxManager::localValue() const
{
    if (m_kept.isValid()) {
        return m_kept;
    }
    if (!m_comboBox) {
        return QVariant();
    }
    return m_model->value(m_comboBox->currentIndex());
}

QString ComboBoxManager::localText() const
{
    if (m_kept.isValid()) {
        return valueText(m_kept);
    }
    return m_comboBox ? m_comboBox->currentText() : QString();
}

QString ComboBoxManager::unshownValueText() const
{
    return m_kept.isValid() ? valueText(m_kept) : QString();
}

QVariant ComboBoxManager::nearestEditable(const QVariant& value) const
{
    return canEdit(value) ? value : QVariant();
}

bool ComboBoxManager::canEdit(const QVariant& value) const
{
    const int row = m_model ? m_model->indexOf(value) : -1;
    return row >= 0 && row < m_model->rowCount();
}

QString ComboBoxManager::remoteText() const
{
    const int row = m_model->indexOf(remoteValue());
    if (row < 0) {
        return QString();
    }
    return m_model->data(m_model->index(row), Qt::DisplayRole).toString();
}

void ComboBoxManager::setLocalValue(const QVariant& value)
{
    // An invalid value is no value at all: there is nothing to keep.
    if (!m_comboBox || !value.isValid() || value == localValue()) {
        return;
    }
    showValue(value);
    emit localValueChanged(localValue());
}

void ComboBoxManager::showValue(const QVariant& value)
{
    const QSignalBlocker blocker(m_comboBox.data());
    const int rows = m_comboBox->count();
    for (int row = 0; row < rows; ++row) {
        if (m_model->value(row) == value) {
            m_kept = QVariant();
            m_comboBox->setCurrentIndex(row);
            return;
        }
    }
    // The current choice in its place would be another value, which the next write would send
    // to the sensor: the value is kept as given, no row chosen, and shown beside the box.
    m_kept = value;
    m_comboBox->setCurrentIndex(-1);
}

void ComboBoxManager::takeKeptValue()
{
    if (m_kept.isValid() && canEdit(m_kept)) {
        showValue(m_kept);
    }
}

void ComboBoxManager::userPicked(int index)
{
    m_kept = QVariant();
    emit localValueChanged(m_model->value(index));
}

QString ComboBoxManager::field() const
{
    return m_comboBox ? m_model->field(m_comboBox->currentIndex()) : QString();
}

void ComboBoxManager::switchLanguage(const QString& language)
{
    if (!m_comboBox) {
        m_model->setLanguage(language);
        return;
    }
    // A list whose languages hold different numbers of titles is rebuilt on the switch; the
    // choice keeps its position so that the value does not change under the user.
    const QVariant before = localValue();
    {
        const QSignalBlocker blocker(m_comboBox.data());
        const int previous = m_comboBox->currentIndex();
        m_model->setLanguage(language);
        if (m_comboBox->currentIndex() != previous && previous < m_comboBox->count() &&
            !m_kept.isValid()) {
            m_comboBox->setCurrentIndex(previous);
        }
    }
    if (localValue() != before) {
        emit localValueChanged(localValue());
    }
}
