#include "resources/skarnelresources.h"

#include <QtGlobal>

// Outside any namespace: the registration function is declared where the macro expands.
void initSkarnelResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(skarnel);
        return true;
    }();
    Q_UNUSED(registered)
}
