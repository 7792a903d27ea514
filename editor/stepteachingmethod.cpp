#include "editor/stepteachingmethod.h"

#include <QSpinBox>

#include "areas/regiongeometry.h"
#include "editor/teachingpipeline.h"

StepTeachingMethod::StepTeachingMethod(QWidget* parent)
    : TeachingMethod(parent)
{
    buildPage(99);
}

QString StepTeachingMethod::key() const
{
    return QStringLiteral("fixed_offset");
}

QString StepTeachingMethod::title() const
{
    return tr("Fixed Offset");
}

QString StepTeachingMethod::unit() const
{
    return tr("[mm]");
}

QVector<QPointF> StepTeachingMethod::apply(const TeachingSamples& samples, double angularStep) const
{
    Q_UNUSED(angularStep)
    return offsetSamples(samples, value());
}

void StepTeachingMethod::setMaximumRange(double range)
{
    spinBox()->setRange(0, truncateToInt(range));
}
