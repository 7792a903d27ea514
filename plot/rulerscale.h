#ifndef RULERSCALE_H
#define RULERSCALE_H

#include <QString>
#include <QVector>
#include <optional>

/// How a ruler labels its major ticks: the value of one tick in legend units and the unit.
struct RulerLegend
{
    int scale;
    QString unit;
};

/// One tick along a ruler: its position in ruler pixels and its signed count of steps from the
/// sensor, positive toward the ruler's far end.
struct RulerTick
{
    double position;
    qint64 index;
};

/// The order of magnitude k of a visible extent in millimetres (the rounded decimal logarithm);
/// none when the extent is not a finite positive length, as for a view never shown.
std::optional<int> rulerMagnitude(double extent);

/// Millimetres per tick unit for magnitude k: 10^(k - 3), so a major tick (100 units) is about
/// a tenth of the visible extent.
double rulerUnitFor(int magnitude);

/// The legend of magnitude k: mm, cm or m while they read naturally, bare numbers beyond.
RulerLegend rulerLegend(int magnitude);

/// The ticks `step` pixels apart along the span [spanStart, spanEnd], on whole steps from the
/// sensor at `origin`. With the sensor inside the span its tick comes twice, once for each
/// direction; outside, the first tick is the last whole step before the span. Empty when the
/// step is not a finite positive number or the span would take an unreadable number of ticks.
QVector<RulerTick> rulerTicks(double origin, double spanStart, double spanEnd, double step);

/// The text of a tick: its value in legend units followed by the unit ("-20cm").
QString rulerTickLabel(qint64 value, const QString& unit);

/// The stretch of a ruler a label covers, in ruler pixels along the ruler.
struct RulerSpan
{
    double start;
    double end;
};

/// Whether a label over `span` stays at least `gap` pixels clear of every label in `taken`.
bool rulerLabelClear(const RulerSpan& span, const QVector<RulerSpan>& taken, double gap);

/// Every how many ticks a label goes so that labels `width` pixels wide stand at least `gap`
/// apart when ticks are `step` pixels apart: 1, 2 or 5 times a power of ten, so that the labels
/// written keep to round values. 0 when no stride fits: nothing is labelled then.
qint64 rulerLabelStride(double step, double width, double gap);

#endif
