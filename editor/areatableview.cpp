#include "editor/areatableview.h"

#include <QHeaderView>

AreaTableView::AreaTableView(QWidget* parent)
    : QTableView(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setContextMenuPolicy(Qt::CustomContextMenu);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setDraggable(false);
    connect(this, &QWidget::customContextMenuRequested, this, &AreaTableView::popUpContextMenu);
}

int AreaTableView::currentSelectedIndex() const
{
    return currentIndex().row();
}

void AreaTableView::setCurrentSelectedIndex(int current)
{
    if (model()) {
        setCurrentIndex(model()->index(current, 0));
    }
}

void AreaTableView::setVirgin(bool virgin)
{
    if (m_isVirgin == virgin) {
        return;
    }
    m_isVirgin = virgin;
    emit isVirginChanged(virgin);
}

void AreaTableView::setDraggable(bool draggable)
{
    setDragEnabled(draggable);
    setAcceptDrops(draggable);
    viewport()->setAcceptDrops(draggable);
    setDragDropMode(draggable ? QAbstractItemView::InternalMove : QAbstractItemView::NoDragDrop);
}

void AreaTableView::setContextMenu(QMenu* menu)
{
    if (m_contextMenu == menu) {
        return;
    }
    m_contextMenu = menu;
    emit contextMenuChanged(menu);
}

void AreaTableView::setOrientationRole(int role)
{
    if (m_orientationRole == role) {
        return;
    }
    m_orientationRole = role;
    emit orientationRoleChanged(role);
}

void AreaTableView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    emit currentSelectionChanged(current.row());
}

void AreaTableView::showEvent(QShowEvent* event)
{
    QTableView::showEvent(event);
    setVirgin(false);
}

void AreaTableView::popUpContextMenu(const QPoint& pos)
{
    if (m_contextMenu) {
        m_contextMenu->exec(viewport()->mapToGlobal(pos));
    }
}
