#include "editor/sectionstablemodel.h"

SectionsTableModel::SectionsTableModel(QObject* parent)
    : ControlsTableModel(parent)
{}

void SectionsTableModel::setContent(const QString& text)
{
    // Sorted after every field, a boundary could change rows between the two coordinates of
    // one line, and the second would land on another boundary.
    m_sortDeferred = true;
    ControlsTableModel::setContent(text);
    m_sortDeferred = false;
    if (region()) {
        region()->sortSections();
    }
}

int SectionsTableModel::rowLimit() const
{
    return region() ? qMax(region()->maxSections(), controlCount()) : 0;
}

ControlsTableModel::Replacement SectionsTableModel::replaceControls(const QVector<QPointF>& rows)
{
    m_sortDeferred = true;
    Replacement replaced = ControlsTableModel::replaceControls(rows);
    m_sortDeferred = false;
    // The sections are what this table replaces.
    replaced.sectionsMoved = 0;
    if (replaced.fits && region()) {
        region()->sortSections();
    }
    return replaced;
}

bool SectionsTableModel::fillControls(const QVector<QPointF>& points, Replacement* result)
{
    // The region places each section itself and adds none for a row beyond its outline or on
    // a section already there. The first was dropped, not held at the range's edge; the second
    // is no loss (a copied table holds the far edge that a reset keeps), so it goes unnamed.
    for (int i = 0; i < points.size(); ++i) {
        const int before = controlCount();
        if (extraRow() >= 0) {
            addControl(0, points.at(i));
            if (controlCount() == before && !isSection(points.at(i))) {
                result->droppedRows.append(i);
                result->heldRows.removeOne(i);
            }
        } else if (i < controlCount()) {
            moveControl(i, points.at(i));
        } else {
            result->limit = controlCount();
            return false;
        }
    }
    return true;
}

void SectionsTableModel::keepSections(const QVector<QPoint>&) {}

bool SectionsTableModel::isSection(const QPointF& point) const
{
    // Within the grid the region places sections on.
    const double grid = qMax(1.0, region()->rangeResolution());
    for (int row = 0; row < controlCount(); ++row) {
        const QPointF section = controlAt(row);
        if (qAbs(section.x() - point.x()) < grid && qAbs(section.y() - point.y()) < grid) {
            return true;
        }
    }
    return false;
}

int SectionsTableModel::extraRow() const
{
    return region()->sectionCount() < region()->maxSections() ? 0 : -1;
}

void SectionsTableModel::addControl(int extraRow, const QPointF& point)
{
    Q_UNUSED(extraRow)
    region()->addSection(point);
}

void SectionsTableModel::removeControl(int row)
{
    if (region()) {
        region()->removeSection(row);
    }
}

int SectionsTableModel::controlCount() const
{
    return region()->sectionCount();
}

QPointF SectionsTableModel::controlAt(int row) const
{
    return region()->sectionAt(row);
}

void SectionsTableModel::typeControl(int row, int, const QPointF& point)
{
    moveControl(row, point);
}

void SectionsTableModel::moveControl(int row, const QPointF& point)
{
    region()->moveSection(row, point);
    if (!m_sortDeferred) {
        region()->sortSections();
    }
}

void SectionsTableModel::resetControls()
{
    region()->resetSections();
}

QVariant SectionsTableModel::labelAt(int row) const
{
    if (row == 0) {
        return region()->sectionCount() < region()->maxSections() ? QStringLiteral("+")
                                                                  : QStringLiteral("1");
    }
    return QString::number(row + 1);
}
