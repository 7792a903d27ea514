#ifndef ABSTRACTAREAPATHVIEW_H
#define ABSTRACTAREAPATHVIEW_H

#include <functional>

#include "plot/qgraphicsselectablepathitem.h"

class AreaObject;

/// What the plot needs of a drawing of one whole area. The drawings themselves belong to the
/// area editor, which sits beside the plot: the composition root hands the plot a factory.
class AbstractAreaPathView : public QGraphicsSelectablePathItem
{
    Q_OBJECT

public:
    /// Makes a drawing as a child of `parent`.
    using Factory = std::function<AbstractAreaPathView*(QGraphicsItem* parent)>;

    using QGraphicsSelectablePathItem::QGraphicsSelectablePathItem;

public slots:
    /// Shows that area (not owned), kept up to date as it changes; null shows nothing.
    virtual void setArea(AreaObject* area) = 0;
    /// Highlights every region of the area.
    virtual void setActive(bool state) = 0;
};

#endif
