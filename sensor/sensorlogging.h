#ifndef SENSORLOGGING_H
#define SENSORLOGGING_H

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcSensor)

#endif
