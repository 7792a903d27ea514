#ifndef MERGINGMETHODWIDGET_H
#define MERGINGMETHODWIDGET_H

#include <QPointF>
#include <QVector>

#include "editor/methodchooserwidget.h"

/// The chooser of the merging method: average, minimum, none.
class MergingMethodWidget : public MethodChooserWidget
{
    Q_OBJECT

public:
    explicit MergingMethodWidget(QWidget* parent = nullptr);

    /// The selected method's result; the current points when settings left none.
    QVector<QPointF> merge(const QVector<QPointF>& previous, const QVector<QPointF>& current) const;

public slots:
    void setMaximumRange(double range);
    void setMinimumRange(double range);
};

#endif
