#ifndef SIMULATIONDIALOG_H
#define SIMULATIONDIALOG_H

#include <QByteArray>
#include <QJSValue>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QVector>
#include <memory>

#include "framework/skarnelplugin.h"

class LEDButtonWidget;

namespace Ui {
class SimulationDialog;
}

/// Makes the sensor pretend: chosen input values in place of its real inputs, chosen outputs
/// (auxiliary ones included) in place of its detections, and a fault. The values are set with
/// LED buttons or with spin boxes that mirror them as binary numbers; Apply sends them as one
/// command. Hiding the panel switches every simulation off again.
class SimulationDialog : public SkarnelPlugin
{
    Q_OBJECT
    Q_PROPERTY(int inputCount READ inputCount WRITE setInputCount NOTIFY inputCountChanged)
    Q_PROPERTY(int outputCount READ outputCount WRITE setOutputCount NOTIFY outputCountChanged)
    Q_PROPERTY(int delay READ delay WRITE setDelay NOTIFY delayChanged)

public:
    explicit SimulationDialog(QWidget* parent = nullptr);
    ~SimulationDialog() override;

    QString title() const override;
    void setSensor(AreaSensor* sensor) override;

    int inputCount() const { return m_inputCount; }
    int outputCount() const { return m_outputCount; }
    /// Milliseconds between the checks that a simulated fault has reached the sensor.
    int delay() const { return m_delay; }
    /// Names separated by ";".
    QByteArray auxiliaryOutput() const { return m_auxiliaryOutput; }

public slots:
    /// Rebuilds the input buttons; a count beyond 31 is taken as 31.
    void setInputCount(int count);
    /// Rebuilds the output buttons; a count beyond 31 is taken as 31.
    void setOutputCount(int count);
    void setOutputColorModel(const QJsonArray& model);
    /// Takes the profile's "output_text" function, which labels the output buttons.
    void setOutputSettingsModel(const QJsonObject& model);
    QString getOutputText(int number);
    void setDelay(int delay);
    /// The auxiliary outputs get buttons only when the sensor can simulate them.
    void setAuxiliaryOutput(const QByteArray& output, bool supportsAuxSim);

signals:
    void inputCountChanged(int count);
    void outputCountChanged(int count);
    void delayChanged(int delay);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void applyButtonClicked();
    void sensorInformationChanged();
    void updateInputs();
    void updateOutputs();
    void updateInputsBox();
    void updateOutputsBox();
    void initControls();

private:
    /// The auxiliary buttons' part of the output word: the first name is bit 15.
    int auxiliaryBits();
    void applyOutputColors();
    void clearAuxiliaryOutputs();
    bool hasConnectedSensor() const;

    std::unique_ptr<Ui::SimulationDialog> m_form;
    QVector<LEDButtonWidget*> m_inputButtons;
    QVector<LEDButtonWidget*> m_outputButtons;
    QVector<LEDButtonWidget*> m_auxiliaryButtons;
    QPointer<LEDButtonWidget> m_faultButton;
    int m_inputCount = 0;
    int m_outputCount = 0;
    int m_delay = 0;
    QJsonArray m_outputColorModel;
    QJSValue m_outputTextFunction;
    QByteArray m_auxiliaryOutput;
};

#endif
