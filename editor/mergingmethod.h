#ifndef MERGINGMETHOD_H
#define MERGINGMETHOD_H

#include <QPointF>
#include <QVector>
#include <QWidget>

#include "editor/methodstrategy.h"

/// A way of folding a scan's taught points into those of the earlier scans, within the range
/// the sensor measures; the widget is its (empty) settings page.
class MergingMethod : public QWidget, public MethodStrategy
{
    Q_OBJECT

public:
    explicit MergingMethod(QWidget* parent = nullptr);

    QWidget* page() override { return this; }
    /// A current scan of another length than the previous points replaces them.
    virtual QVector<QPointF> merge(const QVector<QPointF>& previous,
                                   const QVector<QPointF>& current) const = 0;

    double minimumRange() const { return m_minimumRange; }
    double maximumRange() const { return m_maximumRange; }
    void setMinimumRange(double range) { m_minimumRange = range; }
    void setMaximumRange(double range) { m_maximumRange = range; }

private:
    double m_minimumRange = 0.0;
    double m_maximumRange = 0.0;
};

#endif
