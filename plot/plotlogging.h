#ifndef PLOTLOGGING_H
#define PLOTLOGGING_H

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPlot)

#endif
