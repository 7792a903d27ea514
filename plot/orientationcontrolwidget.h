#ifndef ORIENTATIONCONTROLWIDGET_H
#define ORIENTATIONCONTROLWIDGET_H

#include <QWidget>

namespace Ui {
class OrientationControlWidget;
}

/// The small popup in which the user turns (dial and spin box, degrees) and mirrors the plot
/// canvas. It holds no orientation beyond what its controls show; the plot panel fills it each
/// time it opens it and applies what it reports.
class OrientationControlWidget : public QWidget
{
    Q_OBJECT

public:
    explicit OrientationControlWidget(QWidget* parent = nullptr);
    ~OrientationControlWidget() override;

    double sensorRotation() const;
    bool isSensorFlipped() const;

public slots:
    /// Shows the rotation on both controls and reports it, even when it did not change.
    void setSensorRotation(double rotation);
    /// Shows the flip and reports it, even when it did not change.
    void setSensorFlipped(bool state);

signals:
    void sensorRotationChanged(double value);
    void sensorFlipped(bool state);

protected:
    void changeEvent(QEvent* event) override;

private:
    Ui::OrientationControlWidget* m_form = nullptr;
};

#endif
