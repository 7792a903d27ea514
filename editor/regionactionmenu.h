#ifndef REGIONACTIONMENU_H
#define REGIONACTIONMENU_H

#include <QHash>
#include <QMenu>
#include <QSharedPointer>
#include <QString>

#include "areas/areaobject.h"

class RegionObject;

/// The edits on one region of the edited area: copy, cut, paste, delete and the two flips. The
/// copy buffer outlives the area, so that a region copied in one area pastes into another.
class RegionActionMenu : public QMenu
{
    Q_OBJECT
    Q_PROPERTY(
        int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedIndexChanged)

public:
    enum RegionAction
    {
        CopyAction = 0,
        CutAction = 1,
        PasteAction = 2,
        DeleteAction = 3,
        HorizontalFlipAction = 4,
        VerticalFlipAction = 5,
        LastAction = 6
    };
    Q_ENUM(RegionAction)

    explicit RegionActionMenu(QWidget* parent = nullptr);

    /// Null for an identifier that has no action.
    QAction* action(RegionAction id) const { return m_actions.value(id); }
    int selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(int index);
    QSharedPointer<AreaObject> area() const { return m_area; }
    void setArea(const QSharedPointer<AreaObject>& area);
    QString copyBuffer() const { return m_copyBuffer; }
    void updateActions();
    void updateTexts();

signals:
    void selectedIndexChanged(int selectedIndex);

protected:
    void changeEvent(QEvent* event) override;

private:
    void addRegionAction(RegionAction id, const QString& icon);
    /// The region the actions work on, or null.
    RegionObject* selectedRegion() const;
    void copyRegion();
    void cutRegion();
    void pasteRegion();
    void deleteRegion();
    void flipRegion(Qt::Orientation orientation);

    QHash<int, QAction*> m_actions;
    int m_selectedIndex = -1;
    QSharedPointer<AreaObject> m_area;
    QString m_copyBuffer;
};

#endif
