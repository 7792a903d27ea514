#ifndef STORAGELOGGING_H
#define STORAGELOGGING_H

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcStorage)

#endif
