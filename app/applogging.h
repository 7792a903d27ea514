#ifndef APPLOGGING_H
#define APPLOGGING_H

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcApp)

/// Puts the program's filter in front of the log: the reports of Qt's sound service pass once
/// per run. Installing it again (a new application object) starts the run afresh.
void installLogFilter();

#endif
