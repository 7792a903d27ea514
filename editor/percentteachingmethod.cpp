#include "editor/percentteachingmethod.h"

#include "editor/teachingpipeline.h"

PercentTeachingMethod::PercentTeachingMethod(QWidget* parent)
    : TeachingMethod(parent)
{
    buildPage(100);
}

QString PercentTeachingMethod::key() const
{
    return QStringLiteral("percent_offset");
}

QString PercentTeachingMethod::title() const
{
    return tr("Percent Offset");
}

QString PercentTeachingMethod::unit() const
{
    return tr("[%]");
}

QVector<QPointF> PercentTeachingMethod::apply(const TeachingSamples& samples,
                                              double angularStep) const
{
    Q_UNUSED(angularStep)
    return percentSamples(samples, value());
}

void PercentTeachingMethod::setMaximumRange(double range)
{
    Q_UNUSED(range)
}
