#include "editor/areaactionmemu.h"

AreaActionMemu::AreaActionMemu(QWidget* parent)
    : QMenu(parent)
{
    addAreaAction(CopyAction, tr("Copy"));
    addAreaAction(CutAction, tr("Cut"));
    addAreaAction(PasteAction, tr("Paste"));
    addAreaAction(PasteAllAction, tr("Paste All"));
    addSeparator();
    addAreaAction(DeleteAction, tr("Delete"));
    addAreaAction(DeleteAllAction, tr("Delete All"));
    addSeparator();
    addAreaAction(ResetAction, tr("Reset"));
    addAreaAction(ResetAllAction, tr("Reset All"));
    addSeparator();
    addAreaAction(ReadAction, tr("Single &Read"));
    addAreaAction(WriteAction, tr("Single &Write"));
    addSeparator();
    addAreaAction(UndoAction, tr("Undo"));
    addAreaAction(RedoAction, tr("Redo"));
    // The rotation row lives in the window's tool bar, never in this menu.
    auto* rotate = new QAction(tr("Rotate All"), this);
    rotate->setEnabled(false);
    m_actions.insert(RotateAction, rotate);

    connect(action(ReadAction), &QAction::triggered, this,
            [this] { emit readAreaTriggered(m_currentIndex); });
    connect(action(WriteAction), &QAction::triggered, this,
            [this] { emit writeAreaTriggered(m_currentIndex); });
}

void AreaActionMemu::addAreaAction(AreaAction id, const QString& text)
{
    QAction* areaAction = addAction(text);
    areaAction->setEnabled(false);
    m_actions.insert(id, areaAction);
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
