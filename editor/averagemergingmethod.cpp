#include "editor/averagemergingmethod.h"

#include <QHBoxLayout>

#include "editor/teachingpipeline.h"

AverageMergingMethod::AverageMergingMethod(QWidget* parent)
    : MergingMethod(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

QString AverageMergingMethod::key() const
{
    return QStringLiteral("average");
}

QString AverageMergingMethod::title() const
{
    return tr("Average");
}

QVector<QPointF> AverageMergingMethod::merge(const QVector<QPointF>& previous,
                                             const QVector<QPointF>& current) const
{
    return mergeAverage(previous, current, minimumRange(), maximumRange());
}
