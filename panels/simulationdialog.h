#ifndef SIMULATIONDIALOG_H
#define SIMULATIONDIALOG_H

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QVector>
#include <memory>

#include "framework/scriptvalue.h"
#include "framework/skarnelplugin.h"
#include "sensor/owedexchange.h"

class LEDButtonWidget;
class QLabel;

namespace Ui {
class SimulationDialog;
}

/// Makes the sensor pretend: chosen input values in place of its real inputs, chosen outputs
/// (auxiliary ones included) in place of its detections, and a fault. The values are set with
/// LED buttons or with spin boxes that mirror them as binary numbers; Apply sends them as one
/// command. Hiding the panel switches every simulation off again.
///
/// That command never goes out from the hide itself: an exchange waits for its reply with the
/// event loop running, and the widgets being hidden could change under Qt meanwhile. The panel
/// owes the end from the hide on and sends it as soon as no operation on the sensor runs; an
/// operation that must have it done before its own next exchange calls `endSimulation`. The
/// window hidden as a whole does not put the panel away: a window that closes ends the
/// simulation itself, before it goes.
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
    /// The row of Apply, which a holder that scrolls the panel keeps outside the part that
    /// scrolls, in sight.
    QWidget* commands() const;
    void setSensor(AreaSensor* sensor) override;

    int inputCount() const { return m_inputCount; }
    int outputCount() const { return m_outputCount; }
    /// Milliseconds between the checks that a simulated fault has reached the sensor.
    int delay() const { return m_delay; }
    /// Names separated by ";".
    QByteArray auxiliaryOutput() const { return m_auxiliaryOutput; }

    /// Whether an operation on the sensor runs now, beyond the sequences and exchanges the
    /// sensor's gate tells of; an owed end waits until none runs.
    void setOperationRunning(OwedExchange::OperationRunning running)
    {
        m_simulationEnd.setOperationRunning(std::move(running));
    }
    /// The panel was put away and the sensor has not yet been told to stop simulating.
    bool isSimulationEndOwed() const { return m_simulationEnd.isOwed(); }
    /// Switches every simulation off on the sensor now, as hiding the panel does, for an
    /// operation that needs it done before its next exchange. Inside another exchange's wait it
    /// would be refused: false then, and the end stays owed. Nothing to do without a link.
    bool endSimulation();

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
    /// The auxiliary outputs' names in the interface's language.
    void showAuxiliaryNames();
    bool hasConnectedSensor() const;
    /// The sensor simulates something now, as far as the commands sent to it tell.
    bool isSensorSimulating() const;
    /// The panel itself or its dock was hidden, not the window it sits in.
    bool putAway() const;
    /// Sends these values as Apply does: into protection for the command when needed, the
    /// command, the wait for a simulated fault, back out of protection.
    void sendSimulation(bool inputs, int inputValue, bool outputs, int outputValue, bool fault);
    /// Switches every simulation off on a connected sensor: what an owed end sends.
    void sendSimulationEnd();

    std::unique_ptr<Ui::SimulationDialog> m_form;
    QVector<LEDButtonWidget*> m_inputButtons;
    QVector<LEDButtonWidget*> m_outputButtons;
    QVector<LEDButtonWidget*> m_auxiliaryButtons;
    /// The names beside them, each named after the output it tells.
    QVector<QLabel*> m_auxiliaryLabels;
    QPointer<LEDButtonWidget> m_faultButton;
    int m_inputCount = 0;
    int m_outputCount = 0;
    int m_delay = 0;
    QJsonArray m_outputColorModel;
    ScriptValue m_outputTextFunction;
    QByteArray m_auxiliaryOutput;
    OwedExchange m_simulationEnd;
};

#endif
