#include "editor/erosionteachingmethod.h"

#include <QSpinBox>

#include "areas/regiongeometry.h"
#include "editor/teachingpipeline.h"

ErosionTeachingMethod::ErosionTeachingMethod(QWidget* parent)
    : TeachingMethod(parent)
{
    buildPage(99);
}

QString ErosionTeachingMethod::key() const
{
    return QStringLiteral("erosion");
}

QString ErosionTeachingMethod::title() const
{
    return tr("Erosion");
}

QString ErosionTeachingMethod::unit() const
{
    return tr("[mm]");
}

QVector<QPointF> ErosionTeachingMethod::apply(const TeachingSamples& samples,
                                              double angularStep) const
{
    return erodeSamples(samples, value(), angularStep);
}

void ErosionTeachingMethod::setMaximumRange(double range)
{
    spinBox()->setRange(0, truncateToInt(range));
}
