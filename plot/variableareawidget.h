#ifndef VARIABLEAREAWIDGET_H
#define VARIABLEAREAWIDGET_H

#include <QWidget>

#include "framework/pacedrefresh.h"
#include "sensor/variablearearesponse.h"

class QLabel;

namespace Ui {
class VariableAreaWidget;
}

/// The variable area's tracked point as numbers: its step, distance, intensity and the
/// position of the line across the field. Each value is signalled only when it changes; the
/// numbers shown follow at most once a refresh interval (none at first: at once).
class VariableAreaWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int stepNumber READ stepNumber WRITE setStepNumber NOTIFY stepNumberChanged)
    Q_PROPERTY(long distance READ distance WRITE setDistance NOTIFY distanceChanged)
    Q_PROPERTY(long intensity READ intensity WRITE setIntensity NOTIFY intensityChanged)
    Q_PROPERTY(long position READ position WRITE setPosition NOTIFY positionChanged)

public:
    explicit VariableAreaWidget(QWidget* parent = nullptr);
    ~VariableAreaWidget() override;

    int stepNumber() const { return m_stepNumber; }
    long distance() const { return m_distance; }
    long intensity() const { return m_intensity; }
    long position() const { return m_position; }
    /// The shortest time between two changes of the numbers shown, in milliseconds: numbers
    /// that change with every reply, 40 times a second, cannot be read at that pace.
    void setRefreshInterval(int milliseconds);

public slots:
    void setStepNumber(int stepNumber);
    void setDistance(long distance);
    void setIntensity(long intensity);
    void setPosition(long position);
    /// All four values to 0.
    void clear();
    /// The reply's values, or 0 for all of them when the reply carries none.
    void setParameter(const VariableAreaResponse& response);

signals:
    void stepNumberChanged(int stepNumber);
    void distanceChanged(long distance);
    void intensityChanged(long intensity);
    void positionChanged(long position);

protected:
    void changeEvent(QEvent* event) override;

private:
    /// Shows `value` in `label` without asking the window for a new layout, unless the label
    /// must grow for it.
    static void showValue(QLabel* label, long value);
    /// The four values as numbers.
    void showValues();
    /// A value changed: its number is shown in time, with the others of its reply.
    void valueChanged();
    void holdNumbers();
    void releaseNumbers();
    /// Lets the value labels take their natural size again (after a font or style change).
    void releaseValueSizes();

    Ui::VariableAreaWidget* m_form = nullptr;
    int m_stepNumber = 0;
    long m_distance = 0;
    long m_intensity = 0;
    long m_position = 0;
    // While a reply's values are set one by one, and whether one of them changed.
    bool m_holding = false;
    bool m_held = false;
    PacedRefresh m_refresh;
};

#endif
