#ifndef LOGSLOGGING_H
#define LOGSLOGGING_H

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcLogs)

#endif
