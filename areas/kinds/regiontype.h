#ifndef REGIONTYPE_H
#define REGIONTYPE_H

#include <QLineF>
#include <QPainterPath>
#include <QPolygonF>
#include <QSharedPointer>

#include "areas/kinds/sensorregionparser.h"

/// The shape kind of a region: canonical point lists, point and section edits, the outline and
/// the region's text for the sensor. It holds no points of its own; the region hands them in.
class RegionType : public SensorRegionParser
{
public:
    /// The low four bits give the shape, 0x10 a master region, 0x20 sections, 0x40 excluded.
    enum RegionTypeEnum : int
    {
        NoType = -1,
        ArcType = 1,
        RectangleType = 2,
        PolygonType = 3,
        PolygonProfileType = 4,
        FanType = 17,
        StraightType = 18,
        RatioType = 19,
        ArcMultiType = 33,
        RectangleMultiType = 34,
        PolygonMultiType = 35,
        PolygonMultiProfileType = 36,
        FanMultiType = 49,
        StraightMultiType = 50,
        RatioMultiType = 51,
        ExcludedArcType = 65,
        ExcludedRectangleType = 66,
        ExcludedPolygonType = 67,
        ExcludedPolygonProfileType = 68
    };
    static constexpr int kDependentBit = 0x10;
    static constexpr int kSectionedBit = 0x20;
    static constexpr int kExcludedBit = 0x40;

    RegionType();
    ~RegionType() override;
    /// Copies the scan geometry and, from another kind, every master and range field.
    SensorRegionParser& operator=(const SensorRegionParser& other) override;
    RegionType& operator=(const RegionType& other);
    virtual void assign(const RegionType& other);

    virtual RegionTypeEnum type() const;
    virtual RegionTypeChar letter() const;

    virtual QVector<QPoint> fitPoints(const QVector<QPoint>& points, const QPoint& centre,
                                      const QPainterPath& masterOutline) const = 0;
    virtual QVector<QPoint> insertPoint(const QVector<QPoint>& points, const QPoint& centre,
                                        const QPoint& point,
                                        const QPainterPath& masterOutline) const = 0;
    virtual QVector<QPoint> movePoint(const QVector<QPoint>& points, const QPoint& centre,
                                      int index, const QPoint& point,
                                      const QPainterPath& masterOutline) const;
    virtual QVector<QPoint> addLine(const QVector<QPoint>& points, const QLineF& line,
                                    const QPoint& centre);
    virtual QVector<QPoint> removeLine(const QVector<QPoint>& points, const QLineF& line,
                                       const QPoint& centre);
    virtual QVector<QPoint> addSquare(const QVector<QPoint>& points, const QPolygonF& corners,
                                      const QPoint& centre);
    virtual QVector<QPoint> removeSquare(const QVector<QPoint>& points, const QPolygonF& corners,
                                         const QPoint& centre);
    virtual QPainterPath outline(const QVector<QPoint>& points, const QPoint& centre,
                                 const QPainterPath& masterOutline) const;

    virtual QVector<QPoint> addSection(const QVector<QPoint>& sections,
                                       const QVector<QPoint>& points, const QPoint& centre,
                                       const QPoint& section) const;
    virtual QVector<QPoint> removeSection(const QVector<QPoint>& sections,
                                          const QVector<QPoint>& points, const QPoint& centre,
                                          int index) const;
    virtual QVector<QPoint> removeSectionAt(const QVector<QPoint>& sections,
                                            const QVector<QPoint>& points, const QPoint& centre,
                                            const QPoint& section) const;
    virtual QVector<QPoint> moveSection(const QVector<QPoint>& sections,
                                        const QVector<QPoint>& points, const QPoint& centre,
                                        int index, const QPoint& position) const;
    virtual QVector<QPoint> normaliseSections(const QVector<QPoint>& sections,
                                              const QVector<QPoint>& points,
                                              const QPoint& centre) const;

    virtual void setMasterType(const QSharedPointer<RegionType>& masterType);

    /// The points without the one at `index`, fitted again.
    QVector<QPoint> removePoint(const QVector<QPoint>& points, const QPoint& centre, int index,
                                const QPainterPath& masterOutline) const;
    QVector<QPoint> removePointAt(const QVector<QPoint>& points, const QPoint& centre,
                                  const QPoint& position, const QPainterPath& masterOutline) const;

    /// Sectioned itself, or through its chain of masters.
    bool isSectioned() const;
    bool isDependent() const { return type() != NoType && (type() & kDependentBit) != 0; }

    QSharedPointer<RegionType> masterType() const { return m_masterType; }
    QVector<QPoint> masterPoints() const { return m_masterPoints; }
    void setMasterPoints(const QVector<QPoint>& points) { m_masterPoints = points; }
    QPoint masterCenter() const { return m_masterCenter; }
    void setMasterCenter(const QPoint& centre) { m_masterCenter = centre; }
    double minRange() const { return m_minRange; }
    void setMinRange(double range) { m_minRange = range; }
    double maxRange() const { return m_maxRange; }
    void setMaxRange(double range) { m_maxRange = range; }
    QVector<QPoint> masterSections() const { return m_masterSections; }
    void setMasterSections(const QVector<QPoint>& sections) { m_masterSections = sections; }
    int maxSections() const { return m_maxSections; }
    void setMaxSections(int count) { m_maxSections = count; }

protected:
    /// A distance step of 0 or less counts as 1 millimetre per unit.
    static int effectiveStep(int step) { return step > 0 ? step : 1; }
    /// A decoded count of units in millimetres.
    static int scaled(qint64 units, int step);
    static bool startsWith(const QByteArray& text, char letter);

    QSharedPointer<RegionType> m_masterType;
    QVector<QPoint> m_masterPoints;
    QPoint m_masterCenter;
    double m_minRange = 0;
    double m_maxRange = 0;
    QVector<QPoint> m_masterSections;
    int m_maxSections = 0;
};

Q_DECLARE_METATYPE(RegionType::RegionTypeEnum)

#endif
