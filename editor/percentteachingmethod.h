#ifndef PERCENTTEACHINGMETHOD_H
#define PERCENTTEACHINGMETHOD_H

#include "editor/teachingmethod.h"

/// Cuts the distance of every point inside the region by the chosen share.
class PercentTeachingMethod : public TeachingMethod
{
    Q_OBJECT

public:
    explicit PercentTeachingMethod(QWidget* parent = nullptr);

    QString key() const override;
    QString title() const override;
    QVector<QPointF> apply(const TeachingSamples& samples, double angularStep) const override;
    void setMaximumRange(double range) override;

protected:
    QString unit() const override;
};

#endif
