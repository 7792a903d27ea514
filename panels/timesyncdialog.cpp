#include "panels/timesyncdialog.h"

TimeSyncDialog::TimeSyncDialog(QWidget* parent)
    : SkarnelPlugin(parent)
{}

QString TimeSyncDialog::title() const
{
    return tr("Time Synchronization");
}
