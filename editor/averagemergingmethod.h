#ifndef AVERAGEMERGINGMETHOD_H
#define AVERAGEMERGINGMETHOD_H

#include "editor/mergingmethod.h"

/// A running midpoint in which the newest scan always weighs one half.
class AverageMergingMethod : public MergingMethod
{
    Q_OBJECT

public:
    explicit AverageMergingMethod(QWidget* parent = nullptr);

    QString key() const override;
    QString title() const override;
    QVector<QPointF> merge(const QVector<QPointF>& previous,
                           const QVector<QPointF>& current) const override;
};

#endif
