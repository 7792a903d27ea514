#ifndef AREAINPUTMAPLISTMODEL_H
#define AREAINPUTMAPLISTMODEL_H

#include <QAbstractListModel>

/// The area numbers offered for one input of the area input map, "Area 0" up to the last area.
class AreaInputMapListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int areaCount READ areaCount WRITE setAreaCount NOTIFY areaCountChanged)

public:
    explicit AreaInputMapListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    int areaCount() const { return m_areaCount; }

public slots:
    void setAreaCount(int areaCount);

signals:
    void areaCountChanged(int areaCount);

private:
    int m_areaCount = 0;
};

#endif
