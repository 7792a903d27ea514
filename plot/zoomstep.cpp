#include "plot/zoomstep.h"

double zoomStepFactor(bool zoomIn, double scaleFactor, double fitRatio, double zoomInLimit)
{
    if (zoomIn) {
        return scaleFactor < zoomInLimit ? kZoomStepFactor : 1.0;
    }
    return fitRatio > 1.0 ? 1.0 / kZoomStepFactor : 1.0;
}
