#ifndef SLAVETABLEVIEW_H
#define SLAVETABLEVIEW_H

#include <QTableView>

/// The table that shows the slave address list.
class SlaveTableView : public QTableView
{
    Q_OBJECT

public:
    explicit SlaveTableView(QWidget* parent = nullptr);
};

#endif
