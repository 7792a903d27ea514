#include "editor/nonemergingmethod.h"

NoneMergingMethod::NoneMergingMethod(QWidget* parent)
    : MergingMethod(parent)
{}

QString NoneMergingMethod::key() const
{
    return QStringLiteral("none");
}

QString NoneMergingMethod::title() const
{
    return tr("None");
}

QVector<QPointF> NoneMergingMethod::merge(const QVector<QPointF>& previous,
                                          const QVector<QPointF>& current) const
{
    Q_UNUSED(previous)
    return current;
}
