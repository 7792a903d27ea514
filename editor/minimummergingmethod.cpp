#include "editor/minimummergingmethod.h"

#include "editor/teachingpipeline.h"

MinimumMergingMethod::MinimumMergingMethod(QWidget* parent)
    : MergingMethod(parent)
{}

QString MinimumMergingMethod::key() const
{
    return QStringLiteral("minimum");
}

QString MinimumMergingMethod::title() const
{
    return tr("Minimum");
}

QVector<QPointF> MinimumMergingMethod::merge(const QVector<QPointF>& previous,
                                             const QVector<QPointF>& current) const
{
    return mergeMinimum(previous, current, minimumRange(), maximumRange());
}
