#include "storage/areaactionrequests.h"

AreaActionRequests::AreaActionRequests(QObject* parent)
    : QObject(parent)
{}
