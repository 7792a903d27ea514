#include "logs/logplayerwidget.h"

LogPlayerWidget::LogPlayerWidget(QWidget* parent)
    : SkarnelPlugin(parent)
{}

QString LogPlayerWidget::title() const
{
    return tr("Log Player");
}

void LogPlayerWidget::closeLog()
{
    if (!m_logOpen) {
        return;
    }
    m_logOpen = false;
    m_logModel.clear();
    emit measurementStopped();
}

void LogPlayerWidget::stop()
{
    closeLog();
}
