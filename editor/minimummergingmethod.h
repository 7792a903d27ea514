#ifndef MINIMUMMERGINGMETHOD_H
#define MINIMUMMERGINGMETHOD_H

#include "editor/mergingmethod.h"

/// Keeps the nearer point of every step over all scans.
class MinimumMergingMethod : public MergingMethod
{
    Q_OBJECT

public:
    explicit MinimumMergingMethod(QWidget* parent = nullptr);

    QString key() const override;
    QString title() const override;
    QVector<QPointF> merge(const QVector<QPointF>& previous,
                           const QVector<QPointF>& current) const override;
};

#endif
