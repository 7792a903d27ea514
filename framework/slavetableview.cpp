#include "framework/slavetableview.h"

SlaveTableView::SlaveTableView(QWidget* parent)
    : QTableView(parent)
{}
