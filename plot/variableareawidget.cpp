#include "plot/variableareawidget.h"

#include <QLabel>

#include "plot/fixedsizetext.h"
#include "ui_variableareawidget.h"

VariableAreaWidget::VariableAreaWidget(QWidget* parent)
    : QWidget(parent)
    , m_form(new Ui::VariableAreaWidget)
{
    m_form->setupUi(this);
    // Opaque, so that a new number repaints the number alone and not the group box around
    // it, frame and title, 40 times a second.
    for (QLabel* label : {m_form->stepValueLabel, m_form->distanceValueLabel,
                          m_form->intensityValueLabel, m_form->positionValueLabel}) {
        label->setAutoFillBackground(true);
    }
    connect(this, &VariableAreaWidget::stepNumberChanged, this,
            [this](int value) { showValue(m_form->stepValueLabel, value); });
    connect(this, &VariableAreaWidget::distanceChanged, this,
            [this](long value) { showValue(m_form->distanceValueLabel, value); });
    connect(this, &VariableAreaWidget::intensityChanged, this,
            [this](long value) { showValue(m_form->intensityValueLabel, value); });
    connect(this, &VariableAreaWidget::positionChanged, this,
            [this](long value) { showValue(m_form->positionValueLabel, value); });
}

// The values change with nearly every reply, 40 times a second.
void VariableAreaWidget::showValue(QLabel* label, long value)
{
    showTextInFixedSize(label, QString::number(value));
}

void VariableAreaWidget::releaseValueSizes()
{
    for (QLabel* label : {m_form->stepValueLabel, m_form->distanceValueLabel,
                          m_form->intensityValueLabel, m_form->positionValueLabel}) {
        releaseFixedTextSize(label);
    }
}

VariableAreaWidget::~VariableAreaWidget()
{
    delete m_form;
}

void VariableAreaWidget::setStepNumber(int stepNumber)
{
    if (m_stepNumber == stepNumber) {
        return;
    }
    m_stepNumber = stepNumber;
    emit stepNumberChanged(stepNumber);
}

void VariableAreaWidget::setDistance(long distance)
{
    if (m_distance == distance) {
        return;
    }
    m_distance = distance;
    emit distanceChanged(distance);
}

void VariableAreaWidget::setIntensity(long intensity)
{
    if (m_intensity == intensity) {
        return;
    }
    m_intensity = intensity;
    emit intensityChanged(intensity);
}

void VariableAreaWidget::setPosition(long position)
{
    if (m_position == position) {
        return;
    }
    m_position = position;
    emit positionChanged(position);
}

void VariableAreaWidget::clear()
{
    setStepNumber(0);
    setDistance(0);
    setIntensity(0);
    setPosition(0);
}

void VariableAreaWidget::setParameter(const VariableAreaResponse& response)
{
    if (!response.present) {
        clear();
        return;
    }
    setStepNumber(response.stepNumber);
    setDistance(response.distance);
    setIntensity(response.intensity);
    setPosition(response.linePosition);
}

void VariableAreaWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && m_form) {
        m_form->retranslateUi(this);
    }
    if ((event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) && m_form) {
        releaseValueSizes();
    }
}
