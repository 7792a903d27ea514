#ifndef TEACHINGMETHOD_H
#define TEACHINGMETHOD_H

#include <QPointF>
#include <QPointer>
#include <QVector>
#include <QWidget>

#include "editor/methodstrategy.h"
#include "editor/teachingsample.h"

class QLabel;
class QSpinBox;

/// A way of pulling a scan's clipped points towards the sensor; the widget is its settings
/// page, a spin box with its unit.
class TeachingMethod : public QWidget, public MethodStrategy
{
    Q_OBJECT

public:
    explicit TeachingMethod(QWidget* parent = nullptr);

    QWidget* page() override { return this; }
    /// One point per sample, in the same order; `angularStep` in radians.
    virtual QVector<QPointF> apply(const TeachingSamples& samples, double angularStep) const = 0;
    /// Adapts the page's limits to the sensor's maximum range in millimetres.
    virtual void setMaximumRange(double range) = 0;

    int value() const;
    QSpinBox* spinBox() const;

protected:
    void buildPage(int maximum);
    virtual QString unit() const = 0;
    void changeEvent(QEvent* event) override;

private:
    QPointer<QSpinBox> m_value;
    QPointer<QLabel> m_unit;
};

#endif
