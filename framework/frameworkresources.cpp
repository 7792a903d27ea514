#include "framework/frameworkresources.h"

#include <QtGlobal>

// Outside any namespace: the registration function is declared where the macro expands.
void initFrameworkResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(framework);
        return true;
    }();
    Q_UNUSED(registered)
}
