#include "areas/kinds/regiontype.h"

#include "areas/regiongeometry.h"

namespace {

// Masters are the regions before this one in its area, so a chain is never longer than an
// area's region count; the bound only guards against a kind made its own master.
constexpr int kMaxMasterChain = 64;

void registerKindTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<RegionType::RegionTypeEnum>("RegionType::RegionTypeEnum");
        qRegisterMetaType<RegionType::RegionTypeEnum>("RegionTypeEnum");
        qRegisterMetaType<SensorRegionParser::RegionTypeChar>("SensorRegionParser::RegionTypeChar");
        qRegisterMetaType<SensorRegionParser::RegionTypeChar>("RegionTypeChar");
        return true;
    }();
    Q_UNUSED(registered)
}

}  // namespace

RegionType::RegionType()
{
    registerKindTypes();
}

RegionType::~RegionType() = default;

SensorRegionParser& RegionType::operator=(const SensorRegionParser& other)
{
    if (const auto* kind = dynamic_cast<const RegionType*>(&other)) {
        assign(*kind);
    } else {
        SensorRegionParser::operator=(other);
    }
    return *this;
}

RegionType& RegionType::operator=(const RegionType& other)
{
    assign(other);
    return *this;
}

void RegionType::assign(const RegionType& other)
{
    if (&other == this) {
        return;
    }
    SensorRegionParser::operator=(other);
    m_masterType = other.m_masterType;
    m_masterPoints = other.m_masterPoints;
    m_masterCenter = other.m_masterCenter;
    m_minRange = other.m_minRange;
    m_maxRange = other.m_maxRange;
    m_masterSections = other.m_masterSections;
    m_maxSections = other.m_maxSections;
}

RegionType::RegionTypeEnum RegionType::type() const
{
    return NoType;
}

SensorRegionParser::RegionTypeChar RegionType::letter() const
{
    return NoTypeChar;
}

QVector<QPoint> RegionType::movePoint(const QVector<QPoint>& points, const QPoint&, int,
                                      const QPoint&, const QPainterPath&) const
{
    return points;
}

QVector<QPoint> RegionType::addLine(const QVector<QPoint>& points, const QLineF&, const QPoint&)
{
    return points;
}

QVector<QPoint> RegionType::removeLine(const QVector<QPoint>& points, const QLineF&, const QPoint&)
{
    return points;
}

QVector<QPoint> RegionType::addSquare(const QVector<QPoint>& points, const QPolygonF&,
                                      const QPoint&)
{
    return points;
}

QVector<QPoint> RegionType::removeSquare(const QVector<QPoint>& points, const QPolygonF&,
                                         const QPoint&)
{
    return points;
}

QPainterPath RegionType::outline(const QVector<QPoint>&, const QPoint&, const QPainterPath&) const
{
    return QPainterPath();
}

QVector<QPoint> RegionType::addSection(const QVector<QPoint>& sections, const QVector<QPoint>&,
                                       const QPoint&, const QPoint&) const
{
    return sections;
}

QVector<QPoint> RegionType::removeSection(const QVector<QPoint>& sections, const QVector<QPoint>&,
                                          const QPoint&, int) const
{
    return sections;
}

QVector<QPoint> RegionType::removeSectionAt(const QVector<QPoint>& sections, const QVector<QPoint>&,
                                            const QPoint&, const QPoint&) const
{
    return sections;
}

QVector<QPoint> RegionType::moveSection(const QVector<QPoint>& sections, const QVector<QPoint>&,
                                        const QPoint&, int, const QPoint&) const
{
    return sections;
}

QVector<QPoint> RegionType::normaliseSections(const QVector<QPoint>& sections,
                                              const QVector<QPoint>&, const QPoint&) const
{
    return sections;
}

void RegionType::setMasterType(const QSharedPointer<RegionType>& masterType)
{
    if (m_masterType != masterType) {
        m_masterType = masterType;
    }
}

QVector<QPoint> RegionType::removePoint(const QVector<QPoint>& points, const QPoint& centre,
                                        int index, const QPainterPath& masterOutline) const
{
    QVector<QPoint> copy = points;
    if (index >= 0 && index < copy.size()) {
        copy.remove(index);
    }
    return fitPoints(copy, centre, masterOutline);
}

QVector<QPoint> RegionType::removePointAt(const QVector<QPoint>& points, const QPoint& centre,
                                          const QPoint& position,
                                          const QPainterPath& masterOutline) const
{
    return removePoint(points, centre, points.indexOf(position), masterOutline);
}

bool RegionType::isSectioned() const
{
    const RegionType* kind = this;
    for (int depth = 0; kind && depth < kMaxMasterChain; ++depth) {
        if (kind->type() != NoType && (kind->type() & kSectionedBit) != 0) {
            return true;
        }
        kind = kind->m_masterType.data();
    }
    return false;
}

int RegionType::scaled(qint64 units, int step)
{
    return saturateToInt(units * qint64(effectiveStep(step)));
}

bool RegionType::startsWith(const QByteArray& text, char letter)
{
    return !text.isEmpty() && text.at(0) == letter;
}
