#include "editor/methodchooserwidget.h"

#include <QComboBox>
#include <QEvent>
#include <QJsonArray>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "editor/editorlogging.h"

MethodChooserWidget::MethodChooserWidget(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    m_chooser = new QComboBox(this);
    m_pages = new QStackedWidget(this);
    layout->addWidget(m_chooser);
    layout->addWidget(m_pages);
    connect(m_chooser.data(), QOverload<int>::of(&QComboBox::currentIndexChanged), m_pages.data(),
            &QStackedWidget::setCurrentIndex);
}

QComboBox* MethodChooserWidget::comboBox() const
{
    return m_chooser;
}

QStackedWidget* MethodChooserWidget::stack() const
{
    return m_pages;
}

void MethodChooserWidget::addStrategy(MethodStrategy* strategy)
{
    m_strategies.append(strategy);
}

void MethodChooserWidget::fillChooser()
{
    m_chooser->clear();
    disconnect(this, &MethodChooserWidget::languageChanged, this, nullptr);
    while (m_pages->count() > 0) {
        m_pages->removeWidget(m_pages->widget(0));
    }
    for (MethodStrategy* strategy : qAsConst(m_strategies)) {
        const int index = m_chooser->count();
        m_chooser->addItem(strategy->icon(), strategy->title());
        m_pages->addWidget(strategy->page());
        connect(this, &MethodChooserWidget::languageChanged, this,
                [this, index, strategy] { m_chooser->setItemText(index, strategy->title()); });
    }
    m_pages->setCurrentIndex(0);
    m_chooser->setCurrentIndex(0);
}

void MethodChooserWidget::setSettings(const QJsonObject& settings)
{
    if (!settings.contains(QLatin1String("methods"))) {
        return;
    }
    QStringList wanted;
    for (const QJsonValue& value : settings.value(QLatin1String("methods")).toArray()) {
        wanted.append(value.toVariant().toString());
    }
    QVector<MethodStrategy*> kept;
    for (MethodStrategy* strategy : qAsConst(m_strategies)) {
        if (wanted.contains(strategy->key())) {
            kept.append(strategy);
        } else {
            // Still the stack's child, so it goes with the chooser, but never shown again.
            strategy->page()->hide();
        }
    }
    if (kept.isEmpty() && !m_strategies.isEmpty()) {
        qCWarning(lcEditor) << "the start-up configuration leaves no method to choose among"
                            << wanted;
    }
    m_strategies = kept;
    fillChooser();
}

MethodStrategy* MethodChooserWidget::currentStrategy() const
{
    const int index = m_chooser->currentIndex();
    return index >= 0 && index < m_strategies.size() ? m_strategies.at(index) : nullptr;
}

void MethodChooserWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        emit languageChanged();
    }
    QWidget::changeEvent(event);
}
