#ifndef RANGELIMITS_H
#define RANGELIMITS_H

#include <QJsonArray>
#include <QJsonObject>
#include <QPair>
#include <QSignalBlocker>
#include <QVariant>
#include <QVector>

/// One limit of a numeric editor read from a "values" description.
enum class RangeLimit
{
    Maximum,
    Minimum,
    SingleStep
};

/// Limits in the order they are to be applied: the order matters, because setting a maximum
/// below the minimum moves the minimum too (and the reverse).
using RangeLimitList = QVector<QPair<RangeLimit, int>>;

/// "max", then "min", then "step" of `values`, each when present (0 when not a whole number).
RangeLimitList rangeLimits(const QJsonObject& values);
/// For each object element in order, only the first of "max", "min" and "step" it holds.
RangeLimitList rangeLimits(const QJsonArray& values);
/// The limits of an entry that is either an object or an array; none for anything else.
RangeLimitList rangeLimits(const QJsonValue& entry);

/// Whether a numeric editor whose range runs from `minimum` to `maximum` shows `value` exactly:
/// a whole number within the range. Anything else it would round or clamp into another value.
bool rangeTakes(const QVariant& value, int minimum, int maximum);

/// A value as a user reads it; a signed field's number, which comes in two's complement as a
/// 64-bit unsigned number, as the negative number it is.
QString valueText(const QVariant& value);

/// The whole number within `minimum` to `maximum` nearest to `value` (0 for a value that is no
/// number, held within the range).
int nearestInRange(const QVariant& value, int minimum, int maximum);

/// Sets the limits on `box` (a spin box or a slider) and then its value: the value it held,
/// clamped into the new range, or `defaultValue` when it was never configured (range 0 to 0)
/// or holds a negative value. The box's signals stay blocked throughout.
template <typename Box>
void configureRange(Box* box, const RangeLimitList& limits, const QVariant& defaultValue)
{
    const QSignalBlocker blocker(box);
    int current = box->value();
    if (box->minimum() == 0 && box->maximum() == 0) {
        current = -1;
    }
    for (const auto& limit : limits) {
        switch (limit.first) {
            case RangeLimit::Maximum:
                box->setMaximum(limit.second);
                break;
            case RangeLimit::Minimum:
                box->setMinimum(limit.second);
                break;
            case RangeLimit::SingleStep:
                box->setSingleStep(limit.second);
                break;
        }
    }
    if (current < 0) {
        current = defaultValue.toInt();
    }
    box->setValue(current);
}

#endif
