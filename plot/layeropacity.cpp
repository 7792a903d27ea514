#include "plot/layeropacity.h"

double areaItemOpacity(int areaOpacity)
{
    if (areaOpacity > 100) {
        return 0.0;
    }
    if (areaOpacity <= 0) {
        return 1.0;
    }
    return 1.0 - areaOpacity / 100.0;
}
