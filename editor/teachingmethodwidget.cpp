#include "editor/teachingmethodwidget.h"

#include "editor/erosionteachingmethod.h"
#include "editor/percentteachingmethod.h"
#include "editor/stepteachingmethod.h"
#include "editor/teachingpipeline.h"

TeachingMethodWidget::TeachingMethodWidget(QWidget* parent)
    : MethodChooserWidget(parent)
{
    addStrategy(new StepTeachingMethod(this));
    addStrategy(new ErosionTeachingMethod(this));
    addStrategy(new PercentTeachingMethod(this));
    fillChooser();
}

QVector<QPointF> TeachingMethodWidget::apply(const TeachingSamples& samples,
                                             double angularStep) const
{
    const auto* method = dynamic_cast<const TeachingMethod*>(currentStrategy());
    return method ? method->apply(samples, angularStep) : samplePoints(samples);
}

void TeachingMethodWidget::setMaximumRange(double range)
{
    for (MethodStrategy* strategy : strategies()) {
        static_cast<TeachingMethod*>(strategy)->setMaximumRange(range);
    }
}
