#include "areas/abstractareatablemodel.h"

#include <QFontMetrics>

const char* const AbstractAreaTableModel::kMimeType = "application/areas.list";

namespace {

// The label cell is as wide as three capital letters of its font.
const QString kLabelSample = QStringLiteral("AAA");

}  // namespace

AbstractAreaTableModel::AbstractAreaTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{}

void AbstractAreaTableModel::announceData(const QModelIndex& topLeft,
                                          const QModelIndex& bottomRight, const QVector<int>& roles)
{
    emit dataChanged(topLeft, bottomRight, roles);
    // A new picture alone changes nothing the project cares about.
    if (topLeft.column() == LabelColumn || topLeft.column() == StateColumn) {
        emit AreaChanged();
    }
}

QSize AbstractAreaTableModel::labelSizeHint() const
{
    return QFontMetrics(m_labelFieldFont).size(Qt::TextSingleLine, kLabelSample);
}

QVariant AbstractAreaTableModel::data(const QModelIndex& index, int role) const
{
    if (role == OrientationRole) {
        return int(Qt::Vertical);
    }
    if (!index.isValid() || index.model() != this) {
        return QVariant();
    }
    const int row = index.row();
    if (role == Qt::ToolTipRole) {
        if (hasAreaError(row)) {
            return tr("Area has error");
        }
        return isAreaChanged(row) ? tr("Area is changed") : QString();
    }
    switch (index.column()) {
        case LabelColumn:
            if (role == Qt::FontRole) {
                return m_labelFieldFont;
            }
            if (role == Qt::TextAlignmentRole) {
                return int(Qt::AlignHCenter | Qt::AlignVCenter);
            }
            if (role == Qt::SizeHintRole) {
                return labelSizeHint();
            }
            break;
        case StateColumn:
            if (role == Qt::BackgroundRole) {
                if (hasAreaError(row)) {
                    return m_errorColor;
                }
                return isAreaChanged(row) ? m_dirtyColor : m_cleanColor;
            }
            if (role == Qt::SizeHintRole) {
                return QSize(m_stateFieldWidth, m_stateFieldWidth);
            }
            break;
        case PreviewColumn:
            if (role == Qt::SizeHintRole) {
                return QSize(m_previewFieldWidth, m_previewFieldWidth);
            }
            break;
        default:
            break;
    }
    return QVariant();
}

QVariant AbstractAreaTableModel::headerData(int section, Qt::Orientation orientation,
                                            int role) const
{
    if (role == Qt::SizeHintRole) {
        if (orientation == Qt::Horizontal) {
            return QSize(m_previewFieldWidth, m_previewFieldWidth);
        }
        switch (section) {
            case LabelColumn:
                return labelSizeHint();
            case StateColumn:
                return QSize(m_stateFieldWidth, m_stateFieldWidth);
            case PreviewColumn:
                return QSize(m_previewFieldWidth, m_previewFieldWidth);
            default:
                break;
        }
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags AbstractAreaTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) {
        // Areas are dropped between rows, never onto one.
        return Qt::ItemIsDropEnabled;
    }
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    if (isAreaEditable(index.row())) {
        result |= Qt::ItemIsDragEnabled;
    }
    return result;
}

void AbstractAreaTableModel::announceColumn(int column, const QVector<int>& roles)
{
    if (rowCount() > 0) {
        announceData(index(0, column), index(rowCount() - 1, column), roles);
    }
}

void AbstractAreaTableModel::announceAllRows()
{
    if (rowCount() > 0) {
        emit actionStateChanged(index(0, 0), index(rowCount() - 1, 0));
    }
}

void AbstractAreaTableModel::announceRow(int row)
{
    emit actionStateChanged(index(row, 0), index(row, 0));
}

void AbstractAreaTableModel::setErrorColor(const QColor& color)
{
    if (m_errorColor == color) {
        return;
    }
    m_errorColor = color;
    announceColumn(StateColumn, {Qt::BackgroundRole});
    emit errorColorChanged(color);
}

void AbstractAreaTableModel::setDirtyColor(const QColor& color)
{
    if (m_dirtyColor == color) {
        return;
    }
    m_dirtyColor = color;
    announceColumn(StateColumn, {Qt::BackgroundRole});
    emit dirtyColorChanged(color);
}

void AbstractAreaTableModel::setCleanColor(const QColor& color)
{
    if (m_cleanColor == color) {
        return;
    }
    m_cleanColor = color;
    announceColumn(StateColumn, {Qt::BackgroundRole});
    emit cleanColorChanged(color);
}

void AbstractAreaTableModel::setLabelFieldFont(const QFont& font)
{
    if (m_labelFieldFont == font) {
        return;
    }
    m_labelFieldFont = font;
    announceColumn(LabelColumn, {Qt::FontRole, Qt::SizeHintRole});
    emit labelFieldFontChanged(font);
}

void AbstractAreaTableModel::setStateFieldWidth(int value)
{
    if (m_stateFieldWidth == value) {
        return;
    }
    m_stateFieldWidth = value;
    announceColumn(StateColumn, {Qt::SizeHintRole});
    emit stateFieldWidthChanged(value);
}

void AbstractAreaTableModel::setPreviewFieldWidth(int value)
{
    if (m_previewFieldWidth == value) {
        return;
    }
    m_previewFieldWidth = value;
    announceColumn(PreviewColumn, {Qt::SizeHintRole});
    emit previewFieldWidthChanged(value);
}

void AbstractAreaTableModel::setMaxUndoSize(int value)
{
    if (m_maxUndoSize != value) {
        m_maxUndoSize = value;
    }
}

void AbstractAreaTableModel::setFieldOfView(const QPainterPath& field)
{
    if (m_fieldOfView != field) {
        m_fieldOfView = field;
    }
}

void AbstractAreaTableModel::setMinRange(double range)
{
    if (m_minRange != range) {
        m_minRange = range;
    }
}

void AbstractAreaTableModel::setMaxRange(double range)
{
    if (m_maxRange != range) {
        m_maxRange = range;
    }
}

void AbstractAreaTableModel::setRangeResolution(double range)
{
    if (range > 0 && m_rangeResolution != range) {
        m_rangeResolution = range;
    }
}

void AbstractAreaTableModel::setSupportsDetached(bool state)
{
    if (m_supportsDetached != state) {
        m_supportsDetached = state;
    }
}
