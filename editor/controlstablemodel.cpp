#include "editor/controlstablemodel.h"

#include <QSignalBlocker>
#include <cmath>
#include <limits>

#include "areas/regiongeometry.h"
#include "areas/regionobject.h"
#include "editor/tablecoordinates.h"
#include "editor/tabletext.h"
#include "sensor/converter.h"

namespace {

QVector<QPoint> sectionsOf(const AbstractRegionObject& region)
{
    // The region holds whole millimetres; its boundaries come back as they are.
    QVector<QPoint> sections;
    sections.reserve(region.sectionCount());
    for (int i = 0; i < region.sectionCount(); ++i) {
        sections.append(region.sectionAt(i).toPoint());
    }
    return sections;
}

}  // namespace

const int ControlsTableModel::kDefaultPointLimit = Converter::kMaxSteps;

ControlsTableModel::ControlsTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{}

void ControlsTableModel::setPointLimit(int limit)
{
    m_pointLimit = qBound(1, limit, kDefaultPointLimit);
}

int ControlsTableModel::rowLimit() const
{
    if (!m_region) {
        return 0;
    }
    // Every kind but the polygon fits its points to a fixed count, which a reset keeps.
    return extraRow() >= 0 ? m_pointLimit + 1 : controlCount();
}

void ControlsTableModel::setRegion(AbstractRegionObject* region)
{
    if (region == m_region) {
        return;
    }
    if (m_region) {
        disconnect(m_region, nullptr, this, nullptr);
    }
    beginResetModel();
    m_region = region;
    m_typed.clear();
    if (m_region) {
        connect(m_region, &AbstractRegionObject::regionChanged, this,
                &ControlsTableModel::regionChanged);
        // The guarded pointer already reads as none here; the rows must go with the region.
        connect(m_region, &QObject::destroyed, this, &ControlsTableModel::regionChanged);
    }
    endResetModel();
}

void ControlsTableModel::regionChanged()
{
    // Typed values go with the shape they were typed into: an undo, a drag or a read makes
    // another one.
    if (!m_writing) {
        m_typed.clear();
    }
    // A reset that this model opened itself already covers the region's change.
    if (m_resetting) {
        return;
    }
    beginResetModel();
    endResetModel();
}

void ControlsTableModel::setRotation(double rotation)
{
    if (rotation == m_rotation) {
        return;
    }
    m_rotation = rotation;
    m_typed.clear();
    allCellsChanged();
    emit rotationChanged(rotation);
}

void ControlsTableModel::setFlipped(bool flipped)
{
    if (flipped == m_flipped) {
        return;
    }
    m_flipped = flipped;
    m_typed.clear();
    allCellsChanged();
    emit flippedChanged(flipped);
}

void ControlsTableModel::setCoordinateType(ControlsTableModel::CoordinateType coordinateType)
{
    if (coordinateType == m_coordinateType) {
        return;
    }
    m_coordinateType = coordinateType;
    m_typed.clear();
    emit headerDataChanged(Qt::Horizontal, LabelColumn, ColumnCount - 1);
    allCellsChanged();
    emit coordinateTypeChanged(coordinateType);
}

void ControlsTableModel::allCellsChanged()
{
    const int rows = rowCount();
    if (rows > 0) {
        emit dataChanged(index(0, 0), index(rows - 1, ColumnCount - 1));
    }
}

void ControlsTableModel::clear()
{
    if (!m_region) {
        return;
    }
    m_resetting = true;
    beginResetModel();
    resetControls();
    endResetModel();
    m_resetting = false;
}

void ControlsTableModel::setContent(const QString& text)
{
    if (!m_region) {
        return;
    }
    m_typed.clear();
    // The rows are counted once: an edit may add a point (the polygon's centre row does), and
    // such a row is not one of those the text was meant for.
    const QVector<QStringList> rows = tableTextRows(text, rowCount());
    for (int row = 0; row < rows.size(); ++row) {
        const QStringList& fields = rows.at(row);
        for (int field = 0; field < fields.size() && field + FirstColumn < ColumnCount; ++field) {
            setData(index(row, field + FirstColumn), fields.at(field), Qt::EditRole);
        }
    }
}

ControlsTableModel::Replacement ControlsTableModel::replaceControls(const QVector<QPointF>& rows)
{
    Replacement result;
    if (!m_region) {
        result.fits = false;
        return result;
    }
    const QString before = m_region->content();
    const QVector<QPoint> sectionsBefore = sectionsOf(*m_region);
    const bool polar = m_coordinateType == PolarCoordinate;
    QVector<QPointF> points;
    points.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        points.append(fromTableCoordinates(rows.at(i), m_rotation, m_flipped, polar));
        if (isBeyondRange(points.last())) {
            result.heldRows.append(i);
        }
    }
    m_resetting = true;
    beginResetModel();
    {
        // Each point would be a change of its own, and so a step of its own to undo; the
        // region announces the whole paste once below.
        const QSignalBlocker quiet(m_region.data());
        resetControls();
        result.fits = fillControls(points, &result);
        if (result.fits) {
            keepSections(sectionsBefore);
        } else {
            m_region->setContent(before, QStringList());
        }
    }
    endResetModel();
    m_resetting = false;
    if (!result.fits) {
        // The region took the rows back; what they held says nothing of the region now.
        result.heldRows.clear();
        result.centreRows.clear();
        result.droppedRows.clear();
        return result;
    }
    const QVector<QPoint> sectionsAfter = sectionsOf(*m_region);
    result.sectionsBefore = sectionsBefore.size();
    for (int i = 0; i < sectionsBefore.size(); ++i) {
        if (i >= sectionsAfter.size() || sectionsAfter.at(i) != sectionsBefore.at(i)) {
            ++result.sectionsMoved;
        }
    }
    // A table pasted back as it was copied is no change: no step to undo, nothing to save.
    if (m_region->content() != before) {
        m_region->beginUpdate();
        m_region->endUpdate();
    }
    return result;
}

