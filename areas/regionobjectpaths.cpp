#include <QRectF>
#include <atomic>

#include "areas/regiongeometry.h"
#include "areas/regionobject.h"

namespace {

// Shadows are cast to far beyond any range the sensor measures.
constexpr double kShadowLengthFactor = 1000.0;
// A section boundary is drawn as a bar this wide, centred on its x.
constexpr double kSectionBarWidth = 0.002;
// The outline is only good to some ten-thousandths of a millimetre (its corners are rounded
// when it is simplified): a crossing short of a whole millimetre by less is on it.
constexpr double kCrossingNoise = 1e-3;

}  // namespace

bool RegionObject::OutlineInputs::operator==(const OutlineInputs& other) const
{
    return kind == other.kind && points == other.points && centre == other.centre &&
           master == other.master && masterStamp == other.masterStamp &&
           masterKind == other.masterKind && masterPoints == other.masterPoints &&
           masterCentre == other.masterCentre && masterSections == other.masterSections &&
           minRange == other.minRange && maxRange == other.maxRange &&
           maxSections == other.maxSections;
}

QPainterPath RegionObject::outline() const
{
    if (!m_type) {
        return QPainterPath();
    }
    // The master's outline first: it is cached there in turn, and its stamp says whether the
    // one this outline was cut from still holds.
    const QPainterPath master = masterPath();
    OutlineInputs inputs;
    inputs.kind = m_type.data();
    inputs.points = m_points;
    inputs.centre = m_center;
    if (isDependencyType()) {
        inputs.master = m_masterRegion.data();
        inputs.masterStamp = m_masterRegion->m_outlineStamp;
    }
    inputs.masterKind = m_type->masterType().data();
    inputs.masterPoints = m_type->masterPoints();
    inputs.masterCentre = m_type->masterCenter();
    inputs.masterSections = m_type->masterSections();
    inputs.minRange = m_type->minRange();
    inputs.maxRange = m_type->maxRange();
    inputs.maxSections = m_type->maxSections();
    if (m_outlineStamp != 0 && inputs == m_outlineInputs) {
        return m_cachedOutline;
    }
    static std::atomic<quint64> stamps{0};
    m_cachedOutline = m_type->outline(m_points, m_center, master);
    m_outlineInputs = inputs;
    m_outlineStamp = ++stamps;
    return m_cachedOutline;
}

QPainterPath RegionObject::path() const
{
    if (!m_pathDirty) {
        return m_cachedPath;
    }
    QPainterPath result = outline();
    result.closeSubpath();
    // Wedges and shadows are seen from the sensor itself, not from the region's shift.
    if (!m_center.isNull() && !supportsDetached()) {
        result = unionWithWedges(result, QPoint());
        result.closeSubpath();
    }
    if (!m_center.isNull() && m_type && m_type->type() != RegionType::RectangleType) {
        result = addShadows(result, QPoint(), maxRange() * kShadowLengthFactor);
        result.closeSubpath();
    }
    if (!fieldOfView().contains(result)) {
        result = result.intersected(fieldOfView());
        result.closeSubpath();
    }
    m_cachedPath = result;
    m_pathDirty = false;
    return result;
}

QPainterPath RegionObject::sectionPath(int index) const
{
    if (index < 0 || index >= m_sections.size()) {
        return QPainterPath();
    }
    const double x = m_sections.at(index).x();
    const double range = maxRange();
    const QVector<QPointF> crossings =
        polygonCrossings(path().toFillPolygon(), QPointF(x, -range), QPointF(x, range));
    if (crossings.size() % 2 != 0) {
        return QPainterPath();
    }
    QPainterPath bars;
    for (int i = 0; i + 1 < crossings.size(); i += 2) {
        const QPointF& a = crossings.at(i);
        const QPointF& b = crossings.at(i + 1);
        bars.addRect(QRectF(a.x() + kSectionBarWidth / 2, b.y(), -kSectionBarWidth, a.y() - b.y()));
    }
    return bars.intersected(fieldOfView());
}

void RegionObject::keepReadProfile(const ReadProfile& profile)
{
    beginUpdate();
    m_keptProfile = KeptProfile();
    if (!profile.isEmpty()) {
        m_keptProfile.profile = profile;
        m_keptProfile.kind = typeValue();
        m_keptProfile.points = m_points;
        m_keptProfile.centre = m_center;
        m_keptProfile.sections = m_sections;
    }
    // The region's text carries the profile it keeps.
    m_contentDirty = true;
    endUpdate();
}

bool RegionObject::isKeptProfileShape() const
{
    return !m_keptProfile.profile.isEmpty() && m_keptProfile.kind == typeValue() &&
           m_keptProfile.points == m_points && m_keptProfile.centre == m_center &&
           m_keptProfile.sections == m_sections;
}

ReadProfile RegionObject::readProfile() const
{
    return isKeptProfileShape() ? m_keptProfile.profile : ReadProfile();
}

RangePoints RegionObject::computeRangePoints(const Converter& converter,
                                             const QPointF& origin) const
{
    return computeRangeProfile(path().toFillPolygon(), rangeProfileRays(converter, origin));
}

QVector<QPair<int, int>> RegionObject::clampedRangeProfile(const Converter& converter,
                                                           const QPointF& origin) const
{
    const double low = minRange();
    const double high = maxRange();
    // The sensor stores whole millimetres, cut like every length on the way to it.
    const auto distance = [&](const QPointF& crossing) {
        double length = QLineF(origin, crossing).length();
        if (length > high) {
            length = high;
        }
        if (length <= low) {
            length = low;
        }
        // A crossing computed a hair short of a whole millimetre must not lose that millimetre.
        return int(length + kCrossingNoise);
    };
    const int lowest = int(low);
    const RangePoints points = computeRangePoints(converter, origin);
    QVector<QPair<int, int>> profile;
    profile.reserve(points.size());
    for (const RangePoint& point : points) {
        const int nearDistance = distance(point.first);
        const int farDistance = distance(point.second);
        if (nearDistance == lowest && farDistance == lowest) {
            profile.append(qMakePair(0, 0));
        } else {
            profile.append(qMakePair(nearDistance, farDistance));
        }
    }
    return profile;
}
