#include "logs/logrecorderwidget.h"

LogRecorderWidget::LogRecorderWidget(QWidget* parent)
    : SkarnelPlugin(parent)
{}

QString LogRecorderWidget::title() const
{
    return tr("Log Recorder");
}