void ControlsTableModel::keepSections(const QVector<QPoint>& sections)
{
    // The reset that the replacement begins with held every boundary at the bare centre; the
    // new outline takes the old boundaries back, moved only where they no longer fit it.
    m_region->fitSections(sections);
}

bool ControlsTableModel::fillControls(const QVector<QPointF>& points, Replacement* result)
{
    if (extraRow() < 0) {
        return fillRowByRow(points, &result->limit);
    }
    // A polygon: every point goes through its centre entry, all of them at once, since one by
    // one each would copy the list that the ones before made.
    if (points.size() > rowLimit()) {
        result->limit = rowLimit();
        return false;
    }
    result->centreRows = m_region->appendVertices(points);
    // Only the points off the centre are the polygon's: a text without the centre row may hold
    // one point more than the rows the table shows for them.
    const int added = points.size() - result->centreRows.size();
    if (added > m_pointLimit) {
        result->limit = m_pointLimit;
        result->tooManyPoints = true;
        result->points = added;
        return false;
    }
    if (!result->centreRows.isEmpty() && result->centreRows.last() == points.size() - 1) {
        result->centreRows.removeLast();
    }
    return true;
}

bool ControlsTableModel::fillRowByRow(const QVector<QPointF>& points, int* limit)
{
    for (int i = 0; i < points.size(); ++i) {
        const int extra = extraRow();
        if (extra >= 0) {
            addControl(extra, points.at(i));
        } else if (i < controlCount()) {
            moveControl(i, points.at(i));
        } else {
            *limit = controlCount();
            return false;
        }
    }
    return true;
}

bool ControlsTableModel::isBeyondRange(const QPointF& point) const
{
    // As the region places a written point: in whole millimetres, cut to its grid, then held
    // within its range.
    const qint64 step = roundToInt(m_region->rangeResolution());
    const qint64 range = roundToInt(m_region->maxRange());
    if (step <= 0) {
        return false;
    }
    const auto beyond = [step, range](double value) {
        return qAbs(qint64(roundToInt(value)) / step * step) > range ||
               std::abs(value) > double(std::numeric_limits<int>::max());
    };
    return beyond(point.x()) || beyond(point.y());
}

int ControlsTableModel::extraRow() const
{
    const int rows = controlCount();
    for (int row = 0; row < rows; ++row) {
        if (m_region->isExtraVertex(row)) {
            return row;
        }
    }
    return -1;
}

void ControlsTableModel::addControl(int extraRow, const QPointF& point)
{
    moveControl(extraRow, point);
}

void ControlsTableModel::removeControl(int row)
{
    if (m_region) {
        m_region->removeVertex(row);
    }
}

int ControlsTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_region ? 0 : controlCount();
}

int ControlsTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

int ControlsTableModel::controlCount() const
{
    return m_region->vertexCount();
}

QPointF ControlsTableModel::controlAt(int row) const
{
    return m_region->vertexAt(row);
}

void ControlsTableModel::moveControl(int row, const QPointF& point)
{
    m_region->moveVertex(row, point);
}

void ControlsTableModel::typeControl(int row, int column, const QPointF& point)
{
    auto* region = qobject_cast<RegionObject*>(m_region.data());
    bool alongY = false;
    const bool rectangle = region && region->regionType() && !region->isDependencyType() &&
                           (region->typeValue() & 0xF) == RegionType::RectangleType &&
                           region->points().size() == 4;
    if (!rectangle || !columnAxis(column, tableValues(row), &alongY)) {
        m_typed.clear();
        moveControl(row, point);
        return;
    }
    const QPoint corner = roundPoint(point);
    // Each corner holds two values: the last few typed are all that can matter.
    constexpr int kRemembered = 16;
    if (m_typed.size() >= kRemembered) {
        m_typed.removeFirst();
    }
    m_typed.append({row, alongY, alongY ? corner.y() : corner.x()});
    const QVector<QPoint> corners =
        RegionRectangleType::placeTypedCorners(region->points(), m_typed);
    m_writing = true;
    region->setCorners(corners);
    m_writing = false;
}

