#include "storage/reportresources.h"

#include <QtGlobal>

// Outside any namespace: the registration function is declared where the macro expands.
void initReportResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(reports);
        return true;
    }();
    Q_UNUSED(registered)
}
