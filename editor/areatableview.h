#ifndef AREATABLEVIEW_H
#define AREATABLEVIEW_H

#include <QMenu>
#include <QPointer>
#include <QTableView>

/// The strip of areas: one row per area of the model, one current area, an optional context
/// menu and, when allowed, reordering by dragging.
class AreaTableView : public QTableView
{
    Q_OBJECT
    Q_PROPERTY(bool isVirgin READ isVirgin WRITE setVirgin NOTIFY isVirginChanged)
    Q_PROPERTY(QMenu* contextMenu READ contextMenu WRITE setContextMenu NOTIFY contextMenuChanged)
    Q_PROPERTY(int orientationRole READ orientationRole WRITE setOrientationRole NOTIFY
                   orientationRoleChanged)

public:
    explicit AreaTableView(QWidget* parent = nullptr);

    /// True until the view is first shown: a freshly created project.
    bool isVirgin() const { return m_isVirgin; }
    QMenu* contextMenu() const { return m_contextMenu; }
    int orientationRole() const { return m_orientationRole; }
    bool isDraggable() const { return dragEnabled(); }
    int currentSelectedIndex() const;

public slots:
    void setCurrentSelectedIndex(int current);
    void setVirgin(bool virgin);
    void setDraggable(bool draggable);
    void setContextMenu(QMenu* menu);
    void setOrientationRole(int role);

signals:
    void currentSelectionChanged(int index);
    void isVirginChanged(bool isVirgin);
    void contextMenuChanged(QMenu* menu);
    void orientationRoleChanged(int role);
    void error(const QString& header, const QString& message);
    void warning(const QString& header, const QString& message);
    void information(const QString& header, const QString& message);

protected slots:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void popUpContextMenu(const QPoint& pos);

    bool m_isVirgin = true;
    QPointer<QMenu> m_contextMenu;
    int m_orientationRole = 257;
};

#endif
