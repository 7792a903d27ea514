#include <QRectF>
#include <QtMath>
#include <algorithm>
#include <cmath>

#include "areas/kinds/regionarctype.h"
#include "areas/regiongeometry.h"
#include "areas/regionobject.h"

namespace {

// Rotating more points than this one by one would be too slow to drag; the editor greys it out.
constexpr int kMaxRotatedPoints = 100;

int mirrored(int centre, int value)
{
    return saturateToInt(2 * qint64(centre) - value);
}

QPoint shifted(const QPoint& point, const QPoint& delta)
{
    return QPoint(saturateToInt(qint64(point.x()) + delta.x()),
                  saturateToInt(qint64(point.y()) + delta.y()));
}

}  // namespace

QPoint RegionObject::snapPoint(const QPoint& point) const
{
    // Points live on the sensor's distance grid and within its range: the region strings
    // carry whole units of the resolution, and truncate toward zero as the sensor does.
    const qint64 step = roundToInt(rangeResolution());
    if (step == 0) {
        return QPoint();
    }
    const qint64 limit = roundToInt(maxRange());
    const auto snap = [step, limit](int value) {
        return saturateToInt(qBound(-limit, qint64(value) / step * step, limit));
    };
    return QPoint(snap(point.x()), snap(point.y()));
}

QPainterPath RegionObject::masterPath() const
{
    return isDependencyType() ? m_masterRegion->outline() : QPainterPath();
}

void RegionObject::sanitizeAllPoints()
{
    const auto snapAll = [this] {
        for (QPoint& point : m_points) {
            point = snapPoint(point);
        }
    };
    // The ends of a fitted arc share one radius and so lie off the distance grid by nature.
    // Snapping them again would shrink the arc by up to a step at every read of its own text,
    // so an arc that its kind already holds fitted keeps its ends (unless there is no grid to
    // snap to, and every point goes to the origin).
    const bool fittedArc = isArcType() && roundToInt(rangeResolution()) != 0 &&
                           m_type->fitPoints(m_points, m_center, masterPath()) == m_points;
    if (!fittedArc) {
        snapAll();
    }
    if (!m_type) {
        return;
    }
    m_points = m_type->fitPoints(m_points, m_center, masterPath());
    // A dependent point held at its master's reach lies off the grid. The sensor only gets whole
    // steps of it anyway; left as it is, the next read snapped it and the text changed.
    if (m_type->isDependent()) {
        snapAll();
    }
    m_sections = m_type->normaliseSections(m_sections, m_points, m_center);
}

void RegionObject::storePoints(const QVector<QPoint>& points, bool announceGrowth)
{
    const int before = m_points.size();
    m_points = points;
    m_sections = m_type->normaliseSections(m_sections, m_points, m_center);
    if (announceGrowth && m_points.size() > before) {
        emit pointAdded();
    }
    changed();
}

void RegionObject::storeSections(const QVector<QPoint>& sections, bool normalise)
{
    const int before = m_sections.size();
    m_sections = normalise ? m_type->normaliseSections(sections, m_points, m_center) : sections;
    if (m_sections.size() > before) {
        emit sectionAdded();
    }
    changed();
}

bool RegionObject::addVertex(const QPointF& point)
{
    return addVertex(roundPoint(point));
}

bool RegionObject::addVertex(const QPoint& point)
{
    const QPoint snapped = snapPoint(point);
    if (!m_type || m_points.contains(snapped)) {
        return false;
    }
    storePoints(m_type->insertPoint(m_points, m_center, snapped, masterPath()), true);
    return true;
}

void RegionObject::addPoints(const QVector<QPointF>& points)
{
    if (!m_type) {
        return;
    }
    const QPainterPath master = masterPath();
    QVector<QPoint> result = m_points;
    bool inserted = false;
    for (const QPointF& point : points) {
        const QPoint snapped = snapPoint(roundPoint(point));
        if (!result.contains(snapped)) {
            result = m_type->insertPoint(result, m_center, snapped, master);
            inserted = true;
        }
    }
    if (inserted) {
        storePoints(result, true);
    }
}

void RegionObject::moveVertex(int index, const QPointF& point)
{
    moveVertex(index, roundPoint(point));
}

bool RegionObject::moveVertex(int index, const QPoint& point)
{
    const QPoint snapped = snapPoint(point);
    if (m_type) {
        storePoints(m_type->movePoint(m_points, m_center, index, snapped, masterPath()), true);
    }
    return true;
}

void RegionObject::setCorners(const QVector<QPoint>& corners)
{
    if (!m_type || corners.size() != 4) {
        return;
    }
    QVector<QPoint> snapped;
    snapped.reserve(corners.size());
    for (const QPoint& corner : corners) {
        snapped.append(snapPoint(corner));
    }
    if (snapped != m_points) {
        storePoints(snapped, false);
    }
}

