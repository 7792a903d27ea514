#ifndef TEACHINGPOINTSMODEL_H
#define TEACHINGPOINTSMODEL_H

#include <QAbstractListModel>
#include <QPoint>
#include <QPointer>

#include "plot/qgraphicsresizableitem.h"

/// The corners of the teaching region as the plot shows them, in the frame of the coordinates
/// table and the rulers (X to the right, Y ahead, mirrored and turned like the sensor on the
/// plot), in whole millimetres; an edit moves the corner back in the sensor's frame.
class TeachingPointsModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit TeachingPointsModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

public slots:
    /// Degrees.
    void setRotation(double rotation);
    void setIsFlipped(bool state);
    void setResizableItem(QGraphicsResizableItem* item);

private:
    QPoint shownPoint(int row) const;
    void itemShapeChanged();

    QPointer<QGraphicsResizableItem> m_item;
    double m_rotation = 0.0;
    bool m_flipped = false;
    bool m_updating = false;
};

#endif
