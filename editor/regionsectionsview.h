#ifndef REGIONSECTIONSVIEW_H
#define REGIONSECTIONSVIEW_H

#include <QGraphicsItemGroup>
#include <QObject>
#include <QPointer>

#include "areas/regionobject.h"

class QGraphicsPathItem;

/// The dashed lines of a sectioned region's boundaries. Line items are reused as the count
/// changes; surplus ones are hidden.
class RegionSectionsView : public QObject, public QGraphicsItemGroup
{
    Q_OBJECT

public:
    explicit RegionSectionsView(QGraphicsItem* parent = nullptr);

    RegionObject* region() const { return m_region; }
    /// Every line made so far, hidden ones included; index = section index.
    QVector<QGraphicsPathItem*> lines() const { return m_lines; }

public slots:
    /// Not owned.
    void setRegion(RegionObject* region);
    void updateSections();

private:
    QPointer<RegionObject> m_region;
    QVector<QGraphicsPathItem*> m_lines;
};

#endif