QVector<int> RegionObject::appendVertices(const QVector<QPointF>& points)
{
    QVector<int> onCentre;
    if (!m_type) {
        return onCentre;
    }
    // What writing each into the centre entry does, once: the entry takes the point and the
    // kind's fit drops every entry on the centre and puts the centre back behind the others.
    QVector<QPoint> list;
    list.reserve(m_points.size() + points.size() + 1);
    for (const QPoint& point : qAsConst(m_points)) {
        if (point != m_center) {
            list.append(point);
        }
    }
    for (int i = 0; i < points.size(); ++i) {
        const QPoint snapped = snapPoint(roundPoint(points.at(i)));
        if (snapped == m_center) {
            onCentre.append(i);
        } else {
            list.append(snapped);
        }
    }
    list.append(m_center);
    storePoints(m_type->fitPoints(list, m_center, masterPath()), true);
    return onCentre;
}

void RegionObject::fitSections(const QVector<QPoint>& sections)
{
    if (m_type) {
        storeSections(sections, true);
    }
}

void RegionObject::removeVertex(int index)
{
    if (m_type) {
        storePoints(m_type->removePoint(m_points, m_center, index, masterPath()), false);
    }
}

void RegionObject::removeVertexAt(const QPoint& position)
{
    if (m_type) {
        storePoints(m_type->removePointAt(m_points, m_center, position, masterPath()), false);
    }
}

void RegionObject::addSection(const QPointF& section)
{
    const QPoint snapped = snapPoint(roundPoint(section));
    if (!m_type || m_sections.contains(snapped)) {
        return;
    }
    storeSections(m_type->addSection(m_sections, m_points, m_center, snapped), true);
}

void RegionObject::moveSection(int index, const QPointF& section)
{
    moveSection(index, roundPoint(section));
}

bool RegionObject::moveSection(int index, const QPoint& section)
{
    const QPoint snapped = snapPoint(section);
    if (m_type) {
        storeSections(m_type->moveSection(m_sections, m_points, m_center, index, snapped), false);
    }
    return true;
}

void RegionObject::removeSection(int index)
{
    if (m_type) {
        storeSections(m_type->removeSection(m_sections, m_points, m_center, index), true);
    }
}

void RegionObject::removeSectionAt(const QPoint& position)
{
    if (m_type) {
        storeSections(m_type->removeSectionAt(m_sections, m_points, m_center, position), true);
    }
}

void RegionObject::storeDrawnPoints(const QVector<QPoint>& points)
{
    m_points = points;
    sanitizeAllPoints();
    markStale();
}

void RegionObject::addLine(const QPointF& from, const QPointF& to)
{
    if (!m_type) {
        return;
    }
    beginUpdate();
    storeDrawnPoints(m_type->addLine(m_points, QLineF(from, to), m_center));
    endUpdate();
    changed();
}

void RegionObject::removeLine(const QPointF& from, const QPointF& to)
{
    if (m_type) {
        storeDrawnPoints(m_type->removeLine(m_points, QLineF(from, to), m_center));
        changed();
    }
}

void RegionObject::addSquare(const QPolygonF& square)
{
    if (m_type) {
        storeDrawnPoints(m_type->addSquare(m_points, square, m_center));
        changed();
    }
}

void RegionObject::removeSquare(const QPolygonF& square)
{
    if (!m_type) {
        return;
    }
    beginUpdate();
    storeDrawnPoints(m_type->removeSquare(m_points, square, m_center));
    endUpdate();
    changed();
}

void RegionObject::resetPoints()
{
    m_points.clear();
    sanitizeAllPoints();
    changed();
}

void RegionObject::resetSections()
{
    // Back to what a new region holds: a region that takes no boundary keeps the one it starts
    // with, so a reset one and a new one write the same text and read the same from a file.
    m_sections = initialSections();
    sanitizeAllPoints();
    changed();
}

void RegionObject::resetCenter()
{
    m_center = isDependencyType() ? m_masterRegion->center() : QPoint();
    changed();
}

void RegionObject::setPoints(const QVector<QPoint>& points)
{
    if (m_points != points) {
        m_points = points;
        changed();
    }
}

void RegionObject::setSections(const QVector<QPoint>& sections)
{
    if (m_sections == sections) {
        return;
    }
    beginUpdate();
    m_sections = sections;
    markStale();
    endUpdate();
}

void RegionObject::sortSections()
{
    beginUpdate();
    QVector<QPoint> sorted = m_sections;
    std::sort(sorted.begin(), sorted.end(),
              [](const QPoint& a, const QPoint& b) { return a.x() > b.x(); });
    if (sorted != m_sections) {
        m_sections = sorted;
        changed();
    }
    endUpdate();
}

