#ifndef AREATABLEVIEW_H
#define AREATABLEVIEW_H

#include <QMenu>
#include <QMetaObject>
#include <QPointer>
#include <QTableView>
#include <QVector>

/// The strip of areas: one cell per area of the model, down the rows or across the columns as
/// the model's orientation role says, one current area, an optional context menu and, when
/// allowed, reordering by dragging inside the strip.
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
    /// The current area: the current cell's row when areas run down the rows, else its column.
    int currentSelectedIndex() const;
    /// Whether the model lays one area per row.
    bool isVertical() const;

public slots:
    void setModel(QAbstractItemModel* model) override;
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
    void performance(const QString& id);
    void performance(const QString& id, bool flag);

protected slots:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;
    void recalculateSeizes();
    void resizeColumns(const QModelIndex& parent, int first, int last);
    void resizeRows(const QModelIndex& parent, int first, int last);
    void resizeHeaders(Qt::Orientation orientation, int first, int last);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void popUpContextMenu(const QPoint& pos);
    void sizeColumn(int column);
    void sizeRow(int row);
    void fixSize();
    void applyHiddenRows(int first, int last);

    bool m_isVirgin = true;
    // False until the first show; until then the view neither sizes its cells nor wears its
    // style sheet.
    bool m_shownOnce = false;
    QPointer<QMenu> m_contextMenu;
    int m_orientationRole = 257;
    QVector<QMetaObject::Connection> m_modelConnections;
    // The index last selected through `setCurrentSelectedIndex`, while nothing has moved the
    // selection or the rows since: the same index again then needs no look at the model.
    int m_selectedIndex = -1;
    bool m_selectionKept = false;
};

#endif
