#include "panels/simulationdialog.h"

SimulationDialog::SimulationDialog(QWidget* parent)
    : SkarnelPlugin(parent)
{}

QString SimulationDialog::title() const
{
    return tr("I/O Simulation");
}
