#include "editor/areaactionmemu.h"

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QWidgetAction>

#include "editor/editorresources.h"
#include "framework/lazyiconengine.h"

AreaActionMemu::AreaActionMemu(QWidget* parent)
    : QMenu(parent)
{
    initEditorResources();
    addAreaAction(CopyAction, QStringLiteral(":/AreaWidget/copy.png"));
    addAreaAction(CutAction, QStringLiteral(":/AreaWidget/cut.png"));
    addAreaAction(PasteAction, QStringLiteral(":/AreaWidget/paste.png"));
    addAreaAction(PasteAllAction, QStringLiteral(":/AreaWidget/paste.png"));
    addSeparator();
    addAreaAction(DeleteAction, QStringLiteral(":/AreaWidget/delete.png"));
    addAreaAction(DeleteAllAction, QStringLiteral(":/AreaWidget/delete.png"));
    addSeparator();
    addAreaAction(ResetAction, QStringLiteral(":/AreaWidget/reset.png"));
    addAreaAction(ResetAllAction, QStringLiteral(":/AreaWidget/reset.png"));
    addSeparator();
    addAreaAction(ReadAction, QStringLiteral(":/AreaWidget/upload.png"));
    addAreaAction(WriteAction, QStringLiteral(":/AreaWidget/download.png"));
    addSeparator();
    addAreaAction(UndoAction, QStringLiteral(":/AreaWidget/undo.png"));
    addAreaAction(RedoAction, QStringLiteral(":/AreaWidget/redo.png"));
    buildRotation();

    action(CopyAction)->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
    action(CutAction)->setShortcut(QKeySequence(QStringLiteral("Ctrl+X")));
    action(PasteAction)->setShortcut(QKeySequence(QStringLiteral("Ctrl+V")));
    action(DeleteAction)->setShortcut(QKeySequence(QStringLiteral("Ctrl+D")));
    action(ResetAction)->setShortcut(QKeySequence::Back);
    // Every binding the platform has: with only the first, a desktop of the Windows scheme took
    // Ctrl+Y for Redo and left Ctrl+Shift+Z, the key the manual gives, to nothing. Back stays
    // with its first binding: the Windows scheme also binds Backspace, which deletes a point.
    action(UndoAction)->setShortcuts(QKeySequence::Undo);
    action(RedoAction)->setShortcuts(QKeySequence::Redo);

    whenTriggered(CopyAction, &AbstractAreaTableModel::copyArea);
    whenTriggered(CutAction, &AbstractAreaTableModel::cutArea);
    whenTriggered(PasteAction, &AbstractAreaTableModel::pasteArea);
    whenTriggered(PasteAllAction, &AbstractAreaTableModel::pasteAllAreas);
    whenTriggered(DeleteAction, &AbstractAreaTableModel::deleteLocalArea);
    whenTriggered(DeleteAllAction, &AbstractAreaTableModel::deleteLocalAreas);
    whenTriggered(ResetAction, &AbstractAreaTableModel::resetArea);
    whenTriggered(ResetAllAction, &AbstractAreaTableModel::resetAreas);
    whenTriggered(UndoAction, &AbstractAreaTableModel::undo);
    whenTriggered(RedoAction, &AbstractAreaTableModel::redo);
    connect(action(ReadAction), &QAction::triggered, this,
            [this] { emit readAreaTriggered(m_currentIndex); });
    connect(action(WriteAction), &QAction::triggered, this,
            [this] { emit writeAreaTriggered(m_currentIndex); });

    retranslate();
}

void AreaActionMemu::addAreaAction(AreaAction id, const QString& icon)
{
    QAction* areaAction = addAction(LazyIconEngine::icon(icon), QString());
    areaAction->setEnabled(false);
    m_actions.insert(id, areaAction);
}

// A disabled action still fires when code or a tool button's default-action relay triggers it
// (the window's paste and delete buttons do); it must not act on a row it was refused for.
void AreaActionMemu::whenTriggered(AreaAction id, void (AbstractAreaTableModel::*perRow)(int))
{
    QAction* areaAction = action(id);
    connect(areaAction, &QAction::triggered, this, [this, areaAction, perRow] {
        if (m_model && areaAction->isEnabled()) {
            (m_model.data()->*perRow)(m_currentIndex);
        }
    });
}

void AreaActionMemu::whenTriggered(AreaAction id, void (AbstractAreaTableModel::*allRows)())
{
    QAction* areaAction = action(id);
    connect(areaAction, &QAction::triggered, this, [this, areaAction, allRows] {
        if (m_model && areaAction->isEnabled()) {
            (m_model.data()->*allRows)();
        }
    });
}

void AreaActionMemu::buildRotation()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* spacer = new QFrame(row);
    spacer->setFrameShape(QFrame::NoFrame);
    spacer->setFixedWidth(1);
    layout->addWidget(spacer);
    m_rotateSpinBox = new QDoubleSpinBox(row);
    m_rotateSpinBox->setRange(-180, 180);
    m_rotateSpinBox->setDecimals(1);
    m_rotateSpinBox->setSuffix(QStringLiteral("°"));
    m_rotateSpinBox->setValue(0);
    layout->addWidget(m_rotateSpinBox);
    m_rotateButton = new QPushButton(row);
    layout->addWidget(m_rotateButton);
    connect(m_rotateButton, &QPushButton::clicked, this, &AreaActionMemu::rotateAll);

    // Kept by identifier for the window's rotation tool bar; never an entry of this menu.
    auto* rotate = new QWidgetAction(this);
    rotate->setDefaultWidget(row);
    rotate->setEnabled(false);
    m_actions.insert(RotateAction, rotate);
}

