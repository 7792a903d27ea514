#ifndef REGIONFIXTURE_H
#define REGIONFIXTURE_H

#include <QPainterPath>
#include <QSharedPointer>

#include "areas/areaobject.h"
#include "areas/regionfactory.h"
#include "areas/regionobject.h"

/// An area as a sensor with sections, excluded kinds and detached regions gives it, holding the
/// regions of `text` (the area line first, one line per region).
struct RegionArea
{
    explicit RegionArea(const QString& text, bool detached = true)
    {
        QPainterPath field;
        field.addEllipse(QPointF(), 10000, 10000);
        area->setFieldOfView(field);
        area->setMaxRange(10000);
        area->setRegionCount(text.count(QLatin1Char('\n')));
        area->setSupportsDetached(detached);
        area->setSectionsSupport(true);
        area->setContent(text);
        // The kinds the text names are taken only in the area's matching mode.
        if (text.contains(QStringLiteral("Sections="))) {
            area->setSectionsMode(AbstractRegionFactory::SectionsOn);
            for (int i = 0; i < area->size(); ++i) {
                area->at(i)->setMaxSections(4);
            }
        }
        if (text.contains(QStringLiteral("Type=6"))) {
            area->setExcludedSupport(true);
        }
        area->setContent(text);
    }

    RegionObject* region(int index) const
    {
        return qobject_cast<RegionObject*>(area->at(index).data());
    }

    RegionFactory factory;
    QSharedPointer<AreaObject> area = QSharedPointer<AreaObject>::create(nullptr, &factory);
};

#endif
