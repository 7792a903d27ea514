#ifndef PANELSLOGGING_H
#define PANELSLOGGING_H

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPanels)

#endif
