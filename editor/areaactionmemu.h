#ifndef AREAACTIONMEMU_H
#define AREAACTIONMEMU_H

#include <QDoubleSpinBox>
#include <QHash>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

#include "areas/abstractareatablemodel.h"
#include "framework/widgetuserdialogs.h"

/// The actions on areas, by identifier: the area list's context menu and the source of the
/// window's area tool-bar actions. Reading and writing one area it leaves to whoever listens to
/// its two requests.
class AreaActionMemu : public QMenu
{
    Q_OBJECT

public:
    enum AreaAction
    {
        CopyAction = 0,
        CutAction = 1,
        PasteAction = 2,
        PasteAllAction = 3,
        UndoAction = 4,
        RedoAction = 5,
        DeleteAction = 6,
        DeleteAllAction = 7,
        ResetAction = 8,
        ResetAllAction = 9,
        ReadAction = 10,
        WriteAction = 11,
        RotateAction = 12
    };
    Q_ENUM(AreaAction)

    /// `parent` is the window: it also parents the rotation's message boxes.
    explicit AreaActionMemu(QWidget* parent = nullptr);

    /// Null for an identifier that has no action.
    QAction* action(int id) const { return m_actions.value(id); }
    AbstractAreaTableModel* model() const { return m_model; }
    void setModel(AbstractAreaTableModel* model);
    int currentIndex() const { return m_currentIndex; }
    bool isActive() const { return m_active; }
    bool isSensorAvailable() const { return m_sensorAvailable; }
    bool isFirstAreaCurrent() const { return m_currentIndex == 0; }
    /// The rotation row's angle field and button (the widget of the rotate action).
    QDoubleSpinBox* rotateSpinBox() const { return m_rotateSpinBox; }
    QPushButton* rotateButton() const { return m_rotateButton; }

    /// The rotation's message boxes go through `dialogs` (null: the desktop's own boxes).
    void setDialogs(UserDialogs* dialogs) { m_dialogs = dialogs; }
    /// The boxes the rotation shows its messages in: those given, else the desktop's own.
    UserDialogs* dialogs() const { return m_dialogs ? m_dialogs : &m_desktopDialogs; }

public slots:
    void setCurrentIndex(int index);
    void setActive(bool active);
    void enableSensorActions();
    void disableSensorActions();
    void setPasteAllVisible(bool visible);
    void setRotateVisible(bool visible);
    /// Refreshes only when the changed rows include the current one.
    void updateActions(const QModelIndex& topLeft, const QModelIndex& bottomRight);

signals:
    void readAreaTriggered(int index);
    void writeAreaTriggered(int index);

protected:
    void changeEvent(QEvent* event) override;

private:
    void addAreaAction(AreaAction id, const QString& icon);
    void whenTriggered(AreaAction id, void (AbstractAreaTableModel::*perRow)(int));
    void whenTriggered(AreaAction id, void (AbstractAreaTableModel::*allRows)());
    void buildRotation();
    void retranslate();
    void refreshActions();
    void rotateAll();

    QHash<int, QAction*> m_actions;
    int m_currentIndex = -1;
    bool m_active = true;
    bool m_sensorAvailable = false;
    QPointer<AbstractAreaTableModel> m_model;
    QPointer<QDoubleSpinBox> m_rotateSpinBox;
    QPointer<QPushButton> m_rotateButton;
    UserDialogs* m_dialogs = nullptr;
    mutable WidgetUserDialogs m_desktopDialogs;
};

#endif
