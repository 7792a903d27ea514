#ifndef AREASLOGGING_H
#define AREASLOGGING_H

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcAreas)

#endif
