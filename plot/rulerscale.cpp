#include "plot/rulerscale.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

namespace {

// More ticks than a ruler has pixels to many times over: a step this small is a fault upstream,
// and walking it would stall the interface.
constexpr double kMaxTicks = 10000.0;
// Tick counts from the sensor beyond this cannot come from a real zoom; they would overflow
// the label's integer.
constexpr double kMaxIndex = 1e12;
constexpr qint64 kLabelStrideFactors[] = {1, 2, 5};

void appendRun(QVector<RulerTick>& ticks, double from, double to, double step, double first)
{
    const double direction = step > 0 ? 1.0 : -1.0;
    const double count = std::floor((to - from) / step) + 1.0;
    for (qint64 i = 0; i <= qint64(count); ++i) {
        const double position = from + i * step;
        if (direction * (position - to) > 0.0) {
            break;
        }
        ticks.append({position, qint64(direction * (first + i))});
    }
}

}  // namespace

std::optional<int> rulerMagnitude(double extent)
{
    if (!std::isfinite(extent) || !(extent > 0.0)) {
        return std::nullopt;
    }
    return qRound(std::log10(extent));
}

double rulerUnitFor(int magnitude)
{
    return std::pow(10.0, magnitude - 3);
}

RulerLegend rulerLegend(int magnitude)
{
    switch (magnitude) {
        case 1:
            return {1, QStringLiteral("mm")};
        case 2:
            return {1, QStringLiteral("cm")};
        case 3:
            return {10, QStringLiteral("cm")};
        case 4:
            return {1, QStringLiteral("m")};
        case 5:
            return {10, QStringLiteral("m")};
        case 6:
            return {100, QStringLiteral("m")};
        default:
            return {1, QString()};
    }
}

QVector<RulerTick> rulerTicks(double origin, double spanStart, double spanEnd, double step)
{
    QVector<RulerTick> ticks;
    if (!std::isfinite(step) || !(step > 0.0) || !std::isfinite(origin) ||
        !std::isfinite(spanStart) || !std::isfinite(spanEnd) || spanEnd < spanStart ||
        (spanEnd - spanStart) / step > kMaxTicks) {
        return ticks;
    }
    const double distance = std::max(spanStart - origin, origin - spanEnd);
    if (distance / step > kMaxIndex) {
        return ticks;
    }
    if (origin >= spanStart && origin <= spanEnd) {
        appendRun(ticks, origin, spanEnd, step, 0.0);
        appendRun(ticks, origin, spanStart, -step, 0.0);
    } else if (origin < spanStart) {
        const double n = std::trunc((spanStart - origin) / step);
        appendRun(ticks, origin + n * step, spanEnd, step, n);
    } else {
        const double n = std::trunc((origin - spanEnd) / step);
        appendRun(ticks, origin - n * step, spanStart, -step, n);
    }
    return ticks;
}

QString rulerTickLabel(qint64 value, const QString& unit)
{
    return QStringLiteral("%1%2").arg(value).arg(unit);
}

bool rulerLabelClear(const RulerSpan& span, const QVector<RulerSpan>& taken, double gap)
{
    return std::all_of(taken.cbegin(), taken.cend(), [&](const RulerSpan& other) {
        return span.end + gap <= other.start || other.end + gap <= span.start;
    });
}

qint64 rulerLabelStride(double step, double width, double gap)
{
    const double needed = width + gap;
    if (!std::isfinite(step) || !(step > 0.0) || !std::isfinite(needed)) {
        return 0;
    }
    for (qint64 power = 1; power <= qint64(kMaxIndex); power *= 10) {
        for (const qint64 factor : kLabelStrideFactors) {
            if (double(factor * power) * step >= needed) {
                return factor * power;
            }
        }
    }
    return 0;
}
