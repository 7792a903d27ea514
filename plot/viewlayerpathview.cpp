#include "plot/viewlayerpathview.h"

#include <algorithm>

#include "areas/areaobject.h"
#include "areas/areatablemodel.h"

ViewLayerPathView::ViewLayerPathView(QGraphicsItem* parent)
    : QGraphicsSelectablePathItem(parent)
{}

void ViewLayerPathView::setAreaViewFactory(const AbstractAreaPathView::Factory& factory)
{
    m_factory = factory;
    rebuildAreaViews();
}

void ViewLayerPathView::setAreaModel(AreaTableModel* areaModel)
{
    deleteAreaViews();
    if (m_areaModel) {
        disconnect(m_areaModel, nullptr, this, nullptr);
    }
    m_areaModel = areaModel;
    if (m_areaModel) {
        connect(m_areaModel, &QAbstractItemModel::modelReset, this,
                &ViewLayerPathView::rebuildAreaViews);
        connect(m_areaModel, &QAbstractItemModel::rowsInserted, this,
                &ViewLayerPathView::insertAreaViews);
        connect(m_areaModel, &QAbstractItemModel::rowsRemoved, this,
                &ViewLayerPathView::removeAreaViews);
        // Reordered areas are drawn again in their new rows.
        connect(m_areaModel, &QAbstractItemModel::rowsMoved, this,
                &ViewLayerPathView::rebuildAreaViews);
    }
    rebuildAreaViews();
}

void ViewLayerPathView::setAreaType(AreaTableItem::AreaType areaType)
{
    if (areaType != m_areaType) {
        m_areaType = areaType;
        emit areaTypeChanged(areaType);
    }
}

void ViewLayerPathView::setLayerActive(int index, bool state)
{
    if (!m_areaModel || index >= m_areaModel->rowCount() || index >= m_areaViews.size()) {
        return;
    }
    for (AbstractAreaPathView* view : qAsConst(m_areaViews)) {
        view->setActive(!state);
        view->setZValue(0);
    }
    if (index >= 0) {
        m_areaViews.at(index)->setActive(state);
        m_areaViews.at(index)->setZValue(1);
    }
}

void ViewLayerPathView::deleteAreaViews()
{
    qDeleteAll(m_areaViews);
    m_areaViews.clear();
}

AbstractAreaPathView* ViewLayerPathView::createAreaView(int row)
{
    if (!m_factory) {
        return nullptr;
    }
    QSharedPointer<AreaObject> area;
    if (m_areaType == AreaTableItem::LocalAreaType) {
        area = m_areaModel->localArea(row);
    } else if (m_areaType == AreaTableItem::RemoteAreaType) {
        area = m_areaModel->remoteArea(row);
    }
    if (!area) {
        return nullptr;
    }
    AbstractAreaPathView* view = m_factory(this);
    if (view) {
        view->setParentItem(this);
        view->setArea(area.data());
    }
    return view;
}

void ViewLayerPathView::rebuildAreaViews()
{
    deleteAreaViews();
    if (!m_areaModel) {
        return;
    }
    for (int row = 0; row < m_areaModel->rowCount(); ++row) {
        if (AbstractAreaPathView* view = createAreaView(row)) {
            m_areaViews.append(view);
        }
    }
}

void ViewLayerPathView::insertAreaViews(const QModelIndex&, int first, int last)
{
    for (int row = first; row <= last; ++row) {
        if (AbstractAreaPathView* view = createAreaView(row)) {
            m_areaViews.insert(std::min<int>(row, m_areaViews.size()), view);
        }
    }
}

void ViewLayerPathView::removeAreaViews(const QModelIndex&, int first, int last)
{
    for (int row = last; row >= first; --row) {
        if (row < 0 || row >= m_areaViews.size()) {
            continue;
        }
        AbstractAreaPathView* view = m_areaViews.takeAt(row);
        // Deferred: the removal may be announced from inside a signal of the area drawn. Gone
        // from the plot at once all the same.
        view->hide();
        view->deleteLater();
    }
}
