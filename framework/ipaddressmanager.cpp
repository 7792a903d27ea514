#include "framework/ipaddressmanager.h"

#include <QSignalBlocker>
#include <QVBoxLayout>

#include "framework/ipaddressfromsetting.h"

namespace {

constexpr int kAddressCount = 3;
// The mask sits between the two host addresses.
constexpr int kMaskEditor = 1;

QStringList splitAddresses(const QString& text)
{
    QStringList parts;
    for (int i = 0; i < kAddressCount; ++i) {
        parts.append(
            text.mid(i * IpAddressManager::PartAddressLen, IpAddressManager::PartAddressLen));
    }
    return parts;
}

}  // namespace

IpAddressManager::IpAddressManager(QWidget* parent, DependencyResolver* resolver)
    : WidgetManager(parent, resolver)
    , m_container(new QWidget)
{
    auto* layout = new QVBoxLayout(m_container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    for (int i = 0; i < kAddressCount; ++i) {
        auto* label = new QLabel(m_container);
        auto* editor = new IpAddressWidget(m_container);
        if (i == kMaskEditor) {
            editor->setIsMask(true);
        }
        m_labels.append(label);
        m_editors.append(editor);
        auto* pair = new QVBoxLayout;
        pair->setContentsMargins(0, 0, 0, 0);
        pair->setSpacing(1);
        pair->addWidget(label);
        pair->addWidget(editor);
        layout->addLayout(pair);
        connect(editor, &IpAddressWidget::addressChanged, this,
                [this] { emit localValueChanged(localValue()); });
    }
    connect(this, &WidgetManager::languageChanged, this, &IpAddressManager::setCurrentLanguage);
}

IpAddressManager::~IpAddressManager()
{
    if (m_container) {
        m_container->deleteLater();
    }
}

QWidget* IpAddressManager::widget() const
{
    return m_container.data();
}

void IpAddressManager::configure(const QJsonObject& values, const QVariant& defaultValue)
{
    WidgetManager::configure(values, defaultValue);
    emit localValueChanged(localValue());
}

void IpAddressManager::configure(const QJsonArray& values, const QVariant& defaultValue)
{
    WidgetManager::configure(values, defaultValue);
    m_titles.clear();
    for (const QJsonValue& element : values) {
        const QJsonObject item = element.toObject();
        const QJsonValue title = item.value(QStringLiteral("title"));
        if (!title.isObject()) {
            continue;
        }
        const QJsonObject languages = title.toObject();
        for (auto it = languages.begin(); it != languages.end(); ++it) {
            m_titles[it.key()].append(it.value().toString());
        }
    }
    const QString text = defaultValue.toString();
    if (text.size() == TotalAddressLen) {
        const QStringList parts = splitAddresses(text);
        for (int i = 0; i < m_editors.size(); ++i) {
            if (m_editors[i]) {
                m_editors[i]->setAddress(parts[i]);
            }
        }
    }
    emit localValueChanged(localValue());
}

QVariant IpAddressManager::localValue() const
{
    QString text;
    for (const auto& editor : m_editors) {
        if (editor) {
            text += editor->address();
        }
    }
    return text;
}

QString IpAddressManager::addressLines(const QStringList& addresses) const
{
    QStringList lines;
    for (int i = 0; i < addresses.size() && i < m_labels.size(); ++i) {
        const QString title = m_labels[i] ? m_labels[i]->text() : QString();
        lines.append(QStringLiteral("%1: %2").arg(title, ipAddressFromSetting(addresses[i])));
    }
    return lines.join(QStringLiteral("<br />"));
}

QString IpAddressManager::localText() const
{
    QStringList addresses;
    for (const auto& editor : m_editors) {
        addresses.append(editor ? editor->address() : QString());
    }
    return addressLines(addresses);
}

QString IpAddressManager::remoteText() const
{
    const QString text = remoteValue().toString();
    if (text.size() != TotalAddressLen) {
        return QString();
    }
    return addressLines(splitAddresses(text));
}

void IpAddressManager::setLocalValue(const QVariant& value)
{
    const QVariant before = localValue();
    if (value == before) {
        return;
    }
    const QString text = value.toString();
    if (text.size() != TotalAddressLen) {
        return;
    }
    const QStringList parts = splitAddresses(text);
    for (int i = 0; i < m_editors.size(); ++i) {
        if (m_editors[i]) {
            const QSignalBlocker blocker(m_editors[i].data());
            m_editors[i]->setAddress(parts[i]);
        }
    }
    if (localValue() != before) {
        emit localValueChanged(localValue());
    }
}

void IpAddressManager::setCurrentLanguage(QString language)
{
    const QStringList titles = m_titles.value(language);
    if (titles.size() != m_labels.size()) {
        return;
    }
    for (int i = 0; i < m_labels.size(); ++i) {
        if (m_labels[i]) {
            m_labels[i]->setText(titles[i]);
        }
    }
}
