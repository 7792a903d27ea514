#ifndef ABSTRACTAREATABLEITEM_H
#define ABSTRACTAREATABLEITEM_H

#include <QObject>

class AbstractRegionFactory;

/// Base of one row of the area table.
class AbstractAreaTableItem : public QObject
{
    Q_OBJECT

public:
    AbstractAreaTableItem(QObject* parent, AbstractRegionFactory* factory);
};

#endif
