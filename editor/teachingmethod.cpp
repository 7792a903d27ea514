#include "editor/teachingmethod.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

TeachingMethod::TeachingMethod(QWidget* parent)
    : QWidget(parent)
{}

void TeachingMethod::buildPage(int maximum)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_value = new QSpinBox(this);
    m_value->setRange(0, maximum);
    m_value->setValue(0);
    m_unit = new QLabel(unit(), this);
    layout->addWidget(m_value, 1);
    layout->addWidget(m_unit, 0);
}

QSpinBox* TeachingMethod::spinBox() const
{
    return m_value;
}

int TeachingMethod::value() const
{
    return m_value ? m_value->value() : 0;
}

void TeachingMethod::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange && m_unit) {
        m_unit->setText(unit());
    }
    QWidget::changeEvent(event);
}
