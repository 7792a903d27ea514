#include "editor/mergingmethodwidget.h"

#include "editor/averagemergingmethod.h"
#include "editor/minimummergingmethod.h"
#include "editor/nonemergingmethod.h"

MergingMethodWidget::MergingMethodWidget(QWidget* parent)
    : MethodChooserWidget(parent)
{
    addStrategy(new AverageMergingMethod(this));
    addStrategy(new MinimumMergingMethod(this));
    addStrategy(new NoneMergingMethod(this));
    fillChooser();
}

QVector<QPointF> MergingMethodWidget::merge(const QVector<QPointF>& previous,
                                            const QVector<QPointF>& current) const
{
    const auto* method = dynamic_cast<const MergingMethod*>(currentStrategy());
    return method ? method->merge(previous, current) : current;
}

void MergingMethodWidget::setMaximumRange(double range)
{
    for (MethodStrategy* strategy : strategies()) {
        static_cast<MergingMethod*>(strategy)->setMaximumRange(range);
    }
}

void MergingMethodWidget::setMinimumRange(double range)
{
    for (MethodStrategy* strategy : strategies()) {
        static_cast<MergingMethod*>(strategy)->setMinimumRange(range);
    }
}
