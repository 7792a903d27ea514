#include "areas/abstractareatableitem.h"

AbstractAreaTableItem::AbstractAreaTableItem(QObject* parent, AbstractRegionFactory* factory)
    : QObject(parent)
{
    // The rows hand the factory to their areas themselves.
    Q_UNUSED(factory)
}
