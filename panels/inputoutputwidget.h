#ifndef INPUTOUTPUTWIDGET_H
#define INPUTOUTPUTWIDGET_H

#include <QByteArray>
#include <QJSValue>
#include <QJsonArray>
#include <QJsonObject>
#include <QWidget>

/// The I/O monitor under the plot: the sensor's inputs, outputs and selected area.
class InputOutputWidget : public QWidget
{
    Q_OBJECT

public:
    explicit InputOutputWidget(QWidget* parent = nullptr);

    int inputCount() const { return m_inputCount; }
    void setInputCount(int count) { m_inputCount = count; }
    int outputCount() const { return m_outputCount; }
    void setOutputCount(int count) { m_outputCount = count; }
    /// Names separated by ";".
    void setAuxiliaryOutput(const QByteArray& names) { m_auxiliaryOutput = names; }
    QByteArray auxiliaryOutput() const { return m_auxiliaryOutput; }
    void setOutputSettingsModel(const QJsonObject& model) { m_outputSettingsModel = model; }
    void setOutputColorModel(const QJsonArray& model) { m_outputColorModel = model; }
    void setDefaultOutputSettings() { m_outputSettingsModel = QJsonObject(); }
    void setAreaNumberVisible(bool visible) { m_areaNumberVisible = visible; }
    bool isAreaNumberVisible() const { return m_areaNumberVisible; }
    bool isActive() const { return m_active; }
    bool isInputInverted() const { return m_invertedInput; }

    // Scan updates; they count only while the monitor is active.
    void setInputNumber(int value) { update(m_inputNumber, value); }
    void setAreaNumber(int value) { update(m_areaNumber, value); }
    void setDetectionNumber(int value) { update(m_detectionNumber, value); }
    void setAuxiliaryNumber(int value) { update(m_auxiliaryNumber, value); }
    void setOutputValue(int value) { update(m_outputValue, value); }
    void setAreaScript(const QJSValue&) {}
    int areaNumber() const { return m_areaNumber; }

public slots:
    void setInvertedInput(bool inverted) { m_invertedInput = inverted; }
    void setActive(bool active) { m_active = active; }

private:
    void update(int& field, int value)
    {
        if (m_active) {
            field = value;
        }
    }

    int m_inputCount = 0;
    int m_outputCount = 0;
    QByteArray m_auxiliaryOutput;
    QJsonObject m_outputSettingsModel;
    QJsonArray m_outputColorModel;
    bool m_areaNumberVisible = true;
    bool m_active = false;
    bool m_invertedInput = false;
    int m_inputNumber = 0;
    int m_areaNumber = 0;
    int m_detectionNumber = 0;
    int m_auxiliaryNumber = 0;
    int m_outputValue = 0;
};

#endif
