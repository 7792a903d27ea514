#include "plot/measurementcolors.h"

#include <QSettings>

#include "plot/plotlogging.h"

namespace {

const char* const kRangeLineKey = "settings/RangeLineColor";
const char* const kRangeFillKey = "settings/RangeFillColor";
const char* const kLevelLineKey = "settings/LevelLineColor";
const char* const kLevelFillKey = "settings/LevelFillColor";

// Halves the HSV value: a line colour that stays readable over its own translucent fill.
constexpr int kLineDarkness = 200;
constexpr double kFillAlpha = 0.25;

// In the 8 bits per channel of the stored text, so that a default reads back as itself.
QColor stored(const QColor& color)
{
    return QColor::fromRgba(color.rgba());
}

QColor translucent(Qt::GlobalColor color)
{
    QColor result(color);
    result.setAlphaF(kFillAlpha);
    return stored(result);
}

QColor readColor(QSettings& settings, const char* key, const QColor& fallback)
{
    const QString text =
        settings.value(QLatin1String(key), fallback.name(QColor::HexArgb)).toString();
    QColor color;
    color.setNamedColor(text);
    if (!color.isValid()) {
        qCWarning(lcPlot) << "Unreadable colour" << text << "for" << key << "in"
                          << settings.fileName() << "- using the default";
        return fallback;
    }
    return color;
}

}  // namespace

bool MeasurementColors::operator==(const MeasurementColors& other) const
{
    return rangeLine == other.rangeLine && rangeFill == other.rangeFill &&
           levelLine == other.levelLine && levelFill == other.levelFill;
}

MeasurementColors defaultMeasurementColors()
{
    return {stored(QColor(Qt::green).darker(kLineDarkness)), translucent(Qt::green),
            stored(QColor(Qt::magenta).darker(kLineDarkness)), translucent(Qt::magenta)};
}

MeasurementColors loadMeasurementColors(const QString& path)
{
    const MeasurementColors defaults = defaultMeasurementColors();
    QSettings settings(path, QSettings::IniFormat);
    MeasurementColors colors;
    colors.rangeLine = readColor(settings, kRangeLineKey, defaults.rangeLine);
    colors.rangeFill = readColor(settings, kRangeFillKey, defaults.rangeFill);
    colors.levelLine = readColor(settings, kLevelLineKey, defaults.levelLine);
    colors.levelFill = readColor(settings, kLevelFillKey, defaults.levelFill);
    return colors;
}

void saveMeasurementColors(const QString& path, const MeasurementColors& colors)
{
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue(QLatin1String(kRangeLineKey), colors.rangeLine.name(QColor::HexArgb));
    settings.setValue(QLatin1String(kRangeFillKey), colors.rangeFill.name(QColor::HexArgb));
    settings.setValue(QLatin1String(kLevelLineKey), colors.levelLine.name(QColor::HexArgb));
    settings.setValue(QLatin1String(kLevelFillKey), colors.levelFill.name(QColor::HexArgb));
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        qCWarning(lcPlot) << "Could not save the plot colours to" << settings.fileName();
    }
}
