#include "editor/areaactionmemu.h"

#include <QEvent>

AreaActionMemu::AreaActionMemu(QWidget* parent)
    : QMenu(parent)
{
    addAreaAction(CopyAction);
    addAreaAction(CutAction);
    addAreaAction(PasteAction);
    addAreaAction(PasteAllAction);
    addSeparator();
    addAreaAction(DeleteAction);
    addAreaAction(DeleteAllAction);
    addSeparator();
    addAreaAction(ResetAction);
    addAreaAction(ResetAllAction);
    addSeparator();
    addAreaAction(ReadAction);
    addAreaAction(WriteAction);
    addSeparator();
    addAreaAction(UndoAction);
    addAreaAction(RedoAction);
    // The rotation row lives in the window's tool bar, never in this menu.
    auto* rotate = new QAction(this);
    rotate->setEnabled(false);
    m_actions.insert(RotateAction, rotate);
    retranslate();

    connect(action(ReadAction), &QAction::triggered, this,
            [this] { emit readAreaTriggered(m_currentIndex); });
    connect(action(WriteAction), &QAction::triggered, this,
            [this] { emit writeAreaTriggered(m_currentIndex); });
}

void AreaActionMemu::addAreaAction(AreaAction id)
{
    QAction* areaAction = addAction(QString());
    areaAction->setEnabled(false);
    m_actions.insert(id, areaAction);
}

void AreaActionMemu::retranslate()
{
    const std::pair<AreaAction, QString> texts[] = {
        {CopyAction, tr("Copy")},         {CutAction, tr("Cut")},
        {PasteAction, tr("Paste")},       {PasteAllAction, tr("Paste All")},
        {DeleteAction, tr("Delete")},     {DeleteAllAction, tr("Delete All")},
        {ResetAction, tr("Reset")},       {ResetAllAction, tr("Reset All")},
        {ReadAction, tr("Single &Read")}, {WriteAction, tr("Single &Write")},
        {UndoAction, tr("Undo")},         {RedoAction, tr("Redo")},
        {RotateAction, tr("Rotate All")}};
    for (const auto& [id, text] : texts) {
        action(id)->setText(text);
    }
}

void AreaActionMemu::changeEvent(QEvent* event)
{
    QMenu::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
}

void AreaActionMemu::setModel(AbstractAreaTableModel* model)
{
    m_model = model;
}

void AreaActionMemu::setCurrentIndex(int index)
{
    m_currentIndex = index;
}

void AreaActionMemu::setActive(bool active)
{
    m_active = active;
}

void AreaActionMemu::enableSensorActions()
{
    m_sensorAvailable = true;
}

void AreaActionMemu::disableSensorActions()
{
    m_sensorAvailable = false;
}

void AreaActionMemu::setPasteAllVisible(bool visible)
{
    action(PasteAllAction)->setVisible(visible);
}

void AreaActionMemu::setRotateVisible(bool visible)
{
    action(RotateAction)->setVisible(visible);
}
