#ifndef AREASTRIP_H
#define AREASTRIP_H

#include <QTransposeProxyModel>

#include "areas/abstractareatablemodel.h"

/// The area table turned on its side: one area per column, answering its orientation role as
/// such, the way a horizontal strip of areas is given to the area list.
class AreasAcrossColumns : public QTransposeProxyModel
{
public:
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == AbstractAreaTableModel::OrientationRole) {
            return int(Qt::Horizontal);
        }
        return QTransposeProxyModel::data(index, role);
    }
};

#endif
