#include "plot/variableareawidget.h"

#include <QLabel>

#include "plot/fixedsizetext.h"
#include "ui_variableareawidget.h"

VariableAreaWidget::VariableAreaWidget(QWidget* parent)
    : QWidget(parent)
    , m_form(new Ui::VariableAreaWidget)
    , m_refresh([this] { showValues(); })
{
    m_form->setupUi(this);
    // Opaque, so that a new number repaints the number alone and not the group box around
    // it, frame and title.
    for (QLabel* label : {m_form->stepValueLabel, m_form->distanceValueLabel,
                          m_form->intensityValueLabel, m_form->positionValueLabel}) {
        label->setAutoFillBackground(true);
        // Only numbers: not looked through for markup with every change.
        label->setTextFormat(Qt::PlainText);
    }
}

void VariableAreaWidget::valueChanged()
{
    if (m_holding) {
        m_held = true;
    } else {
        m_refresh.changed();
    }
}

void VariableAreaWidget::holdNumbers()
{
    m_holding = true;
    m_held = false;
}

// A reply's four values are shown together: shown one by one, a reader would see the new step
// beside the old distance.
void VariableAreaWidget::releaseNumbers()
{
    m_holding = false;
    if (m_held) {
        m_refresh.changed();
    }
}

void VariableAreaWidget::setRefreshInterval(int milliseconds)
{
    m_refresh.setInterval(milliseconds);
}

void VariableAreaWidget::showValues()
{
    showValue(m_form->stepValueLabel, m_stepNumber);
    showValue(m_form->distanceValueLabel, m_distance);
    showValue(m_form->intensityValueLabel, m_intensity);
    showValue(m_form->positionValueLabel, m_position);
}

// The values change with nearly every reply.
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
    valueChanged();
}

void VariableAreaWidget::setDistance(long distance)
{
    if (m_distance == distance) {
        return;
    }
    m_distance = distance;
    emit distanceChanged(distance);
    valueChanged();
}

void VariableAreaWidget::setIntensity(long intensity)
{
    if (m_intensity == intensity) {
        return;
    }
    m_intensity = intensity;
    emit intensityChanged(intensity);
    valueChanged();
}

void VariableAreaWidget::setPosition(long position)
{
    if (m_position == position) {
        return;
    }
    m_position = position;
    emit positionChanged(position);
    valueChanged();
}

void VariableAreaWidget::clear()
{
    holdNumbers();
    setStepNumber(0);
    setDistance(0);
    setIntensity(0);
    setPosition(0);
    releaseNumbers();
}

void VariableAreaWidget::setParameter(const VariableAreaResponse& response)
{
    if (!response.present) {
        clear();
        return;
    }
    holdNumbers();
    setStepNumber(response.stepNumber);
    setDistance(response.distance);
    setIntensity(response.intensity);
    setPosition(response.linePosition);
    releaseNumbers();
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
