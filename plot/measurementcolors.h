#ifndef MEASUREMENTCOLORS_H
#define MEASUREMENTCOLORS_H

#include <QColor>
#include <QString>

/// The colours of the live scan: outline (also dots and rays) and fill of the distance and of
/// the level series.
struct MeasurementColors
{
    QColor rangeLine;
    QColor rangeFill;
    QColor levelLine;
    QColor levelFill;

    bool operator==(const MeasurementColors& other) const;
};

/// Dark green and translucent green for the distances, dark and translucent magenta for the
/// levels.
MeasurementColors defaultMeasurementColors();

/// The colours stored in the user settings file at `path` (INI); a missing key gives its
/// default. A text that names no colour also gives the default, with a warning in the log:
/// an invalid colour would paint the whole scan opaque black over the areas.
MeasurementColors loadMeasurementColors(const QString& path);

/// Writes all four colours as #AARRGGBB texts.
void saveMeasurementColors(const QString& path, const MeasurementColors& colors);

#endif
