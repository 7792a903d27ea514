#include "plot/zoomstep.h"

#include <limits>

double zoomStepFactor(bool zoomIn, double scaleFactor, double fitRatio, double zoomInLimit)
{
    if (zoomIn) {
        return scaleFactor < zoomInLimit ? kZoomStepFactor : 1.0;
    }
    return fitRatio > 1.0 ? 1.0 / kZoomStepFactor : 1.0;
}

std::optional<int> offsetZoomLevel(int level, int offset)
{
    const long long shifted = static_cast<long long>(level) + offset;
    if (shifted <= 0 || shifted > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(shifted);
}
