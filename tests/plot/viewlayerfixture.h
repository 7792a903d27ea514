#ifndef VIEWLAYERFIXTURE_H
#define VIEWLAYERFIXTURE_H

#include <QPainterPath>
#include <QString>

#include "areas/areaobject.h"
#include "areas/areatablemodel.h"
#include "areas/regionfactory.h"

/// An area table that can also be reset as a whole, as any item model may be.
class ResettableAreaTable : public AreaTableModel
{
public:
    void reset()
    {
        beginResetModel();
        endResetModel();
    }
};

/// The area table of a connected sensor that switches between areas: area 0 is the laser-off
/// area, every other area has a protection field and two warning fields around it, each area
/// a little wider and further to the side than the one before.
struct AreaTableOfASensor
{
    explicit AreaTableOfASensor(int rows)
    {
        QPainterPath field;
        field.addEllipse(QPointF(), 6000, 6000);
        table.setRegionFactory(&factory);
        table.setFieldOfView(field);
        table.setMaxRange(6000);
        table.setRegionCount(3);
        table.setItemCount(rows);
        for (int row = 1; row < rows; ++row) {
            table.setRemoteContent(row, areaText(row));
        }
    }

    /// The outer warning field first, the protection field last.
    static QString areaText(int id)
    {
        const int side = (id % 4 - 2) * 350;
        QString text = QStringLiteral("Area=%1").arg(id);
        for (int region = 0; region < 3; ++region) {
            const double scale = 1.0 + 0.35 * (2 - region);
            const int half = int((500 + 150 * id) * scale);
            const int depth = int((1400 + 450 * id) * scale);
            text += QStringLiteral("\nType=3:Points=%1,200|%1,%2|%3,%2|%3,200")
                        .arg(side - half)
                        .arg(depth)
                        .arg(side + half);
        }
        return text;
    }

    RegionFactory factory;
    ResettableAreaTable table;
};

#endif
