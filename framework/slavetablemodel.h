#ifndef SLAVETABLEMODEL_H
#define SLAVETABLEMODEL_H

#include <QAbstractTableModel>
#include <QStringList>

/// The slave addresses of a master sensor as a table: one row per address in the 12-digit
/// form, and an add row at the bottom while the list is not full.
class SlaveTableModel : public QAbstractTableModel
{
    Q_OBJECT
    Q_PROPERTY(int maximumCount READ maximumCount WRITE setMaximumCount NOTIFY maximumCountChanged)

public:
    enum Column
    {
        IPAddressColumn = 0,
        DeleteColumn = 1,
        ColumnCount = 2
    };
    Q_ENUM(Column)

    explicit SlaveTableModel(QObject* parent = nullptr);

    int maximumCount() const { return m_maximumCount; }
    QStringList localIps() const { return m_ips; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    /// Edit role only: an empty text removes an address, a text replaces it, or on the add
    /// row appends it.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    void maximumCountChanged(int maxCount);
    /// After every change of the rows or their data.
    void stateChanged();

public slots:
    /// A negative count is taken as 0.
    void setMaximumCount(int maxCount);
    void setLocalIps(QStringList ips);

private:
    bool isAddressRow(const QModelIndex& index) const;
    /// The addresses shown as such: while a new add row is announced after the one that took
    /// an address, that row still reads as the add row it was.
    int shownCount() const { return int(m_ips.size()) - (m_announcingAddRow ? 1 : 0); }
    bool removeAddress(int row);
    bool appendAddress(const QString& address);

    int m_maximumCount = 3;
    QStringList m_ips;
    bool m_announcingAddRow = false;
};

#endif
