#include "plot/orientationcontrolwidget.h"

#include <QSignalBlocker>

#include "plot/plotgeometry.h"
#include "plot/plotresources.h"
#include "ui_orientationcontrolwidget.h"

OrientationControlWidget::OrientationControlWidget(QWidget* parent)
    : QWidget(parent)
{
    initPlotResources();
    m_form = new Ui::OrientationControlWidget;
    m_form->setupUi(this);

    connect(m_form->sensorRotationDial, &QDial::valueChanged, this,
            [this](int value) { setSensorRotation(value); });
    connect(m_form->sensorRotationSpin, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &OrientationControlWidget::setSensorRotation);
    connect(m_form->flipButton, &QToolButton::toggled, this,
            &OrientationControlWidget::setSensorFlipped);
}

OrientationControlWidget::~OrientationControlWidget()
{
    delete m_form;
}

double OrientationControlWidget::sensorRotation() const
{
    return m_form->sensorRotationSpin->value();
}

bool OrientationControlWidget::isSensorFlipped() const
{
    return m_form->flipButton->isChecked();
}

void OrientationControlWidget::setSensorRotation(double rotation)
{
    {
        const QSignalBlocker blocker(m_form->sensorRotationDial);
        m_form->sensorRotationDial->setValue(dialDegrees(rotation));
    }
    {
        const QSignalBlocker blocker(m_form->sensorRotationSpin);
        m_form->sensorRotationSpin->setValue(rotation);
    }
    emit sensorRotationChanged(rotation);
}

void OrientationControlWidget::setSensorFlipped(bool state)
{
    {
        const QSignalBlocker blocker(m_form->flipButton);
        m_form->flipButton->setChecked(state);
    }
    emit sensorFlipped(state);
}

void OrientationControlWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && m_form) {
        m_form->retranslateUi(this);
    }
}
