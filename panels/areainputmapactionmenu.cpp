#include "panels/areainputmapactionmenu.h"

#include <QAction>
#include <QEvent>
#include <QIcon>

#include "framework/lazyiconengine.h"
#include "panels/areainputmaptablemodel.h"
#include "panels/panelsresources.h"

AreaInputMapActionMenu::AreaInputMapActionMenu(QWidget* parent)
    : QMenu(parent)
{
    initPanelsResources();
    addMenuAction(ResetAction, QStringLiteral(":/AreaInputMapWidget/reset.png"));
    addMenuAction(ResetAllAction, QStringLiteral(":/AreaInputMapWidget/reset.png"));
    addMenuAction(DefaultAction, QStringLiteral(":/AreaInputMapWidget/default.png"));
    addMenuAction(DefaultAllAction, QStringLiteral(":/AreaInputMapWidget/default.png"));
    retranslate();
}

void AreaInputMapActionMenu::addMenuAction(AreaInputMapAction kind, const QString& icon)
{
    auto* action = new QAction(LazyIconEngine::icon(icon), QString(), this);
    action->setEnabled(false);
    connect(action, &QAction::triggered, this, [this, kind] { run(kind); });
    addAction(action);
    m_actions.insert(kind, action);
}

void AreaInputMapActionMenu::retranslate()
{
    m_actions.value(ResetAction)->setText(tr("Reset"));
    m_actions.value(ResetAllAction)->setText(tr("Reset All"));
    m_actions.value(DefaultAction)->setText(tr("Default"));
    m_actions.value(DefaultAllAction)->setText(tr("Default All"));
}

void AreaInputMapActionMenu::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
    QMenu::changeEvent(event);
}

void AreaInputMapActionMenu::setSelectedIndex(int selectedIndex)
{
    m_selectedIndex = selectedIndex;
    updateActions();
}

void AreaInputMapActionMenu::setModel(AreaInputMapTableModel* model)
{
    if (m_model == model) {
        return;
    }
    if (m_model) {
        disconnect(m_model, nullptr, this, nullptr);
    }
    m_model = model;
    if (model) {
        connect(model, &QAbstractItemModel::dataChanged, this,
                &AreaInputMapActionMenu::updateActions);
    }
}

void AreaInputMapActionMenu::run(AreaInputMapAction kind)
{
    if (!m_model) {
        return;
    }
    switch (kind) {
        case ResetAction:
            m_model->reset(m_selectedIndex);
            break;
        case ResetAllAction:
            m_model->reset();
            break;
        case DefaultAction:
            m_model->setDefault(m_selectedIndex);
            break;
        case DefaultAllAction:
            m_model->setDefault();
            break;
    }
    updateActions();
}

void AreaInputMapActionMenu::updateActions()
{
    const bool model = m_model;
    m_actions.value(ResetAction)->setEnabled(model && m_model->isDirty(m_selectedIndex));
    m_actions.value(ResetAllAction)->setEnabled(model && m_model->isDirty());
    m_actions.value(DefaultAction)->setEnabled(model && !m_model->isDefault(m_selectedIndex));
    m_actions.value(DefaultAllAction)->setEnabled(model && !m_model->isDefault());
}
