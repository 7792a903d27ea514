#ifndef FRAMEWORKLOGGING_H
#define FRAMEWORKLOGGING_H

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcFramework)

#endif
