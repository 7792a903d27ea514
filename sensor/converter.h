#ifndef CONVERTER_H
#define CONVERTER_H

#include <QMetaType>
#include <QPointF>

/// The sensor's scan geometry: which step points ahead, how many make a turn, which are measured,
/// and the range limits in millimetres. x points forward (step frontStep), y to the left;
/// increasing steps turn counter-clockwise.
class Converter
{
public:
    /// More steps than any sensor has in a turn: a geometry beyond it is broken, not large.
    static constexpr int kMaxSteps = 1 << 16;

    Converter(int frontStep = 0, int totalSteps = 0, int firstStep = 0, int lastStep = 0,
              int minRange = 0, int maxRange = 0, int areaMaxRange = 0);

    /// Degrees; steps outside the measured range count as the nearest measured step.
    double stepToAngle(int step) const;
    /// The measured step for a direction in degrees (not the nearest step, see the source).
    int angleToStep(double angle) const;
    /// The point `distance` millimetres out along `step`, turned by `rotation` radians about the
    /// sensor and moved to `origin`. A `limit` of 0 or more clamps the distance to [0, limit].
    QPointF toPoint(int step, int distance, double rotation, const QPointF& origin,
                    int limit) const;

    int frontStep;
    int totalSteps;
    int firstStep;
    int lastStep;
    int minRange;
    int maxRange;
    int areaMaxRange;

private:
    int clampStep(int step) const;
};

Q_DECLARE_TYPEINFO(Converter, Q_PRIMITIVE_TYPE);
Q_DECLARE_METATYPE(Converter)

/// `point` moved onto the circle of `radius` around `centre` when it lies farther out.
QPointF clampPointToRadius(const QPointF& point, double radius, const QPointF& centre);

#endif
