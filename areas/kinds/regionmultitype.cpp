#include "areas/kinds/regionmultitype.h"

#include <algorithm>

#include "areas/kinds/regionfieldreader.h"
#include "areas/kinds/regionfieldwriter.h"
#include "areas/regiongeometry.h"

namespace {

constexpr int kCountWidth = 2;
constexpr int kDistanceWidth = 4;
constexpr int kMinimumSectionText = 6;

}  // namespace

RegionMultiType::RegionMultiType(RegionType* innerKind)
    : m_innerKind(innerKind)
{}

RegionMultiType::~RegionMultiType() = default;

void RegionMultiType::syncInnerKind() const
{
    m_innerKind->setConverter(m_converter);
    m_innerKind->setMasterCenter(m_masterCenter);
    m_innerKind->setMasterPoints(m_masterPoints);
    m_innerKind->setMasterType(m_masterType);
    m_innerKind->setMaxRange(m_maxRange);
    m_innerKind->setMaxSections(m_maxSections);
}

QByteArray RegionMultiType::withLetter(QByteArray text, char from, char to) const
{
    if (!text.isEmpty() && text.at(0) == from) {
        text[0] = to;
    }
    return text;
}

QByteArray RegionMultiType::encodeRegion(const QVector<QPoint>& points, const QPoint& origin,
                                         int step, bool* fits) const
{
    syncInnerKind();
    return withLetter(m_innerKind->encodeRegion(points, origin, step, fits), m_innerKind->letter(),
                      letter());
}

QVector<QPoint> RegionMultiType::decodeRegion(const QByteArray& text, const QByteArray& profile,
                                              const QPoint& origin, int* consumed, int step) const
{
    if (!startsWith(text, letter())) {
        return QVector<QPoint>();
    }
    syncInnerKind();
    return m_innerKind->decodeRegion(withLetter(text, letter(), m_innerKind->letter()), profile,
                                     origin, consumed, step);
}

QByteArray RegionMultiType::encodeSections(const QVector<QPoint>& sections, const QPoint& origin,
                                           int step, bool* fits) const
{
    const int unit = effectiveStep(step);
    RegionFieldWriter writer;
    writer.appendUnsigned(sections.size(), kCountWidth);
    for (const QPoint& section : sections) {
        writer.appendUnsigned((qint64(section.x()) - origin.x()) / unit, kDistanceWidth);
    }
    return writer.finish(fits);
}

QVector<QPoint> RegionMultiType::decodeSections(const QByteArray& text, const QByteArray&,
                                                const QPoint& origin, int step) const
{
    QVector<QPoint> sections;
    if (text.size() < kMinimumSectionText) {
        return sections;
    }
    RegionFieldReader reader(text);
    const qint64 count = reader.readUnsigned(kCountWidth);
    for (qint64 i = 0; i < count; ++i) {
        const qint64 distance = reader.readUnsigned(kDistanceWidth);
        // y stays 0 until normalising puts the boundary on the centre's line.
        sections.append(QPoint(saturateToInt(qint64(origin.x()) + scaled(distance, step)), 0));
    }
    return sections;
}

QVector<QPoint> RegionMultiType::fitPoints(const QVector<QPoint>& points, const QPoint& centre,
                                           const QPainterPath& masterOutline) const
{
    syncInnerKind();
    return m_innerKind->fitPoints(points, centre, masterOutline);
}

QVector<QPoint> RegionMultiType::insertPoint(const QVector<QPoint>& points, const QPoint& centre,
                                             const QPoint& point,
                                             const QPainterPath& masterOutline) const
{
    syncInnerKind();
    return m_innerKind->insertPoint(points, centre, point, masterOutline);
}

QVector<QPoint> RegionMultiType::movePoint(const QVector<QPoint>& points, const QPoint& centre,
                                           int index, const QPoint& point,
                                           const QPainterPath& masterOutline) const
{
    syncInnerKind();
    return m_innerKind->movePoint(points, centre, index, point, masterOutline);
}

QPainterPath RegionMultiType::outline(const QVector<QPoint>& points, const QPoint& centre,
                                      const QPainterPath& masterOutline) const
{
    syncInnerKind();
    return m_innerKind->outline(points, centre, masterOutline);
}

int RegionMultiType::sectionLimit(const QVector<QPoint>& points, const QPoint& centre) const
{
    if (points.isEmpty()) {
        return centre.x();
    }
    const auto farthest =
        std::max_element(points.cbegin(), points.cend(),
                         [](const QPoint& a, const QPoint& b) { return a.x() < b.x(); });
    return farthest->x();
}

QVector<QPoint> RegionMultiType::normaliseSections(const QVector<QPoint>& sections,
                                                   const QVector<QPoint>& points,
                                                   const QPoint& centre) const
{
    const int limit = std::max(centre.x(), sectionLimit(points, centre));
    QVector<QPoint> result = sections;
    if (result.isEmpty()) {
        result.append(QPoint(limit, centre.y()));
        return result;
    }
    const int farthest =
        int(std::max_element(result.cbegin(), result.cend(),
                             [](const QPoint& a, const QPoint& b) { return a.x() < b.x(); }) -
            result.cbegin());
    for (QPoint& section : result) {
        section = QPoint(qBound(centre.x(), section.x(), limit), centre.y());
    }
    // The last section always ends at the region's far edge.
    result[farthest] = QPoint(limit, centre.y());
    return result;
}

QVector<QPoint> RegionMultiType::addSection(const QVector<QPoint>& sections,
                                            const QVector<QPoint>& points, const QPoint& centre,
                                            const QPoint& section) const
{
    QVector<QPoint> result = sections;
    // Adding must respect the sensor's section count as moving and reading do.
    const bool room = result.size() < m_maxSections;
    if (room && section.x() < sectionLimit(points, centre) && !result.contains(section)) {
        result.append(section);
    }
    return normaliseSections(result, points, centre);
}

QVector<QPoint> RegionMultiType::removeSection(const QVector<QPoint>& sections,
                                               const QVector<QPoint>& points, const QPoint& centre,
                                               int index) const
{
    QVector<QPoint> result = sections;
    if (index >= 0 && index < result.size()) {
        result.remove(index);
    }
    return normaliseSections(result, points, centre);
}

QVector<QPoint> RegionMultiType::removeSectionAt(const QVector<QPoint>& sections,
                                                 const QVector<QPoint>& points,
                                                 const QPoint& centre, const QPoint& section) const
{
    return removeSection(sections, points, centre, sections.indexOf(section));
}

QVector<QPoint> RegionMultiType::moveSection(const QVector<QPoint>& sections,
                                             const QVector<QPoint>& points, const QPoint& centre,
                                             int index, const QPoint& position) const
{
    QVector<QPoint> result = sections;
    const int limit = sectionLimit(points, centre);
    const QPoint outer(limit, centre.y());
    const int outerIndex = result.indexOf(outer);
    // Moving the far edge inwards makes a new boundary, which needs room for one more section.
    const bool mayMove = index != outerIndex || result.size() < m_maxSections;
    if (mayMove && position.x() < limit && !result.contains(position)) {
        if (index == outerIndex) {
            result.append(outer);
        }
        if (index >= 0 && index < result.size()) {
            result[index] = QPoint(position.x(), centre.y());
        }
    }
    return normaliseSections(result, points, centre);
}
