#ifndef NONEMERGINGMETHOD_H
#define NONEMERGINGMETHOD_H

#include "editor/mergingmethod.h"

/// Keeps the newest scan only.
class NoneMergingMethod : public MergingMethod
{
    Q_OBJECT

public:
    explicit NoneMergingMethod(QWidget* parent = nullptr);

    QString key() const override;
    QString title() const override;
    QVector<QPointF> merge(const QVector<QPointF>& previous,
                           const QVector<QPointF>& current) const override;
};

#endif