void AreaActionMemu::retranslate()
{
    struct Texts
    {
        AreaAction id;
        QString text;
        QString toolTip;
    };
    const Texts texts[] = {
        {CopyAction, tr("Copy"), tr("Copy the current Area")},
        {CutAction, tr("Cut"), tr("Cut the current Area")},
        {PasteAction, tr("Paste"), tr("Paste into the current Area")},
        {PasteAllAction, tr("Paste All"), tr("Paste into All Areas")},
        {DeleteAction, tr("Delete"), tr("Delete the current Area")},
        {DeleteAllAction, tr("Delete All"), tr("Delete All Areas")},
        {ResetAction, tr("Reset"), tr("Reset the current Area with the reference")},
        {ResetAllAction, tr("Reset All"), tr("Reset All Areas with their reference")},
        {ReadAction, tr("Single &Read"), tr("Read the current Area from the sensor")},
        {WriteAction, tr("Single &Write"), tr("Write the current Area to the sensor")},
        {UndoAction, tr("Undo"), tr("Undo changes")},
        {RedoAction, tr("Redo"), tr("Redo changes")}};
    for (const Texts& entry : texts) {
        action(entry.id)->setText(entry.text);
        action(entry.id)->setToolTip(entry.toolTip);
    }
    m_rotateButton->setText(tr("Rotate All"));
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
    if (m_model == model) {
        return;
    }
    if (m_model) {
        disconnect(m_model, nullptr, this, nullptr);
    }
    m_model = model;
    if (m_model) {
        connect(m_model, &AbstractAreaTableModel::actionStateChanged, this,
                &AreaActionMemu::updateActions);
    }
}

void AreaActionMemu::setCurrentIndex(int index)
{
    m_currentIndex = index;
    refreshActions();
}

void AreaActionMemu::setActive(bool active)
{
    if (m_active == active) {
        return;
    }
    m_active = active;
    refreshActions();
}

void AreaActionMemu::enableSensorActions()
{
    if (m_sensorAvailable) {
        return;
    }
    m_sensorAvailable = true;
    refreshActions();
}

void AreaActionMemu::disableSensorActions()
{
    if (!m_sensorAvailable) {
        return;
    }
    m_sensorAvailable = false;
    refreshActions();
}

void AreaActionMemu::setPasteAllVisible(bool visible)
{
    action(PasteAllAction)->setVisible(visible);
}

void AreaActionMemu::setRotateVisible(bool visible)
{
    action(RotateAction)->setVisible(visible);
}

void AreaActionMemu::updateActions(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    if (topLeft.isValid() && bottomRight.isValid() && topLeft.row() <= m_currentIndex &&
        m_currentIndex <= bottomRight.row()) {
        refreshActions();
    }
}

void AreaActionMemu::refreshActions()
{
    if (!m_model) {
        for (QAction* areaAction : qAsConst(m_actions)) {
            areaAction->setEnabled(false);
        }
        return;
    }
    const AbstractAreaTableModel& model = *m_model;
    const bool valid = model.isAreaEditable(m_currentIndex) && m_active;
    const bool buffered = !model.isCopyBufferEmpty();
    const bool anySet = !model.areAllLocalAreasUnset();
    const std::pair<AreaAction, bool> states[] = {
        {CopyAction, valid},
        {CutAction, valid},
        {PasteAction, valid && buffered},
        {PasteAllAction, m_active && buffered},
        {DeleteAction, valid && !model.isAreaUnset(m_currentIndex)},
        {DeleteAllAction, m_active && anySet},
        // Going back to the sensor's copy is allowed on any row that differs from it.
        {ResetAction, m_active && model.differsFromSensorCopy(m_currentIndex)},
        {ResetAllAction, m_active && model.anyDiffersFromSensorCopy()},
        {ReadAction, valid && m_sensorAvailable},
        {WriteAction, valid && m_sensorAvailable},
        {UndoAction, valid && model.canUndo(m_currentIndex)},
        {RedoAction, valid && model.canRedo(m_currentIndex)},
        {RotateAction, m_active && anySet}};
    for (const auto& [id, enabled] : states) {
        action(id)->setEnabled(enabled);
    }
}

void AreaActionMemu::rotateAll()
{
    if (!m_model) {
        return;
    }
    const double angle = m_rotateSpinBox->value();
    QWidget* window = parentWidget();
    if (!m_model->canRotateAll(angle)) {
        dialogs()->critical(window, QCoreApplication::applicationName(),
                            tr("Cannot rotate if detached area is included."));
        return;
    }
    m_model->rotateAll(angle);
    const QString text =
        tr("All areas were rotated with %1[deg].").arg(angle, 0, 'g', 6) + QLatin1Char('\n') +
        tr("Please review all areas before writing them.") + QLatin1Char('\n') +
        tr("Area created with rectangle and area with more than 100 vertices will not rotate.");
    dialogs()->inform(window, QCoreApplication::applicationName(), text);
    m_rotateSpinBox->setValue(0);
}