bool ControlsTableModel::columnAxis(int column, const QPointF& values, bool* alongY) const
{
    if (m_coordinateType != CartesianCoordinate) {
        return false;
    }
    // A unit step along the column, seen in the region's own frame.
    QPointF stepped = values;
    if (column == FirstColumn) {
        stepped.rx() += 1.0;
    } else {
        stepped.ry() += 1.0;
    }
    const QPointF step = fromTableCoordinates(stepped, m_rotation, m_flipped, false) -
                         fromTableCoordinates(values, m_rotation, m_flipped, false);
    constexpr double kAligned = 1e-9;
    if (std::abs(step.y()) < kAligned) {
        *alongY = false;
        return true;
    }
    if (std::abs(step.x()) < kAligned) {
        *alongY = true;
        return true;
    }
    return false;
}

void ControlsTableModel::resetControls()
{
    m_region->resetPoints();
}

QVariant ControlsTableModel::labelAt(int row) const
{
    // The polygon's centre entry: writing a point into it adds a point.
    return m_region->isExtraVertex(row) ? QStringLiteral("+") : QString::number(row + 1);
}

QPointF ControlsTableModel::tableValues(int row) const
{
    return toTableCoordinates(controlAt(row), m_rotation, m_flipped,
                              m_coordinateType == PolarCoordinate);
}

QVariant ControlsTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_region || index.row() < 0 || index.row() >= rowCount() ||
        index.column() < 0 || index.column() >= ColumnCount) {
        return QVariant();
    }
    const int column = index.column();
    switch (role) {
        case Qt::TextAlignmentRole:
            return column == LabelColumn ? int(Qt::AlignCenter)
                                         : int(Qt::AlignRight | Qt::AlignVCenter);
        case Qt::DisplayRole: {
            if (column == LabelColumn) {
                return labelAt(index.row());
            }
            const QPointF values = tableValues(index.row());
            if (column == FirstColumn) {
                return roundedTableValue(values.x());
            }
            // The angle keeps its decimals: a degree is 17 mm at a metre.
            return m_coordinateType == PolarCoordinate ? QVariant(values.y())
                                                       : QVariant(roundedTableValue(values.y()));
        }
        case Qt::EditRole: {
            if (column == LabelColumn) {
                return QVariant();
            }
            const QPointF values = tableValues(index.row());
            return column == FirstColumn ? values.x() : values.y();
        }
        default:
            return QVariant();
    }
}

QVariant ControlsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal) {
        return QVariant();
    }
    const bool polar = m_coordinateType == PolarCoordinate;
    // The table's frame is the plot's, not the sensor's own: a point typed to lie ahead of the
    // sensor goes into Y (or 90 degrees), not into X.
    if (role == Qt::ToolTipRole) {
        switch (section) {
            case FirstColumn:
                return polar ? tr("R: millimetres from the sensor.")
                             : tr("X: millimetres to the right of the sensor (to its left when "
                                  "negative), as the plot's horizontal ruler counts them. The "
                                  "plot's rotation and mirror apply.");
            case SecondColumn:
                return polar ? tr("Th: degrees counter-clockwise from the right of the sensor: 0 "
                                  "to its right, 90 ahead, 180 to its left, 270 or -90 behind. "
                                  "The plot's rotation and mirror apply.")
                             : tr("Y: millimetres ahead of the sensor (behind it when negative), "
                                  "as the plot's vertical ruler counts them. The plot's rotation "
                                  "and mirror apply.");
            default:
                return QVariant();
        }
    }
    if (role != Qt::DisplayRole) {
        return QVariant();
    }
    switch (section) {
        case LabelColumn:
            return tr("Pt");
        case FirstColumn:
            return polar ? tr("R [mm]") : tr("X [mm]");
        case SecondColumn:
            return polar ? tr("Th [deg]") : tr("Y [mm]");
        default:
            return QVariant();
    }
}

Qt::ItemFlags ControlsTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || !m_region) {
        return Qt::ItemIsSelectable;
    }
    const Qt::ItemFlags plain = QAbstractTableModel::flags(index);
    if (index.column() == LabelColumn) {
        return plain;
    }
    // A dependent region's point keeps its direction from the master: only the forward
    // distance (Y), or the distance (R), is the region's own.
    if (m_region->isDependencyType()) {
        const int own = m_coordinateType == CartesianCoordinate ? SecondColumn : FirstColumn;
        if (index.column() != own) {
            return plain;
        }
    }
    return plain | Qt::ItemIsEditable;
}

bool ControlsTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() ||
        (index.column() != FirstColumn && index.column() != SecondColumn) || !m_region ||
        index.row() >= rowCount()) {
        return false;
    }
    const int row = index.row();
    const int column = index.column();
    double number = 0.0;
    if (!toTableNumber(value, &number)) {
        return false;
    }
    QPointF values = tableValues(row);
    if (column == FirstColumn) {
        values.setX(number);
    } else {
        values.setY(number);
    }
    const bool polar = m_coordinateType == PolarCoordinate;
    typeControl(row, column, fromTableCoordinates(values, m_rotation, m_flipped, polar));
    // The region's change has reset the table already; its rule may also have removed the row.
    if (row < rowCount()) {
        const QModelIndex changed = this->index(row, column);
        emit dataChanged(changed, changed);
    }
    return true;
}
