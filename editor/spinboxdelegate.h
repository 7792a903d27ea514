#ifndef SPINBOXDELEGATE_H
#define SPINBOXDELEGATE_H

#include <QStyledItemDelegate>

#include "editor/controlstablemodel.h"

/// The cell editor of the coordinate tables: a spin box held to the region's range (its
/// diagonal for a distance) and to whole millimetres, the angle to four decimals.
class SpinBoxDelegate : public QStyledItemDelegate
{
    Q_OBJECT
    Q_PROPERTY(ControlsTableModel::CoordinateType coordinateType READ coordinateType WRITE
                   setCoordinateType NOTIFY coordinateTypeChanged)
    Q_PROPERTY(double minimum READ minimum WRITE setMinimum NOTIFY minimumChanged)
    Q_PROPERTY(double maximum READ maximum WRITE setMaximum NOTIFY maximumChanged)

public:
    explicit SpinBoxDelegate(QObject* parent = nullptr);

    ControlsTableModel::CoordinateType coordinateType() const { return m_coordinateType; }
    /// Kept for the region's minimum range; the editor's limits do not use it.
    double minimum() const { return m_minimum; }
    /// The region's maximum range in millimetres.
    double maximum() const { return m_maximum; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    /// Whole millimetres without the locale's digit groups (a comma would read as a field
    /// separator of the text form), angles to the editor's four decimals.
    QString displayText(const QVariant& value, const QLocale& locale) const override;

public slots:
    void setMinimum(double minimum);
    void setMaximum(double maximum);
    void setCoordinateType(ControlsTableModel::CoordinateType coordinateType);

signals:
    void minimumChanged(double minimum);
    void maximumChanged(double maximum);
    void coordinateTypeChanged(ControlsTableModel::CoordinateType coordinateType);

private:
    double m_minimum = 0.0;
    double m_maximum = 100.0;
    ControlsTableModel::CoordinateType m_coordinateType = ControlsTableModel::CartesianCoordinate;
};

#endif
