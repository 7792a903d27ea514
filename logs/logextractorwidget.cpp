#include "logs/logextractorwidget.h"

LogExtractorWidget::LogExtractorWidget(QWidget* parent)
    : SkarnelPlugin(parent)
{}

QString LogExtractorWidget::title() const
{
    return tr("Log Extraction");
}
