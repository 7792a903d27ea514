#include "resources/skarnelresources.h"

#include <QtGlobal>

// Outside any namespace: the registration functions are declared where the macro expands.
void initSkarnelResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(skarnel);
        Q_INIT_RESOURCE(skarnel_translations);
        return true;
    }();
    Q_UNUSED(registered)
}
