#include "logs/logsresources.h"

#include <QtGlobal>

// Outside any namespace: the registration function is declared where the macro expands.
void initLogsResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(logs);
        return true;
    }();
    Q_UNUSED(registered)
}
