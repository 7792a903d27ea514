#include "panels/masterslaveiowidget.h"

MasterSlaveIOWidget::MasterSlaveIOWidget(QWidget* parent)
    : SkarnelPlugin(parent)
{}

QString MasterSlaveIOWidget::title() const
{
    return tr("Master Slave I/O");
}
