#include "framework/switchbuttonmanager.h"

#include <QFrame>
#include <QHBoxLayout>
#include <limits>

namespace {

QToolButton* makeSwitchButton(QWidget* container)
{
    auto* button = new QToolButton(container);
    button->setAutoRaise(true);
    button->setCheckable(true);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    return button;
}

}  // namespace

SwitchButtonManager::SwitchButtonManager(QWidget* parent, DependencyResolver* resolver)
    : WidgetManager(parent, resolver)
    , m_container(new QWidget)
    , m_first(makeSwitchButton(m_container))
    , m_second(makeSwitchButton(m_container))
{
    auto* separator = new QFrame(m_container);
    separator->setFrameShape(QFrame::VLine);
    separator->setFrameShadow(QFrame::Sunken);
    separator->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
    auto* layout = new QHBoxLayout(m_container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_first, 0);
    layout->addWidget(separator, 1);
    layout->addWidget(m_second, 0);

    m_group.setExclusive(true);
    // Automatic ids: -2 for the first button, -3 for the second, until "value" names them.
    m_group.addButton(m_first);
    m_group.addButton(m_second);
    connect(&m_group, &QButtonGroup::idClicked, this,
            [this](int id) { emit localValueChanged(id); });
    connect(this, &WidgetManager::languageChanged, this, &SwitchButtonManager::setCurrentLanguage);
}

SwitchButtonManager::~SwitchButtonManager()
{
    if (m_container) {
        m_container->deleteLater();
    }
}

QWidget* SwitchButtonManager::widget() const
{
    return m_container.data();
}

void SwitchButtonManager::configure(const QJsonObject& values, const QVariant& defaultValue)
{
    WidgetManager::configure(values, defaultValue);
    emit localValueChanged(localValue());
}

void SwitchButtonManager::configure(const QJsonArray& values, const QVariant& defaultValue)
{
    WidgetManager::configure(values, defaultValue);
    m_titles.clear();
    const QList<QToolButton*> buttons{m_first.data(), m_second.data()};
    for (int i = 0; i < values.size(); ++i) {
        const QJsonObject item = values.at(i).toObject();
        if (item.isEmpty()) {
            continue;
        }
        const QJsonValue title = item.value(QStringLiteral("title"));
        if (title.isObject()) {
            const QJsonObject languages = title.toObject();
            for (auto it = languages.begin(); it != languages.end(); ++it) {
                m_titles[it.key()].append(it.value().toString());
            }
        }
        const QJsonValue value = item.value(QStringLiteral("value"));
        if (value.isDouble() && i < buttons.size() && buttons.at(i)) {
            // Clamped before the conversion: a number beyond the integers has no integer form.
            const double id = qBound<double>(std::numeric_limits<int>::min(), value.toDouble(),
                                             std::numeric_limits<int>::max());
            m_group.setId(buttons.at(i), static_cast<int>(id));
        }
    }
    setLocalValue(defaultValue);
    emit localValueChanged(localValue());
}

QVariant SwitchButtonManager::localValue() const
{
    return m_group.checkedId();
}

QString SwitchButtonManager::buttonText(const QVariant& value) const
{
    const auto* button = qobject_cast<QToolButton*>(m_group.button(value.toInt()));
    return button ? button->text() : QString();
}

QString SwitchButtonManager::localText() const
{
    return buttonText(localValue());
}

QString SwitchButtonManager::remoteText() const
{
    return buttonText(remoteValue());
}

void SwitchButtonManager::setLocalValue(const QVariant& value)
{
    if (value == localValue()) {
        return;
    }
    auto* button = qobject_cast<QToolButton*>(m_group.button(value.toInt()));
    if (!button || button->isChecked()) {
        return;
    }
    button->setChecked(true);
    emit localValueChanged(value);
}

void SwitchButtonManager::setCurrentLanguage(QString language)
{
    const QStringList titles = m_titles.value(language);
    if (titles.size() != 2 || !m_first || !m_second) {
        return;
    }
    m_first->setText(titles.at(0));
    m_second->setText(titles.at(1));
}
