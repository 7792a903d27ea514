#ifndef VIEWLAYERTABLEMODEL_H
#define VIEWLAYERTABLEMODEL_H

#include <QAbstractTableModel>
#include <QPointer>
#include <QVector>

#include "areas/areatablemodel.h"

/// The rows of the area table as layers: a check box that shows or hides the layer, the
/// area's number and the picture of the area as the sensor holds it. The check boxes are the
/// panel's own; they reach nothing of the areas.
class ViewLayerTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        CheckBoxColumn = 0,
        AreaNumberColumn = 1,
        AreaImageColumn = 2,
        ColumnCount = 3
    };
    Q_ENUM(Column)

    explicit ViewLayerTableModel(QObject* parent = nullptr);

    AreaTableModel* areaModel() const { return m_areaModel; }
    /// Follows the table's rows from now on; the check boxes all start checked.
    void setAreaModel(AreaTableModel* model);
    /// The rows whose check box is off.
    QVector<int> hiddenRows() const { return m_hiddenRows; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    /// Only the check boxes; announced through `checkBoxToggled`, not as a data change, so
    /// that toggling a layer is not taken for a change of the areas.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void checkBoxToggled(int row, bool state);

private slots:
    void areaDataChanged();
    void areaAboutToBeReset();
    void areaReset();

private:
    void connectAreaModel();

    QPointer<AreaTableModel> m_areaModel;
    QVector<int> m_hiddenRows;
    int m_checkBoxSize = 20;
    int m_numberSize = 80;
    /// A reset of the area table announced and not yet ended.
    bool m_resetting = false;
};

#endif
