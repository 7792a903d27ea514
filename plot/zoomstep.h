#ifndef ZOOMSTEP_H
#define ZOOMSTEP_H

#include <optional>

/// One zoom step multiplies the magnification by this factor (in) or divides by it (out).
constexpr double kZoomStepFactor = 1.15;
/// The wheel stops zooming in from this magnification (pixels per millimetre) on.
constexpr double kWheelZoomLimit = 8.0;
/// The plot's zoom buttons go further in than the wheel.
constexpr double kButtonZoomLimit = 13.0;

/// The factor of one zoom step, or 1 when the step is not taken: in only below `zoomInLimit`,
/// out only while the view shows less than the whole scene (`fitRatio` above 1).
double zoomStepFactor(bool zoomIn, double scaleFactor, double fitRatio, double zoomInLimit);

/// The zoom level `offset` thousandths away from `level`, or nothing when that is not a level
/// (zero or below).
std::optional<int> offsetZoomLevel(int level, int offset);

#endif
