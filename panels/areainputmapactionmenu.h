#ifndef AREAINPUTMAPACTIONMENU_H
#define AREAINPUTMAPACTIONMENU_H

#include <QHash>
#include <QMenu>
#include <QPointer>

class AreaInputMapTableModel;
class QAction;

/// The map table's context menu: the selected input, or the whole map, back to the sensor's
/// values or to the default map.
class AreaInputMapActionMenu : public QMenu
{
    Q_OBJECT

public:
    enum AreaInputMapAction
    {
        ResetAction = 0,
        ResetAllAction = 1,
        DefaultAction = 2,
        DefaultAllAction = 3
    };
    Q_ENUM(AreaInputMapAction)

    explicit AreaInputMapActionMenu(QWidget* parent = nullptr);

    QAction* action(AreaInputMapAction action) const { return m_actions.value(action); }
    int selectedIndex() const { return m_selectedIndex; }

public slots:
    void setSelectedIndex(int selectedIndex);
    void setModel(AreaInputMapTableModel* model);

protected:
    void changeEvent(QEvent* event) override;

private:
    void addMenuAction(AreaInputMapAction kind, const QString& icon);
    void run(AreaInputMapAction kind);
    void updateActions();
    void retranslate();

    QHash<int, QAction*> m_actions;
    QPointer<AreaInputMapTableModel> m_model;
    int m_selectedIndex = 0;
};

#endif
