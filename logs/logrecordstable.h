#ifndef LOGRECORDSTABLE_H
#define LOGRECORDSTABLE_H

#include <QTableView>

/// The records table: whole rows, one at a time; reports the row that becomes current.
class LogRecordsTable : public QTableView
{
    Q_OBJECT

public:
    explicit LogRecordsTable(QWidget* parent = nullptr);

    /// High enough for five records, wide enough for every column whole.
    QSize minimumSizeHint() const override;
    /// As wide as its columns need.
    QSize sizeHint() const override;

signals:
    /// The current row of the model the table shows (a proxy row while a filter is on).
    void recordSelected(int position);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void changeEvent(QEvent* event) override;
};

#endif
