#ifndef EDITORLOGGING_H
#define EDITORLOGGING_H

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcEditor)

#endif
