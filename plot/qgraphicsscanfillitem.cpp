#include "plot/qgraphicsscanfillitem.h"

#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLineF>
#include <QPainter>
#include <QRegion>
#include <QWindow>
#include <QtMath>
#include <algorithm>

namespace {

// Steps whose changes are repainted as one box: fewer boxes to paint and to hand to the window
// system, each a little larger than the outline it holds. A scan of more steps takes as many
// boxes as one of 541 steps (a box per 4 degrees): boxes of fewer steps, each within its margin
// of its neighbours, overlap so much that their sum weighs far more than they cover, and
// merge into boxes that take in the polygon's inside.
constexpr int kStepsPerBox = 8;
constexpr int kBoxesPerScan = 68;
// Pixels around the outline's box beyond the pen's width: the ends of a line drawn without
// antialiasing round to the next pixel.
constexpr int kEdgePixels = 2;
// The length of the pieces in which the lines from the sensor are repainted, in pixels.
constexpr double kPixelsPerPiece = 16;
// Two neighbouring boxes of the outline are repainted as one when their union is no more than
// half as large again as they are, or small anyway: each rectangle of the region costs the
// drawing and the window system a little, so that a few long boxes repaint faster than many
// tight ones.
constexpr qint64 kMergeNumerator = 3;
constexpr qint64 kMergeDenominator = 2;
constexpr qint64 kMergeArea = 32 * 32;

/// The smallest box around points, a line or a single point included (QRectF's union passes
/// over a box without an area).
class Box
{
public:
    explicit Box(const QPointF& first)
        : m_left(first.x())
        , m_right(first.x())
        , m_top(first.y())
        , m_bottom(first.y())
    {}
    void add(const QPointF& point)
    {
        m_left = std::min(m_left, point.x());
        m_right = std::max(m_right, point.x());
        m_top = std::min(m_top, point.y());
        m_bottom = std::max(m_bottom, point.y());
    }
    QRectF rect() const { return QRectF(QPointF(m_left, m_top), QPointF(m_right, m_bottom)); }

private:
    double m_left;
    double m_right;
    double m_top;
    double m_bottom;
};

}  // namespace

QGraphicsScanFillItem::QGraphicsScanFillItem(QGraphicsPathItem* source, QGraphicsItem* parent)
    : QGraphicsItem(parent)
    , m_source(source)
{}

QRectF QGraphicsScanFillItem::boundingRect() const
{
    return m_bounds;
}

void QGraphicsScanFillItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setPen(m_source->pen());
    painter->setBrush(m_source->brush());
    painter->drawPath(m_source->path());
}

void QGraphicsScanFillItem::takeIn(const QRectF& rect)
{
    const QRectF grown = m_bounds.isEmpty() ? rect : m_bounds.united(rect);
    if (grown != m_bounds) {
        prepareGeometryChange();
        m_bounds = grown;
    }
}

void QGraphicsScanFillItem::cleared()
{
    update();
    m_points.clear();
}

void QGraphicsScanFillItem::pointsChanged(const QVector<QPointF>& points)
{
    // The polygon runs from the sensor at the origin through the points and back.
    Box polygon(QPointF(0, 0));
    for (const QPointF& point : points) {
        polygon.add(point);
    }
    const bool sameSteps = points.size() == m_points.size() && !m_points.isEmpty();
    const QRectF bounds = m_bounds;
    takeIn(polygon.rect());
    // A new shape of scan (another sensor, the first scan after a clear) is repainted whole,
    // and so is one that grew past what the item covered: the scene repaints it as it grows.
    if (!sameSteps || bounds != m_bounds) {
        update();
    } else if (scene() && isVisible()) {
        const QPen pen = m_source->pen();
        const int margin =
            (pen.style() == Qt::NoPen ? 0 : qMax(1, qCeil(pen.widthF()))) + kEdgePixels;
        for (QGraphicsView* view : scene()->views()) {
            // A view of a minimised window shows nothing; it is painted whole when it shows
            // again.
            const QWindow* window = view->window()->windowHandle();
            if (!view->isVisible() || !window || !window->isExposed()) {
                continue;
            }
            // Cut to the viewport here: the widget would cut a region reaching past it with a
            // new region of its own.
            const QRegion region =
                changedRegion(m_points, points, deviceTransform(view->viewportTransform()), margin,
                              view->viewport()->rect());
            if (!region.isEmpty()) {
                view->viewport()->update(region);
            }
        }
    }
    // Copied into the item's own buffer: sharing the caller's, which it fills again with the
    // next scan, would make that fill copy it.
    m_points.resize(points.size());
    std::copy(points.cbegin(), points.cend(), m_points.begin());
}

