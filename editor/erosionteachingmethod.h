#ifndef EROSIONTEACHINGMETHOD_H
#define EROSIONTEACHINGMETHOD_H

#include "editor/teachingmethod.h"

/// Rolls a disc of the chosen radius along the scan: the outline keeps that much room to whatever
/// the sensor saw.
class ErosionTeachingMethod : public TeachingMethod
{
    Q_OBJECT

public:
    explicit ErosionTeachingMethod(QWidget* parent = nullptr);

    QString key() const override;
    QString title() const override;
    QVector<QPointF> apply(const TeachingSamples& samples, double angularStep) const override;
    void setMaximumRange(double range) override;

protected:
    QString unit() const override;
};

#endif