void RegionObject::setCenter(const QPoint& newCenter, bool force)
{
    if (!supportsDetached()) {
        // Without detached support a region always measures from the sensor itself.
        if (m_center.isNull()) {
            return;
        }
        m_center = QPoint();
        sanitizeAllPoints();
        changed();
        return;
    }
    const QPoint snapped = snapPoint(newCenter);
    if (force) {
        m_center = snapped;
        changed();
        return;
    }
    const double range = maxRange();
    const QRectF limits(-range, -range, 2 * range, 2 * range);
    if (snapped == m_center || !limits.contains(QPointF(snapped))) {
        return;
    }
    const QPoint adjusted = fitCenter(snapped);
    const QPoint delta(saturateToInt(qint64(adjusted.x()) - m_center.x()),
                       saturateToInt(qint64(adjusted.y()) - m_center.y()));
    for (QPoint& point : m_points) {
        point = shifted(point, delta);
    }
    for (QPoint& section : m_sections) {
        section = shifted(section, delta);
    }
    m_center = adjusted;
    changed();
}

QPoint RegionObject::fitCenter(const QPoint& requested) const
{
    // Per axis rather than through QRectF::intersected: a request on the range's edge leaves
    // the moved outline touching the range, which QRectF treats as no overlap at all, and the
    // region would then be pushed sideways by its whole height.
    const double range = maxRange();
    const QRectF moved =
        outline().controlPointRect().translated(QPointF(requested) - QPointF(m_center));
    const auto pulledBack = [range](double value, double low, double high) {
        const double insideLow = std::max(low, -range);
        const double insideHigh = std::max(insideLow, std::min(high, range));
        const double overflow = (high - low) - (insideHigh - insideLow);
        double result = value;
        if (low < insideLow) {
            result = value + overflow;
        }
        if (high > insideHigh) {
            result = value - overflow;
        }
        return result;
    };
    // An outline wider than the whole range is pulled back by more than the range itself; the
    // shift stays inside the range all the same, where a request has to lie.
    const double x = qBound(-range, pulledBack(requested.x(), moved.left(), moved.right()), range);
    const double y = qBound(-range, pulledBack(requested.y(), moved.top(), moved.bottom()), range);
    return QPoint(truncateToInt(x), truncateToInt(y));
}

void RegionObject::onSupportsDetachedChanged(bool state)
{
    if (!state && !m_center.isNull()) {
        setCenter(QPoint(), true);
        sanitizeAllPoints();
    }
    changed();
}

void RegionObject::flipHorizontally()
{
    if (isDependencyType()) {
        return;
    }
    for (QPoint& point : m_points) {
        point.setY(mirrored(m_center.y(), point.y()));
    }
    sanitizeAllPoints();
    changed();
}

void RegionObject::flipVertically()
{
    // As for the horizontal flip: a dependent region keeps the shape its master gives it.
    if (isDependencyType()) {
        return;
    }
    for (QPoint& point : m_points) {
        point.setX(mirrored(m_center.x(), point.x()));
    }
    sanitizeAllPoints();
    changed();
}

bool RegionObject::rotate(double degrees)
{
    if (!canRotate(degrees)) {
        return false;
    }
    if ((!isPolygonType() && !isArcType()) || m_points.size() > kMaxRotatedPoints) {
        return true;
    }
    const double angle = qDegreesToRadians(degrees);
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const auto turn = [c, s](const QPointF& p) {
        return QPointF(p.x() * c - p.y() * s, p.x() * s + p.y() * c);
    };
    // A turned point lies between grid points: the nearest keeps the shape where the turn put
    // it. Cut toward zero, as a typed value is, every turn drew the shape in by up to a step,
    // and a few presses of Rotate All made every area visibly smaller.
    const int step = roundToInt(rangeResolution());
    const auto nearest = [step](const QPointF& p) {
        if (step == 0) {
            return roundPoint(p);
        }
        return roundPoint(
            QPointF(std::round(p.x() / step) * step, std::round(p.y() / step) * step));
    };
    if (isArcType()) {
        // Both ends turn together and are fitted once. Turned one at a time, the kind gave the
        // other end the first one's radius in between, rounded where the turned end was also
        // brought onto the distance grid: the two equal ends of a full circle came apart by a
        // unit, and the circle became a sliver. The ends of a fitted arc lie off the grid by
        // nature, at the radius the fit gives them, which a turn does not change. (Without a
        // grid, all is the origin.)
        QVector<QPoint> turned = RegionArcType::turnEnds(m_points, m_center, degrees);
        if (step == 0) {
            for (QPoint& end : turned) {
                end = snapPoint(end);
            }
        }
        if (m_type) {
            changeQuietly(
                [&] { storePoints(m_type->fitPoints(turned, m_center, masterPath()), true); });
        }
        return true;
    }
    // Exactly the vertices there were at the start turn, once each. A polygon appends its centre
    // again whenever the moved entry leaves it, so a count read after every move would chase its
    // own trailing centre for ever. A point snapped onto the centre is dropped by the kind, and
    // the next one then takes its index.
    const int count = m_points.size();
    changeQuietly([&] {
        int index = 0;
        for (int turned = 0; turned < count && index < m_points.size(); ++turned) {
            const int before = m_points.size();
            moveVertex(index, QPointF(nearest(turn(vertexAt(index)))));
            if (m_points.size() >= before) {
                ++index;
            }
        }
    });
    return true;
}

bool RegionObject::canRotate(double) const
{
    return (!isPolygonType() && !isArcType()) || m_center.isNull();
}