QRegion QGraphicsScanFillItem::changedRegion(const QVector<QPointF>& before,
                                             const QVector<QPointF>& after,
                                             const QTransform& toViewport, int margin,
                                             const QRect& clip)
{
    // Kept from scan to scan, so that a scan allocates nothing for its boxes.
    thread_local QVector<QRect> boxes;
    boxes.clear();
    const int n = qMin(before.size(), after.size());
    if (n == 0) {
        return QRegion();
    }
    // The segments between the sensor and the first and the last point: their lines run along
    // the same ray before and after, but a line drawn to another end takes other pixels along
    // its whole length. Covered piece by piece, so that a long slanted line is not a large box.
    for (const int end : {0, n - 1}) {
        if (before.at(end) != after.at(end)) {
            for (const QPointF& point : {before.at(end), after.at(end)}) {
                const QLineF line = toViewport.map(QLineF(QPointF(0, 0), point));
                const int pieces = qMax(1, qCeil(line.length() / kPixelsPerPiece));
                for (int i = 0; i < pieces; ++i) {
                    const QRectF piece = QRectF(line.pointAt(double(i) / pieces),
                                                line.pointAt(double(i + 1) / pieces))
                                             .normalized();
                    boxes << piece.toAlignedRect().adjusted(-margin, -margin, margin, margin);
                }
            }
        }
    }
    const int stepsPerBox = qMax(kStepsPerBox, n / kBoxesPerScan);
    for (int first = 0; first < n; first += stepsPerBox) {
        const int last = qMin(first + stepsPerBox, n) - 1;
        bool moved = false;
        for (int i = first; i <= last && !moved; ++i) {
            moved = before.at(i) != after.at(i);
        }
        if (!moved) {
            continue;
        }
        // The outline's segments on both sides of every point of the run, before and after.
        // Each point stays on its step's ray, so the polygon changes only between the two
        // outlines; the sensor's own corner, where the first and the last segment start, is
        // never part of that (a point that falls back onto it brings it in).
        Box box(before.at(first));
        for (int i = qMax(first - 1, 0); i <= qMin(last + 1, n - 1); ++i) {
            box.add(before.at(i));
            box.add(after.at(i));
        }
        boxes << toViewport.mapRect(box.rect())
                     .toAlignedRect()
                     .adjusted(-margin, -margin, margin, margin);
    }
    return mergedRegion(boxes, clip);
}

QRegion QGraphicsScanFillItem::mergedRegion(const QVector<QRect>& boxes, const QRect& clip)
{
    // The boxes follow the outline: along a straight stretch of it, neighbours merge into one
    // long box that is hardly larger than they are; where the outline turns, their union would
    // take in the polygon's inside, and a new box begins.
    // The union is weighed against the boxes it holds, not against the union so far: measured
    // against itself, a box that grew along a bend would take in ever more of the inside, each
    // step small beside what it already held.
    thread_local QVector<QRect> merged;
    merged.clear();
    const auto keep = [&clip](const QRect& rect) {
        merged << (clip.isNull() ? rect : rect & clip);
    };
    QRect current;
    qint64 held = 0;
    const auto area = [](const QRect& rect) { return qint64(rect.width()) * rect.height(); };
    for (const QRect& box : boxes) {
        if (current.isNull()) {
            current = box;
            held = area(box);
            continue;
        }
        const QRect united = current | box;
        const qint64 parts = held + area(box);
        if (area(united) <= kMergeArea ||
            area(united) * kMergeDenominator <= parts * kMergeNumerator) {
            current = united;
            held = parts;
        } else {
            keep(current);
            current = box;
            held = area(box);
        }
    }
    if (!current.isNull()) {
        keep(current);
    }
    return unitedRegion(merged);
}

QRegion QGraphicsScanFillItem::unitedRegion(const QVector<QRect>& rects)
{
    // Uniting the rectangles one by one, as QRegion's operators do, makes a new region for every
    // one of them: a few dozen allocations per scan at 40 scans a second. The region is built
    // here in the form QRegion keeps, at once: horizontal bands, cut where any rectangle begins
    // or ends, each holding the sorted, disjoint spans of the rectangles across it; a band with
    // the same spans as the one right above it joins that one.
    thread_local QVector<int> edges;
    thread_local QVector<QPair<int, int>> spans;
    thread_local QVector<QRect> banded;
    edges.clear();
    banded.clear();
    for (const QRect& rect : rects) {
        if (!rect.isEmpty()) {
            edges << rect.top() << rect.bottom() + 1;
        }
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    // The rectangles of the last band made, and whether it reaches down to the current one.
    int lastBand = 0;
    bool lastTouches = false;
    for (int k = 0; k + 1 < edges.size(); ++k) {
        const int top = edges.at(k);
        const int bottom = edges.at(k + 1) - 1;
        spans.clear();
        for (const QRect& rect : rects) {
            // Every rectangle starts and ends on an edge: one that meets the band spans it.
            if (!rect.isEmpty() && rect.top() <= top && rect.bottom() >= bottom) {
                spans << qMakePair(rect.left(), rect.right());
            }
        }
        if (spans.isEmpty()) {
            lastTouches = false;
            continue;
        }
        std::sort(spans.begin(), spans.end());
        int count = 0;
        for (const QPair<int, int>& span : qAsConst(spans)) {
            // Spans that overlap or touch are one.
            if (count > 0 && span.first <= spans[count - 1].second + 1) {
                spans[count - 1].second = qMax(spans[count - 1].second, span.second);
            } else {
                spans[count++] = span;
            }
        }
        bool same = lastTouches && banded.size() - lastBand == count;
        for (int i = 0; same && i < count; ++i) {
            const QRect& above = banded.at(lastBand + i);
            same = above.left() == spans.at(i).first && above.right() == spans.at(i).second;
        }
        if (same) {
            for (int i = lastBand; i < banded.size(); ++i) {
                banded[i].setBottom(bottom);
            }
        } else {
            lastBand = banded.size();
            for (int i = 0; i < count; ++i) {
                banded << QRect(QPoint(spans.at(i).first, top), QPoint(spans.at(i).second, bottom));
            }
        }
        lastTouches = true;
    }
    QRegion region;
    region.setRects(banded.constData(), banded.size());
    return region;
}
