#ifndef TEACHINGMETHODWIDGET_H
#define TEACHINGMETHODWIDGET_H

#include "editor/methodchooserwidget.h"
#include "editor/teachingsample.h"

/// The chooser of the teaching method: fixed offset, erosion, percent offset.
class TeachingMethodWidget : public MethodChooserWidget
{
    Q_OBJECT

public:
    explicit TeachingMethodWidget(QWidget* parent = nullptr);

    /// The selected method's result; the clipped points unchanged when settings left none.
    QVector<QPointF> apply(const TeachingSamples& samples, double angularStep) const;

public slots:
    void setMaximumRange(double range);
};

#endif
