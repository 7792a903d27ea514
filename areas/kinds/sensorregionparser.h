#ifndef SENSORREGIONPARSER_H
#define SENSORREGIONPARSER_H

#include <QByteArray>
#include <QMetaType>
#include <QPoint>
#include <QVector>

#include "sensor/converter.h"

/// Reads and writes one region in the sensor's region string and section text.
class SensorRegionParser
{
public:
    /// The letter that opens a region string. F, G and H only ever arrive from the sensor.
    enum RegionTypeChar : char
    {
        NoTypeChar = '-',
        ArcChar = 'A',
        ArcMultiChar = 'B',
        ExcludedArcChar = 'C',
        ExcludedRectangleChar = 'D',
        ExcludedPolygonChar = 'E',
        PolygonProfileChar = 'F',
        PolygonMultiProfileChar = 'G',
        ExcludedPolygonProfileChar = 'H',
        StraightChar = 'L',
        StraightMultiChar = 'M',
        FanChar = 'N',
        FanMultiChar = 'O',
        PolygonChar = 'P',
        PolygonMultiChar = 'Q',
        RectangleChar = 'R',
        RectangleMultiChar = 'S',
        RatioChar = 'T',
        RatioMultiChar = 'U'
    };

    SensorRegionParser() = default;
    SensorRegionParser(const SensorRegionParser&) = delete;
    virtual ~SensorRegionParser();
    /// Copies the scan geometry.
    virtual SensorRegionParser& operator=(const SensorRegionParser& other);

    /// `fits`, when given, tells whether every value fit its field. When one did not, the
    /// codec cut it and the text says something else than the points: a writer must not send it.
    virtual QByteArray encodeRegion(const QVector<QPoint>& points, const QPoint& origin, int step,
                                    bool* fits = nullptr) const = 0;
    virtual QByteArray encodeSections(const QVector<QPoint>& sections, const QPoint& origin,
                                      int step, bool* fits = nullptr) const = 0;
    /// Reads from the first character of `text`; adds the characters of `text` it read (never
    /// those of `profile`) to `consumed`, so that the caller finds the section text after them.
    virtual QVector<QPoint> decodeRegion(const QByteArray& text, const QByteArray& profile,
                                         const QPoint& origin, int* consumed, int step) const = 0;
    virtual QVector<QPoint> decodeSections(const QByteArray& text, const QByteArray& profile,
                                           const QPoint& origin, int step) const = 0;

    Converter converter() const { return m_converter; }
    void setConverter(const Converter& converter) { m_converter = converter; }

protected:
    Converter m_converter;
};

Q_DECLARE_METATYPE(SensorRegionParser::RegionTypeChar)

#endif
