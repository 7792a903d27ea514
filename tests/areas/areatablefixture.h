#ifndef AREATABLEFIXTURE_H
#define AREATABLEFIXTURE_H

#include <QPainterPath>
#include <QString>

#include "areas/areatablemodel.h"
#include "areas/regionfactory.h"

namespace AreaTableFixture {

// A square of 1000 mm straight ahead of the sensor, from 1000 mm to 2000 mm.
inline QString squareArea(int id = 1)
{
    return QStringLiteral("Area=%1\nType=2:Points=500,2000|500,1000|-500,1000|-500,2000").arg(id);
}

// A polygon off to the sensor's left.
inline QString polygonArea(int id = 1)
{
    return QStringLiteral("Area=%1\nType=3:Points=-500,1000|-1500,1000|-1000,2000").arg(id);
}

inline QPainterPath fieldOfView()
{
    QPainterPath field;
    field.addEllipse(QPointF(), 10000, 10000);
    return field;
}

/// A table with the settings a connected sensor gives it and `rows` rows of one region each.
inline void prepare(AreaTableModel& model, RegionFactory& factory, int rows)
{
    model.setRegionFactory(&factory);
    model.setFieldOfView(fieldOfView());
    model.setMaxRange(10000);
    model.setRegionCount(1);
    model.setItemCount(rows);
}

}  // namespace AreaTableFixture

#endif
