#include "plot/plotresources.h"

#include <QtGlobal>

// Outside any namespace: the registration function is declared where the macro expands.
void initPlotResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(plot);
        return true;
    }();
    Q_UNUSED(registered)
}
