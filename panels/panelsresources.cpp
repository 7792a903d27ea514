#include "panels/panelsresources.h"

#include <QtGlobal>

// Outside any namespace: the registration function is declared where the macro expands.
void initPanelsResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(panels);
        return true;
    }();
    Q_UNUSED(registered)
}
