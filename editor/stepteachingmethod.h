#ifndef STEPTEACHINGMETHOD_H
#define STEPTEACHINGMETHOD_H

#include "editor/teachingmethod.h"

/// Moves every point inside the region the chosen distance towards the sensor.
class StepTeachingMethod : public TeachingMethod
{
    Q_OBJECT

public:
    explicit StepTeachingMethod(QWidget* parent = nullptr);

    QString key() const override;
    QString title() const override;
    QVector<QPointF> apply(const TeachingSamples& samples, double angularStep) const override;
    void setMaximumRange(double range) override;

protected:
    QString unit() const override;
};

#endif
